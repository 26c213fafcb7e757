#!/usr/bin/env node
// The level editor and level links, played as a phone plays them: a 4 x 4 level made with a
// finger in the editor (taps and a paint stroke, the switches, a model), "Winnable", played and
// won, shared, and the link opened in a fresh page and won there; a damaged link named and the
// game going on; the editor's pictures on a phone, in landscape and on a tablet, every control
// at least 44 CSS pixels.
//   node editor.mjs WEB_DIR OUTPUT_DIR
import { mkdirSync } from 'node:fs';
import path from 'node:path';

import { startServer } from '../../scripts/serve-web.mjs';
import {
  PHONE, Touchscreen, cellAt, gameSeconds, gameState, launchBrowser, nextFrames, waitForState, watchProblems,
} from './browser.mjs';
import { Tally } from './common.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: editor.mjs WEB_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const tally = new Tally('editor');
const only = process.env.MT_E2E_ONLY || '';
const check = (title, fn) => (title.includes(only) ? tally.check(title, fn) : Promise.resolve());

function expect(cond, message) {
  if (!cond) throw new Error(message);
}

function place(state, row, col) {
  const p = state.editor.places.find((x) => x.row === row && x.col === col);
  if (!p) throw new Error(`no place ${row},${col} in the editor`);
  return p;
}

// The finger on a place (a tap), or through places (a paint stroke), then the game's frames.
async function finger(page, touch, places) {
  const s = await gameState(page);
  const points = places.map(([r, c]) => place(s, r, c));
  if (points.length === 1) await touch.tap(points[0].x, points[0].y);
  else await touch.drag(points);
  await nextFrames(page, 3);
  return gameState(page);
}

async function openEditor(page, url) {
  await page.goto(`${url}?edit`);
  return waitForState(page, 'the editor', (s) => s.screen === 'editor' && s.editor && s.editor.verdict, 30000);
}

// The board the editor ends with: the starter's runs, dice. Each group in turn, from the
// cell the merge before it ended on.
const WIN = [
  [[0, 0], [0, 1]],
  [[0, 1], [0, 2], [0, 3], [1, 3]],
  [[1, 3], [1, 2], [1, 1], [1, 0]],
  [[1, 0], [2, 0], [2, 1], [2, 2], [2, 3]],
  [[2, 3], [3, 3], [3, 2], [3, 1], [3, 0]],
];

async function winLevel(page, touch) {
  await waitForState(page, 'the level', (s) => s.screen === 'level' && s.currentId === 1 && s.cells.length > 0, 30000);
  for (const stroke of WIN) {
    const s = await gameState(page);
    await touch.drag(stroke.map(([r, c]) => cellAt(s, r, c)));
    await nextFrames(page);
    await gameSeconds(page, 1.8);  // the merge (at most 1.2 s) and the new id's settling
  }
  return waitForState(page, 'the win screen', (s) => s.screens.includes('Level Completed'));
}

function controlsTooSmall(state) {
  return state.buttons.filter((b) => b.w < 44 - 0.5 || b.h < 44 - 0.5).map((b) => `${b.name} ${b.w.toFixed(1)} x ${b.h.toFixed(1)}`);
}

const { server, url } = await startServer(webDir);
const browser = await launchBrowser();
let link = '';
try {
  await check('a 4 x 4 level made with a finger in the editor says "Winnable", plays, is won and comes back to the editor', async () => {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const problems = watchProblems(page);
    const touch = await Touchscreen.on(page);
    let s = await openEditor(page, url);
    expect(s.editor.rows === 4 && s.editor.cols === 4, `the editor opens on ${s.editor.rows} x ${s.editor.cols}`);
    expect(s.editor.verdict === 'Winnable', `the starter board: ${s.editor.verdict}`);

    // A tap makes a 1 the next id: a lone 1 cannot make a first path.
    s = await finger(page, touch, [[0, 1]]);
    expect(place(s, 0, 1).value === 2, `a tap made ${place(s, 0, 1).value} of the 1`);
    expect(s.editor.verdict === 'Not playable: id 1 needs at least two cells', s.editor.verdict);
    expect(s.texts.includes(s.editor.verdict), 'the verdict is not shown beside the board');
    // A stroke from the other 1 paints it back.
    s = await finger(page, touch, [[0, 0], [0, 1]]);
    expect(place(s, 0, 1).value === 1 && place(s, 0, 0).value === 1, 'the paint stroke did not paint the 1');
    expect(s.editor.verdict === 'Winnable', s.editor.verdict);
    await touch.tapButton(page, 'edit-style');
    await touch.tapButton(page, 'edit-neighbours');
    await touch.tapButton(page, 'edit-neighbours');
    s = await waitForState(page, 'dice', (st) => st.editor.dice && !st.editor.diagonal);
    expect(s.editor.selectedId === 1, `the strip gives its model to the ${s.editor.selectedId}s`);
    await touch.tapButton(page, 'edit-models-on');
    s = await waitForState(page, 'the next page of models', (st) => st.buttons.some((b) => b.name === 'model-TweenCar'));
    await touch.tapButton(page, 'model-TweenCar');
    s = await waitForState(page, 'the 1s holding the car', (st) => st.editor.model === 'TweenCar');
    expect(s.editor.verdict === 'Winnable', s.editor.verdict);
    expect(/^Rating: (easy|medium|hard|very hard|fiendish) \(/.test(s.editor.rating), s.editor.rating);
    expect(/^Winning first paths: \d+ of \d+$/.test(s.editor.firstPaths), s.editor.firstPaths);
    await page.screenshot({ path: path.join(outDir, 'editor-phone.png') });

    // Kept across a reload.
    const code = s.editor.code;
    await page.reload();
    s = await waitForState(page, 'the editor again', (st) => st.screen === 'editor' && st.editor && st.editor.verdict, 30000);
    expect(s.editor.code === code, 'the reload lost the edited board');

    await touch.tapButton(page, 'edit-play');
    const won = await winLevel(page, touch);
    expect(won.cells.some((c) => c.row === 3 && c.col === 0), 'the played board is not the edited one');
    await gameSeconds(page, 1.5);
    await page.screenshot({ path: path.join(outDir, 'editor-level-won.png') });
    await touch.tapButton(page, 'Next');
    s = await waitForState(page, 'back in the editor', (st) => st.screen === 'editor' && st.editor && st.editor.verdict);
    expect(s.editor.code === code, 'the editor came back with another board');

    // Share copies the link and shows it.
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    await touch.tapButton(page, 'edit-share');
    s = await waitForState(page, 'the link', (st) => st.editor.link.includes('#level='));
    link = s.editor.link;
    expect(link === `${url}/#level=${code}` || link === `${url}#level=${code}`, `the link ${link} for ${code}`);
    expect(s.texts.some((t) => t.includes(link)), 'the link is not shown');
    const copied = await page.evaluate(() => navigator.clipboard.readText().catch((e) => `unreadable: ${e}`));
    expect(copied === link, `the clipboard holds ${copied}`);
    expect(problems.length === 0, problems.join('\n'));
    await context.close();
  });

  await check('the shared link opens in a fresh page and is won there; the player\'s own progress stays', async () => {
    expect(link, 'no link was shared');
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const problems = watchProblems(page);
    const touch = await Touchscreen.on(page);
    await page.goto(link);
    const start = await waitForState(page, 'the linked level', (s) => s.scene.name === 'custom' && s.currentId === 1, 30000);
    expect(start.cells.length === 16, `the linked board has ${start.cells.length} cells`);
    await winLevel(page, touch);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('merge-trail/preferences') || '{}'));
    expect(!stored['Level Number Non Modulas'] || String(stored['Level Number Non Modulas']) === '1',
      `the linked level moved the level counter to ${stored['Level Number Non Modulas']}`);
    expect(problems.length === 0, problems.join('\n'));
    await context.close();
  });

  await check('a damaged link is named on the page and the game goes on to the stored level', async () => {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    // Level 1's code (docs/levels.md) with one character changed.
    await page.goto(`${url}#level=1EQIDgAgDeEnGwAIMJrKM3zA`);
    await waitForState(page, 'level 1', (s) => s.scene.index === 1 && s.currentId >= 1, 30000);
    const notice = await page.evaluate(() => (document.getElementById('notice') || {}).textContent || '');
    expect(/^This level link cannot be opened: level code: /.test(notice), `the notice says "${notice}"`);
    await context.close();
  });

  for (const [name, options] of [
    ['phone', PHONE],
    ['landscape', { ...PHONE, viewport: { width: 844, height: 390 } }],
    ['tablet', { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ]) {
    await check(`the editor on a ${name}: every control at least 44 CSS pixels, the board and the tools apart`, async () => {
      const context = await browser.newContext(options);
      const page = await context.newPage();
      const s = await openEditor(page, url);
      await gameSeconds(page, 0.5);
      await page.screenshot({ path: path.join(outDir, `editor-${name}-layout.png`) });
      const small = controlsTooSmall(s);
      expect(small.length === 0, `controls under 44 CSS px: ${small.join(', ')}`);
      const { width, height } = options.viewport;
      const off = s.buttons.filter((b) => b.x < -0.5 || b.y < -0.5 || b.x + b.w > width + 0.5 || b.y + b.h > height + 0.5);
      expect(off.length === 0, `off the screen: ${off.map((b) => b.name).join(', ')}`);
      const under = s.editor.places.filter((p) => s.buttons.some((b) => p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h));
      expect(under.length === 0, `places under a control: ${under.map((p) => `${p.row},${p.col}`).join(' ')}`);
      await context.close();
    });
  }
} finally {
  await browser.close();
  server.close();
  tally.finish();
}
