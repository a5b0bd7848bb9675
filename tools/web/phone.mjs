// Opens the browser build in headless Chromium as a phone (412 x 915 at 2.625 device pixels, touch), and does what the
// arguments say in order:
//   ready              until the game runs, and prints how long that took
//   whole              until the game's first whole frame is shown, and prints when
//   all                until all the content that the page fetches in the background has come
//   bytes LABEL        prints what has come over the network so far, and how much of the content the game asked for
//                      and how much came in the background
//   timeline           prints, in seconds from the page's start, when each of the page's requests began and ended and
//                      its bytes, when the program was compiled, when it started and when the first whole frame came
//   throttle MBIT      a phone's connection of that speed; given first, it holds for the page's own load too. It
//                      holds the page's requests alone: what the page's service worker fetches for it, as the
//                      content of the background, comes at the full speed
//   refuse PATTERN     fails every request for a URL that the glob matches, as a lost connection would; given first,
//                      from the page's own load on
//   allow              ends the refusals
//   notch PIXELS       a phone whose notch covers that many of the page's pixels at its top, as the page's
//                      safe-area insets tell; given first, from the page's own load on
//   wait SECONDS
//   tap X Y            a finger's tap, in the page's pixels
//   drag X Y X2 Y2     a finger pressed at the first place, moved to the second over half a second, and lifted
//   shot FILE          a screenshot at the page's pixels
//   reload             the page, keeping the browser's storage
//   turn WIDTH HEIGHT  the viewport, as a phone turned or a window resized
//   facts              prints the canvas against the screen: its pixels, the page's size and zoom, any scrolling
//   back               the phone's back gesture, and prints whether the page is still the game
//   hide, show         the page sent behind another and brought back, and prints the sound's state and how
//                      often the file system was copied to the browser's storage
//   vibrations         prints the vibrations asked of the browser so far, in milliseconds
//   load FOLDER        a player's data folder of the desktop game (as the driver's --data leaves it) put in the
//                      browser's storage as the page keeps it, and the page opened again on it
// Usage: node tools/web/phone.mjs ADDRESS STEP...  (NODE_PATH must reach playwright-core; LANGUAGE_TAG, such as ja-JP,
// sets the browser's language)
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { phone, startBrowser } from "../../tests/web/phone.mjs";

const [address, ...steps] = process.argv.slice(2);
const browser = await startBrowser();
const context = await browser.newContext({ ...phone, locale: process.env.LANGUAGE_TAG || "en-US" });
// What the page asks of the phone's vibrator and sound, as the steps report them.
await context.addInitScript(() => {
    window.askedVibrations = [];
    navigator.vibrate = (pattern) => { window.askedVibrations.push(pattern); return true; };
    window.soundContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = function (...args) {
        const made = new Original(...args);
        window.soundContexts.push(made);
        return made;
    };
    window.AudioContext.prototype = Original.prototype;
    // When the program's compiling ended and when its main function returned, for the timeline.
    let module;
    Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (made) => {
        module = made;
        (made.postRun = made.postRun || []).unshift(() => { window.startedAt = performance.now(); });
    } });
    for (const name of ["instantiate", "instantiateStreaming"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) => original(...args).then((made) => {
            window.compiledAt = performance.now();
            return made;
        });
    }
});
const page = await context.newPage();
page.on("console", (message) => console.log(`page: ${message.text()}`));
page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
// Bytes as they came over the network, compressed and with their headers, and the number of responses.
const network = await context.newCDPSession(page);
let received = 0, responses = 0;
// An answer that the page's service worker gave is counted where the worker fetched it, if it did.
const answeredByTheWorker = new Set();
network.on("Network.responseReceived", (event) => {
    if (event.response.fromServiceWorker) answeredByTheWorker.add(event.requestId);
});
network.on("Network.loadingFinished", (event) => {
    if (answeredByTheWorker.delete(event.requestId)) return;
    received += event.encodedDataLength;
    ++responses;
});
// What the page's service worker fetches over the network, which the page's own session does not see.
context.on("requestfinished", async (request) => {
    if (!request.serviceWorker()) return;
    const sizes = await request.sizes().catch(() => null);
    if (!sizes) return;
    received += sizes.responseHeadersSize + sizes.responseBodySize;
    ++responses;
});
await network.send("Network.enable");
const touch = await context.newCDPSession(page);
const finger = (type, x, y) =>
    touch.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
const throttle = (mbit) => network.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 32 });
const refuse = (pattern) => page.route(pattern, (route) => route.abort("internetdisconnected"));
const notch = async (top) =>
    (await context.newCDPSession(page)).send("Emulation.setSafeAreaInsetsOverride", { insets: { top } });
const before = { throttle: (mbit) => throttle(Number(mbit)), refuse, notch: (top) => notch(Number(top)) };
let first = 0;
for (; before[steps[first]]; first += 2) await before[steps[first]](steps[first + 1]);
const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(2);
await page.goto(address);
for (let i = first; i < steps.length;) {
    const step = steps[i++];
    if (step === "throttle") {
        await throttle(Number(steps[i++]));
    } else if (step === "refuse") {
        await refuse(steps[i++]);
    } else if (step === "allow") {
        await page.unrouteAll();
    } else if (step === "whole") {
        await page.waitForFunction(() => window.Module && Module.content && Module.content.firstFrameAt() !== null,
                                   null, { timeout: 300000, polling: 50 });
        const shown = await page.evaluate(() => Module.content.firstFrameAt());
        console.log(`first whole frame at ${(shown / 1000).toFixed(2)} s from the page's start`);
    } else if (step === "all") {
        await page.waitForFunction(() => Module.content.everythingHere(), null, { timeout: 600000, polling: 100 });
    } else if (step === "bytes") {
        const label = steps[i++];
        const fetched = await page.evaluate(() => Module.content.fetched);
        const sum = (files) => (files.reduce((total, file) => total + file.bytes, 0) / 1e6).toFixed(1);
        const asked = fetched.filter((file) => !file.background), behind = fetched.filter((file) => file.background);
        console.log(`${label} at ${seconds()} s: ${(received / 1e6).toFixed(1)} MB over the network in ${responses} ` +
                    `responses; content asked for: ${asked.length} files, ${sum(asked)} MB; in the background: ` +
                    `${behind.length} files, ${sum(behind)} MB`);
    } else if (step === "timeline") {
        const { requests, compiled, running, whole } = await page.evaluate(() => ({
            requests: performance.getEntriesByType("resource").map((entry) => ({
                name: entry.name.replace(location.origin, "").replace(/\?.*/, ""), start: entry.startTime,
                end: entry.responseEnd, bytes: entry.transferSize })),
            compiled: window.compiledAt, running: window.startedAt, whole: Module.content.firstFrameAt() }));
        const at = (time) => (time === undefined || time === null ? "-" : (time / 1000).toFixed(2));
        for (const { name, start, end, bytes } of requests)
            console.log(`timeline: ${at(start)} to ${at(end)} s, ${(bytes / 1e3).toFixed(0)} kB: ${name}`);
        console.log(`timeline: compiled at ${at(compiled)} s, running at ${at(running)} s, first whole frame at ` +
                    `${at(whole)} s`);
    } else if (step === "ready") {
        await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000, polling: 100 });
        // What tells this document from one that a back would load in its place.
        await page.evaluate(() => { window.sameDocument = true; });
        console.log(`running at ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } else if (step === "wait") {
        await page.waitForTimeout(Number(steps[i++]) * 1000);
    } else if (step === "tap") {
        const x = Number(steps[i++]), y = Number(steps[i++]);
        await page.touchscreen.tap(x, y);
    } else if (step === "drag") {
        const [x, y, toX, toY] = steps.slice(i, i + 4).map(Number);
        i += 4;
        const moves = 15;
        await finger("touchStart", x, y);
        for (let move = 1; move <= moves; ++move) {
            await page.waitForTimeout(500 / moves);
            await finger("touchMove", x + ((toX - x) * move) / moves, y + ((toY - y) * move) / moves);
        }
        await finger("touchEnd");
    } else if (step === "reload") {
        await page.reload();
    } else if (step === "turn") {
        await page.setViewportSize({ width: Number(steps[i++]), height: Number(steps[i++]) });
    } else if (step === "shot") {
        const file = steps[i++];
        await page.screenshot({ path: file, scale: "css" });
        console.log(`${file} at ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } else if (step === "facts") {
        // A frame, so that the canvas has followed a change just made.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const facts = await page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            const box = canvas.getBoundingClientRect();
            // The screen's pixels under the canvas: its edges in device pixels, each rounded to the nearest.
            const edge = (place) => Math.round(place * devicePixelRatio);
            const covered = { width: edge(box.right) - edge(box.left), height: edge(box.bottom) - edge(box.top) };
            const scroller = document.scrollingElement;
            return {
                page: `${innerWidth} x ${innerHeight} at ${devicePixelRatio}`,
                canvasOnPage: `${box.left},${box.top} ${box.width} x ${box.height}`,
                canvasPixels: `${canvas.width} x ${canvas.height}`,
                screenPixels: `${covered.width} x ${covered.height}`,
                sharp: canvas.width === covered.width && canvas.height === covered.height,
                fills: box.left === 0 && box.top === 0 && box.width === innerWidth && box.height === innerHeight,
                scrolls: scroller.scrollWidth > scroller.clientWidth || scroller.scrollHeight > scroller.clientHeight,
                zoom: visualViewport.scale,
                gestures: getComputedStyle(canvas).touchAction,
                overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
            };
        });
        console.log(`facts: ${JSON.stringify(facts)}`);
    } else if (step === "back") {
        await page.goBack({ waitUntil: "commit" }).catch(() => null);
        await page.waitForTimeout(300);
        const still = await page.evaluate(() => window.sameDocument === true).catch(() => false);
        console.log(still ? "back: still the game" : `back: left the game for ${page.url()}`);
    } else if (step === "hide" || step === "show") {
        // As the browser tells a page that went behind another and came back; headless Chromium hides none itself.
        const state = await page.evaluate(async (hidden) => {
            if (!window.storedCopies) {
                window.storedCopies = 0;
                const copy = FS.syncfs;
                FS.syncfs = (...args) => { window.storedCopies += args.length > 1 && !args[0] ? 1 : 0; copy(...args); };
            }
            const before = window.storedCopies;
            Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
            Object.defineProperty(document, "visibilityState", {
                configurable: true, get: () => (hidden ? "hidden" : "visible"),
            });
            document.dispatchEvent(new Event("visibilitychange"));
            await new Promise((done) => setTimeout(done, 300));
            return {
                visibility: document.visibilityState,
                sound: window.soundContexts.map((made) => made.state).join(", "),
                storedCopies: window.storedCopies - before,
            };
        }, step === "hide");
        console.log(`${step}: ${JSON.stringify(state)}`);
    } else if (step === "load") {
        const folder = steps[i++];
        const files = readdirSync(folder).filter((name) => name !== "game.lock")
            .map((name) => ({ name, bytes: [...readFileSync(join(folder, name))] }));
        // The desktop's database writes ahead to a log, which a browser's file system cannot share; a database whose
        // log is folded in (as a closed one's is) reads the same in the ordinary mode, which the header's two format
        // bytes name.
        const database = files.find(({ name }) => name.endsWith(".sqlite"));
        if (database) database.bytes.splice(18, 2, 1, 1);
        // A page of the same origin that does not run the game, so that nothing writes beside.
        await page.goto(new URL("manifest.webmanifest", address).href);
        await page.evaluate(async (files) => {
            // As the file system of the page keeps its folders and files in the browser's storage.
            const opening = indexedDB.open("/data", 21);
            opening.onupgradeneeded = () =>
                opening.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
            const base = await new Promise((done, fail) => {
                opening.onsuccess = () => done(opening.result);
                opening.onerror = () => fail(opening.error);
            });
            const writing = base.transaction(["FILE_DATA"], "readwrite");
            const store = writing.objectStore("FILE_DATA");
            const now = new Date();
            store.put({ timestamp: now, mode: 0o40777 }, "/data/brackenfell");
            for (const { name, bytes } of files) {
                store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) }, `/data/brackenfell/${name}`);
            }
            await new Promise((done, fail) => {
                writing.oncomplete = done;
                writing.onerror = () => fail(writing.error);
            });
            base.close();
        }, files);
        await page.goto(address);
    } else if (step === "vibrations") {
        console.log(`vibrations: ${JSON.stringify(await page.evaluate(() => window.askedVibrations))}`);
    } else {
        throw new Error(`no such step: ${step}`);
    }
}
await browser.close();
