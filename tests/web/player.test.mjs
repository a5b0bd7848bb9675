// A player on a phone's browser, by touch, in the tests' build of the page.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Club } from "./club.mjs";
import { Phone, servePage, shotFolder, startBrowser } from "./phone.mjs";

let server, browser;

before(async () => {
  mkdirSync(shotFolder, { recursive: true });
  server = await servePage();
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

const shot = (phone, name) => phone.shot(path.join(shotFolder, `${name}.png`));

/// Until the stage's result shows.
const playToResult = (phone, looks) =>
  phone.playBattle({ ...looks, ended: async () => Boolean(await phone.item("StagePlayRewardUIController/next")) });

/// Whether any visible text is this one.
async function shows(phone, text) {
  return (await phone.ui()).items.some((item) => item.text === text);
}

describe("A new player on a phone", () => {
  let phone;

  after(() => phone?.close());

  test("consents, skips the intro and wins the first stage by touch", async () => {
    phone = await Phone.open(browser, server.address);
    await phone.tap("ConsentSheet/accept");
    await phone.tap("IntroAnimationUIController/skip");
    await playToResult(phone, { atChoice: () => shot(phone, "choice"), inBattle: () => shot(phone, "battle") });
    assert.ok(await shows(phone, "Victory!"), "the first stage ends in a victory");
    await shot(phone, "result");
    await phone.tap("StagePlayRewardUIController/next");
    // The lobby tells of the shop that the victory opened.
    await phone.tap("ContentsOpenGuideUIController/close");
    await phone.until(async () => (await phone.panels()).join() === "MainMenuUIController");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok(await shows(phone, "Stage 2"), "the lobby offers the second stage");
    // Once the loading veil has faded.
    await phone.page.waitForTimeout(1000);
    await shot(phone, "lobby");
    assert.deepEqual(phone.problems, []);
  });

  test("finds the progress again after reloading the page", async () => {
    await phone.reload();
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok(await shows(phone, "Stage 2"), "the lobby still offers the second stage");
    assert.equal(await phone.item("ConsentSheet/accept"), null, "no second consent");
  });
});

// Makes the browser's storage refuse what the page puts in it, as a full or forbidden one does, while the page's
// `storageRefused` is true.
function refusableStorage() {
  window.storageRefused = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...values) {
    if (window.storageRefused) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return put.apply(this, values);
  };
}

// Playing alone, the first write that the browser refuses is the first save; at a game server it is the sign-in, which
// the game keeps in the browser's storage too.
for (const where of ["alone", "at a game server"]) {
  describe(`A player ${where} whose browser refuses to store the game`, () => {
    let club, phone;

    before(() => {
      if (where !== "alone") club = Club.open();
    });

    after(async () => {
      await phone?.close();
      await club?.stop();
    });

    test("sees the save error, and its retry saves once the browser stores again", async () => {
      phone = await Phone.open(browser, club ? club.address : server.address, { beforeStart: refusableStorage });
      await phone.page.evaluate(() => (window.storageRefused = true));
      await phone.tap("ConsentSheet/accept");
      await phone.waitFor("NetworkErrorUIController/retry");
      const told = (await phone.ui()).items.map((item) => item.text).join("\n");
      assert.match(told, /Not Saved/);
      assert.match(told, /could not be saved/);
      await shot(phone, `save-error-${where.replaceAll(" ", "-")}`);

      await phone.page.evaluate(() => (window.storageRefused = false));
      await phone.tap("NetworkErrorUIController/retry");
      await phone.until(async () => !(await phone.panels()).includes("NetworkErrorUIController"));
      await phone.tap("IntroAnimationUIController/skip");
      await phone.until(async () => (await phone.panels()).length === 0);

      await phone.reload();
      await phone.until(async () => (await phone.panels()).length > 0 || (await phone.item("army/slot")));
      const panels = await phone.panels();
      assert.ok(!panels.includes("ConsentSheet"), "the same player, who consented before");
      assert.ok(!panels.includes("IntroAnimationUIController"), "the intro was seen, and that was kept");
      assert.ok(!panels.includes("NetworkErrorUIController"));
    });
  });
}
