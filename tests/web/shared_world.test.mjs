// Two phones open the page at a game server's own address and play in its shared world: each signs in there as a
// player of its own over the page's WebSocket, keeps its progress there and stays that player across a reload. One
// reaches the server by a name in the network, as a phone on the same network does, where the page is no secure
// context. It reads the screen and taps through the door of the tests' build (build-web-test).
// Run with node --test; NODE_PATH must reach playwright-core (web/node_modules after npm ci in web/).
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";

const { chromium } = createRequire(import.meta.url)("playwright-core");

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const page = process.env.BRACKENFELL_WEB_PAGE || path.join(root, "build-web-test/page");
const shots = process.env.BRACKENFELL_WEB_SHOTS || path.join(root, "build-web-test/shots");
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// A name in the network for this machine, as a phone would type it; the browser takes it to 127.0.0.1.
const networkName = "brackenfell-club.lan";
const patience = 180_000;

let work, address, browser;

before(async () => {
  assert.ok(existsSync(path.join(page, "brackenfell.html")), `no tests' browser build in ${page}`);
  work = mkdtempSync(path.join(os.tmpdir(), "brackenfell-club-"));
  // The database server runs as another user, who must reach its folder.
  chmodSync(work, 0o755);
  mkdirSync(shots, { recursive: true });
  const printed = execFileSync(path.join(root, "tools/server"), ["local", path.join(work, "club"), "--page", page],
                               { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] }).trim().split("\n");
  address = printed.at(-1).replace(/^ws:/, "http:") + "/";
  browser = await chromium.launch({
    executablePath: process.env.BRACKENFELL_CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           `--host-resolver-rules=MAP ${networkName} 127.0.0.1`],
  });
});

after(async () => {
  await browser?.close();
  if (work) {
    spawnSync(path.join(root, "tools/server"), ["stop", path.join(work, "club")], { stdio: "inherit" });
    rmSync(work, { recursive: true, force: true });
  }
});

/// A phone of its own (its own storage) on the page at this address, once the game runs.
async function openPhone(at) {
  const context = await browser.newContext(phone);
  const tab = await context.newPage();
  const problems = [];
  tab.on("pageerror", (error) => problems.push(error.message));
  tab.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  const load = async (going) => {
    await going();
    await tab.waitForFunction(() => window.Module && Module.calledRun && Module.door, null,
                              { timeout: patience, polling: 100 });
  };
  await load(() => tab.goto(at));
  return { context, tab, problems, reload: () => load(() => tab.reload()) };
}

/// A finger's tap on the item of this path, as the driver's `ui` names it, once a tap would reach it.
async function tap({ tab }, itemPath) {
  const handle = await tab.waitForFunction((itemPath) => {
    try {
      const [x, y] = Module.door.tapPixel(itemPath);
      return { x: x / Module.door.scale(), y: y / Module.door.scale() };
    } catch {
      return false;
    }
  }, itemPath, { timeout: patience, polling: 100 });
  const { x, y } = await handle.jsonValue();
  await tab.touchscreen.tap(x, y);
}

/// Whether the game shows an item of this path.
function shows({ tab }, itemPath) {
  return tab.evaluate((itemPath) => {
    try {
      return Boolean(Module.door.item(itemPath));
    } catch {
      return false;
    }
  }, itemPath);
}

/// The player that the game on this phone signed in as on the server, once it has.
async function signedInPlayer({ tab }) {
  const handle = await tab.waitForFunction(() => {
    try {
      return JSON.parse(FS.readFile("/data/brackenfell/sign_in.json", { encoding: "utf8" })).user_id;
    } catch {
      return false;
    }
  }, null, { timeout: patience, polling: 250 });
  return handle.jsonValue();
}

/// Until the condition holds; fails after a while.
async function until(condition) {
  for (const end = Date.now() + patience; !condition();) {
    assert.ok(Date.now() < end, `still not so after ${patience / 1000} s: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

/// Asks the shared world's database as its administrator.
function query(sql) {
  const adminUrl = readFileSync(path.join(work, "club/admin_url"), "utf8").trim();
  return execFileSync("runuser", ["-u", "postgres", "--", "psql", "-Atq", adminUrl, "-c", sql], { encoding: "utf8" })
    .trim();
}

test("two phones at the game server's address play in its shared world, also one on the network", async () => {
  const near = await openPhone(address);
  const far = await openPhone(address.replace("127.0.0.1", networkName));
  try {
    // A page from the network is no secure context, and so not cross-origin isolated: the game needs neither.
    assert.deepEqual(await near.tab.evaluate(() => [isSecureContext, crossOriginIsolated]), [true, true]);
    assert.deepEqual(await far.tab.evaluate(() => [isSecureContext, crossOriginIsolated]), [false, false]);

    // Each consents, and its game signs in there as a player of its own; the browser holds only its device's secret.
    for (const player of [near, far]) await tap(player, "ConsentSheet/accept");
    const nearPlayer = await signedInPlayer(near);
    const farPlayer = await signedInPlayer(far);
    assert.notEqual(nearPlayer, farPlayer);
    assert.equal(query(`SELECT count(*) FROM accounts.devices WHERE user_id IN ('${nearPlayer}', '${farPlayer}')`), "2");

    // What the player does is kept in the shared world: the intro seen, the first record written there.
    for (const player of [near, far]) await tap(player, "IntroAnimationUIController/skip");
    await near.tab.waitForFunction(() => !Module.door.ui().panels.includes("IntroAnimationUIController"), null,
                                   { timeout: patience, polling: 250 });
    await near.tab.screenshot({ path: path.join(shots, "shared-world-after-the-intro.png"), scale: "css" });
    const kept = (player) => query(`SELECT count(*) FROM tree.nodes WHERE path LIKE '/user_data_live/${player}/%'`);
    await until(() => kept(nearPlayer) !== "0" && kept(farPlayer) !== "0");

    // A reload is the same player, who consented and saw the intro before.
    await far.reload();
    assert.equal(await signedInPlayer(far), farPlayer);
    await far.tab.waitForTimeout(5000);
    assert.equal(await shows(far, "ConsentSheet/accept"), false);
    assert.equal(await shows(far, "IntroAnimationUIController/skip"), false);
    await far.tab.screenshot({ path: path.join(shots, "shared-world-reloaded.png"), scale: "css" });
    assert.deepEqual(near.problems, []);
    // The browser says, once a load, that it ignored the isolation of a page from the network; nothing else went wrong.
    const ignored = "The Cross-Origin-Opener-Policy header has been ignored";
    assert.ok(far.problems.some((problem) => problem.startsWith(ignored)));
    assert.deepEqual(far.problems.filter((problem) => !problem.startsWith(ignored)), []);
  } finally {
    await near.context.close();
    await far.context.close();
  }
});
