// The page's service worker: it keeps the page and what the page fetched, so that a later visit starts and plays
// without the network. A build of the page is one whole, named by version.json (the page's own files and a hash of
// them): each visit asks the network for it first, and its files then come from what was kept of that build, or from
// the network, kept as they come. Without the network, the last build that was kept whole plays. A content file's
// address carries its hash, so one kept copy serves every build that lists it.
const versionFile = "version.json";
const pageFile = "brackenfell.html";
const listingFile = "content/files.json";
// Seconds that the network has to answer a visit before what was kept stands in.
const patience = 4;
// The caches: one for each build's own files, one for the content, and one for the facts: the last build kept whole.
const buildPrefix = "build-";
const contentCache = "content";
const factsCache = "facts";
// The header by which a game server names itself on its page (the page plays in that server's world).
const serverHeader = "Brackenfell-Game-Server";

const here = (name) => new URL(name, self.registration.scope).href;
const named = (url) => url.href.slice(self.registration.scope.length).replace(/[?#].*$/, "");
// The build that each page runs, by the id of its window; a worker that was stopped meanwhile takes the last whole one.
const buildOf = new Map();

/// Keeps a copy of the answer where the browser has room for it; answers whether it did. A browser whose storage is full
/// refuses the copy, and the answer is served all the same: without a copy, it is fetched again the next time.
async function keep(cache, request, answer) {
  try {
    await cache.put(request, answer);
    return true;
  } catch {
    return false;
  }
}

/// Sixteen hexadecimal digits of the SHA-256 of the answer's bytes, as the build's version and the content's listing
/// name a file's hash; the answer stays unread.
async function hashOf(answer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await answer.clone().arrayBuffer()), 0, 8);
  return [...digest].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

/// Whether the content file's answer holds the bytes that the hash of its address names: a copy cut short or damaged on
/// its way is never kept, so that the next visit fetches it again.
async function isWholeCopy(address, answer) {
  return (await hashOf(answer)) === new URL(address).search.slice(1);
}

/// Whether the answer holds the build's own file as its version names it. A server may send another build's copy under
/// the new version: one of several behind one address that has not been given the new build yet, or one whose
/// compressed copy of the file is not yet made again. That copy is served but never kept, so that the build is never
/// kept whole with it, and the next visit fetches it again. (A version that names no hashes keeps what comes.)
async function isBuildsCopy(build, name, answer) {
  return !build.hashes || (await hashOf(answer)) === build.hashes[name];
}

async function fromNetwork(request, options = {}) {
  const giveUp = new AbortController();
  const timer = setTimeout(() => giveUp.abort(), patience * 1000);
  try {
    return await fetch(request, { ...options, signal: giveUp.signal });
  } finally {
    clearTimeout(timer);
  }
}

async function lastWhole() {
  const kept = await (await caches.open(factsCache)).match(here(versionFile));
  return kept ? kept.json() : null;
}

/// The build that the network serves now, or null where no build's version comes: no network, a slow one, or one that
/// answers every request with a page of its own (a hotel's or a train's, until the player signs in to it).
async function networkBuild() {
  try {
    const answer = await fromNetwork(here(versionFile), { cache: "no-store" });
    const build = answer.ok ? await answer.json() : null;
    if (typeof build?.version === "string" && Array.isArray(build.files)) return build;
  } catch {
    // No network, a slow one, or an answer that is no build's version.
  }
  return null;
}

/// The build that the network serves now, or the last whole one without an answer.
async function currentBuild() {
  return (await networkBuild()) || lastWhole();
}

/// The addresses of the content files that the build lists; with `background`, only those that every page fetches (not
/// the whole fonts, which a page fetches only for a character that the subsets lack).
async function contentOf(build, { background = false } = {}) {
  const listing = await (await caches.open(buildPrefix + build.version)).match(here(listingFile));
  if (!listing) return [];
  return (await listing.json()).files.filter((file) => file.background || !background)
    .map((file) => here(`content/${file.name}?${file.hash}`));
}

/// Once every file of the build is kept, it is the one to play without the network, and what no longer belongs to it
/// goes: other builds, and content files that it does not list.
async function keptWhole(build) {
  const store = await caches.open(buildPrefix + build.version);
  for (const name of build.files) if (!(await store.match(here(name)))) return false;
  const facts = await caches.open(factsCache);
  const before = await lastWhole();
  if (before && before.version === build.version) return true;
  const fact = new Response(JSON.stringify(build), { headers: { "Content-Type": "application/json" } });
  if (!(await keep(facts, here(versionFile), fact))) return false;
  for (const name of await caches.keys())
    if (name.startsWith(buildPrefix) && name !== buildPrefix + build.version) await caches.delete(name);
  const listed = new Set(await contentOf(build));
  const content = await caches.open(contentCache);
  for (const request of await content.keys()) if (!listed.has(request.url)) await content.delete(request);
  return true;
}

/// A file of the build: as kept, or from the network and then kept, where it is the build's own.
async function fromBuild(build, name, request) {
  const store = await caches.open(buildPrefix + build.version);
  const kept = await store.match(here(name));
  if (kept) return kept;
  const answer = await fetch(request);
  if (answer.status === 200 && (await isBuildsCopy(build, name, answer)) &&
      (await keep(store, here(name), answer.clone()))) {
    await keptWhole(build);
  }
  return answer;
}

/// Keeps the build's files that are not kept yet, and with `content` its content files too, taken from the browser's own
/// cache where it has them (a page that the worker did not serve yet fetched them); answers what is still missing.
async function keepAll(build, { content: withContent = false } = {}) {
  const store = await caches.open(buildPrefix + build.version);
  for (const name of build.files) {
    if (await store.match(here(name))) continue;
    // The browser asks the server whether its copy is this build's.
    const answer = await fetch(here(name), { cache: "no-cache" }).catch(() => null);
    if (answer && answer.status === 200 && (await isBuildsCopy(build, name, answer))) {
      await keep(store, here(name), answer);
    }
  }
  await keptWhole(build);
  const content = await caches.open(contentCache);
  let missing = 0;
  for (const address of withContent ? await contentOf(build, { background: true }) : []) {
    if (await content.match(address)) continue;
    // The hash in the address makes any copy of the browser's the right one.
    const answer = await fetch(address, { cache: "force-cache" }).catch(() => null);
    if (!answer || answer.status !== 200 || !(await isWholeCopy(address, answer)) || !(await keep(content, address, answer)))
      ++missing;
  }
  const whole = await lastWhole();
  return { version: build.version, whole: Boolean(whole && whole.version === build.version), missingContent: missing };
}

/// The page of the build that the network serves now. Where its page does not come (the connection lost after the
/// version came, or a server that has the new version but not yet its page), the last whole build plays, as without
/// the network.
async function visit(event) {
  const build = await currentBuild();
  if (!build) return fetch(event.request);
  buildOf.set(event.resultingClientId, build);
  const page = await fromBuild(build, pageFile, event.request).catch((error) => error);
  if (page instanceof Response && page.ok) return page;
  const whole = await lastWhole();
  if (!whole || whole.version === build.version) {
    if (page instanceof Response) return page;
    throw page;
  }
  buildOf.set(event.resultingClientId, whole);
  return fromBuild(whole, pageFile, event.request);
}

/// The game asks for the page (with GET, not as a visit) for the time that its game server dates the answer with: that
/// comes from the server alone, since a kept copy's date is the day it was kept. Without the network it fails, and the
/// game tells the player so and offers to try again, as a desktop game does when its time page cannot be reached.
function clock(request) {
  return fetch(request, { cache: "no-store" });
}

/// The page asks itself (with HEAD) whether a game server served it; without the network, the kept page's headers tell.
/// So they do where the answer names no game server while the kept page names one and the network serves no build: a
/// network's own page stands in for every answer there (until the player signs in to it), or a proxy's while the game
/// server behind it is down, and the page, taking it for a plain server's, would play alone, a new player on this
/// phone, until its world was reached again.
async function asked(request) {
  const build = await lastWhole();
  const kept = build && (await (await caches.open(buildPrefix + build.version)).match(here(pageFile)));
  const keptHeaders = () => new Response(null, { status: kept.status, headers: kept.headers });
  let answer;
  try {
    answer = await fromNetwork(request);
  } catch (error) {
    if (!kept) throw error;
    return keptHeaders();
  }
  if (kept && kept.headers.has(serverHeader) && !answer.headers.has(serverHeader) && !(await networkBuild()))
    return keptHeaders();
  return answer;
}

async function contentFile(request) {
  const content = await caches.open(contentCache);
  const kept = await content.match(request);
  if (kept) return kept;
  const answer = await fetch(request);
  if (answer.status === 200 && (await isWholeCopy(request.url, answer))) await keep(content, request, answer.clone());
  return answer;
}

// The content comes later, through the worker once it serves the page, and what came before is kept at the page's word.
self.addEventListener("install", (event) => {
  event.waitUntil(currentBuild().then((build) => build && keepAll(build)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (!url.href.startsWith(self.registration.scope)) return;
  const name = named(url);
  if (request.mode === "navigate" && (name === "" || name === pageFile)) return event.respondWith(visit(event));
  if (request.method === "HEAD" && (name === "" || name === pageFile)) return event.respondWith(asked(request));
  if (request.method === "GET" && (name === "" || name === pageFile)) return event.respondWith(clock(request));
  if (request.method !== "GET") return;
  if (name.startsWith("content/") && url.search) return event.respondWith(contentFile(request));
  event.respondWith((async () => {
    const build = buildOf.get(event.clientId) || (await lastWhole());
    return build && build.files.includes(name) ? fromBuild(build, name, request) : fetch(request);
  })());
});

// The page, once it has fetched everything, asks that all of it be kept, and is told what is.
self.addEventListener("message", (event) => {
  if (event.data !== "keep") return;
  event.waitUntil((async () => {
    const build = buildOf.get(event.source.id) || (await currentBuild());
    event.ports[0].postMessage(build ? await keepAll(build, { content: true }) : { whole: false });
  })());
});
