// Opens the browser build in headless Chromium as a phone (412 x 915 at 2.625 device pixels, touch), and does what the
// arguments say in order: `ready` (until the game runs, and prints how long that took), `wait SECONDS`, `tap X Y` (in
// the page's pixels), `shot FILE`, `reload` (the page, keeping the browser's storage), `turn WIDTH HEIGHT` (the
// viewport, as a phone turned or a window resized), `whole` (until the game's first whole frame is shown, and prints
// when), `all` (until all the content that the page fetches in the background has come), `bytes LABEL` (prints what has come over the network so far, and how much of the content the game asked for
// and how much came in the background), `throttle MBIT` (a phone's connection of that speed; given first, it holds
// for the page's own load too), `refuse PATTERN` (fails every request for a URL that the glob matches, as a lost
// connection would; given first, from the page's own load on) and `allow` (ends the refusals).
// Usage: node tools/web/phone.mjs ADDRESS STEP...  (NODE_PATH must reach playwright-core; LANGUAGE_TAG, such as ja-JP,
// sets the browser's language)
import { createRequire } from "node:module";

// Through require, which looks in NODE_PATH.
const { chromium } = createRequire(import.meta.url)("playwright-core");

const [address, ...steps] = process.argv.slice(2);
const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    // Software WebGL 2, as on a machine without a graphics card.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    locale: process.env.LANGUAGE_TAG || "en-US",
});
const page = await context.newPage();
page.on("console", (message) => console.log(`page: ${message.text()}`));
page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
// Bytes as they came over the network, compressed and with their headers, and the number of responses.
const network = await context.newCDPSession(page);
let received = 0, responses = 0;
network.on("Network.loadingFinished", (event) => { received += event.encodedDataLength; ++responses; });
await network.send("Network.enable");
const throttle = (mbit) => network.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (mbit * 1e6) / 32 });
const refuse = (pattern) => page.route(pattern, (route) => route.abort("internetdisconnected"));
let first = 0;
for (; steps[first] === "throttle" || steps[first] === "refuse"; first += 2) {
    await (steps[first] === "throttle" ? throttle(Number(steps[first + 1])) : refuse(steps[first + 1]));
}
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
    } else if (step === "ready") {
        await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000, polling: 100 });
        console.log(`running at ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } else if (step === "wait") {
        await page.waitForTimeout(Number(steps[i++]) * 1000);
    } else if (step === "tap") {
        const x = Number(steps[i++]), y = Number(steps[i++]);
        await page.touchscreen.tap(x, y);
    } else if (step === "reload") {
        await page.reload();
    } else if (step === "turn") {
        await page.setViewportSize({ width: Number(steps[i++]), height: Number(steps[i++]) });
    } else if (step === "shot") {
        const file = steps[i++];
        await page.screenshot({ path: file, scale: "css" });
        console.log(`${file} at ${((Date.now() - started) / 1000).toFixed(1)} s`);
    } else {
        throw new Error(`no such step: ${step}`);
    }
}
await browser.close();
