#!/usr/bin/env node
// The web build in headless Chromium, served from 127.0.0.1: it loads without errors, its
// canvas fills the page at the device's pixel density and shows a level on the background.
//   node web-page.mjs build-web/web OUTPUT_DIR
import { accessSync, constants, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { startServer } from '../../scripts/serve-web.mjs';
import { Tally, expectedBackground, levelMismatch } from './common.mjs';
import { decodePng } from './png.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: web-page.mjs WEB_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// The browser: $CHROMIUM, else the first Chromium or Chrome on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no Chromium on PATH (Debian package chromium; or set CHROMIUM)');
}

const isRoot = process.getuid?.() === 0;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // Chromium will not start as root with its sandbox on; everyone else keeps it.
  chromiumSandbox: !isRoot,
  args: [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
  ],
});
const { server, url } = await startServer(webDir);

// Opens the game in a fresh page and collects everything that went wrong while it ran.
async function openGame(contextOptions) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text();
    if (/^error:|Aborted|RuntimeError|exception/i.test(text)) problems.push(`console: ${text}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`);
  });
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.goto(url, { waitUntil: 'load' });
  return { context, page, problems };
}

// The canvas's picture once it shows a level on the background, or the last one seen.
async function waitForLevel(page, expected, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const png = await page.locator('#canvas').screenshot();
    last = { png, image: decodePng(png) };
    last.mismatch = levelMismatch(last.image, expected);
    if (!last.mismatch || Date.now() > deadline) return last;
    await page.waitForTimeout(250);
  }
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
const expected = expectedBackground();
try {
  await tally.check('the page loads and its canvas shows a level on the background, with no errors', async () => {
    const { context, page, problems } = await openGame({ viewport: { width: 540, height: 960 } });
    try {
      const shot = await waitForLevel(page, expected);
      const file = path.join(outDir, 'web-canvas.png');
      writeFileSync(file, shot.png);
      if (shot.mismatch) throw new Error(`${file}: ${shot.mismatch}`);
      if (problems.length) throw new Error(problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  await tally.check('on a phone the canvas fills the page at its pixel ratio and follows rotation', async () => {
    const { context, page, problems } = await openGame({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    try {
      const first = await waitForLevel(page, expected);
      if (first.mismatch) throw new Error(first.mismatch);
      expectFilledAtDensity(await canvasSizes(page));
      await page.setViewportSize({ width: 844, height: 390 });
      expectFilledAtDensity(await waitForSizes(page, (s) => s.bufW === 1688 && s.bufH === 780));
      const turned = await waitForLevel(page, expected);
      writeFileSync(path.join(outDir, 'web-canvas-landscape.png'), turned.png);
      if (turned.mismatch) throw new Error(`after rotating: ${turned.mismatch}`);
      if (problems.length) throw new Error(problems.join('\n'));
    } finally {
      await context.close();
    }
  });
} finally {
  server.close();
  await browser.close();
}
tally.finish();
