#!/usr/bin/env node
// Frame figures of the web build on a phone-shaped page: per level and pixel density, the game
// left alone, a finger drawing back and forth, and alone again once the touch has started the
// sound; then the garbage a frame at the phone's usual density. Printed, never judged.
//   node web-frames.mjs WEB_DIR OUTPUT_DIR
// MT_FRAMES_LEVELS (1,57,60), MT_FRAMES_DENSITIES (1,2,3) and MT_FRAMES_SECONDS (5) pick what
// is measured; MT_FRAMES_MULTISAMPLE=both also opens each level with the software rasteriser
// renamed as a GPU, so the canvas multisamples as it does on a phone, right after the run as
// built (the machine's load changes the figures more than anything: compare neighbours).
// The figures also land in OUTPUT_DIR/web-frames.json.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { startServer } from '../../scripts/serve-web.mjs';
import { PHONE, Touchscreen, cellAt, gameSeconds, launchBrowser, nextFrames, waitForState, watchProblems } from './browser.mjs';
import { SOURCE_DIR } from './common.mjs';
import { describeFrames, describeGarbage, recordFrames, recordGarbage } from './frames.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: web-frames.mjs WEB_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

function numbers(name, fallback, { min, max }) {
  const text = process.env[name] || fallback;
  const list = text.split(',').map((v) => Number(v.trim()));
  if (!list.length || list.some((v) => !Number.isFinite(v) || v < min || v > max)) {
    console.error(`${name}="${text}": expected a comma-separated list of numbers from ${min} to ${max}`);
    process.exit(2);
  }
  return list;
}
const SCENES = JSON.parse(readFileSync(path.join(SOURCE_DIR, 'assets/build.json'), 'utf8')).scenes;
const LEVELS = numbers('MT_FRAMES_LEVELS', '1,57,60', { min: 1, max: SCENES.length - 1 });
const DENSITIES = numbers('MT_FRAMES_DENSITIES', '1,2,3', { min: 0.5, max: 4 });
const [SECONDS] = numbers('MT_FRAMES_SECONDS', '5', { min: 1, max: 60 });
const GARBAGE_DENSITY = PHONE.deviceScaleFactor;
const VARIANTS = { '': [false], 0: [false], both: [false, true] }[process.env.MT_FRAMES_MULTISAMPLE || ''];
if (!VARIANTS) {
  console.error(`MT_FRAMES_MULTISAMPLE="${process.env.MT_FRAMES_MULTISAMPLE}": expected both, or nothing`);
  process.exit(2);
}

// A level's pair to draw between (its first cell and the one next to it), from the level file.
function levelInfo(level) {
  const file = path.join(SOURCE_DIR, 'assets/levels', `${SCENES[level]}.json`);
  const d = JSON.parse(readFileSync(file, 'utf8'));
  const rows = d.board.length;
  const cols = d.board[0].trim().split(/\s+/).length;
  const cells = d.board.flatMap((r) => r.trim().split(/\s+/)).filter((c) => c !== 'x' && c !== '.').length;
  return { name: d.name, rows, cols, cells, models: Object.keys(d.models || {}).length, first: d.first, second: d.second };
}

// Opens the game on a level the way a returning player's browser does: the stored progress
// names it, written before the page's scripts run.
async function openOnLevel(browser, url, level, density, multisample) {
  const context = await browser.newContext({ ...PHONE, deviceScaleFactor: density });
  const progress = JSON.stringify({ 'Level Number Non Modulas': level, 'Level Number Modulas': level });
  await context.addInitScript(([key, doc, multisample]) => {
    if (!localStorage.getItem(key)) localStorage.setItem(key, doc);
    if (multisample) {
      const get = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (p) {
        return p === 0x9246 || p === this.RENDERER ? 'a GPU (renamed for the measurement)' : get.call(this, p);
      };
    }
  }, ['merge-trail/preferences', progress, multisample]);
  const page = await context.newPage();
  const problems = watchProblems(page);
  await page.goto(url);
  const s = await waitForState(page, `level scene ${level}`, (st) => st.scene.index === level && st.currentId >= 1, 60000);
  await gameSeconds(page, 2);  // faded in, models settled
  return { context, page, problems, state: s };
}

// A finger down on the pair's first cell, drawn to the second and back for the given seconds
// (a thirtieth of the way a frame unless told otherwise), then back on the first and lifted,
// so nothing is joined.
// Each entry into the second cell plays the next note of the path's run.
async function drawBackAndForth(page, touch, state, info, seconds, steps = 30) {
  const a = cellAt(state, info.first[0], info.first[1]);
  const b = cellAt(state, info.second[0], info.second[1]);
  await touch.start(0, a.x, a.y);
  await nextFrames(page, 1);
  const until = Date.now() + seconds * 1000;
  for (let step = 1; Date.now() < until; ++step) {
    const u = step % (2 * steps);
    const k = (u <= steps ? u : 2 * steps - u) / steps;  // 0 at a, 1 at b
    await touch.move(0, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k);
    await nextFrames(page, 1);
  }
  await touch.move(0, a.x, a.y);
  await nextFrames(page, 2);
  await touch.end(0);
  await nextFrames(page, 1);
}

function idle(page, seconds) {
  return () => page.waitForTimeout(seconds * 1000);
}

const results = [];
const { server, url } = await startServer(webDir);
const browser = await launchBrowser();
let failed = false;
try {
  console.log(`web frames: ${SECONDS} s a run, headless Chromium with software GL (SwiftShader), ${PHONE.viewport.width} x ${PHONE.viewport.height} page`);
  for (const level of LEVELS) {
    const info = levelInfo(level);
    for (const density of DENSITIES) for (const multisample of VARIANTS) {
      const { context, page, problems, state } = await openOnLevel(browser, url, level, density, multisample);
      const garbageToo = density === GARBAGE_DENSITY && !multisample;
      try {
        const touch = await Touchscreen.on(page);
        const r = state.renderer || {};
        const label = `level ${level} (${info.rows} x ${info.cols}, ${info.cells} cells, ${info.models} models) at ${density}x, ${state.screenSize[0]} x ${state.screenSize[1]} pixels, ${r.antialias ? '' : 'not '}multisampled`;
        console.log(`\n== ${label}`);
        if (garbageToo) await page.screenshot({ path: path.join(outDir, `web-frames-level${level}.png`) });
        const runs = [
          ['idle, before any touch', idle(page, SECONDS)],
          ['a finger drawing', () => drawBackAndForth(page, touch, state, info, SECONDS)],
          ['idle, sound started', idle(page, SECONDS)],
        ];
        for (const [what, during] of runs) {
          // The first touch starts the sound, and a note's first play hands its samples to the
          // browser once: quick legs through every note of the run first, so the drag measured
          // is the steady one.
          if (what === 'a finger drawing') await drawBackAndForth(page, touch, state, info, 3, 2);
          const load = os.loadavg()[0];
          const f = await recordFrames(page, during);
          console.log(`  ${what} (load ${load.toFixed(1)}):`);
          for (const line of describeFrames(f)) console.log(`    ${line}`);
          results.push({ level, density, pixels: state.screenSize, multisampled: !!r.antialias, what, load, ...f });
        }
        if (garbageToo) {
          for (const [what, during] of [
            ['garbage, idle', idle(page, SECONDS)],
            ['garbage, a finger drawing', () => drawBackAndForth(page, touch, state, info, SECONDS)],
          ]) {
            const g = await recordGarbage(browser, page, during);
            console.log(`  ${what}:`);
            for (const line of describeGarbage(g)) console.log(`    ${line}`);
            results.push({ level, density, pixels: state.screenSize, multisampled: !!r.antialias, what, ...g, sites: g.sites.slice(0, 10) });
          }
        }
        if (problems.length) {
          failed = true;
          console.log(`  problems on the page:\n    ${problems.join('\n    ')}`);
        }
      } finally {
        await context.close();
      }
    }
  }
} catch (e) {
  failed = true;
  console.log(`web frames stopped: ${e && e.message ? e.message : e}`);
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
const out = path.join(outDir, 'web-frames.json');
writeFileSync(out, JSON.stringify(results, null, 1));
console.log(`\nfigures in ${out}`);
process.exitCode = failed ? 1 : 0;
