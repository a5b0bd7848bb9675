// A player on a phone's browser, by touch, in the tests' build of the page. The new player's screens are looked at on
// phones and tablets of every common shape too, as they come.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Club } from "./club.mjs";
import {
  onAnotherMachine,
  pageAndBrowserForTheseTests,
  Phone,
  phone as phoneScreen,
  playedOnTheDesktop,
  reachingAnotherMachine,
  refusableStorage,
  shotFolder,
} from "./phone.mjs";
import { inEveryShape, turnTo } from "./shapes.mjs";

const opened = pageAndBrowserForTheseTests(reachingAnotherMachine);

const shot = (phone, name) => phone.shot(path.join(shotFolder, `${name}.png`));

/// Until the stage's result shows.
const playToResult = (phone, looks) =>
  phone.playBattle({ ...looks, ended: async () => Boolean(await phone.item("StagePlayRewardUIController/next")) });

/// Whether any visible text is this one.
async function shows(phone, text) {
  return (await phone.ui()).items.some((item) => item.text === text);
}

test("A phone's page draws at the screen's own pixels when its window is dragged to a screen of another density",
     async () => {
       const phone = await Phone.open(opened.browser, opened.server.address);
       try {
         const drawn = async () => ({
           ...(await phone.page.evaluate(() => ({ pixels: Module.canvas.width,
                                                  width: Module.canvas.getBoundingClientRect().width }))),
           button: (await phone.item("ConsentSheet/accept")).rect[2],
         });
         // Once the consent has come to its place.
         const before = await phone.until(() => phone.settled(drawn));
         for (const ratio of [1.5, 3, phoneScreen.deviceScaleFactor]) {
           await phone.showAt(ratio);
           await phone.framesPass(3);
           const now = await drawn();
           assert.equal(now.width, before.width, "the window keeps its size");
           assert.equal(now.pixels, Math.round(before.width * ratio), `the canvas has the screen's pixels at ${ratio}`);
           assert.ok(Math.abs(now.button / ratio - before.button / phoneScreen.deviceScaleFactor) <= 1,
                     `the game draws at the screen's pixels at ${ratio}: the button ${now.button} pixels wide, ${before.button} before`);
         }
       } finally {
         await phone.close();
       }
     });

// A word that a phone's keyboard composes comes to the game as it grows; where the game's field keeps less of it than
// the keyboard shows, as at the field's limit, each change and the word chosen at last replace just what the field kept.
test("a word composed at the end of a name one letter short of the field's limit keeps the name and the word's first " +
     "letter", async () => {
  const phone = await Phone.open(opened.browser, opened.server.address);
  try {
    await phone.giveFiles(playedOnTheDesktop("progress 1-3"));
    await phone.reload();
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    await phone.tap("SettingPopupUIController/rename");
    const name = "ChangeNickNameUIController/name";
    await phone.tap(name);
    await phone.page.keyboard.press("End");
    for (const _ of "Commander") await phone.page.keyboard.press("Backspace");
    // Nineteen letters of the twenty that the field takes.
    const typed = "Rowan of Fernhollow";
    await phone.type(typed);
    await phone.until(async () => (await phone.text(name)) === typed);
    await phone.compose(["ゆ", "ゆう", "ゆうき"], "勇気");
    const kept = `${typed}勇`;
    await phone.until(async () => (await phone.text(name)) === kept, 30).catch(() => {});
    assert.equal(await phone.text(name), kept, "cut at the limit, as a word typed at once is");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

describe("A new player on a phone", () => {
  let phone;

  after(() => phone?.close());

  test("consents, skips the intro and wins the first stage by touch, each screen fitting every shape", async () => {
    phone = await Phone.open(opened.browser, opened.server.address);
    await phone.tap("ConsentSheet/accept");
    const misfits = await inEveryShape(phone, "consent");
    await phone.skipIntro();
    // The battle is drawn at the phone's own pixels only for what is looked at.
    await phone.atOnePixel(() => playToResult(phone, { atChoice: () => shot(phone, "choice"),
                                                       inBattle: () => shot(phone, "battle") }));
    assert.ok(await shows(phone, "Victory!"), "the first stage ends in a victory");
    await shot(phone, "result");
    misfits.push(...(await inEveryShape(phone, "result")));
    await phone.tap("StagePlayRewardUIController/next");
    // The lobby tells of the shop that the victory opened, and its guide's hand leads there.
    await phone.waitFor("ContentsOpenGuideUIController/close");
    misfits.push(...(await inEveryShape(phone, "shop-opened")));
    await phone.tap("ContentsOpenGuideUIController/close");
    await phone.until(() => phone.hand());
    misfits.push(...(await inEveryShape(phone, "hand-to-shop")));
    await phone.until(async () => (await phone.panels()).join() === "MainMenuUIController");
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok(await shows(phone, "Stage 2"), "the lobby offers the second stage");
    // Once the loading veil has faded.
    await phone.played(1);
    await shot(phone, "lobby");
    assert.deepEqual(misfits, []);
    assert.deepEqual(phone.problems, []);
  });

  test("can add the game to the home screen, to open full screen and upright with the game's icons", async () => {
    const manifest = await phone.page.evaluate(async () => {
      const address = document.querySelector("link[rel=manifest]").href;
      const answer = await fetch(address);
      if (!answer.ok) return { status: answer.status };
      const { display, orientation, start_url, icons } = await answer.json();
      const images = await Promise.all(icons.map(async ({ src }) => {
        const image = await fetch(new URL(src, address));
        return `${image.status} ${image.headers.get("content-type")}`;
      }));
      return { status: answer.status, display, orientation, start: new URL(start_url, address).href, images };
    });
    assert.equal(manifest.status, 200, "the page's manifest is served");
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    assert.equal(manifest.start, opened.server.address);
    assert.deepEqual(manifest.images, ["200 image/svg+xml", "200 image/png", "200 image/png", "200 image/png"]);
  });

  test("has no door of the tests in a page opened as a player opens it", async () => {
    const context = await opened.browser.newContext(phoneScreen);
    try {
      const page = await context.newPage();
      await page.goto(opened.server.address);
      await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 180_000, polling: 100 });
      assert.equal(await page.evaluate(() => typeof Module.door), "undefined");
    } finally {
      await context.close();
    }
  });

  test("finds the progress again after reloading the page", async () => {
    await phone.reload();
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok(await shows(phone, "Stage 2"), "the lobby still offers the second stage");
    assert.equal(await phone.item("ConsentSheet/accept"), null, "no second consent");
  });

  test("follows the lobby's guide, then renames itself on the phone's keyboard, partly in an input method", async () => {
    // The guide's hand leads into the shop, where the shop fits every shape with the hand on its first chest.
    await phone.until(() => phone.hand());
    await phone.followHand();
    await phone.until(async () => (await phone.panels()).includes("ShopUIController") && (await phone.hand()));
    await phone.framesPass(10);
    assert.deepEqual(await inEveryShape(phone, "hand-in-shop"), []);
    // Sideways, the game waits: what was under way when the phone was turned goes on once it is upright again.
    await turnTo(phone, { width: 915, height: 412 });
    const frame = await phone.page.evaluate(() => Module.door.frame());
    await phone.page.waitForTimeout(1000);
    assert.equal(await phone.page.evaluate(() => Module.door.frame()), frame, "no frames of the game's under the sign");
    await turnTo(phone, phoneScreen.viewport);
    await phone.framesPass(3);

    // The chest brings new units, each in a popup.
    await phone.until(async () => {
      if ((await phone.panels()).includes("UnitUnlockUIController")) return true;
      if (await phone.followHand()) await phone.played(1.5);
      return false;
    });
    while ((await phone.whyNot("UnitUnlockUIController/close")) === "") {
      await phone.tap("UnitUnlockUIController/close");
      await phone.played(1.5);
    }
    await phone.tap("GachaResultUIController/close");
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    await phone.tap("SettingPopupUIController/rename");

    const name = "ChangeNickNameUIController/name";
    const typing = () => phone.page.evaluate(() => document.activeElement?.id === "text-entry");
    // Whether the page's field for typing had the focus by the end of each tap's own handler, as some phones need
    // to open their keyboard.
    await phone.page.evaluate(() => {
      window.focusedInTap = [];
      window.addEventListener("touchend", () => window.focusedInTap.push(document.activeElement?.id === "text-entry"));
    });
    const focusedInTap = () => phone.page.evaluate(() => window.focusedInTap.at(-1));
    // At the end of the name, where the caret goes, once the popup has grown into its place.
    const touchNameAtEnd = async () => {
      const rect = await phone.until(async () => {
        await phone.waitFor(name);
        return phone.settled(async () => (await phone.item(name))?.rect ?? null);
      });
      const scale = await phone.page.evaluate(() => Module.door.scale());
      return phone.touch((rect[0] + rect[2] - 8) / scale, (rect[1] + rect[3] / 2) / scale);
    };
    const tapNameAtEnd = () => phone.until(touchNameAtEnd);
    const nameBecomes = async (text) => {
      await phone.until(async () => (await phone.text(name)) === text, 30).catch(() => {});
      assert.equal(await phone.text(name), text);
    };
    assert.equal(await typing(), false, "no keyboard before the field is tapped");
    await tapNameAtEnd();
    assert.equal(await focusedInTap(), true, "the field was focused within the tap");

    // The keyboard takes the lower part of the screen, and the page shrinks above it; the page's field follows the
    // game's.
    await phone.page.setViewportSize({ width: phoneScreen.viewport.width, height: 520 });
    await phone.until(async () => {
      const { rect } = await phone.item(name);
      const [scale, box] = await phone.page.evaluate(() => [Module.door.scale(), document.activeElement.getBoundingClientRect()]);
      return Math.abs(box.left - rect[0] / scale) < 1 && Math.abs(box.top - rect[1] / scale) < 1;
    });
    for (const _ of "Commander") await phone.page.keyboard.press("Backspace");
    await phone.type("Zoë ");
    await nameBecomes("Zoë ");
    assert.equal(await typing(), true, "the keyboard stays while the page resizes");

    // The keyboard's own key puts it away, which ends the editing as Enter would: the name loses its trailing blank.
    await phone.page.evaluate(() => document.activeElement.blur());
    await nameBecomes("Zoë");
    assert.equal(await typing(), false);
    // A tap on the field brings the keyboard back, and a word composed there is chosen among its candidates.
    await tapNameAtEnd();
    assert.equal(await focusedInTap(), true);
    await phone.type(" ");
    await phone.compose(["ゆ", "ゆう", "ゆうき"], "勇気");
    await nameBecomes("Zoë 勇気");
    await shot(phone, "rename-typing");
    // A tap on the field while typing keeps the keyboard, and brings it back where the player hid it without leaving
    // the field.
    await tapNameAtEnd();
    assert.equal(await focusedInTap(), true);
    await phone.played(0.5);
    assert.equal(await typing(), true, "still typing after a tap on the field");

    await phone.page.keyboard.press("Enter");
    await phone.until(async () => !(await typing()));
    await phone.page.setViewportSize(phoneScreen.viewport);
    await phone.tap("ChangeNickNameUIController/change");
    await phone.until(async () => (await phone.panels()).join() === "ShopUIController,SettingPopupUIController");
    assert.equal(await phone.text("SettingPopupUIController/value"), "Zoë 勇気", "the settings show the new name");
    await phone.played(1);
    await shot(phone, "renamed");
    assert.deepEqual(phone.problems, []);
  });
});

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
      phone = await Phone.open(opened.browser, club ? club.address : opened.server.address,
                               { beforeStart: refusableStorage, onePixel: true });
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
      await phone.skipIntro();

      await phone.reload();
      await phone.until(async () => (await phone.panels()).length > 0 || (await phone.item("army/slot")));
      const panels = await phone.panels();
      assert.ok(!panels.includes("ConsentSheet"), "the same player, who consented before");
      assert.ok(!panels.includes("IntroAnimationUIController"), "the intro was seen, and that was kept");
      assert.ok(!panels.includes("NetworkErrorUIController"));
    });
  });
}

// The page of this machine, where the browser gives the page its locks, and of another machine of the network over
// plain http, where it gives none.
for (const [where, address] of [
  ["", (server) => server.address],
  [" of another machine over plain http", (server) => onAnotherMachine(server.address)],
]) {
  describe(`A player who opens the game again in a second tab while the first still plays${where}`, () => {
    let first, second;

    after(async () => {
      await second?.page.close();
      await first?.close();
    });

    test("is told there that it plays in the other, and plays there on the first's progress once that one is closed",
         async () => {
      first = await Phone.open(opened.browser, address(opened.server), { onePixel: true });
      await first.tap("ConsentSheet/accept");
      await first.waitFor("IntroAnimationUIController/skip");
      // Another tab of the same browser, on the same storage.
      second = new Phone(first.context, await first.context.newPage(), address(opened.server));
      await second.page.goto(address(opened.server));
      const told = () => second.page.evaluate(() => {
        const problem = document.getElementById("problem");
        return getComputedStyle(problem).display === "none" ? "" : problem.textContent;
      });
      // Once its program has come and a while after, in which it would have started.
      await second.page.waitForFunction(() => window.Module?.asm, null, { timeout: 180_000, polling: 100 });
      await second.page.waitForTimeout(2000);
      assert.match(await told(), /open in another tab/);
      assert.equal(await second.page.evaluate(() => Boolean(Module.calledRun)), false,
                   "no second game reads the storage, nor copies what it read over the first's");
      await first.skipIntro();
      await first.until(async () => (await first.panels()).length === 0);

      await second.load(() => first.page.close());
      assert.equal(await told(), "", "the word goes once the game starts");
      await second.until(async () => (await second.panels()).length > 0 || (await second.item("army/slot")));
      const panels = await second.panels();
      assert.ok(!panels.includes("ConsentSheet"), "the same player, who consented in the first tab");
      assert.ok(!panels.includes("IntroAnimationUIController"), "the intro seen in the first tab");
      assert.deepEqual([...first.problems, ...second.problems], []);
    });
  });
}

/// A script to run before the page's own (`beforeStart`): the page hears nothing of the other pages of the site while
/// its `frozen` is true, as a page that the phone's browser froze, and hears of its return (`thaw()`) as such a page
/// does, once the phone has let it run again.
function freezable() {
  window.frozen = false;
  addEventListener("storage", (event) => { if (window.frozen) event.stopImmediatePropagation(); }, { capture: true });
  window.thaw = () => {
    window.frozen = false;
    document.dispatchEvent(new Event("resume"));
  };
}

/// Whether the site's storage holds a file of the page's data folder, read by a page of the site that runs no game.
function storedFile(page, file) {
  return page.evaluate((file) => new Promise((answer) => {
    const opening = indexedDB.open("/data");
    opening.onsuccess = () => {
      const reading = opening.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA").get(file);
      reading.onsuccess = () => {
        opening.result.close();
        answer(Boolean(reading.result));
      };
    };
  }), file);
}

describe("A player at another machine's page over plain http, whose browser gives the page no locks", () => {
  /// What the page says over the game, or "" while it says nothing.
  const told = (phone) => phone.page.evaluate(() => {
    const problem = document.getElementById("problem");
    return getComputedStyle(problem).display === "none" ? "" : problem.textContent;
  });

  test("plays again after a browser killed while the game played, whose page could not let go of the data",
       async () => {
    const address = onAnotherMachine(opened.server.address);
    const context = await opened.browser.newContext(phoneScreen);
    try {
      // What the page of a browser killed as it played leaves in the site's storage: its hold, from a minute before.
      const site = await context.newPage();
      await site.goto(new URL("version.json", address).href);
      await site.evaluate(() => localStorage.setItem("brackenfell data",
                                                     JSON.stringify({ page: "killed", at: Date.now() - 60_000 })));
      await site.close();
      const phone = await Phone.open(null, address, { context });
      await phone.waitFor("ConsentSheet/accept");
      assert.equal(await told(phone), "");
      assert.deepEqual(phone.problems, []);
    } finally {
      await context.close();
    }
  });

  test("whose tab the phone froze while a second tab took over starts there again behind the second once it runs, " +
       "storing nothing over what the second stored", async () => {
    const address = onAnotherMachine(opened.server.address);
    const first = await Phone.open(opened.browser, address, { beforeStart: freezable });
    try {
      await first.tap("ConsentSheet/accept");
      await first.waitFor("IntroAnimationUIController/skip");
      await first.putAway(true);
      await first.page.evaluate(() => { window.frozen = true; });

      // The second tab takes the data of the first, which does not answer, and stores what it plays.
      const second = new Phone(first.context, await first.context.newPage(), address);
      await second.load(() => second.page.goto(address));
      const marker = "/data/brackenfell/second-tab";
      await second.page.evaluate((marker) => new Promise((stored, failed) => {
        FS.writeFile(marker, "played here");
        Module.storeFiles((error) => (error ? failed(error) : stored()));
      }), marker);

      // The first runs again, and would store what it holds, which lacks what the second stored.
      const refused = await first.page.evaluate(() => {
        window.thaw();
        return new Promise((answer) => Module.storeFiles((error) => answer(error ? String(error.message) : "")));
      });
      assert.match(refused, /another tab/);
      await first.page.waitForFunction(() => /open in another tab/.test(document.getElementById("problem").textContent),
                                       null, { timeout: 180_000, polling: 100 });
      assert.equal(await first.page.evaluate(() => Boolean(window.Module?.calledRun)), false, "no game runs there");
      assert.equal(await storedFile(second.page, marker), true, "what the second tab stored is kept");
      assert.deepEqual(await second.panels(), [], "the second plays on");
      assert.deepEqual([...first.problems, ...second.problems], []);
    } finally {
      await first.close();
    }
  });
});

describe("A player who opens the game again in a second tab, in a language other than English", () => {
  let first;

  after(() => first?.close());

  test("is told there in the language chosen in the game, or else in the browser's", async () => {
    const context = await opened.browser.newContext({ ...phoneScreen, locale: "de-DE" });
    first = await Phone.open(opened.browser, opened.server.address, { context });
    /// The language, the title and the text of what a second tab of the same browser says.
    const secondTabSays = async () => {
      const second = await context.newPage();
      try {
        await second.goto(opened.server.address);
        await second.waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none",
                                     null, { timeout: 180_000, polling: 100 });
        return await second.evaluate(() => [document.getElementById("problem").lang,
                                             ...[...document.querySelectorAll("#problem h2, #problem p")]
                                               .map((told) => told.textContent)]);
      } finally {
        await second.close();
      }
    };
    assert.deepEqual(await secondTabSays(), [
      "de",
      "Das Spiel ist in einem anderen Tab geöffnet",
      "Es läuft immer nur in einem Tab: Schließe den anderen, dann startet es hier.",
    ]);

    // Korean, stored as the game's settings store a language chosen there.
    await first.page.evaluate(() => new Promise((stored) => {
      const file = "/data/brackenfell/preferences.json";
      const kept = FS.analyzePath(file).exists ? JSON.parse(FS.readFile(file, { encoding: "utf8" })) : {};
      FS.writeFile(file, JSON.stringify({ ...kept, LocalizationIndex: 1 }));
      Module.storeFiles(stored);
    }));
    assert.deepEqual(await secondTabSays(), [
      "ko",
      "게임이 다른 탭에서 열려 있습니다",
      "게임은 한 번에 한 탭에서만 실행됩니다. 다른 탭을 닫으면 여기에서 시작됩니다.",
    ]);
    assert.deepEqual(first.problems, []);
  });
});
