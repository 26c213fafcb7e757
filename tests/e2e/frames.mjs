// Frame figures of the game's page while something happens on it: the gaps between animation
// frames, the game's own frames, main-thread time from the devtools metrics, and the garbage
// made (JavaScript allocations sampled by the heap profiler, collections from a trace, the
// wasm memory's size). Used by the phone check and by the web frames report; the figures are
// printed, never judged.
import { evaluate, gameState } from './browser.mjs';

async function metrics(cdp) {
  return Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
}

function wasmBytes(page) {
  return evaluate(page, () => (typeof HEAP8 !== 'undefined' ? HEAP8.buffer.byteLength : Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
}

function quantile(sorted, q) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}

// Times frames while during() runs: rAF gaps, game frames a second, script and task time a frame.
export async function recordFrames(page, during) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('Performance.enable');
    await evaluate(page, () => {
      const rec = (window.__frameRecorder = { stamps: [], on: true });
      const tick = (ts) => {
        if (!rec.on) return;
        rec.stamps.push(ts);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const heap0 = await cdp.send('Runtime.getHeapUsage');
    const wasm0 = await wasmBytes(page);
    const s0 = await gameState(page);
    const m0 = await metrics(cdp);
    await during();
    const m1 = await metrics(cdp);
    const s1 = await gameState(page);
    const wasm1 = await wasmBytes(page);
    const heap1 = await cdp.send('Runtime.getHeapUsage');
    const stamps = await evaluate(page, () => {
      window.__frameRecorder.on = false;
      return window.__frameRecorder.stamps;
    });
    const gaps = stamps.slice(1).map((v, i) => v - stamps[i]).sort((a, b) => a - b);
    const frames = s1.frame - s0.frame;
    const seconds = m1.Timestamp - m0.Timestamp;
    return {
      frames,
      seconds,
      fps: frames / seconds,
      gapMedian: quantile(gaps, 0.5),
      gapP95: quantile(gaps, 0.95),
      gapLongest: gaps.length ? gaps[gaps.length - 1] : NaN,
      scriptMs: (1000 * (m1.ScriptDuration - m0.ScriptDuration)) / frames,
      taskMs: (1000 * (m1.TaskDuration - m0.TaskDuration)) / frames,
      heapBefore: heap0.usedSize,
      heapAfter: heap1.usedSize,
      wasmBefore: wasm0,
      wasmAfter: wasm1,
    };
  } finally {
    await cdp.detach().catch(() => {});
  }
}

export function describeFrames(f) {
  return [
    `${f.frames} game frames in ${f.seconds.toFixed(2)} s: ${f.fps.toFixed(1)} frames/s`,
    `frame gaps ms: median ${f.gapMedian.toFixed(1)}, 95th ${f.gapP95.toFixed(1)}, longest ${f.gapLongest.toFixed(1)}`,
    `main thread: script ${f.scriptMs.toFixed(2)} ms/frame, all tasks ${f.taskMs.toFixed(2)} ms/frame`,
    `JS heap ${(f.heapBefore / 1e6).toFixed(2)} MB -> ${(f.heapAfter / 1e6).toFixed(2)} MB, wasm memory ${(f.wasmBefore / 1048576).toFixed(0)} MB -> ${(f.wasmAfter / 1048576).toFixed(0)} MB`,
  ];
}

// Collections in a Chromium trace: how many, how long, how much they freed.
function collections(events) {
  const out = { minor: 0, major: 0, ms: 0, freed: 0 };
  for (const e of events) {
    if (e.ph !== 'X' || (e.name !== 'MinorGC' && e.name !== 'MajorGC')) continue;
    if (e.name === 'MinorGC') out.minor++;
    else out.major++;
    out.ms += (e.dur || 0) / 1000;
    const a = e.args || {};
    if (a.usedHeapSizeBefore !== undefined && a.usedHeapSizeAfter !== undefined) out.freed += a.usedHeapSizeBefore - a.usedHeapSizeAfter;
  }
  return out;
}

// Where the sampled allocations were made, largest first: "function (file:line)" and bytes.
function allocationSites(profile) {
  const bytesByNode = new Map();
  for (const s of profile.samples) bytesByNode.set(s.nodeId, (bytesByNode.get(s.nodeId) || 0) + s.size);
  const sites = new Map();
  const walk = (node) => {
    const bytes = bytesByNode.get(node.id) || 0;
    if (bytes) {
      const f = node.callFrame;
      const where = `${f.functionName || '(anonymous)'} (${(f.url || '').split('/').pop() || '?'}:${f.lineNumber + 1})`;
      sites.set(where, (sites.get(where) || 0) + bytes);
    }
    for (const c of node.children || []) walk(c);
  };
  walk(profile.head);
  return [...sites].sort((a, b) => b[1] - a[1]);
}

// Measures the garbage made while during() runs: every JavaScript allocation sampled (those
// collected again included), the collections in a trace, the wasm memory's growth. A run of
// its own: the profiler and the trace slow the frames they watch.
export async function recordGarbage(browser, page, during, { samplingInterval = 256 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('HeapProfiler.enable');
    await cdp.send('HeapProfiler.collectGarbage');
    const wasm0 = await wasmBytes(page);
    const s0 = await gameState(page);
    await browser.startTracing(page, { categories: ['devtools.timeline', 'v8'] });
    await cdp.send('HeapProfiler.startSampling', {
      samplingInterval,
      includeObjectsCollectedByMajorGC: true,
      includeObjectsCollectedByMinorGC: true,
    });
    await during();
    const { profile } = await cdp.send('HeapProfiler.stopSampling');
    const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
    const s1 = await gameState(page);
    const wasm1 = await wasmBytes(page);
    const frames = s1.frame - s0.frame;
    const sites = allocationSites(profile);
    const allocated = sites.reduce((sum, [, b]) => sum + b, 0);
    const gc = collections(trace.traceEvents || trace);
    return { frames, allocated, perFrame: allocated / frames, sites, gc, wasmBefore: wasm0, wasmAfter: wasm1 };
  } finally {
    await cdp.send('HeapProfiler.disable').catch(() => {});
    await cdp.detach().catch(() => {});
  }
}

export function describeGarbage(g, topSites = 5) {
  const lines = [
    `JS garbage ${(g.perFrame / 1024).toFixed(2)} KB/frame (${(g.allocated / 1024).toFixed(0)} KB sampled over ${g.frames} frames)`,
    `collections: ${g.gc.minor} minor, ${g.gc.major} major, ${g.gc.ms.toFixed(1)} ms, ${(g.gc.freed / 1024).toFixed(0)} KB freed; wasm memory ${(g.wasmBefore / 1048576).toFixed(0)} MB -> ${(g.wasmAfter / 1048576).toFixed(0)} MB`,
  ];
  for (const [where, bytes] of g.sites.slice(0, topSites)) lines.push(`  ${(bytes / g.frames).toFixed(0).padStart(6)} B/frame  ${where}`);
  return lines;
}
