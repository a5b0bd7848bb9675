// The browser's storage failing under a player who plays: full, or emptied from the browser's settings while the game
// is open. Each save that the browser did not keep is told as not saved, with a retry, and none waits for good; what
// the game holds is stored whole again as soon as the browser takes it; the game's files come all the same where the
// page's worker has no room to keep them. And a player who quits the game at such an error is told on the page that
// the game has ended, and how to play again. A player whose stored record cannot be read at the start is told so, with
// a retry, and the record is kept as it was until it is read.
import assert from "node:assert/strict";
import path from "node:path";
import { after, describe, test } from "node:test";

import { pageAndBrowserForTheseTests, Phone, refusableStorage, shotFolder, unreadableStorage } from "./phone.mjs";

const opened = pageAndBrowserForTheseTests();

/// The browser's storage for the page's site through the browser's own controls: `fill()` leaves it no room (its
/// quota under what the site holds already), `makeRoom()` gives it the browser's own quota again, and `empty()` deletes
/// what the site stored, as a player does from the browser's settings.
async function storageOf(phone) {
  const browser = await phone.context.newCDPSession(phone.page);
  const origin = new URL(phone.address).origin;
  return {
    fill: () => browser.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 }),
    makeRoom: () => browser.send("Storage.overrideQuotaForOrigin", { origin }),
    empty: () => browser.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" }),
  };
}

/// When the browser's storage last stored the player's record (the game's database file), or null while it holds none;
/// read past what `unreadableStorage` refuses.
function recordStoredAt() {
  return new Promise((answer) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => answer(null);
    opening.onsuccess = () => {
      const storage = opening.result;
      const reading = storage.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA")
        .openCursor("/data/brackenfell/database.sqlite");
      reading.onsuccess = () => {
        storage.close();
        answer(reading.result ? reading.result.value.timestamp.getTime() : null);
      };
      reading.onerror = () => answer(null);
    };
  });
}

/// Until the storage holds the player's record as the game holds it, or the game shows a save error; answers whether it
/// shows one.
async function storedOrRefused(phone) {
  const end = await phone.until(async () => {
    if ((await phone.panels()).includes("NetworkErrorUIController")) return "refused";
    return (await phone.stored("database.sqlite")) && "stored";
  }, 60);
  return end === "refused";
}

/// The text of the page's own notice, or "" while it shows none.
const notice = (phone) => phone.page.evaluate(() => {
  const problem = document.getElementById("problem");
  return getComputedStyle(problem).display === "none" ? "" : problem.textContent;
});

async function seesSaveError(phone) {
  await phone.waitFor("NetworkErrorUIController/retry", { seconds: 60 });
  const told = (await phone.ui()).items.map((item) => item.text).join("\n");
  assert.match(told, /Not Saved/);
}

/// After a reload, the screen that the game starts on: the consent of a new player, or the first stage of one who
/// consented and saw the intro.
async function startsAgainOn(phone) {
  await phone.reload();
  await phone.until(async () => (await phone.panels()).length > 0 || (await phone.item("army/slot")));
  return (await phone.panels()).join() || "battle";
}

describe("A player whose browser's storage is full", () => {
  let phone;

  after(() => phone?.close());

  test("is told at once that the game was not saved, and its retry saves once there is room", async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { onePixel: true });
    const storage = await storageOf(phone);
    await storage.fill();
    await phone.tap("ConsentSheet/accept");
    await seesSaveError(phone);

    await storage.makeRoom();
    await phone.tap("NetworkErrorUIController/retry");
    await phone.until(async () => !(await phone.panels()).includes("NetworkErrorUIController"));
    assert.equal(await storedOrRefused(phone), false, "the retry is kept once there is room");
    // The intro closes once the save that ends it has been stored, a frame or more after the finger on its skip;
    // until then the storage holds the record as the game held it before.
    await phone.skipIntro();
    assert.equal(await storedOrRefused(phone), false);
    assert.equal(await startsAgainOn(phone), "battle", "the same player, who consented and saw the intro");
    assert.deepEqual(phone.problems, []);
  });
});

/// A script to run before the page's own (`beforeStart`): the browser keeps the site's storage from the moment that
/// the page asks it to (`persist`), as a phone's does for a page added to its home screen, and counts the asks in
/// `storageKeepAsked`; until then it may empty the storage to make room for other sites.
function storageKeptWhenAsked() {
  let kept = false;
  window.storageKeepAsked = 0;
  navigator.storage.persist = () => {
    ++window.storageKeepAsked;
    kept = true;
    return Promise.resolve(true);
  };
  navigator.storage.persisted = () => Promise.resolve(kept);
}

describe("A player who plays alone, whose browser empties the storage of sites that did not ask to keep it", () => {
  let phone;

  after(() => phone?.close());

  test("finds the progress kept: once the game has saved, the page asks the browser once to keep its storage",
       async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { beforeStart: storageKeptWhenAsked,
                                                                      onePixel: true });
    await phone.tap("ConsentSheet/accept");
    await phone.waitFor("IntroAnimationUIController/skip");
    assert.equal(await storedOrRefused(phone), false, "the consent is kept");
    await phone.skipIntro();
    assert.equal(await storedOrRefused(phone), false, "the intro's end is kept");
    assert.equal(await phone.page.evaluate(() => navigator.storage.persisted()), true, "the storage is kept");
    assert.equal(await phone.page.evaluate(() => window.storageKeepAsked), 1, "asked once");
    assert.deepEqual(phone.problems, []);
  });
});

/// Lengthens the analytics file of the game on this phone to near its 2 MB, as some 75 battles do.
const nearTheLimit = 1_900_000;
const growAnalytics = (phone) => phone.page.evaluate((bytes) => {
  // Whole lines, which the game keeps: it cuts what follows the last one.
  const lines = new Uint8Array(bytes).fill(0x20).map((space, at) => (at % 100 === 99 ? 0x0a : space));
  const stream = FS.open("/data/brackenfell/analytics.jsonl", "a");
  FS.write(stream, lines, 0, bytes);
  FS.close(stream);
}, nearTheLimit);

/// The bytes of the game's file of this name that the browser's storage holds, or 0 while it holds none.
const storedBytes = (phone, name) => phone.page.evaluate((file) => new Promise((answer) => {
  const opening = indexedDB.open("/data");
  opening.onerror = () => answer(0);
  opening.onsuccess = () => {
    const reading = opening.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA").get(file);
    reading.onsuccess = () => {
      opening.result.close();
      answer(reading.result?.contents?.length ?? 0);
    };
    reading.onerror = () => answer(0);
  };
}), `/data/brackenfell/${name}`);

describe("A player whose analytics file has grown near its limit", () => {
  let phone;

  after(() => phone?.close());

  test("has each save stored at once without it, finds a save that the game told done after closing the tab right " +
       "after it, and has the analytics stored as the page is put away", async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { onePixel: true });
    const { context } = phone;
    await phone.tap("ConsentSheet/accept");
    await phone.waitFor("IntroAnimationUIController/skip");
    assert.equal(await storedOrRefused(phone), false, "the consent is kept");
    await growAnalytics(phone);
    // The intro closes once the save that ends it has been stored.
    await phone.skipIntro();
    assert.equal(await phone.stored("database.sqlite"), true, "the save is stored whole");
    assert.ok(await storedBytes(phone, "analytics.jsonl") < nearTheLimit, "and the analytics file is left for later");
    await phone.page.close();
    assert.deepEqual(phone.problems, []);

    phone = await Phone.open(null, opened.server.address, { onePixel: true, context });
    await phone.until(async () => (await phone.panels()).length > 0 || (await phone.item("army/slot")));
    assert.equal((await phone.panels()).join() || "battle", "battle", "the same player, who saw the intro");
    await growAnalytics(phone);
    await phone.putAway(true);
    await phone.until(async () => (await storedBytes(phone, "analytics.jsonl")) > nearTheLimit);
    await phone.putAway(false);
    assert.deepEqual(phone.problems, []);
  });
});

describe("A player who played before, whose browser's storage has filled up since", () => {
  let phone;

  after(() => phone?.close());

  test("still gets the game's files, which the page's worker can no longer keep", async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { onePixel: true });
    await phone.page.waitForFunction(() => navigator.serviceWorker.controller, null, { polling: 100 });
    await (await storageOf(phone)).fill();
    // The browser has given up what the worker had kept of the content, to make room.
    await phone.page.evaluate(() => caches.delete("content"));

    await phone.reload();
    await phone.page.waitForFunction(() => Module.content.everythingHere(), null, { timeout: 600_000, polling: 250 });
    assert.equal(await phone.page.evaluate(() => getComputedStyle(document.getElementById("fetch-trouble")).display),
                 "none", "no word of files that cannot be downloaded");
  });
});

describe("A player whose site data is deleted from the browser's settings while the game plays", () => {
  let phone;

  after(() => phone?.close());

  test("loses nothing: the next save puts back all that the game holds", async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { onePixel: true });
    await phone.tap("ConsentSheet/accept");
    await phone.waitFor("IntroAnimationUIController/skip");
    assert.equal(await storedOrRefused(phone), false, "the consent is kept");

    await (await storageOf(phone)).empty();
    await phone.skipIntro();
    assert.equal(await storedOrRefused(phone), false, "the save after the deletion is kept, with all before it");
    assert.equal(await startsAgainOn(phone), "battle", "the same player, who consented and saw the intro");
    assert.deepEqual(phone.problems, []);
  });
});

describe("A player who quits the game at a save error", () => {
  let phone;

  after(() => phone?.close());

  test("is told on the page that the game has ended and how to play again, and plays again after a reload",
       async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { beforeStart: refusableStorage, onePixel: true });
    await phone.page.evaluate(() => (window.storageRefused = true));
    await phone.tap("ConsentSheet/accept");
    await seesSaveError(phone);
    await phone.tap("NetworkErrorUIController/quit");
    await phone.until(() => notice(phone));
    assert.match(await notice(phone), /game has ended.*reload/is);
    await phone.page.screenshot({ path: path.join(shotFolder, "game-ended.png") });

    // The page again stores what it is given.
    assert.equal(await startsAgainOn(phone), "ConsentSheet", "a new player, since nothing was kept");
    assert.equal(await notice(phone), "");
    assert.deepEqual(phone.problems, []);
  });
});

describe("A player whose browser cannot read its storage when the game starts", () => {
  let phone;

  after(() => phone?.close());

  test("is told that the progress could not be read, and plays on with it once a retry reads it", async () => {
    phone = await Phone.open(opened.browser, opened.server.address, { beforeStart: unreadableStorage, onePixel: true });
    await phone.tap("ConsentSheet/accept");
    // Once the save that ends the intro has been stored, as the intro's closing tells.
    await phone.skipIntro();

    for (const way of ["open", "read"]) {
      assert.equal(await storedOrRefused(phone), false);
      await phone.page.evaluate((way) => sessionStorage.setItem("storageUnreadable", way), way);
      await phone.reload();
      await phone.waitFor("NetworkErrorUIController/retry");
      const storedAt = await phone.page.evaluate(recordStoredAt);
      assert.notEqual(storedAt, null);
      const told = (await phone.ui()).items.map((item) => item.text).join("\n");
      assert.match(told, /Not Loaded/, way);
      assert.match(told, /could not be read, and nothing of it was changed/, way);
      assert.ok(!(await phone.panels()).includes("ConsentSheet"), `${way}: not asked as a new player`);
      // Put away meanwhile, which stores what the game holds.
      await phone.page.evaluate(() => Module.storeFiles(() => {}));
      if (way === "read") await phone.page.screenshot({ path: path.join(shotFolder, "not-loaded.png") });

      // A retry while the storage still cannot be read tells it again.
      await phone.tap("NetworkErrorUIController/retry");
      await phone.waitFor("NetworkErrorUIController/retry");
      await phone.page.evaluate(() => sessionStorage.removeItem("storageUnreadable"));
      assert.equal(await phone.page.evaluate(recordStoredAt), storedAt, `${way}: the record is as it was stored`);

      // The retry starts the page afresh once the storage has been read, as long after the finger as the tap takes: the
      // tap may end with the page that it tapped, and one that gave up before says why once the page has not started.
      let startedAfresh = false;
      phone.page.once("domcontentloaded", () => { startedAfresh = true; });
      await phone.load(async () => {
        const untaken = await phone.tap("NetworkErrorUIController/retry").then(() => null, (error) => error);
        await phone.until(() => startedAfresh).catch((error) => { throw untaken ?? error; });
      });
      await phone.until(async () => (await phone.panels()).length > 0 || (await phone.item("army/slot")));
      assert.equal((await phone.panels()).join() || "battle", "battle", `${way}: the same player, at the first stage`);
    }
    assert.deepEqual(phone.problems, []);
  });
});
