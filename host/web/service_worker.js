// Keeps the page's files so that a second visit works without the network.
// The cache is named by the build's content: a new build brings a new
// worker, whose cache replaces the old one.
'use strict';
const cacheName = 'linefigs-@BUILD_DIGEST@';
const files = ['./', 'index.html', 'index.js', 'index.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];
const scope = new URL('./', self.location).href;
const kept = new Set(files.map((file) => new URL(file, scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('linefigs-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (its address may carry any query);
// everything else, such as a data= file, from the network as usual.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  url.hash = '';
  if (event.request.method !== 'GET' || !kept.has(url.href)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(url.href))
    .then((hit) => hit || fetch(event.request)));
});
