// Keeps the game playable offline once the page has been opened. Every build stamps its own
// version into the cache name, so a new build installs beside the old one and then replaces it.
const VERSION = '@BUILD_VERSION@';
const CACHE = 'merge-trail-' + VERSION;
const FILES = [
  @CACHED_FILES@
];

self.addEventListener('install', (event) => {
  // Checked with the server (a 304 when the browser already holds this build's file), never
  // taken unchecked from the browser's HTTP cache.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('merge-trail-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The page's own files come from the cache; anything else goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '') name = 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(name))
      .then((hit) => hit || fetch(request))
  );
});
