#!/usr/bin/env node
// Serves the built web game from one folder on 127.0.0.1 only, unless asked for the local network.
//   node scripts/serve-web.mjs build-web/web [port] [--lan]     (no port, or 0: any free port)
// --lan also answers on this machine's network addresses, for a phone on the same network.
// Also imported by the browser checks.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
};

// Sent gzipped to browsers that take it, as static servers do; pictures are compressed already.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg', '.ttf', '.wav']);
const gzip = promisify(zlib.gzip);

// A file's gzipped bytes, made once per version of the file.
const gzipped = new Map();
async function gzippedBody(file, version) {
  const hit = gzipped.get(file);
  if (hit && hit.version === version) return hit.body;
  const body = await gzip(await fs.readFile(file), { level: 9 });
  gzipped.set(file, { version, body });
  return body;
}

// Maps a request path to a file inside root, or null when it would leave root.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  if (decoded.endsWith('/')) decoded += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const rel = path.relative(root, file);
  if (rel.startsWith('..') || path.isAbsolute(rel)) return null;
  return file;
}

export async function startServer(rootDir, port = 0, host = '127.0.0.1') {
  const root = path.resolve(rootDir);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = resolveInside(root, req.url || '/');
    let stat = null;
    if (file) stat = await fs.stat(file).catch(() => null);
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    // Browsers check every time (no-cache) and get a 304 when they hold this version already.
    const version = `${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}`;
    const compress = COMPRESSIBLE.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const etag = `"${version}${compress ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    if (!compress) {
      res.writeHead(200, { ...headers, 'Content-Length': stat.size });
      if (req.method !== 'HEAD') server.bytesSent += stat.size;
      if (req.method === 'HEAD') res.end();
      else createReadStream(file).pipe(res);
      return;
    }
    const body = await gzippedBody(file, version).catch(() => null);
    if (!body) {
      res.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read the file\n');
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
    if (req.method !== 'HEAD') server.bytesSent += body.length;
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  server.bytesSent = 0;  // bodies sent, as they went over the wire
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// The machine's own IPv4 addresses on its networks.
function lanAddresses() {
  return Object.values(os.networkInterfaces()).flat().filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

async function main() {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const [dir, portText] = args.filter((a) => a !== '--lan');
  if (!dir) {
    console.error('usage: serve-web.mjs DIR [PORT] [--lan]');
    process.exit(2);
  }
  const index = path.join(dir, 'index.html');
  if (!(await fs.stat(index).catch(() => null))) {
    console.error(`serve-web: ${index} is missing; build the web target first`);
    process.exit(1);
  }
  const port = portText === undefined ? 0 : Number(portText);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: bad port "${portText}"`);
    process.exit(2);
  }
  const { server, url } = await startServer(dir, port, lan ? '0.0.0.0' : '127.0.0.1');
  if (!lan) {
    console.log(`Merge Trail is served at ${url}  (Ctrl-C stops)`);
    return;
  }
  const actual = server.address().port;
  console.log(`Merge Trail is served at http://127.0.0.1:${actual}/ and, for anyone on this network:`);
  for (const a of lanAddresses()) console.log(`  http://${a}:${actual}/`);
  console.log('Over plain http on a network address the game plays, but browsers start no offline worker (Ctrl-C stops)');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    console.error(`serve-web: ${e.message}`);
    process.exit(1);
  });
}
