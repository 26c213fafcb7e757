#!/usr/bin/env node
// The web build in headless Chromium, served from 127.0.0.1: it loads without errors, the
// game reaches its first level drawn over the background colour, and the canvas fills the page
// at the device's pixel density (the pictures stay in OUTPUT_DIR: look at them).
//   node web-page.mjs build-web/web OUTPUT_DIR
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { startServer } from '../../scripts/serve-web.mjs';
import { gameSeconds, launchBrowser, nextFrames } from './browser.mjs';
import { Tally, expectedBackground, levelPictureProblem } from './common.mjs';
import { decodePng } from './png.mjs';

const [webDir, outDir, nativeApp] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: web-page.mjs WEB_DIR OUTPUT_DIR [NATIVE_APP]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchBrowser();
const { server, url } = await startServer(webDir);

// Opens the game in a fresh page and collects everything that went wrong while it ran.
async function openGame(contextOptions, initScript, address = '') {
  const context = await browser.newContext(contextOptions);
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const problems = [];
  const messages = [];  // every console line as { type, text }
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text();
    messages.push({ type: m.type(), text });
    // Information written as an error is a problem too: the console must tell them apart.
    if (m.type() === 'error' || /^error:|Aborted|RuntimeError|exception|Failed to load resource/i.test(text))
      problems.push(`console ${m.type()}: ${text} ${m.location().url || ''}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`);
  });
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.goto(url + address, { waitUntil: 'load' });
  return { context, page, problems, messages };
}

// The canvas's picture once check(image) finds no problem, or the last one seen.
async function waitForPicture(page, check, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const png = await page.locator('#canvas').screenshot();
    const shot = { png, image: decodePng(png) };
    shot.problem = check(shot.image);
    if (!shot.problem || Date.now() > deadline) return shot;
    await page.waitForTimeout(250);
  }
}

// The game's own read-out of the board (cell centres in CSS pixels), once the level is up.
async function boardState(page, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const s = await page.evaluate(() => (window.mergeTrail ? window.mergeTrail.state() : null));
    if ((s && s.cells && s.cells.length) || Date.now() > deadline) return s;
    await page.waitForTimeout(100);
  }
}

// How far apart two pictures are around a point (CSS pixels): the mean colour change of a
// small square, so a ball that rolls away shows as a large change.
function changeAround(a, b, p, cssWidth) {
  const scale = a.width / cssWidth;
  const r = Math.round(8 * scale);
  const cx = Math.round(p.x * scale), cy = Math.round(p.y * scale);
  let sum = 0, n = 0;
  for (let y = cy - r; y <= cy + r; y += 2)
    for (let x = cx - r; x <= cx + r; x += 2) {
      const pa = a.pixel(x, y), pb = b.pixel(x, y);
      sum += Math.abs(pa[0] - pb[0]) + Math.abs(pa[1] - pb[1]) + Math.abs(pa[2] - pb[2]);
      n++;
    }
  return sum / n;
}

// Joins level 1's first pair (the two cells of the current number) with the pointer where the
// game says they are drawn, and lifts: the number moves on and the first ball leaves its cell.
async function mergeTheFirstPair(page, cssWidth, drag) {
  const state = await boardState(page);
  if (!state) throw new Error('the page gives no state read-out');
  const pair = state.cells.filter((c) => c.id === state.currentId && !c.off).sort((a, b) => a.x - b.x);
  if (pair.length !== 2) throw new Error(`expected two cells of ${state.currentId} on the board, found ${pair.length}`);
  await gameSeconds(page, 1.5);  // the level settles (and fades in) before it takes a path
  const before = decodePng(await page.locator('#canvas').screenshot());
  await drag(pair[0], pair[1]);
  const deadline = Date.now() + 8000;
  let now = await boardState(page);
  while (now && now.currentId === state.currentId && Date.now() < deadline) {
    await page.waitForTimeout(100);
    now = await boardState(page);
  }
  const at = pair.map((c) => `${c.x.toFixed(0)},${c.y.toFixed(0)}`).join(' to ');
  if (!now || now.currentId === state.currentId) throw new Error(`the pair did not merge after joining (${at})`);
  // The first ball leaves its cell and the last takes the next number's colour; the tutorial
  // hand passes over these cells, so either one changing is enough.
  const changed = (image) => Math.max(...pair.map((c) => changeAround(before, image, c, cssWidth)));
  const after = await waitForPicture(page, (image) => (changed(image) > 40 ? null : 'the pair is drawn as it was'), 8000);
  if (after.problem) throw new Error(`${after.problem} after joining (${at})`);
  return after;
}

// Each step waits for the game's next frames, as a hand would: the game samples the pointer once
// a frame, and on a busy machine a frame takes longer.
const FRAMES = 3;

async function mouseDrag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await nextFrames(page, FRAMES);
  await page.mouse.down();
  await nextFrames(page, FRAMES);
  for (let i = 1; i <= 12; i++) {
    const t = i / 12;
    await page.mouse.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await nextFrames(page, FRAMES);
  }
  await page.mouse.up();
}

// Real touch input through the browser (Playwright's touchscreen only taps).
async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  await nextFrames(page, FRAMES);
  for (let i = 1; i <= 12; i++) {
    const t = i / 12;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }) });
    await nextFrames(page, FRAMES);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function canvasSizes(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { cssW: r.width, cssH: r.height, bufW: c.width, bufH: c.height, winW: innerWidth, winH: innerHeight, dpr: devicePixelRatio };
  });
}

function expectFilledAtDensity(s) {
  if (s.cssW !== s.winW || s.cssH !== s.winH) throw new Error(`canvas is ${s.cssW}x${s.cssH} CSS px in a ${s.winW}x${s.winH} page`);
  const w = Math.round(s.cssW * s.dpr);
  const h = Math.round(s.cssH * s.dpr);
  if (s.bufW !== w || s.bufH !== h) throw new Error(`drawing buffer is ${s.bufW}x${s.bufH}, expected ${w}x${h} at pixel ratio ${s.dpr}`);
}

async function waitForSizes(page, accept, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let s = await canvasSizes(page);
  while (!accept(s) && Date.now() < deadline) {
    await page.waitForTimeout(100);
    s = await canvasSizes(page);
  }
  return s;
}

const tally = new Tally('web');
const background = expectedBackground();
const showsLevel = (image) => levelPictureProblem(image, background);
try {
  await tally.check('the page loads, the game reaches its first level over the background and the mouse reaches the board, with no errors', async () => {
    const { context, page, problems } = await openGame({ viewport: { width: 540, height: 960 } });
    try {
      const shot = await waitForPicture(page, showsLevel);
      const file = path.join(outDir, 'web-canvas.png');
      writeFileSync(file, shot.png);
      if (shot.problem) throw new Error(`${file}: ${shot.problem}`);
      // The mouse reaches the board where the balls are drawn.
      const merged = await mergeTheFirstPair(page, 540, (a, b) => mouseDrag(page, a, b));
      writeFileSync(path.join(outDir, 'web-canvas-merged.png'), merged.png);
      if (problems.length) throw new Error(problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  await tally.check('on a phone a finger reaches the board, and the canvas fills the page at its pixel ratio and follows rotation', async () => {
    const { context, page, problems } = await openGame({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    try {
      const first = await waitForPicture(page, showsLevel);
      writeFileSync(path.join(outDir, 'web-canvas-phone.png'), first.png);
      if (first.problem) throw new Error(first.problem);
      // A finger reaches the board where the balls are drawn, at the phone's pixel ratio.
      await mergeTheFirstPair(page, 390, (a, b) => touchDrag(page, a, b));
      expectFilledAtDensity(await canvasSizes(page));
      await page.setViewportSize({ width: 844, height: 390 });
      expectFilledAtDensity(await waitForSizes(page, (s) => s.bufW === 1688 && s.bufH === 780));
      const turned = await waitForPicture(page, showsLevel);
      writeFileSync(path.join(outDir, 'web-canvas-landscape.png'), turned.png);
      if (turned.problem) throw new Error(`after rotating: ${turned.problem}`);
      if (problems.length) throw new Error(problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  // The browser here rasterises in software (SwiftShader); a phone's GPU is played by renaming
  // the renderer the page reads, which leaves the real rasteriser as it is.
  await tally.check('the canvas multisamples on a GPU and not on a software rasteriser, which it names', async () => {
    const phoneGpu = () => {
      const get = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (p) {
        return p === 0x9246 || p === this.RENDERER ? 'Adreno (TM) 650' : get.call(this, p);
      };
    };
    for (const [what, initScript, software, renderer] of [
      ['this browser', null, true, /SwiftShader/i],
      ['a phone GPU', phoneGpu, false, /^Adreno \(TM\) 650$/],
    ]) {
      const { context, page, problems, messages } = await openGame({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 }, initScript);
      try {
        await waitForPicture(page, showsLevel);
        // Drawing without multisampling is information, not an error.
        const note = messages.find((m) => /drawing without multisampling/.test(m.text));
        if (software && (!note || note.type !== 'info')) throw new Error(`${what}: the software GL note should be console.info: ${JSON.stringify(note)}`);
        const seen = await page.evaluate(() => ({
          state: window.mergeTrail.state().renderer,
          antialias: document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias,
        }));
        const told = JSON.stringify(seen);
        if (!seen.state || !renderer.test(seen.state.name)) throw new Error(`${what}: renderer not named as expected: ${told}`);
        if (seen.state.software !== software) throw new Error(`${what}: software should be ${software}: ${told}`);
        if (seen.antialias !== !software || seen.state.antialias !== !software) throw new Error(`${what}: the canvas should ${software ? 'not ' : ''}multisample: ${told}`);
        if (problems.length) throw new Error(problems.join('\n'));
      } finally {
        await context.close();
      }
    }
  });

  // The daily puzzle is made from the date alone: the page and the native sim show the same board.
  await tally.check('?daily=DATE opens the same board in the page as the native sim does for that date', async () => {
    if (!nativeApp) throw new Error('give the native merge-trail as the third argument');
    for (const day of ['2027-01-20', '2027-01-24']) {
      const sim = spawnSync(nativeApp, ['sim', '--daily', day], { input: '{"wait": 2}\n{"dump": true}\n', encoding: 'utf8' });
      const simState = sim.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l)).find((r) => r.type === 'state');
      if (sim.status !== 0 || !simState) throw new Error(`sim --daily ${day}: exit ${sim.status} ${sim.stderr}`);
      const { context, page, problems } = await openGame({ viewport: { width: 540, height: 960 } }, null, `?daily=${day}`);
      try {
        const state = await boardState(page, 20000);
        // Row, column, id, off and model of every cell; positions differ with the screen.
        if (!state || !state.cells) throw new Error(`${day}: the page shows no board`);
        const shown = JSON.stringify(state.cells.map((c) => [c.row, c.col, c.id, c.off, c.model]));
        const native = JSON.stringify(simState.cells.map((c) => [c[0], c[1], c[2], c[3], c[6]]));
        if (shown !== native) throw new Error(`${day}: the page's board ${shown} is not the sim's ${native}`);
        if (problems.length) throw new Error(problems.join('\n'));
        if (day === '2027-01-24') {
          // Reported, not judged: how long the browser build takes to make and prove a day's board.
          const times = await page.evaluate(() => window.mergeTrail.dailyTimes(364));
          if (!times || times.error) throw new Error(`daily boards: ${JSON.stringify(times)}`);
          console.log(`     daily boards in the browser (ms): every day ${JSON.stringify(times.every)}, 7 x 7 ${JSON.stringify(times.sevenBySeven)}`);
          // The same for the hint over the shipped levels' hinted lines and one merge off them.
          const hints = await page.evaluate(() => window.mergeTrail.hintTimes());
          if (!hints || hints.error) throw new Error(`hint times: ${JSON.stringify(hints)}`);
          console.log(`     hint answers in the browser (ms): ${JSON.stringify(hints)}`);
        }
      } finally {
        await context.close();
      }
    }
  });
} finally {
  server.close();
  await browser.close();
}
tally.finish();
