// A phone's life around the page: put away behind another application for minutes, as its player leaves it and comes
// back, or asleep meanwhile; turned sideways and upright again with a thumb resting on the game; its keyboard shown
// over the lower part of the screen while a name is typed; its drawing taken away to give the memory to others, and
// given back. Back, the game's clock has gone on by the absence; the thumb lifted under the sign presses nothing; the
// page that the keyboard shrinks keeps the game in sight; and the game is drawn again, on its saved progress.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { clocksThatSkip, Phone, phone as phoneScreen, shotFolder } from "./phone.mjs";
import { turnTo } from "./shapes.mjs";

const opened = clubAndBrowserForTheseTests();

/// The seconds that the energy's countdown shows to its next point.
async function energyCountdown(phone) {
  const shown = await phone.until(async () => (await phone.ui()).items
    .map((item) => item.text.match(/^\+1 in (\d+):(\d\d)$/)).find(Boolean));
  return Number(shown[1]) * 60 + Number(shown[2]);
}

// Put away, the page's timer goes on with the wall clock, and the game's clock with it. A phone asleep stops the clock
// that the timer reads, and only the wall clock tells how long it slept; in a shared world the game asks its world the
// time again on waking, so that a wall clock set on while the page is away (the same to the page) moves nothing.
for (const [absence, away, passed] of [
  ["put away for minutes finds the energy's countdown on by as much", {}, 300],
  ["whose wall clock is set on five minutes while its page is put away finds the energy's countdown where its world's " +
   "time puts it", { asleep: true }, 0],
]) {
  test(`a phone ${absence}`, async () => {
    // A battle begun spends energy, which then refills a point at a time; the player leaves it for the lobby.
    const phone = await Phone.open(opened.browser, opened.club.address,
                                   { beforeStart: clocksThatSkip, onePixel: true });
    try {
      await phone.tap("ConsentSheet/accept");
      await opened.club.giveProgress(phone, "1-3", "Rowan", ["tap MainMenuUIController/play", "wait 2"]);
      await phone.waitFor("TopUIController/bgImage/energy/text", { tappable: false });
      const before = await energyCountdown(phone);
      await phone.stayAway(300, away);
      await phone.framesPass(3);
      // The world's answer to the time asked on waking comes in a frame of its own.
      const after = await phone.until(async () => {
        const shown = await energyCountdown(phone);
        return Math.abs(before - shown - passed) <= 3 ? shown : null;
      }).catch(async () => energyCountdown(phone));
      assert.ok(Math.abs(before - after - passed) <= 3,
                `${passed} s on by the world's clock, the countdown went from ${before} s to ${after} s`);
      assert.deepEqual(phone.problems, []);
    } finally {
      await phone.close();
    }
  });
}

test("a phone turned sideways and back with a thumb resting on Play starts no battle", async () => {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    const energy = await phone.text("TopUIController/bgImage/energy/value");
    const play = await phone.until(() => phone.settled(() => phone.reachablePlace("MainMenuUIController/play")));
    const thumb = await phone.fingerDown(play);
    await phone.framesPass(3);
    await turnTo(phone, { width: 915, height: 412 });
    await thumb.lift();
    await turnTo(phone, phoneScreen.viewport);
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"], "still in the lobby");
    assert.equal(await phone.text("TopUIController/bgImage/energy/value"), energy, "no energy spent");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a small phone's keyboard, shown while a name is typed, leaves the game in sight, and put away its whole page",
     async () => {
  const phone = await Phone.open(opened.browser, opened.club.address);
  try {
    await phone.tap("ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    // The page of a small phone, below its browser's bar.
    const small = { width: 360, height: 560 };
    await turnTo(phone, small);
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    const value = "SettingPopupUIController/value";
    const whole = await phone.until(() => phone.settled(async () => (await phone.item(value))?.rect ?? null));
    await phone.tap("SettingPopupUIController/rename");
    const name = "ChangeNickNameUIController/name";
    await phone.tap(name);
    // Over half the screen: the page above it is wider than high.
    await phone.showKeyboard(270);
    const signShown = () => phone.page.evaluate(() => getComputedStyle(document.getElementById("upright")).display !==
                                                      "none");
    assert.equal(await signShown(), false, "no sign to hold the phone upright: it is upright");
    await phone.framesPass(2);
    assert.ok(await phone.reachablePlace(name), "the name's field is on the page above the keyboard");
    await phone.page.keyboard.press("End");
    for (const _ of "Rowan") await phone.page.keyboard.press("Backspace");
    await phone.type("Moss");
    await phone.until(async () => (await phone.text(name)) === "Moss");
    await phone.shot(path.join(shotFolder, "small-phone-keyboard.png"));

    await phone.page.keyboard.press("Enter");
    await phone.showKeyboard(0);
    await phone.framesPass(2);
    await phone.tap("ChangeNickNameUIController/change");
    await phone.until(async () => (await phone.item(value))?.text === "Moss");
    const { rect } = await phone.item(value);
    assert.ok(rect.every((edge, side) => Math.abs(edge - whole[side]) <= 1),
              `the settings laid out as before the keyboard: ${rect.map(Math.round)}, ${whole.map(Math.round)} before`);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a phone that takes the game's drawing away and gives it back finds the game drawn again, with its progress",
     async () => {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    const energy = await phone.text("TopUIController/bgImage/energy/value");
    // The phone takes it as it does to give the memory to others, and gives a new one back a moment later.
    await phone.page.evaluate(() => {
      window.drawingTaken = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
      window.drawingTaken.loseContext();
    });
    await phone.page.waitForTimeout(500);
    await phone.page.evaluate(() => window.drawingTaken.restoreContext());
    // On a page started again, whose game draws its first frame anew.
    await phone.until(() => phone.page.evaluate(() => !window.drawingTaken && window.Module?.door &&
                                                      Module.content.firstFrameAt() !== null).catch(() => false), 30);
    await phone.waitFor("MainMenuUIController/play");
    assert.equal(await phone.text("TopUIController/bgImage/energy/value"), energy, "the same player, as saved");
    await phone.shot(path.join(shotFolder, "drawing-given-back.png"));
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
