// Keeps the page's files, so that once it has been loaded it works with the
// network gone, and can be installed as an app. Every file is the site's own.
"use strict";

const kCache = "morvena-site-1";
const kFiles = [
  "./",
  "index.html",
  "style.css",
  "page.js",
  "page_chrome.js",
  "morvena.js",
  "morvena.wasm",
  "LiberationSans-Regular.ttf",
  "LiberationSans-LICENCE.txt",
  "manifest.webmanifest",
  "icon.svg",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The network first, so that a new build is seen at once; the kept copy
// when there is no network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(event.request, copy));
        return response;
      })
      .catch(() => caches.match(event.request, { ignoreSearch: true })));
});
