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

// Share of a grid of points over the picture that show the colour (within the tolerance).
export function colourShare(image, colour, tolerance = 3, columns = 27, rows = 48) {
  let hits = 0;
  for (let j = 0; j < rows; j++)
    for (let i = 0; i < columns; i++) {
      const px = image.pixel(Math.floor(((i + 0.5) * image.width) / columns), Math.floor(((j + 0.5) * image.height) / rows));
      if (colour.every((v, k) => Math.abs(px[k] - v) <= tolerance)) hits++;
    }
  return hits / (columns * rows);
}

// A level on screen: the background shows around the board, and the board and the interface
// are drawn over it.
export function levelPictureProblem(image, background) {
  const share = colourShare(image, background);
  if (share < 0.25) return `only ${(share * 100).toFixed(0)}% of the picture shows the background rgb(${background})`;
  if (share > 0.95) return `${(share * 100).toFixed(0)}% of the picture is background: nothing is drawn over it`;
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
