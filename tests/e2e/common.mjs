// Shared by the window and browser checks: the expected background, pixel sampling, a tally.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The game's background, read from where the game defines it.
export function expectedBackground() {
  const file = path.join(SOURCE_DIR, 'src/content/Palette.h');
  const text = readFileSync(file, 'utf8');
  const m = text.match(/Background\{\s*(\d+)\s*\/\s*255\.0f,\s*(\d+)\s*\/\s*255\.0f,\s*(\d+)\s*\/\s*255\.0f/);
  if (!m) throw new Error(`${file}: cannot find the Background colour (written as Background{R / 255.0f, G / 255.0f, B / 255.0f, ...})`);
  return m.slice(1, 4).map(Number);
}

// Points spread over the picture, clear of the edges.
export function samplePoints(width, height) {
  const pts = [];
  for (const fx of [0.05, 0.5, 0.95]) for (const fy of [0.05, 0.5, 0.95]) pts.push([Math.floor(fx * (width - 1)), Math.floor(fy * (height - 1))]);
  return pts;
}

// Names the first sampled point whose colour is off by more than the tolerance, or null.
export function firstColourMismatch(image, expected, tolerance = 3) {
  for (const [x, y] of samplePoints(image.width, image.height)) {
    const px = image.pixel(x, y);
    if (expected.some((v, i) => Math.abs(px[i] - v) > tolerance)) return `pixel (${x}, ${y}) is rgb(${px.slice(0, 3)}), expected rgb(${expected})`;
  }
  return null;
}

// A drawn level: the three corners away from the sound button show the background and the
// middle (the board) does not.
export function levelMismatch(image, expected, tolerance = 3) {
  const w = image.width - 1, h = image.height - 1;
  for (const [fx, fy] of [[0.97, 0.03], [0.03, 0.97], [0.97, 0.97]]) {
    const x = Math.floor(fx * w), y = Math.floor(fy * h);
    const px = image.pixel(x, y);
    if (expected.some((v, i) => Math.abs(px[i] - v) > tolerance)) return `corner pixel (${x}, ${y}) is rgb(${px.slice(0, 3)}), expected rgb(${expected})`;
  }
  const centre = image.pixel(Math.floor(w / 2), Math.floor(h / 2));
  if (expected.every((v, i) => Math.abs(centre[i] - v) <= tolerance)) return `the middle shows only the background: nothing was drawn`;
  return null;
}

export class Tally {
  constructor(name) {
    this.name = name;
    this.passed = 0;
    this.failed = 0;
  }
  async check(title, fn) {
    try {
      await fn();
      this.passed++;
      console.log(`ok   ${title}`);
    } catch (e) {
      this.failed++;
      console.log(`FAIL ${title}\n     ${String(e && e.message ? e.message : e).replace(/\n/g, '\n     ')}`);
    }
  }
  finish() {
    console.log(`${this.name}: ${this.passed} passed, ${this.failed} failed`);
    process.exitCode = this.failed === 0 && this.passed > 0 ? 0 : 1;
  }
}
