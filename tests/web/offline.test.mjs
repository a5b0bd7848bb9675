// A player who opened the page once: a revisit costs the page's server little, the game starts and plays without the
// network from what the page's service worker kept, and a new build of the page replaces the kept one at the next
// start.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import os from "node:os";
import path from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { after, before, describe, test } from "node:test";

import { Club } from "./club.mjs";
import { arriving, Phone, pageFolder, phone as phoneScreen, shotFolder, startBrowser } from "./phone.mjs";
import { buildOf, servePage, writeNewBuild } from "./serve.mjs";

// A revisit's bytes from the server, headers and all, that the page stays under.
const revisitBytes = 100_000;

let browser, scratch, folder;

before(async () => {
  // A copy of the page, linked file by file, into which a new build is written; a file written there is a new one,
  // never the linked original.
  scratch = mkdtempSync(path.join(os.tmpdir(), "brackenfell-offline-"));
  folder = path.join(scratch, "page");
  execFileSync("cp", ["-al", pageFolder, folder]);
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

/// Until all the content has come, and then what the page's worker kept of it.
async function keptEverything(phone) {
  await phone.page.waitForFunction(() => Module.content.everythingHere(), null, { timeout: 600_000, polling: 250 });
  return phone.page.evaluate(() => Module.keepEverything());
}

describe("A player who opened the page once", () => {
  let server, phone, port;

  after(async () => {
    await phone?.close();
    await server?.stop();
  });

  const newBuild = (change) => writeNewBuild(folder, change);
  const build = () => buildOf(phone.page);

  test("is sent little at the next visit, and plays the first stage with the page's server gone", async () => {
    server = await servePage(folder, { log: true });
    port = server.port;
    phone = await Phone.open(browser, server.address, { onePixel: true });
    const kept = await keptEverything(phone);
    assert.equal(kept.whole, true, "the page's own files are kept");
    assert.equal(kept.missingContent, 0, "all the content is kept");

    const before = server.sent();
    await phone.reload();
    await keptEverything(phone);
    const revisit = server.sent() - before;
    assert.ok(revisit < revisitBytes, `a revisit was sent ${revisit} bytes`);

    await server.stop();
    server = null;
    await phone.reload();
    await phone.tap("ConsentSheet/accept");
    await phone.skipIntro();
    await phone.playBattle({ ended: async () => Boolean(await phone.item("StagePlayRewardUIController/next")) });
    await phone.tap("StagePlayRewardUIController/next");
    // What the game saved is kept in the browser's storage, as online.
    await phone.reload();
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok((await phone.ui()).items.some((item) => item.text === "Stage 2"), "the lobby offers the second stage");
    assert.deepEqual(phone.problems.filter((problem) => !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(problem)), []);
  });

  test("runs a new build of the page at the next start, and then that one without the network", async () => {
    // The new build's page differs from the old one's, and its version with it.
    newBuild((page) => page.replace("<head>", '<head>\n<meta name="build" content="next">'));

    server = await servePage(folder, { port });
    await phone.reload();
    assert.equal(await build(), "next");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.equal((await keptEverything(phone)).whole, true, "the new build is kept");

    await server.stop();
    server = null;
    await phone.reload();
    assert.equal(await build(), "next");
    // The lobby, which the guide that tells of the shop covers as soon as it opens: this player has not closed it.
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
  });

  test("keeps no file of the build before under a new build's version, which a server still sends at first",
       async () => {
    // The server sends the page of the build before, from compressed copies that are not yet made again, under the
    // new build's version, as one of several behind one address that is not yet given the new build would.
    const html = path.join(folder, "brackenfell.html");
    const before = newBuild((page) => page.replace('content="next"', 'content="third"'));
    const stale = [[`${html}.gz`, gzipSync(before)], [`${html}.br`, brotliCompressSync(before)]];
    for (const [copy, bytes] of stale) {
      rmSync(copy, { force: true });
      writeFileSync(copy, bytes);
    }

    server = await servePage(folder, { port });
    await phone.reload();
    assert.equal(await build(), "next", "the page of the build before, as the server sent it");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });

    for (const [copy] of stale) rmSync(copy);
    await phone.reload();
    assert.equal(await build(), "third", "the new build's page, once the server sends it");
    assert.equal((await keptEverything(phone)).whole, true, "the new build is kept");
    await server.stop();
    server = null;
    await phone.reload();
    assert.equal(await build(), "third");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
  });

  test("plays the build it kept where a new build's page does not come after its version, and the new one once it does",
       async () => {
    const html = path.join(folder, "brackenfell.html");
    newBuild((page) => page.replace('content="third"', 'content="fourth"'));
    server = await servePage(folder, { port });
    // The server has the new build's version but not yet its page, as one given the new build a file at a time.
    const page = readFileSync(html);
    rmSync(html);
    try {
      await phone.reload();
      assert.equal(await build(), "third");
      await phone.waitFor("MainMenuUIController/play", { tappable: false });
    } finally {
      writeFileSync(html, page);
    }
    await phone.reload();
    assert.equal(await build(), "fourth");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
  });
});

describe("A player whose connection goes while the page loads for the first time", () => {
  let server;

  before(async () => { server = await servePage(folder); });
  after(() => server?.stop());

  // The program, what it packs for the first frame, and its script: without any, the page cannot start.
  for (const lost of ["brackenfell.wasm", "brackenfell.data", "brackenfell.js"]) {
    test(`is told, once ${lost} fails to come, that the game could not be loaded, and plays after a reload`,
         async () => {
      const cut = (route) => route.abort("internetdisconnected");
      const phone = await Phone.open(browser, server.address, { network: (context) => context.route(`**/${lost}`, cut),
                                                                starting: false });
      try {
        const told = () => phone.page.evaluate(() => {
          const problem = document.getElementById("problem");
          return getComputedStyle(problem).display === "none" ? "" : problem.textContent;
        });
        await phone.page.waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none",
                                         null, { timeout: 60_000, polling: 100 })
          .catch(() => assert.fail("the page said nothing in a minute"));
        assert.match(await told(), /could not be loaded.*reload/i);
        assert.equal(await phone.page.evaluate(() => Boolean(window.Module?.calledRun)), false);

        await phone.context.unroute(`**/${lost}`, cut);
        await phone.reload();
        assert.equal(await told(), "");
        await phone.tap("ConsentSheet/accept");
        await phone.waitFor("IntroAnimationUIController/skip");
      } finally {
        await phone.close();
      }
    });
  }
});

describe("A player whose first visit comes over a slow connection", () => {
  let server;

  before(async () => { server = await servePage(folder); });
  after(() => server?.stop());

  test("sees the loading grow as the program comes, and at its whole only once the program has come", async () => {
    const context = await browser.newContext(phoneScreen);
    try {
      const page = await context.newPage();
      const network = await context.newCDPSession(page);
      await network.send("Network.enable");
      // A phone's connection far from its mast: the data file comes in a second or two, the program in many more.
      await network.send("Network.emulateNetworkConditions", { offline: false, latency: 150,
                                                                downloadThroughput: 200_000, uploadThroughput: 90_000 });
      await page.goto(server.address, arriving);
      // What the cover says, and when on the page's clock, until the cover goes.
      const seen = [];
      for (;;) {
        const now = await page.evaluate(() => ({
          told: document.getElementById("loading").textContent,
          covered: getComputedStyle(document.getElementById("loading")).display !== "none",
          at: performance.now(),
        }));
        if (!now.covered) break;
        seen.push(now);
        await page.waitForTimeout(100);
      }
      const shares = seen.map(({ told }) => Number(told.match(/(\d+)%/)?.[1] ?? NaN)).filter((share) => share >= 0);
      assert.ok(shares.some((share) => share > 0 && share < 100), `a share between: ${[...new Set(shares)]}`);
      assert.deepEqual(shares, [...shares].sort((a, b) => a - b), "it only grows");
      // The moment the program's last byte came.
      const programCame = await page.evaluate(() => Math.min(...performance.getEntriesByType("resource")
        .filter((entry) => entry.name.endsWith("/brackenfell.wasm")).map((entry) => entry.responseEnd)));
      const early = seen.find(({ told, at }) => told.includes("100%") && at < programCame);
      assert.equal(early, undefined, `told 100% while the program was still coming, until ${programCame.toFixed()} ms`);
    } finally {
      await context.close();
    }
  });
});

describe("A player whose download of one of the game's files comes cut short", () => {
  let server;

  before(async () => { server = await servePage(folder); });
  after(() => server?.stop());

  // Art of a new player's first screen, which the page fetches while the program starts.
  const name = "sprites/title.pack";
  const listing = () => JSON.parse(readFileSync(path.join(folder, "content/files.json"), "utf8")).files
    .find((file) => file.name === name);
  /// The game's copy of the file and the page's worker's, each as its size in bytes, or null while there is none.
  const copies = (phone, listed) => phone.page.evaluate(async ({ name, hash }) => {
    let game = null;
    try {
      game = FS.stat(`/content/${name}`).size;
    } catch {
      // Not stored.
    }
    const kept = await (await caches.open("content")).match(new URL(`content/${name}?${hash}`, location.href).href);
    return { game, kept: kept ? (await kept.arrayBuffer()).byteLength : null };
  }, listed);

  for (const [cut, told] of [[1, false], [Infinity, true]]) {
    test(`${told ? "every time is told on the page that the download failed, with a reload"
                 : "once plays with the whole file"}`, async () => {
      const listed = listing();
      let answered = 0;
      const cutShort = async (route) => {
        const answer = await route.fetch();
        const body = await answer.body();
        await route.fulfill({ response: answer, body: ++answered <= cut ? body.subarray(0, body.length / 2) : body });
      };
      const routed = (url) => url.pathname === `/content/${name}`;
      const phone = await Phone.open(browser, server.address, { network: (context) => context.route(routed, cutShort),
                                                                starting: !told });
      try {
        if (!told) {
          await phone.tap("ConsentSheet/accept");
          await phone.waitFor("IntroAnimationUIController/skip");
          assert.equal((await copies(phone, listed)).game, listed.bytes);
          assert.deepEqual(phone.problems, []);
          return;
        }
        await phone.page.waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none",
                                         null, { timeout: 120_000, polling: 100 })
          .catch(() => assert.fail("the page said nothing of the failed download"));
        assert.match(await phone.page.evaluate(() => document.getElementById("problem").textContent),
                     /could not be downloaded.*reload/is);
        assert.equal(answered, 2, "fetched again once");
        assert.deepEqual(await copies(phone, listed), { game: null, kept: null });

        await phone.context.unroute(routed, cutShort);
        await phone.reload();
        await phone.tap("ConsentSheet/accept");
        assert.equal((await copies(phone, listed)).game, listed.bytes);
      } finally {
        await phone.close();
      }
    });
  }
});

describe("A player whose connection drops one of the game's files as it comes in the background", () => {
  let server;

  before(async () => { server = await servePage(folder); });
  after(() => server?.stop());

  // Art that the page fetches in the background, and that a new player's first screens do not draw.
  const name = "sprites/trait_tree.pack";

  // The game first asks for the file while the page waits to try it again, or once it is queued again behind the
  // background's next file, which is slow to come.
  for (const [when, later, slowNext] of [["while its next try waits", 0, false],
                                         ["once its next try is queued behind a slow file", 1500, true]]) {
    test(`gets it when the game asks for it ${when}`, async () => {
      const held = [];
      let failed = false, holding = false;
      const content = (url) => url.pathname.startsWith("/content/");
      const dropOnce = (route) => {
        const isIt = new URL(route.request().url()).pathname === `/content/${name}`;
        if (isIt && !failed) {
          failed = true;
          holding = slowNext;
          return route.abort("connectionreset");
        }
        if (holding && !isIt) return held.push(route);
        if (isIt) {
          holding = false;
          for (const slow of held.splice(0)) slow.continue();
        }
        return route.continue();
      };
      // In the page, the game's ask comes `later` milliseconds after the dropped try, as a screen that shows it would.
      const askAfterDropped = ({ name, later }) => {
        const fetching = window.fetch;
        let dropped = false;
        window.fetch = (...request) => {
          const coming = fetching(...request);
          if (!dropped && String(request[0]).startsWith(`content/${name}?`)) {
            coming.catch(() => {
              dropped = true;
              setTimeout(() => Module.contentComing(name), later);
            });
          }
          return coming;
        };
      };
      const phone = await Phone.open(browser, server.address, { network: async (context) => {
        await context.route(content, dropOnce);
        await context.addInitScript(askAfterDropped, { name, later });
      } });
      try {
        const stored = () => phone.page.evaluate((name) => FS.analyzePath(`/content/${name}`).exists, name);
        await phone.until(stored);
        assert.ok(failed, "the first try was dropped");
        // The page dims the game while it waits for art, and no longer once the art has come.
        await phone.until(() => phone.page.evaluate(() =>
          getComputedStyle(document.getElementById("fetching-art")).display === "none"));
        assert.deepEqual(phone.problems.filter((problem) => !/Failed to load resource|ERR_CONNECTION_RESET/.test(problem)),
                         []);
      } finally {
        for (const slow of held) await slow.continue().catch(() => {});
        await phone.close();
      }
    });
  }
});

// A page that names no game server is a plain server's, and its game plays alone, a new player on this phone.
describe("A player of a shared world whose game server's address answers with a page of another", () => {
  let club, stand, down = false;

  before(() => { club = Club.open(); });
  after(async () => {
    await standDown();
    await club?.stop();
  });

  /// In the game server's place, whatever is asked is answered with `status` and the `page` of `type`, a WebSocket's
  /// opening too.
  async function standIn(status, type, page) {
    const head = `HTTP/1.1 ${status} Portal\r\nContent-Type: ${type}\r\nContent-Length: ${page.length}\r\n\r\n`;
    await club.stopGameServer();
    down = true;
    stand = createServer((request, answer) => {
      answer.writeHead(status, { "Content-Type": type });
      answer.end(request.method === "HEAD" ? undefined : page);
    });
    stand.on("upgrade", (request, socket) => socket.end(head + page));
    stand.listen(Number(new URL(club.address).port), "127.0.0.1");
    await new Promise((listening, failed) => stand.once("listening", listening).once("error", failed));
  }

  /// The game server back in its place.
  async function standDown() {
    if (stand) {
      const closing = new Promise((closed) => stand.close(closed));
      stand.closeAllConnections();
      await closing;
      stand = null;
    }
    if (down) await club.startGameServer();
    down = false;
  }

  // A hotel's or a train's network until the player signs in to it, which some answer as a page and some as data,
  // and the proxy before a game server that is down.
  const html = "text/html", signIn = "<!doctype html><title>Sign in to the network</title><p>Accept the terms.</p>";
  for (const [whose, status, type, page] of [
    ["the network's own, until the player signs in to it", 200, html, signIn],
    ["the network's own data, until the player signs in to it", 200, "application/json", '{"signedIn": false}'],
    ["a proxy's, while the game server behind it is down", 502, html, "<h1>502 Bad Gateway</h1>"],
  ]) {
    test(`that is ${whose}, stays that player, told of the connection, and plays there once it is reached`,
         async () => {
      const phone = await Phone.open(browser, club.address, { onePixel: true });
      try {
        await phone.tap("ConsentSheet/accept");
        await phone.skipIntro();
        const player = await phone.player();
        assert.equal((await keptEverything(phone)).whole, true, "the page's own files are kept");

        await standIn(status, type, page);
        await phone.reload();
        assert.equal(await phone.page.evaluate(() => Module.gameServerUrl), club.serverUrl + "/");
        await phone.waitFor("NetworkErrorUIController/retry");
        assert.match((await phone.ui()).items.map((item) => item.text).join("\n"), /connection/);
        mkdirSync(shotFolder, { recursive: true });
        await phone.shot(path.join(shotFolder, `offline-world-answered-${status}-${type.replace("/", "-")}.png`));

        await standDown();
        await phone.tap("NetworkErrorUIController/retry");
        await phone.until(async () => !(await phone.panels()).includes("NetworkErrorUIController"));
        assert.ok(!(await phone.panels()).includes("ConsentSheet"), "the player who consented before");
        assert.equal(await phone.player(), player);
      } finally {
        await phone.close();
        await standDown();
      }
    });
  }
});
