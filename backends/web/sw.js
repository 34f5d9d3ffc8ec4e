// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the game's files so that it starts again without the network (a
// school tablet): from the network while there is one, else from the copy.
'use strict';
var KEEP = 'zuborekal-files';
var FILES = ['./', 'index.html', 'zuborekal.js', 'zuborekal.wasm', 'zuborekal.data',
             'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(KEEP).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) { e.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (e) {
  var req = e.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  e.respondWith(fetch(req).then(function (res) {
    if (res.ok) {
      var copy = res.clone();
      caches.open(KEEP).then(function (c) { c.put(req, copy); });
    }
    return res;
  }).catch(function () {
    return caches.match(req, { ignoreSearch: true }).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
