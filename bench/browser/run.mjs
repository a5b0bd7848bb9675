// A drawn frame of a 200-unit battle in headless Chromium against the desktop build's, both on software GL, in one run
// on one machine; then the tab's memory after each of 20 battles played in it.
// Usage, from the source folder once build/ and build-web/ have their benchmarks:
//   NODE_PATH=build-web/npm/node_modules node bench/browser/run.mjs [--size WIDTHxHEIGHT] [--cpu RATE] [--profile FILE]
//       [--shot FILE] [--page FOLDER] [--frames-only]
// The browser draws at the desktop's 540 x 1170 unless --size asks for a phone's own pixels (the desktop's stays);
// --cpu slows the page's processor down so many times, as DevTools does to stand in for a phone's;
// --profile writes a profile of the browser's timed frames that Chromium's developer tools open; --shot, a screenshot
// of the last of them; --page serves another build's bench page (a copy of build-web/bench-page), to set two builds
// side by side in the same hour; --frames-only stops after the drawn frames, before the battles.
import { execFileSync, spawn } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { createInterface } from "node:readline";

// Through require, which looks in NODE_PATH.
const { chromium } = createRequire(import.meta.url)("playwright-core");

const option = (name) => {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : null;
};
const profileFile = option("--profile"), shotFile = option("--shot"), size = option("--size");
const pageFolder = option("--page") || "build-web/bench-page";
const framesOnly = process.argv.includes("--frames-only");
const cpuSlowdown = Number(option("--cpu") || 1);

/// The desktop's `DrawBattleFrame` with 200 units, on Mesa's software renderer.
function desktopFrame() {
    const output = execFileSync("build/brackenfell-bench",
        ["--benchmark_filter=^DrawBattleFrame/200/", "--benchmark_format=json"], { encoding: "utf8" });
    const [figures] = JSON.parse(output).benchmarks;
    return { frame_ms: figures.real_time, draw_calls: figures.draw_calls };
}

/// The page's server, and its address once it prints it.
async function servePage(folder) {
    const server = spawn("tools/web/serve.py", [folder, "--page", "brackenfell-bench.html"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    for await (const line of createInterface({ input: server.stdout })) return { server, address: line.trim() };
    throw new Error("the page's server did not start");
}

/// Megabytes resident in the largest renderer that this script started, the process that runs the tab.
function rendererMegabytes() {
    const children = (pid) => readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").split(" ").filter(Boolean);
    const all = [];
    const visit = (pid) => { all.push(pid); children(pid).forEach(visit); };
    visit(String(process.pid));
    let most = 0;
    for (const pid of all) {
        try {
            if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer")) continue;
            const resident = readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+) kB/);
            most = Math.max(most, Number(resident[1]) / 1024);
        } catch {
            // Gone since it was listed.
        }
    }
    return most;
}

const desktop = desktopFrame();
console.log(`desktop: ${desktop.frame_ms.toFixed(2)} ms a drawn frame, ${desktop.draw_calls} draw calls`);

const { server, address } = await servePage(pageFolder);
const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    // Software WebGL 2, and the memory of a page measured when asked rather than at the next collection.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
        "--enable-blink-features=ForceEagerMeasureMemory"],
});
const [width, height] = (size || "540x1170").split("x").map(Number);
const page = await browser.newPage({ viewport: { width, height } });
const session = await page.context().newCDPSession(page);
await session.send("Performance.enable");
if (cpuSlowdown > 1) await session.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdown });
const memory = [];
let frame = null;
const finished = new Promise((resolve, reject) => {
    page.on("pageerror", (error) => reject(error));
    page.on("console", async (message) => {
        const text = message.text();
        if (!text.startsWith("bench: ")) {
            if (message.type() === "error") console.log(`page: ${text}`);
            return;
        }
        const figures = JSON.parse(text.slice("bench: ".length));
        if (figures.error) reject(new Error(figures.error));
        if (figures.frame_ms) {
            frame = figures;
            console.log(`browser${cpuSlowdown > 1 ? `, processor ${cpuSlowdown} times slower` : ""}: ` +
                `${frame.frame_ms.toFixed(2)} ms a drawn frame (median ${frame.median_ms.toFixed(2)}), of which the ` +
                `game's own ${(frame.simulation_ms + frame.drawing_ms).toFixed(2)} ms (simulation ` +
                `${frame.simulation_ms.toFixed(2)}, drawing ${frame.drawing_ms.toFixed(2)}), ` +
                `${frame.draw_calls} draw calls, ${frame.pixels}, field digest ${frame.field_digest}; a tenth of the ` +
                `frames within the game's own ${frame.quickest_own_ms.toFixed(2)} ms (simulation ` +
                `${frame.quickest_simulation_ms.toFixed(2)}, drawing ${frame.quickest_drawing_ms.toFixed(2)})`);
            if (profileFile) writeFileSync(profileFile, JSON.stringify((await session.send("Profiler.stop")).profile));
            if (shotFile) await page.screenshot({ path: shotFile });
            if (framesOnly) resolve();
        }
        if (figures.battle) {
            if (!figures.ended) reject(new Error(`battle ${figures.battle} did not end`));
            const measured = await page.evaluate(async () => ({
                page: (await performance.measureUserAgentSpecificMemory()).bytes / 2 ** 20,
                heap: HEAP8.length / 2 ** 20,
            }));
            const { metrics } = await session.send("Performance.getMetrics");
            const jsHeap = metrics.find((metric) => metric.name === "JSHeapUsedSize").value / 2 ** 20;
            memory.push({ battle: figures.battle, ...measured, jsHeap, renderer: rendererMegabytes() });
            const last = memory.at(-1);
            console.log(`after battle ${last.battle} (${(figures.ms / 1000).toFixed(1)} s): page ${last.page.toFixed(0)} MB (wasm heap ${last.heap.toFixed(0)} MB, ` +
                `JS heap ${last.jsHeap.toFixed(0)} MB), renderer resident ${last.renderer.toFixed(0)} MB`);
            // Between the first two battles, while the page waits and draws nothing else.
            if (figures.battle === 1) {
                for (const bytes of [64 << 10, 2 << 20]) {
                    const stored = await page.evaluate((bytes) => Module.benchStoreCopies(bytes, 10), bytes);
                    console.log(`a save's copy to the browser's storage beside an analytics file of ${bytes >> 10} ` +
                        `KiB: ${stored.slowest_ms.toFixed(1)} ms at most, the page's thread held ` +
                        `${stored.longest_held_ms.toFixed(1)} ms at most, over ${stored.copies} copies`);
                }
            }
            await page.evaluate(() => { Module.benchGoOn = true; });
        }
        if (figures.done) resolve();
    });
});
if (profileFile) {
    await session.send("Profiler.enable");
    await session.send("Profiler.start");
}
await page.goto(`${address}${size ? `?size=${size}` : ""}`);
try {
    await finished;
} finally {
    await browser.close();
    server.kill();
}

console.log(`browser / desktop: ${(frame.frame_ms / desktop.frame_ms).toFixed(2)}`);
if (framesOnly) process.exit(0);
const first = memory[0], last = memory.at(-1);
console.log(`tab memory, battle 1 to ${last.battle}: page ${first.page.toFixed(0)} to ${last.page.toFixed(0)} MB, ` +
    `renderer resident ${first.renderer.toFixed(0)} to ${last.renderer.toFixed(0)} MB`);
