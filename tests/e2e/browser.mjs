// Headless Chromium for the browser checks, a phone's screen and fingers, and the game's own
// read-out of where its cells and buttons are drawn (mergeTrail.state() on the page).
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

// The browser: $CHROMIUM, else the first Chromium or Chrome on PATH.
export function findChromium() {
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

export const LAUNCH_OPTIONS = {
  executablePath: findChromium(),
  headless: true,
  // Chromium will not start as root with its sandbox on; everyone else keeps it.
  chromiumSandbox: process.getuid?.() !== 0,
  args: [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
  ],
  // As on phones, a page's sound waits for the first touch (Playwright lets pages play at once).
  ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
};

// A phone held upright: touch only, its screen size and pixel density.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export function launchBrowser() {
  return chromium.launch(LAUNCH_OPTIONS);
}

// A browser with a profile folder that outlives it, as a player's does.
export function launchProfile(userDataDir, contextOptions = PHONE) {
  return chromium.launchPersistentContext(userDataDir, { ...LAUNCH_OPTIONS, ...contextOptions });
}

// Collects what goes wrong on the page while it runs.
export function watchProblems(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    const text = m.text();
    if (/^error:|Aborted|RuntimeError|exception/i.test(text)) problems.push(`console: ${text}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`);
  });
  return problems;
}

// Runs fn(arg) in the page and returns its (awaited) value. Unlike page.evaluate it does not
// count as a user gesture, so the page stays as a player's page is until a real touch.
const sessions = new WeakMap();
export async function evaluate(page, fn, arg) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const reply = await sessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`,
    awaitPromise: true,
    returnByValue: true,
    userGesture: false,
  });
  if (reply.exceptionDetails) {
    const e = reply.exceptionDetails;
    throw new Error(`in the page: ${(e.exception && e.exception.description) || e.text}`);
  }
  return reply.result.value;
}

export function gameState(page) {
  return evaluate(page, () => (window.mergeTrail ? window.mergeTrail.state() : null));
}

// Polls the game's state until accept(state) holds; the last state seen is in the error.
export async function waitForState(page, what, accept, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let s = null;
  for (;;) {
    s = await gameState(page);
    if (s && accept(s)) return s;
    if (Date.now() > deadline) {
      const brief = s ? JSON.stringify({ scene: s.scene, currentId: s.currentId, screens: s.screens, texts: s.texts, path: s.path }) : 'no state';
      throw new Error(`timed out waiting for ${what}; last state ${brief}`);
    }
    await page.waitForTimeout(50);
  }
}

// Until the game has run n more frames, so it has seen what was just done.
export async function nextFrames(page, n = 2) {
  await evaluate(page, (count) => new Promise((resolve) => {
    const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// Until the game's clock has run the given seconds.
export async function gameSeconds(page, seconds) {
  const start = (await gameState(page)).time;
  await waitForState(page, `${seconds} s of game time`, (s) => s.time >= start + seconds, seconds * 1000 + 20000);
}

export function cellAt(state, row, col) {
  const c = state.cells.find((x) => x.row === row && x.col === col);
  if (!c) throw new Error(`no cell ${row},${col} on the board (${state.cells.length} cells)`);
  return c;
}

export function buttonNamed(state, name) {
  return state.buttons.find((b) => b.name === name) || null;
}

// Real touch events, as a phone's screen sends them, one finger or several.
export class Touchscreen {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();  // finger id -> {x, y}
  }

  static async on(page) {
    return new Touchscreen(page, await page.context().newCDPSession(page));
  }

  points() {
    return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 8, radiusY: 8, force: 1 }));
  }

  async start(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }

  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }

  // The devtools protocol names the fingers that lift (an empty list would lift them all).
  async end(id) {
    const p = this.down.get(id);
    if (!p) return;
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
  }

  // One finger down at the first point, moved through the rest in small steps (the game sees
  // each one), lifted unless told to stay.
  async drag(points, { id = 0, steps = 6, lift = true } = {}) {
    const [first, ...rest] = points;
    if (!this.down.has(id)) {
      await this.start(id, first.x, first.y);
      await nextFrames(this.page);
    }
    let from = this.down.get(id);
    for (const to of rest) {
      for (let i = 1; i <= steps; ++i) {
        await this.move(id, from.x + (to.x - from.x) * (i / steps), from.y + (to.y - from.y) * (i / steps));
        await nextFrames(this.page, 1);
      }
      from = to;
    }
    await nextFrames(this.page);
    if (lift) {
      await this.end(id);
      await nextFrames(this.page);
    }
  }

  async tap(x, y, id = 0) {
    await this.start(id, x, y);
    await nextFrames(this.page);
    await this.end(id);
    await nextFrames(this.page);
  }

  // As a player does: once the button shows and has come to rest (the skip button drops in).
  async tapButton(page, name) {
    let last = null;
    const s = await waitForState(page, `the "${name}" button, at rest`, (st) => {
      const b = buttonNamed(st, name);
      const same = b && last && b.x === last.x && b.y === last.y && b.w === last.w && b.h === last.h;
      last = b;
      return same;
    });
    const b = buttonNamed(s, name);
    await this.tap(b.x + b.w / 2, b.y + b.h / 2);
  }
}
