// Keeps the page's files for offline play. The build writes the version (a digest of the files)
// and the list of files; a new build is a new cache, and the old one is dropped once the new
// one is complete. Anything else (the leaderboards) goes to the network as usual.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'tobberly-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tobberly-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var name = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
