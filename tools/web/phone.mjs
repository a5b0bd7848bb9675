// Opens the browser build in headless Chromium as a phone (412 x 915 at 2.625 device pixels, touch), and does what the
// arguments say in order: `ready` (until the game runs, and prints how long that took), `wait SECONDS`, `tap X Y` (in
// the page's pixels), `shot FILE`, `reload` (the page, keeping the browser's storage), `turn WIDTH HEIGHT` (the
// viewport, as a phone turned or a window resized).
// Usage: node tools/web/phone.mjs ADDRESS STEP...  (NODE_PATH must reach playwright-core)
import { phone, startBrowser } from "../../tests/web/phone.mjs";

const [address, ...steps] = process.argv.slice(2);
const browser = await startBrowser();
const context = await browser.newContext(phone);
const page = await context.newPage();
page.on("console", (message) => console.log(`page: ${message.text()}`));
page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
const started = Date.now();
await page.goto(address);
for (let i = 0; i < steps.length;) {
    const step = steps[i++];
    if (step === "ready") {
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
