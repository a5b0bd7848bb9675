// A game too old for its world asks to be updated, and its popup lets the player no further. A browser has no store: its
// page is where the game comes from, and the popup's button loads the page again, which brings the newest build that
// the world serves, and that page plays. A store page that the game's settings name opens as before, and the page stays.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Club } from "./club.mjs";
import { arriving, Phone, pageFolder, shotFolder, startBrowser } from "./phone.mjs";
import { buildOf, writeNewBuild } from "./serve.mjs";

const update = "DefaultPopup/ok";
const storePage = "https://store.example/brackenfell";

let browser, club, scratch, folder;

before(async () => {
  // The world serves a copy of the page, linked file by file, into which its new build is written.
  scratch = mkdtempSync(path.join(os.tmpdir(), "brackenfell-update-"));
  folder = path.join(scratch, "page");
  execFileSync("cp", ["-al", pageFolder, folder]);
  club = Club.open(folder);
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  await club?.stop();
  rmSync(scratch, { recursive: true, force: true });
});

/// The lowest version of the game that the world lets play, as its operator writes it in the maintenance record.
function requireVersion(version) {
  club.query("SELECT api.update(NULL, NULL, 'maintenance_live/force_update/required_version_aos', " +
             `'[["", ${JSON.stringify(version)}]]')`, "operator");
}

/// A script to run before the page's own: each load of the page in this tab is counted in `loads` of its session
/// storage, which outlasts a reload.
function countLoads() {
  sessionStorage.setItem("loads", String(Number(sessionStorage.getItem("loads") ?? 0) + 1));
}
const loads = (phone) => phone.page.evaluate(() => Number(sessionStorage.getItem("loads")));

/// Until the update popup shows, past the consent that a new player gives first.
async function untilAskedToUpdate(phone) {
  await phone.until(async () => {
    await phone.tapIfReachable("ConsentSheet/accept");
    return (await phone.item(update)) !== null;
  });
}

describe("A browser's game that its world finds too old", () => {
  let phone;

  after(() => phone?.close());

  test("loads its page again at the update's tap, once, and the newest build that comes plays", async () => {
    requireVersion("999.0");
    phone = await Phone.open(browser, club.address, { beforeStart: countLoads, onePixel: true });
    await untilAskedToUpdate(phone);
    // Once the popup has grown into its place.
    await phone.played(1);
    await phone.shot(path.join(shotFolder, "update-asked.png"));

    // The world is given its new build, the version that it requires: this build's program stands in for it.
    writeNewBuild(folder, (page) => page.replace("<head>", '<head>\n<meta name="build" content="next">'));
    requireVersion("0.1");
    // A new document: the page's own steps of history, which a tap takes, are navigations within the one before.
    let loadedAgain = false;
    const navigated = phone.page.waitForEvent("domcontentloaded", { timeout: 0 }).then(() => { loadedAgain = true; });
    await phone.tap(update);
    const toldNoPage = () => phone.item("MissingPageSheet/ok").catch(() => null);
    const outcome = await phone.until(async () => (loadedAgain && "the page loaded again") ||
                                                  ((await toldNoPage()) && "told there is no such page"));
    assert.equal(outcome, "the page loaded again");
    await phone.load(() => navigated);
    assert.equal(await buildOf(phone.page), "next");

    // The player who consented before plays on: the intro, then the first battle.
    await phone.skipIntro();
    assert.equal(await phone.item(update), null);
    assert.equal(await loads(phone), 2, "the page was loaded once, and once again by the tap");
    assert.deepEqual(phone.problems, []);
  });

  test("opens the store page that its settings name, and stays on the page", async () => {
    // The game's settings in the browser's storage name a store page, as they would on a desktop.
    await phone.page.evaluate((storePage) => new Promise((stored) => {
      FS.writeFile("/data/brackenfell/settings.json", JSON.stringify({ store_page: storePage }));
      Module.storeFiles(stored);
    }), storePage);
    requireVersion("999.0");
    await phone.context.route(`${storePage}*`, (route) => route.fulfill({ body: "the store" }));
    await phone.reload();
    await untilAskedToUpdate(phone);
    const loadsBefore = await loads(phone);
    const opened = phone.context.waitForEvent("page");
    await phone.tap(update);
    const store = await opened;
    await store.waitForURL(storePage, { waitUntil: "commit" });
    // The player comes back from the store's tab to the game's.
    await store.close();
    await phone.played(3);
    assert.ok(await phone.item(update), "the popup stays, its page not loaded again");
    assert.equal(await loads(phone), loadsBefore);
    assert.deepEqual(phone.problems, []);
  });
});
