// What a save's copy to the browser's storage costs the game's own page once its analytics file is near its 2 MB: the
// page's frames while ten saves are copied one after another, against as many frames with none, the slowest copy, the
// longest that one held the page's thread and the most bytes that one wrote.
// Usage, from the source folder once build-web/page is built:
//   NODE_PATH=build-web/npm/node_modules node bench/browser/saves.mjs [--cpu RATE] [--page FOLDER]
import { Phone, servePage, startBrowser } from "../../tests/web/phone.mjs";

const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : null;
};
const cpuSlowdown = Number(option("--cpu") || 1);

const server = await servePage(option("--page") || undefined);
const browser = await startBrowser();
try {
  const phone = await Phone.open(browser, server.address, { onePixel: true });
  await phone.tap("ConsentSheet/accept");
  await phone.skipIntro();
  const devtools = await phone.context.newCDPSession(phone.page);
  if (cpuSlowdown > 1) await devtools.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdown });
  const figures = await phone.page.evaluate((bytes) => new Promise((answer) => {
    const folder = "/data/brackenfell";
    const line = new TextEncoder().encode('{"call":"bench_store"}\n');
    const analytics = FS.open(`${folder}/analytics.jsonl`, "a");
    // Whole lines, which the game keeps.
    const lines = new Uint8Array(bytes).fill(0x61).map((letter, at) => (at % 100 === 99 ? 0x0a : letter));
    FS.write(analytics, lines, 0, bytes);
    FS.write(analytics, line, 0, line.length);
    FS.close(analytics);
    // The bytes that each copy hands the storage.
    let written = 0;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (entry, ...rest) {
      written += entry?.contents?.length ?? 0;
      return put.call(this, entry, ...rest);
    };
    // The first copy puts the padded file there, as the page put away once does.
    const frames = [], copies = [], bytesWritten = [];
    let last = performance.now(), held = 0, copying = false;
    const frame = (now) => {
      frames.push({ ms: now - last, copying });
      last = now;
      requestAnimationFrame(frame);
    };
    const watch = () => {
      const now = performance.now();
      if (copying) held = Math.max(held, now - watch.at);
      watch.at = now;
      setTimeout(watch, 0);
    };
    watch.at = performance.now();
    // A save: the game's database written, and a line of its calls.
    const save = (left) => {
      const stream = FS.open(`${folder}/analytics.jsonl`, "a");
      FS.write(stream, line, 0, line.length);
      FS.close(stream);
      const now = Date.now();
      FS.utime(`${folder}/database.sqlite`, now, now);
      copying = true;
      written = 0;
      const began = performance.now();
      Module.storeFiles(() => {
        copies.push(performance.now() - began);
        bytesWritten.push(written);
        copying = false;
        if (left > 1) return setTimeout(() => save(left - 1), 100);
        setTimeout(() => answer({ frames, copies, held, bytesWritten }), 1500);
      });
    };
    Module.storeFiles(() => {
      requestAnimationFrame(frame);
      setTimeout(watch, 0);
      setTimeout(() => save(10), 1500);
    }, { withTracking: true });
  }), 1_900_000);
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)] ?? 0;
  const during = figures.frames.filter((each) => each.copying).map((each) => each.ms);
  const beside = figures.frames.filter((each) => !each.copying).slice(-during.length - 10).map((each) => each.ms);
  console.log(`processor ${cpuSlowdown} times slower: frames while the saves were copied, median ` +
    `${median(during).toFixed(1)} ms, worst ${Math.max(...during).toFixed(1)} ms (${during.length} frames); ` +
    `without a copy, median ${median(beside).toFixed(1)} ms, worst ${Math.max(...beside).toFixed(1)} ms; slowest ` +
    `copy ${Math.max(...figures.copies).toFixed(1)} ms, the page's thread held ${figures.held.toFixed(1)} ms at most; ` +
    `${(Math.max(...figures.bytesWritten) / 1e6).toFixed(2)} MB written by a copy at most`);
  await phone.close();
} finally {
  await browser.close();
  await server.stop();
}
