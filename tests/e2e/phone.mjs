#!/usr/bin/env node
// The web build played as a phone plays it: headless Chromium with a touch screen at a phone's
// size, real touch events on the canvas at the places the game reports its cells and buttons.
//   node phone.mjs WEB_DIR OUTPUT_DIR
//
// In this file: helpers (playing a script by touch, storage and outbox reads, polling, the
// loading figures), then the checks in order: winning level 1 by touch, installing, stored
// switches and progress, the analytics outbox, pause and resume, a lost WebGL context, haptics
// and skip on failure, hints and undo, the map by finger, two tabs, a full localStorage, turning
// to landscape, a second finger, the first touch's sound and full screen, no scroll or zoom,
// the first visit's bytes, a slow link's loading bar, offline start and updates, frame figures.
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { startServer } from '../../scripts/serve-web.mjs';
import {
  PHONE, Touchscreen, buttonNamed, cellAt, evaluate, gameSeconds, gameState, launchBrowser, launchProfile, nextFrames,
  waitForState, watchProblems,
} from './browser.mjs';
import { SOURCE_DIR, Tally, expectedBackground, levelPictureProblem } from './common.mjs';
import { describeFrames, recordFrames } from './frames.mjs';
import { decodePng } from './png.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: phone.mjs WEB_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const PREFERENCES = 'merge-trail/preferences';
const ANALYTICS = 'merge-trail/analytics.jsonl';
const SOCIAL = 'merge-trail/social.jsonl';
const FIRST_VISIT_BUDGET = 1.0 * 1024 * 1024;
// A 3G-like link, as the browser's network throttling makes one.
const THREE_G = { offline: false, latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// The winning script the headless suite plays, turned into touches: drags through cells,
// lifts, and waits in game time.
const LEVEL1_WIN = readFileSync(path.join(SOURCE_DIR, 'tests/sim/level01.jsonl'), 'utf8')
  .split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));

async function play(page, touch, script, { beforeRelease = async () => {} } = {}) {
  for (const cmd of script) {
    if ('wait' in cmd) await gameSeconds(page, cmd.wait);
    else if ('drag' in cmd) {
      const s = await gameState(page);
      await touch.drag(cmd.drag.map(([r, c]) => cellAt(s, r, c)), { lift: false });
    } else if ('release' in cmd) {
      await beforeRelease();
      await touch.end(0);
      await nextFrames(page);
    }
  }
}

async function openLevel(page, url, index = 1) {
  await page.goto(url);
  return waitForState(page, `level scene ${index}`, (s) => s.scene.index === index && s.currentId >= 1, 30000);
}

function storage(page, key) {
  return evaluate(page, (k) => localStorage.getItem(k), key);
}

async function storedPreferences(page) {
  const text = await storage(page, PREFERENCES);
  return text ? JSON.parse(text) : {};
}

async function outbox(page, key) {
  const text = (await storage(page, key)) || '';
  return text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}

// Polls an async check in the page until it holds.
async function pollPage(page, what, fn, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await evaluate(page, fn))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

function expect(cond, message) {
  if (!cond) throw new Error(message);
}

function expectText(s, text) {
  expect(s.texts.includes(text), `"${text}" is not shown; texts: ${JSON.stringify(s.texts)}`);
}

// The page's own loading figures (ms from its script's start): the bar's steps, the last byte
// in, the game's code started and its first frame drawn.
function loadingFigures(page) {
  return evaluate(page, () => window.mtLoading);
}

function describeLoading(f) {
  const steps = f.steps.map(([t, v]) => `${v}%@${t}`);
  const shown = steps.length > 12 ? [...steps.slice(0, 6), '...', ...steps.slice(-5)] : steps;
  return `${f.bytes} bytes (unpacked) in ${f.downloaded} ms, code started at ${f.codeStarted} ms, first frame at ${f.firstFrame} ms ` +
    `(${f.firstFrame - f.downloaded} ms after the last byte); the bar's ${f.steps.length} steps: ${shown.join(' ')}`;
}

const tally = new Tally('phone');
// MT_E2E_ONLY=words runs only the checks whose titles hold them (the profile story runs whole).
const only = process.env.MT_E2E_ONLY || '';
const check = (title, fn) => (title.includes(only) ? tally.check(title, fn) : Promise.resolve());
const { server, url } = await startServer(webDir);
const served = [];
server.on('request', (req) => served.push(req.url));
const browser = await launchBrowser();
const profileDir = mkdtempSync(path.join(os.tmpdir(), 'merge-trail-profile-'));

try {
  // One player's story in one browser profile: win level 1, go on, come back later.
  let profile = await launchProfile(profileDir);
  let page = profile.pages()[0] || (await profile.newPage());
  let problems = watchProblems(page);
  let touch = await Touchscreen.on(page);

  await check('level 1 is won with touch drags on the canvas; the win screen shows and next opens "Level 2"', async () => {
    const start = await openLevel(page, url);
    expectText(start, 'Level 1');
    await page.screenshot({ path: path.join(outDir, 'phone-level1.png') });
    let drags = 0;
    await play(page, touch, LEVEL1_WIN, {
      beforeRelease: async () => {
        if (++drags === 2) await page.screenshot({ path: path.join(outDir, 'phone-level1-drawing.png') });
      },
    });
    const won = await waitForState(page, 'the win screen', (s) => s.screens.includes('Level Completed'));
    expect(won.gameOver, 'the board is not over after the win');
    await gameSeconds(page, 1.5);  // the screen's entrance has played
    await page.screenshot({ path: path.join(outDir, 'phone-level1-won.png') });
    await touch.tapButton(page, 'Next');
    const next = await waitForState(page, 'level 2', (s) => s.scene.index === 2 && s.currentId >= 1);
    expectText(next, 'Level 2');
    await page.screenshot({ path: path.join(outDir, 'phone-level2.png') });
    expect(problems.length === 0, problems.join('\n'));
  });

  await check('the page can be installed: the browser reads its manifest and finds nothing missing', async () => {
    const cdp = await profile.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    expect(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0, `manifest ${manifest.url}: ${JSON.stringify(manifest.errors)}`);
    const data = JSON.parse(manifest.data);
    for (const icon of data.icons) {
      const r = await page.request.get(new URL(icon.src, manifest.url).href);
      expect(r.ok(), `icon ${icon.src}: ${r.status()}`);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  });

  await check('the sound switch is stored; progress and the switch survive a reload and a browser restart', async () => {
    const before = await gameState(page);
    expect(before.sound === true, 'sound starts switched on');
    await touch.tapButton(page, 'Sound');
    await waitForState(page, 'sound switched off', (s) => s.sound === false);
    const prefs = await storedPreferences(page);
    expect(prefs._IS_GAME_SOUND_ON === 'False', `stored switch: ${JSON.stringify(prefs)}`);
    expect(prefs['Level Number Non Modulas'] === 2 && prefs['Level Number Modulas'] === 2, `stored progress: ${JSON.stringify(prefs)}`);

    const reloaded = await openLevel(page, url, 2);
    expectText(reloaded, 'Level 2');
    expect(reloaded.sound === false, 'the switch was forgotten on reload');

    await profile.close();
    profile = await launchProfile(profileDir);
    page = profile.pages()[0] || (await profile.newPage());
    problems = watchProblems(page);
    touch = await Touchscreen.on(page);
    const restarted = await openLevel(page, url, 2);
    expectText(restarted, 'Level 2');
    expect(restarted.sound === false, 'the switch was forgotten after the browser restarted');
    expect(problems.length === 0, problems.join('\n'));
  });

  await check('the analytics outbox in localStorage holds the level records in order', async () => {
    const records = await outbox(page, ANALYTICS);
    const progression = records.filter((r) => r.event === 'progression').map((r) => `${r.status} ${r.id}`);
    // Level 1 won, level 2 started; each opening after a start-up sends no start.
    expect(JSON.stringify(progression) === JSON.stringify(['complete 0001', 'start 0002']), `progression records: ${JSON.stringify(progression)}`);
    const sessions = new Set(records.map((r) => r.session));
    expect(sessions.size === 3, `three page loads should give three sessions, got ${sessions.size}`);
    for (const r of records) expect(r.service === 'analytics' && /^\d{4}-\d\d-\d\dT/.test(r.time), `bad record ${JSON.stringify(r)}`);
  });

  await check('hiding the page pauses the game; showing it resumes it and reports the app activation', async () => {
    const setHidden = (hidden) => evaluate(page, (h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const activations = async () => (await outbox(page, SOCIAL)).filter((r) => r.event === 'activate_app').length;
    const before = await activations();
    await setHidden(true);
    const paused = await waitForState(page, 'the game paused', (s) => s.paused);
    await page.waitForTimeout(400);
    const still = await gameState(page);
    expect(still.time === paused.time, `game time ran on while hidden: ${paused.time} -> ${still.time}`);
    expect((await activations()) === before, 'an activation was reported on pause');
    await setHidden(false);
    await waitForState(page, 'the game running again', (s) => !s.paused && s.time > still.time);
    expect((await activations()) === before + 1, `activations ${before} -> ${await activations()}`);
  });

  await check('a lost WebGL context: the game runs on, and once the context is back the level is drawn again with the progress intact', async () => {
    const background = expectedBackground();
    const canvasPicture = async () => decodePng(await page.locator('#canvas').screenshot());
    const drawn = async (what) => {
      const deadline = Date.now() + 15000;
      for (;;) {
        const problem = levelPictureProblem(await canvasPicture(), background);
        if (!problem) return;
        if (Date.now() > deadline) throw new Error(`${what}: ${problem}`);
        await page.waitForTimeout(200);
      }
    };
    await drawn('before the loss');
    const before = await gameState(page);
    const prefsBefore = await storedPreferences(page);
    // What a phone does when it reclaims the GPU, through the browser's own test extension.
    await evaluate(page, () => {
      window.__loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.__loseContext.loseContext();
    });
    await pollPage(page, 'the context lost', () => document.getElementById('canvas').getContext('webgl2').isContextLost());
    const lostAt = (await gameState(page)).time;
    await waitForState(page, 'game time running while the context is lost', (s) => s.time > lostAt + 0.3);
    await evaluate(page, () => window.__loseContext.restoreContext());
    await pollPage(page, 'the context back', () => !document.getElementById('canvas').getContext('webgl2').isContextLost());
    await nextFrames(page, 5);
    await drawn('after the context came back');
    await page.locator('#canvas').screenshot({ path: path.join(outDir, 'phone-after-context-loss.png') });
    const after = await gameState(page);
    expect(after.scene.index === before.scene.index && after.currentId === before.currentId,
      `the level changed: ${JSON.stringify(before.scene)} id ${before.currentId} -> ${JSON.stringify(after.scene)} id ${after.currentId}`);
    expectText(after, 'Level 2');
    expect(JSON.stringify(await storedPreferences(page)) === JSON.stringify(prefsBefore), 'stored progress changed');
    // The board still answers a finger: a press on a cell of the current id starts a line.
    const cell = after.cells.find((c) => c.id === after.currentId && !c.off);
    await touch.drag([cell], { lift: false });
    await waitForState(page, 'a line from the pressed cell', (s) => s.drawing === true);
    await touch.end(0);
    expect(problems.length === 0, problems.join('\n'));
  });
  await profile.close();

  await check('a merge vibrates; a failed level offers the skip button at once and again after a restart, and skip goes on', async () => {
    const context = await browser.newContext(PHONE);
    try {
      await context.addInitScript(() => {
        window.__pulses = [];
        navigator.vibrate = (ms) => { window.__pulses.push(ms); return true; };
      });
      const p = await context.newPage();
      const errors = watchProblems(p);
      const t = await Touchscreen.on(p);
      let s = await openLevel(p, url);
      await t.drag([cellAt(s, 0, 0), cellAt(s, 0, 1)]);
      s = await waitForState(p, 'id 2 current', (st) => st.currentId === 2);
      // The merge's hops pulse light (10 ms), the merged cell heavy (40 ms).
      const pulses = new Set(await evaluate(p, () => window.__pulses));
      expect(pulses.has(10) && pulses.has(40), `vibration pulses: ${[...pulses]}`);
      await t.drag([cellAt(s, 0, 1), cellAt(s, 1, 1)]);  // leaves a cell of id 2 out
      s = await waitForState(p, 'the fail screen', (st) => st.screens.includes('Level Failed'));
      expect(buttonNamed(s, 'Skip'), 'the failure screen offers skip at once');
      await gameSeconds(p, 1);
      await p.screenshot({ path: path.join(outDir, 'phone-level1-failed.png') });
      await t.tapButton(p, 'Restart');
      await waitForState(p, 'level 1 again', (st) => st.screens.includes('In Game') && st.currentId === 1 && !st.gameOver);
      await t.tapButton(p, 'Skip');
      s = await waitForState(p, 'level 2', (st) => st.scene.index === 2);
      expectText(s, 'Level 2');
      const fails = (await outbox(p, ANALYTICS)).filter((r) => r.status === 'fail').map((r) => r.id);
      expect(JSON.stringify(fails) === '["0001"]', `fail records: ${JSON.stringify(fails)}`);
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  await check('?hints=N sets the hints; the hint button shows the way and undo takes a merge back, both as outbox events', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const errors = watchProblems(p);
      const t = await Touchscreen.on(p);
      let s = await openLevel(p, `${url}?hints=5`);
      expect(s.hintsLeft === 5 && s.canUndo === false, `hints ${s.hintsLeft}, undo ${s.canUndo}`);
      await gameSeconds(p, 0.5);
      await t.tapButton(p, 'hint');
      s = await waitForState(p, 'a hint used', (st) => st.hintsLeft === 4);
      await gameSeconds(p, 0.8);
      await p.screenshot({ path: path.join(outDir, 'phone-hint.png') });
      await t.drag([cellAt(s, 0, 0), cellAt(s, 0, 1)]);
      s = await waitForState(p, 'id 2 current, undo offered', (st) => st.currentId === 2 && st.canUndo);
      await t.tapButton(p, 'undo');
      s = await waitForState(p, 'the merge taken back', (st) => st.currentId === 1 && !st.canUndo);
      expect(!cellAt(s, 0, 0).off && !cellAt(s, 0, 1).off, 'the merged cells are back on the board');
      const help = (await outbox(p, ANALYTICS)).filter((r) => r.event === 'hint' || r.event === 'undo');
      expect(JSON.stringify(help.map((r) => [r.event, r.id, r.answer || null])) === '[["hint","0001","path"],["undo","0001",null]]',
        `help records: ${JSON.stringify(help)}`);
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  await check('the map scrolls by finger (a drag, a flick that flies on, no page scroll), a level opens by a tap and plays, and its tiles stay a finger wide on a small phone', async () => {
    const context = await browser.newContext(PHONE);
    try {
      await context.addInitScript((key) => {
        if (!localStorage.getItem(key))
          localStorage.setItem(key, JSON.stringify({ 'Level Number Non Modulas': 45, 'Level Number Modulas': 45 }));
      }, PREFERENCES);
      const p = await context.newPage();
      const errors = watchProblems(p);
      const t = await Touchscreen.on(p);
      await openLevel(p, url, 45);
      await t.tapButton(p, 'map');
      let s = await waitForState(p, 'the map', (st) => st.screen === 'map' && !!buttonNamed(st, 'level-45'));
      expect(!buttonNamed(s, 'level-2'), 'level 2 shows before any scroll; the map should open at the stored level');
      const tileY = (st, name) => (buttonNamed(st, name) || { y: NaN }).y;
      // Slow drags down bring the first chapter into view; the finger's move is the list's.
      const { width: w, height: h } = p.viewportSize();
      for (let i = 0; i < 12 && !buttonNamed(s, 'level-2'); ++i) {
        const before = tileY(s, 'level-45');
        await t.drag([{ x: w / 2, y: h * 0.35 }, { x: w / 2, y: h * 0.75 }], { steps: 12 });
        await nextFrames(p, 3);
        s = await gameState(p);
        if (i === 0) expect(!(tileY(s, 'level-45') < before + h * 0.3), `a drag of ${h * 0.4} px moved level 45 from ${before} to ${tileY(s, 'level-45')}`);
      }
      expect(buttonNamed(s, 'level-2'), 'drags never brought level 2 into view');
      const scrolled = await evaluate(p, () => [window.scrollX, window.scrollY, document.scrollingElement.scrollTop]);
      expect(scrolled.every((v) => v === 0), `the page scrolled: ${scrolled}`);
      // A flick up: the list flies on after the finger lifts.
      await t.drag([{ x: w / 2, y: h * 0.8 }, { x: w / 2, y: h * 0.55 }], { steps: 3 });
      const lifted = tileY(await gameState(p), 'level-2');
      await nextFrames(p, 12);
      const flown = tileY(await gameState(p), 'level-2');
      expect(!(flown > lifted - 20), `after the flick's lift level 2 went from ${lifted} to ${flown}: no flight`);
      await gameSeconds(p, 2);
      // Back down to the first chapter and open level 2 by a tap.
      for (let i = 0; i < 12 && !(tileY(s = await gameState(p), 'level-2') > 0); ++i)
        await t.drag([{ x: w / 2, y: h * 0.35 }, { x: w / 2, y: h * 0.75 }], { steps: 12 });
      await gameSeconds(p, 1);
      await p.screenshot({ path: path.join(outDir, 'phone-map.png') });
      await t.tapButton(p, 'level-2');
      s = await waitForState(p, 'level 2 from the map', (st) => st.scene.index === 2 && st.screen === 'level' && st.currentId >= 1);
      expectText(s, 'Level 2');
      const LEVEL2_WIN = readFileSync(path.join(SOURCE_DIR, 'tests/sim/level02.jsonl'), 'utf8')
        .split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
      await play(p, t, LEVEL2_WIN);
      s = await waitForState(p, 'level 2 won', (st) => st.screens.includes('Level Completed'));
      const prefs = await storedPreferences(p);
      expect(prefs['Level Stars'] === '2:3' && prefs['Level Number Non Modulas'] === 45, `stored after the replay: ${JSON.stringify(prefs)}`);
      await gameSeconds(p, 1.5);

      // The smallest phone: every tile shown at least 44 CSS pixels each way.
      await p.setViewportSize({ width: 320, height: 568 });
      await t.tapButton(p, 'map');
      s = await waitForState(p, 'the map on a small phone', (st) => st.screen === 'map' && st.screenSize[0] === 640);
      await nextFrames(p, 4);
      s = await gameState(p);
      const tiles = s.buttons.filter((b) => /^level-\d+$/.test(b.name));
      expect(tiles.length >= 10, `only ${tiles.length} tiles show`);
      for (const b of tiles) expect(b.w >= 44 && b.h >= 44 && b.x >= 0 && b.x + b.w <= 320, `${b.name}: ${JSON.stringify(b)}`);
      await p.screenshot({ path: path.join(outDir, 'phone-map-small.png') });
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  await check('two tabs of the game: a tab never saves over progress another tab saved after it opened, and says so once', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const first = await context.newPage();
      const firstLines = [];
      first.on('console', (m) => firstLines.push(m.text()));
      const firstTouch = await Touchscreen.on(first);
      await openLevel(first, url);
      const second = await context.newPage();
      const secondTouch = await Touchscreen.on(second);
      await openLevel(second, url);
      // The second tab saves last: its sound switch is what is stored.
      await secondTouch.tapButton(second, 'Sound');
      await waitForState(second, 'sound off in the second tab', (s) => s.sound === false);
      const stored = await storedPreferences(second);
      expect(stored._IS_GAME_SOUND_ON === 'False', `stored after the second tab: ${JSON.stringify(stored)}`);
      // The first tab still holds the document it read; its saves must not replace the newer one.
      await firstTouch.tapButton(first, 'Music');
      await gameSeconds(first, 0.3);
      await firstTouch.tapButton(first, 'Music');
      await gameSeconds(first, 0.3);
      const after = await storedPreferences(first);
      expect(JSON.stringify(after) === JSON.stringify(stored), `the first tab overwrote the second's progress: ${JSON.stringify(after)}`);
      const told = firstLines.filter((l) => /another tab of the game has saved/.test(l));
      expect(told.length === 1, `the first tab said ${told.length} times that another tab saved: ${JSON.stringify(firstLines)}`);
    } finally {
      await context.close();
    }
  });

  await check('a full localStorage: the stored progress still opens, and the refused saves are reported once', async () => {
    const context = await browser.newContext(PHONE);
    try {
      await context.addInitScript((key) => {
        const setItem = Storage.prototype.setItem;
        if (localStorage.getItem(key) === null)
          setItem.call(localStorage, key, JSON.stringify({ 'Level Number Non Modulas': 5, 'Level Number Modulas': 5 }));
        Storage.prototype.setItem = () => { throw new DOMException('the quota has been exceeded', 'QuotaExceededError'); };
      }, PREFERENCES);
      const p = await context.newPage();
      const lines = [];
      p.on('console', (m) => lines.push(m.text()));
      const t = await Touchscreen.on(p);
      const s = await openLevel(p, url, 5);
      expectText(s, 'Level 5');
      for (let i = 0; i < 2; i++) {
        await t.tapButton(p, 'Sound');
        await gameSeconds(p, 0.3);
      }
      const stored = await storedPreferences(p);
      expect(stored['Level Number Modulas'] === 5, `stored progress changed: ${JSON.stringify(stored)}`);
      const told = lines.filter((l) => /preferences not saved/.test(l));
      expect(told.length === 1, `the refused saves were reported ${told.length} times: ${JSON.stringify(lines)}`);
      expect(!lines.some((l) => /not available/.test(l)), `storage reported unavailable: ${JSON.stringify(lines)}`);
    } finally {
      await context.close();
    }
  });

  await check('turning the phone to landscape and back mid-level refits the board each time, and it still plays', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const errors = watchProblems(p);
      const t = await Touchscreen.on(p);
      let s = await openLevel(p, url);
      // Every cell in play on the screen and under no button or panel that shows.
      const expectFitted = (st, what) => {
        const { width: w, height: h } = p.viewportSize();
        for (const c of st.cells.filter((x) => !x.off)) {
          expect(c.x > 0 && c.x < w && c.y > 0 && c.y < h, `${what}: cell ${c.row},${c.col} at ${c.x},${c.y} is off the ${w}x${h} screen`);
          for (const u of st.ui)
            expect(!(c.x >= u.x && c.x <= u.x + u.w && c.y >= u.y && c.y <= u.y + u.h), `${what}: cell ${c.row},${c.col} under ${u.name}`);
        }
      };
      expectFitted(s, 'portrait');
      const portrait = cellAt(s, 0, 0);
      // A finger down and moving when the phone turns: the drag ends without a merge or a failure.
      await t.start(0, portrait.x, portrait.y);
      await nextFrames(p);
      await t.move(0, portrait.x + 10, portrait.y);
      await nextFrames(p);
      await p.setViewportSize({ width: 844, height: 390 });
      s = await waitForState(p, 'the landscape screen', (st) => st.screenSize[0] === 844 * 2 && st.screenSize[1] === 390 * 2);
      await nextFrames(p, 4);
      s = await gameState(p);
      await t.end(0);
      await nextFrames(p);
      s = await gameState(p);
      expect(!s.gameOver && s.currentId === 1, `the turn cost the level: ${JSON.stringify({ over: s.gameOver, id: s.currentId })}`);
      expect(cellAt(s, 0, 0).x !== portrait.x || cellAt(s, 0, 0).y !== portrait.y, 'the board was not refitted');
      expectFitted(s, 'landscape');
      await p.screenshot({ path: path.join(outDir, 'phone-landscape.png') });
      await t.drag([cellAt(s, 0, 0), cellAt(s, 0, 1)]);
      s = await waitForState(p, 'the first pair merged in landscape', (st) => st.currentId === 2);

      await p.setViewportSize(PHONE.viewport);
      s = await waitForState(p, 'the portrait screen again', (st) => st.screenSize[0] === 390 * 2 && st.screenSize[1] === 844 * 2);
      await nextFrames(p, 4);
      s = await gameState(p);
      expectFitted(s, 'portrait again');
      await t.drag([[0, 1], [1, 1], [1, 0]].map(([r, c]) => cellAt(s, r, c)), { lift: false });
      s = await gameState(p);
      expect(s.path.length === 3, `a drag after the turn back joins cells: path ${JSON.stringify(s.path)}`);
      await t.end(0);
      s = await waitForState(p, 'the second group merged', (st) => st.currentId === 3);
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  await check('the first finger is the pointer: a second finger changes nothing, nor takes over when the first lifts', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const t = await Touchscreen.on(p);
      const s = await openLevel(p, url);
      const [a, b, c] = [cellAt(s, 0, 0), cellAt(s, 0, 1), cellAt(s, 1, 1)];
      await t.drag([a, b], { id: 1, lift: false });
      const path1 = JSON.stringify((await gameState(p)).path);
      expect(path1 === '[[0,0],[0,1]]', `path ${path1}`);
      await t.start(2, c.x, c.y);  // a second finger on the next cell, moving about
      await nextFrames(p);
      await t.move(2, c.x + 20, c.y + 10);
      await nextFrames(p);
      await t.end(2);
      await nextFrames(p);
      let now = await gameState(p);
      expect(now.drawing && JSON.stringify(now.path) === path1, `the second finger changed the path: ${JSON.stringify(now.path)}`);
      // The first finger lifts while another is down: the merge starts, the other never draws.
      await t.start(3, c.x, c.y);
      await nextFrames(p);
      await t.end(1);
      await nextFrames(p);
      await t.move(3, c.x + 30, c.y);
      await nextFrames(p);
      now = await gameState(p);
      expect(!now.drawing, 'the second finger took over the drawing');
      await t.end(3);
    } finally {
      await context.close();
    }
  });

  await check('the first touch starts the sound and asks for full screen; a mouse click asks for no full screen', async () => {
    const audioStates = (p) => evaluate(p, () => Object.values(AL.contexts).map((c) => c.audioCtx.state));
    const spyOnFullScreen = () => {
      window.__fullScreenAsks = [];
      const ask = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (options) {
        window.__fullScreenAsks.push(options || {});
        return ask.call(this, options);
      };
    };
    for (const [kind, options] of [['finger', PHONE], ['mouse', { viewport: { width: 540, height: 960 } }]]) {
      const context = await browser.newContext(options);
      try {
        await context.addInitScript(spyOnFullScreen);
        const p = await context.newPage();
        await openLevel(p, url);
        const before = await audioStates(p);
        expect(before.length === 1 && before[0] === 'suspended', `${kind}: sound before any touch: ${before}`);
        if (kind === 'finger') await (await Touchscreen.on(p)).tap(195, 250);
        else await p.mouse.click(270, 300);
        await nextFrames(p, 3);
        const after = await audioStates(p);
        expect(after[0] === 'running', `${kind}: sound after the first ${kind === 'finger' ? 'touch' : 'click'}: ${after}`);
        const asks = await evaluate(p, () => window.__fullScreenAsks);
        if (kind === 'finger') expect(asks.length === 1 && asks[0].navigationUI === 'hide', `full screen asked ${JSON.stringify(asks)}`);
        else expect(asks.length === 0, 'a mouse click asked for full screen');
      } finally {
        await context.close();
      }
    }
  });

  await check('playing never scrolls, zooms, selects or opens the long-press menu', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const t = await Touchscreen.on(p);
      const s = await openLevel(p, url);
      await evaluate(p, () => {
        window.__menus = [];
        document.addEventListener('contextmenu', (e) => window.__menus.push(e.defaultPrevented), { capture: false });
      });
      // A long press, then a drag past the edge of the board and off the canvas's bottom.
      const a = cellAt(s, 0, 0);
      await t.start(0, a.x, a.y);
      await p.waitForTimeout(1200);
      await t.drag([a, { x: a.x, y: a.y + 600 }, { x: a.x + 100, y: 840 }], { steps: 10 });
      // A two-finger pinch.
      await t.start(0, 150, 400);
      await t.start(1, 240, 500);
      for (let i = 1; i <= 8; ++i) {
        await t.move(0, 150 - i * 10, 400 - i * 10);
        await t.move(1, 240 + i * 10, 500 + i * 10);
      }
      await t.end(1);
      await t.end(0);
      await nextFrames(p);
      const page = await evaluate(p, () => ({
        scroll: [window.scrollX, window.scrollY],
        zoom: window.visualViewport ? window.visualViewport.scale : 1,
        selection: String(document.getSelection()),
        menusShown: window.__menus.filter((prevented) => !prevented).length,
        touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      }));
      expect(page.scroll[0] === 0 && page.scroll[1] === 0, `the page scrolled to ${page.scroll}`);
      expect(page.zoom === 1, `the page zoomed to ${page.zoom}`);
      expect(page.selection === '', `text got selected: "${page.selection}"`);
      expect(page.menusShown === 0, 'a long-press menu was let through');
      expect(page.touchAction === 'none', `canvas touch-action is ${page.touchAction}`);
    } finally {
      await context.close();
    }
  });

  await check('the first visit downloads under 1.0 MB, compressed as a static server sends it; its loading figures', async () => {
    served.length = 0;
    server.bytesSent = 0;
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      await openLevel(p, url);
      console.log(`     on this machine's loopback: ${describeLoading(await loadingFigures(p))}`);
      await pollPage(p, 'the offline worker', async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active);
      });
      await p.waitForTimeout(500);
    } finally {
      await context.close();
    }
    const files = new Map();
    for (const u of served) {
      const name = decodeURIComponent(u.split('?')[0]).replace(/^\//, '') || 'index.html';
      files.set(name, (files.get(name) || 0) + 1);
    }
    const rows = [];
    let raw = 0, gz = 0, br = 0;
    for (const name of [...files.keys()].sort()) {
      const bytes = readFileSync(path.join(webDir, name));
      const g = zlib.gzipSync(bytes, { level: 9 }).length;
      const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
      rows.push(`     ${name.padEnd(26)} ${String(bytes.length).padStart(9)} ${String(g).padStart(9)} ${String(b).padStart(9)}`);
      raw += bytes.length;
      gz += g;
      br += b;
    }
    console.log(`     ${'first visit (once each)'.padEnd(26)} ${'raw'.padStart(9)} ${'gzip -9'.padStart(9)} ${'brotli'.padStart(9)}`);
    for (const r of rows) console.log(r);
    console.log(`     ${'total'.padEnd(26)} ${String(raw).padStart(9)} ${String(gz).padStart(9)} ${String(br).padStart(9)}`);
    const twice = [...files].filter(([, n]) => n > 1).map(([f]) => f);
    if (twice.length) console.log(`     checked again by the offline worker's install: ${twice.join(', ')}`);
    console.log(`     make web's server sent ${server.bytesSent} bytes in all (gzip; 304 for what the browser held)`);
    expect(gz < FIRST_VISIT_BUDGET, `${gz} bytes gzipped is over the ${FIRST_VISIT_BUDGET} byte budget`);
  });

  await check('on a 3G-like link the loading screen shows at once and its bar follows the download to the game', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const errors = watchProblems(p);
      const cdp = await context.newCDPSession(p);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', THREE_G);
      await p.goto(url, { waitUntil: 'commit' });
      // Partway: the page's own screen, in the game's cream, the bar partly filled.
      await pollPage(p, 'the bar to start filling', () => window.mtLoading && window.mtLoading.steps.some((s) => s[1] > 10 && s[1] < 60));
      const mid = await evaluate(p, () => {
        const box = document.getElementById('loading');
        return { shown: !box.hidden && getComputedStyle(box).display !== 'none', background: getComputedStyle(box).backgroundColor,
                 bar: document.getElementById('loading-fill').getBoundingClientRect().width,
                 track: document.getElementById('loading-bar').getBoundingClientRect().width };
      });
      await p.screenshot({ path: path.join(outDir, 'phone-loading-3g.png') });
      expect(mid.shown && mid.background === 'rgb(245, 237, 219)', `the loading screen is not up in the game's cream: ${JSON.stringify(mid)}`);
      expect(mid.bar > 0 && mid.bar < mid.track, `the bar is ${mid.bar} of ${mid.track} px partway through the download`);
      await waitForState(p, 'the game after the slow download', (st) => st.scene && st.scene.index >= 0, 120000);
      const figures = await loadingFigures(p);
      console.log(`     on a 3G-like link (${THREE_G.downloadThroughput * 8 / 1e6} Mbit/s, ${THREE_G.latency} ms): ${describeLoading(figures)}`);
      const percents = figures.steps.map((st) => st[1]);
      expect(percents.length >= 20 && percents.every((v, i) => i === 0 || v > percents[i - 1]) && percents.at(-1) === 100,
        `the bar's steps do not climb to 100: ${JSON.stringify(figures.steps)}`);
      const spread = figures.steps.at(-1)[0] - figures.steps[0][0];
      expect(spread > 0.5 * figures.downloaded, `the bar moved only within ${spread} ms of a ${figures.downloaded} ms download`);
      expect(figures.firstFrame !== null, 'the game never drew');
      // The game has taken over: the page's screen is gone, the game's loading scene shows.
      await p.waitForTimeout(600);
      expect(await evaluate(p, () => document.getElementById('loading').hidden), 'the loading screen stays over the game');
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  await check('once opened the game starts offline, and a new build replaces the cached one', async () => {
    const copy = mkdtempSync(path.join(os.tmpdir(), 'merge-trail-web-'));
    cpSync(webDir, copy, { recursive: true });
    let site = await startServer(copy);
    const port = new URL(site.url).port;
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      await openLevel(p, site.url);
      await pollPage(p, 'the offline worker to take the page', async () => !!navigator.serviceWorker.controller);
      const firstCaches = await evaluate(p, () => caches.keys());
      site.server.closeAllConnections();
      await new Promise((r) => site.server.close(r));

      const offline = await openLevel(p, site.url);
      expectText(offline, 'Level 1');

      // A new build: other files, another stamp in the worker.
      writeFileSync(path.join(copy, 'index.html'), readFileSync(path.join(copy, 'index.html'), 'utf8').replace('</body>', '<!-- the next build --></body>'));
      const sw = readFileSync(path.join(copy, 'sw.js'), 'utf8');
      const stamp = sw.match(/const VERSION = '([0-9a-f]+)'/);
      expect(stamp, 'sw.js carries no build stamp');
      writeFileSync(path.join(copy, 'sw.js'), sw.replace(stamp[1], 'feedfacefeedface'));
      site = await startServer(copy, Number(port));
      await p.goto(site.url);  // the browser checks the worker on every visit
      await pollPage(p, 'the new build to replace the cached one', async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'merge-trail-feedfacefeedface';
      });
      await openLevel(p, site.url);
      const html = await p.content();
      expect(html.includes('the next build'), 'the page still comes from the old build');
      expect(firstCaches.length === 1 && firstCaches[0] === `merge-trail-${stamp[1]}`, `first visit caches: ${firstCaches}`);
    } finally {
      await context.close();
      site.server.closeAllConnections();
      site.server.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });

  await check('frame rate and main-thread time while a finger draws (reported, not judged)', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const p = await context.newPage();
      const t = await Touchscreen.on(p);
      const s = await openLevel(p, url);
      const cells = [cellAt(s, 0, 0), cellAt(s, 0, 1), cellAt(s, 0, 0), cellAt(s, 0, 1), cellAt(s, 0, 0)];
      const f = await recordFrames(p, () => t.drag(cells, { steps: 30 }));
      for (const line of describeFrames(f)) console.log(`     ${line}`);
      expect(f.frames > 0, 'the game ran no frames');
    } finally {
      await context.close();
    }
  });
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
  rmSync(profileDir, { recursive: true, force: true });
}
tally.finish();
