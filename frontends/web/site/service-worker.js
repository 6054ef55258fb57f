// Keeps the page's files, so that once it has been loaded it works with the
// network gone or hanging, and can be installed as an app. Every file is the
// site's own. The build writes the site's version into kVersion (a digest of
// its files): a new build is a new worker with a cache of its own, and the
// old ones are dropped when it takes over.
"use strict";

const kVersion = "@MORVENA_SITE_VERSION@";
const kCachePrefix = "morvena-site-";
const kCache = kCachePrefix + kVersion;
const kFiles = [
  "./",
  "index.html",
  "style.css",
  "page_layout.js",
  "page.js",
  "page_chrome.js",
  "page_copies.js",
  "morvena.js",
  "morvena.wasm",
  "LiberationSans-Regular.ttf",
  "LiberationSans-LICENCE.txt",
  "manifest.webmanifest",
  "icon.svg",
];
// How long a request waits for the network before the kept copy is served;
// after one wait in vain, kept copies are served at once for a while, so a
// page's few rounds of requests do not each wait.
const kNetworkWaitMs = 1000;
const kSlowNetworkMemoryMs = 15000;
let networkSlowUntil = 0;

// Every file at once, fresh from the server and not from the browser's
// cache; one failed answer fails the install, and the worker before stays.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// Only a successful answer of our own server is kept: an error page, a
// redirect or another site's answer never replaces a good copy.
function worthKeeping(response) {
  return response.ok && response.type === "basic" && !response.redirected;
}

function fromNetwork(request) {
  return fetch(request).then(async (response) => {
    if (worthKeeping(response)) {
      const cache = await caches.open(kCache);
      await cache.put(request, response.clone());
    }
    return response;
  });
}

// The network's answer when it comes soon and is good, so that a new build
// is seen at once; otherwise the kept copy, while the network's answer still
// updates it in the background. Without a kept copy, whatever the network
// says.
async function answer(request, network) {
  const kept = await caches.match(request, { ignoreSearch: true, cacheName: kCache });
  if (!kept) return network;
  if (Date.now() < networkSlowUntil) return kept;
  let timer = 0;
  const waited = new Promise((resolve) => {
    timer = setTimeout(() => resolve(null), kNetworkWaitMs);
  });
  const good = network.then((response) => (response.ok ? response : null), () => null);
  const fresh = await Promise.race([good, waited]);
  clearTimeout(timer);
  if (fresh) return fresh;
  networkSlowUntil = Date.now() + kSlowNetworkMemoryMs;
  return kept;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const network = fromNetwork(request);
  event.waitUntil(network.catch(() => {}));
  event.respondWith(answer(request, network));
});
