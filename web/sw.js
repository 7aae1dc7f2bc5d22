// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: after one visit the page, the WebAssembly (the
// file this browser runs), the examples and the data files load from its
// cache, with the network off.
// scripts/web.sh writes the version (a hash of the files) and the list of
// files into the copy it puts beside the page; a new version is a new
// worker, which on the next visit with the network on fetches every file
// anew into its own cache and then drops the old one.
'use strict';

importScripts('wasm_file.js');  // self.saturnchartWasm

const kVersion = '@VERSION@';
// Of the two WebAssembly files only the one this browser runs.
const kFiles = [@FILES@].filter((name) => name !== self.saturnchartWasm.unused);
const kCache = 'saturnchart-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Past the browser's HTTP cache: every file of this version as served now.
    await cache.addAll(kFiles.map((name) => new Request(name, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('saturnchart-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page's own files from the cache (the address's parameters do not
// matter: ?utc=... is the same page); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const hit = await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
