// A slow phone, at a game server: its processor throttled and its frames held to five a second, as a cheap phone or a
// busy one draws them, its storage and its art slow to come. Every tap is answered, through the settings, the linking
// of an account and a new name, a tap on a reward tells what it is, and the energy's countdown keeps to the wall clock.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, framesHeldBack, shotFolder, storingLate } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

/// A phone at the lobby of a player who has won up to `stage`, named Rowan, made slow from there on; `more` are driver
/// commands that the player's record takes besides. Its storage is slow to store from the start, its art comes slowly,
/// and the page dims the game for a moment every two seconds, as it does each time that the game waits for art: a
/// dimming may begin just as a finger comes down.
async function slowPhone(more = [], stage = "1-3") {
  const phone = await Phone.open(opened.browser, opened.club.address, { beforeStart: [framesHeldBack, storingLate] });
  await phone.tap("ConsentSheet/accept");
  await phone.context.route("**/content/sprites/**", async (route) => {
    await new Promise((done) => setTimeout(done, 1500));
    await route.continue();
  });
  await opened.club.giveProgress(phone, stage, "Rowan", more);
  await phone.slowDown();
  await phone.page.evaluate(() => {
    const dim = Object.assign(document.createElement("div"), { id: "dimmed" });
    dim.style.cssText = "position:fixed;inset:0;background:rgba(27,42,58,0.6);display:none";
    document.body.appendChild(dim);
    setInterval(() => {
      dim.style.display = "block";
      setTimeout(() => { dim.style.display = "none"; }, 300);
    }, 2000);
  });
  return phone;
}

/// The frames that the page has shown a second while `act` ran.
async function framesPerSecond(phone, act) {
  const shown = () => phone.page.evaluate(() => window.framesShown);
  const [firstFrame, start] = [await shown(), Date.now()];
  await act();
  return ((await shown()) - firstFrame) / ((Date.now() - start) / 1000);
}

test("a slow phone answers every tap: the settings, an account linked with its secret, and a new name", async () => {
  const phone = await slowPhone();
  try {
    const player = await phone.player();
    const rate = await framesPerSecond(phone, async () => {
      await phone.tap("menu/open");
      await phone.tap("menu/settings");
      await phone.tap("SettingPopupUIController/account");
      await phone.tap("ConnectAccountUIController/Google");
      await phone.tap("AccountPickerSheet/name");
      await phone.type("fernhollow");
      await phone.until(async () => (await phone.text("AccountPickerSheet/name")) === "fernhollow");
      await phone.tap("AccountPickerSheet/ok");
      await phone.tap("AccountSecretSheet/secret");
      await phone.type("moss-ñ-42");
      await phone.tap("AccountSecretSheet/ok");
      await phone.until(() => opened.club.query("SELECT count(*) FROM accounts.links WHERE provider = 'google.com' " +
                                                `AND account = 'fernhollow' AND user_id = '${player}'`) === "1");

      await phone.tap("SettingPopupUIController/rename");
      await phone.tap("ChangeNickNameUIController/name");
      await phone.page.keyboard.press("End");
      for (const _ of "Rowan") await phone.page.keyboard.press("Backspace");
      await phone.type("Moss");
      await phone.page.keyboard.press("Enter");
      await phone.tap("ChangeNickNameUIController/change");
      await phone.until(async () => (await phone.item("SettingPopupUIController/value"))?.text === "Moss");
    });
    assert.ok(rate <= 6, `the phone was slow: ${rate.toFixed(1)} frames a second`);
    await phone.shot(path.join(shotFolder, "slow-renamed.png"));
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a slow phone's tap on a reward of the chapter pass tells what it is, until the next touch", async () => {
  const phone = await slowPhone([], "1-10");
  try {
    // What the bubble says, once it has said it over two of the game's frames; null while it says nothing.
    const told = () => phone.until(() => phone.settled(async () => (await phone.item("bubble/info"))?.text ?? null), 20)
      .catch(() => null);
    await phone.tap("ChapterPassIcon/chapterPass");
    await phone.tap("stage_16/free");
    const first = await told();
    assert.ok(first, "the reward is explained");
    await phone.tap("stage_15/premium");
    const second = await told();
    assert.ok(second && second !== first, `another reward is explained in its place: ${second}`);
    await phone.tap("ChapterPassUIController/bgImage/list");
    await phone.until(async () => (await phone.item("bubble/info")) === null, 20);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a slow phone's energy countdown keeps to the wall clock", async () => {
  // A battle begun spends energy, which then refills a point at a time; the player leaves it for the lobby.
  const phone = await slowPhone(["tap MainMenuUIController/play", "wait 2"]);
  try {
    // The seconds that the countdown shows, and when it showed them.
    const countdown = async () => {
      const asked = Date.now();
      const { items } = await phone.ui();
      const shown = items.map((item) => item.text.match(/^\+1 in (\d+):(\d\d)$/)).find(Boolean);
      assert.ok(shown, "the energy counts down to its next point");
      return { left: Number(shown[1]) * 60 + Number(shown[2]), at: (asked + Date.now()) / 2000 };
    };
    await phone.waitFor("TopUIController/bgImage/energy/text", { tappable: false });
    let counted, wall;
    const rate = await framesPerSecond(phone, async () => {
      const first = await countdown();
      await phone.page.waitForTimeout(20_000);
      const last = await countdown();
      [counted, wall] = [first.left - last.left, last.at - first.at];
    });
    assert.ok(rate <= 6, `the phone was slow: ${rate.toFixed(1)} frames a second`);
    assert.ok(Math.abs(counted - wall) <= 2, `the countdown counted ${counted} s in ${wall.toFixed(1)} s`);
  } finally {
    await phone.close();
  }
});
