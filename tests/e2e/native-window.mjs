#!/usr/bin/env node
// The game in a real window on a private X display: it opens, draws, and its screenshot
// shows the background colour.
//   node native-window.mjs path/to/merge-trail OUTPUT_DIR
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';

import { Tally, expectedBackground, firstColourMismatch } from './common.mjs';
import { decodePng } from './png.mjs';
import { startXvfb } from './xvfb.mjs';

const run = promisify(execFile);
const [app, outDir] = process.argv.slice(2);
if (!app || !outDir) {
  console.error('usage: native-window.mjs MERGE_TRAIL OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const tally = new Tally('window');
const x = await startXvfb();
try {
  await tally.check('a screenshot of the window after 0.5 s shows the background', async () => {
    const file = path.join(outDir, 'native-window.png');
    const env = { ...process.env, DISPLAY: x.display };
    delete env.WAYLAND_DISPLAY;
    await run(app, ['--screenshot', file, '--after', '0.5'], { env, timeout: 60000 });
    const image = decodePng(readFileSync(file));
    if (image.width !== 540 || image.height !== 960) throw new Error(`picture is ${image.width}x${image.height}, expected 540x960`);
    const mismatch = firstColourMismatch(image, expectedBackground());
    if (mismatch) throw new Error(`${file}: ${mismatch}`);
  });
} finally {
  await x.stop();
}
tally.finish();
