#!/usr/bin/env node
// The game in a real window on a private X display: every frame starts from the background
// colour, and the game reaches its first level (the pictures stay in OUTPUT_DIR: look at them).
//   node native-window.mjs path/to/merge-trail OUTPUT_DIR
import { execFile } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

import { Tally, expectedBackground, firstColourMismatch, levelPictureProblem } from './common.mjs';
import { decodePng } from './png.mjs';
import { startXvfb } from './xvfb.mjs';

const run = promisify(execFile);
const [app, outDir] = process.argv.slice(2);
if (!app || !outDir) {
  console.error('usage: native-window.mjs MERGE_TRAIL OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Runs the game for a screenshot; returns the decoded picture, with what the game wrote to
// stderr as its `log`.
async function screenshot(file, seconds, extraEnv = {}) {
  const env = { ...process.env, DISPLAY: x.display, ...extraEnv };
  delete env.WAYLAND_DISPLAY;
  // The player's data goes to a folder of its own, never the real one.
  const player = mkdtempSync(path.join(tmpdir(), 'mt-player-'));
  let log = '';
  try {
    ({ stderr: log } = await run(app, ['--screenshot', file, '--after', String(seconds), '--data-dir', player], { env, timeout: 60000 }));
  } finally {
    rmSync(player, { recursive: true, force: true });
  }
  const image = decodePng(readFileSync(file));
  image.log = log;
  if (image.width !== 540 || image.height !== 960) throw new Error(`${file} is ${image.width}x${image.height}, expected 540x960`);
  return image;
}

const tally = new Tally('window');
const x = await startXvfb();
try {
  await tally.check('the window starts every frame from the background colour', async () => {
    // A scene list whose one scene has no content: what shows is the frame itself.
    const data = mkdtempSync(path.join(tmpdir(), 'mt-window-'));
    try {
      writeFileSync(path.join(data, 'build.json'), '{"scenes": ["nothing"]}');
      const file = path.join(outDir, 'native-empty-scene.png');
      const mismatch = firstColourMismatch(await screenshot(file, 0.5, { MT_DATA: data }), expectedBackground());
      if (mismatch) throw new Error(`${file}: ${mismatch}`);
    } finally {
      rmSync(data, { recursive: true, force: true });
    }
  });
  await tally.check('the game goes from its loading screen to the first level, drawn over the background', async () => {
    const file = path.join(outDir, 'native-window.png');
    const problem = levelPictureProblem(await screenshot(file, 3), expectedBackground());
    if (problem) throw new Error(`${file}: ${problem}`);
  });
  await tally.check('where EGL finds no driver the window is made through GLX, quietly, and draws the same', async () => {
    // glvnd's EGL reads its drivers from this list: an empty one leaves it none.
    const file = path.join(outDir, 'native-window-glx.png');
    const image = await screenshot(file, 3, { __EGL_VENDOR_LIBRARY_FILENAMES: '/nonexistent/egl-vendor.json' });
    const problem = levelPictureProblem(image, expectedBackground());
    if (problem) throw new Error(`${file}: ${problem}`);
    if (/GLFW error|Cannot open a window/.test(image.log)) throw new Error(`the fallback was not quiet:\n${image.log}`);
  });
} finally {
  await x.stop();
}
tally.finish();
