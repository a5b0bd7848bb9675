// The phone's back gesture or button, on the page installed to the home screen as in a tab: each back is the game's
// back key, as Escape is in the game's own window. It closes the popup on top, two quick ones close two, and in the
// lobby it does nothing; it never takes the player off the page nor reloads it. Under the sign that asks for the phone
// upright the game waits unheard, and a back pressed there is not kept to act once the phone is upright again.
import assert from "node:assert/strict";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, phone as phoneScreen } from "./phone.mjs";
import { turnTo } from "./shapes.mjs";

const opened = clubAndBrowserForTheseTests();

const settings = "SettingPopupUIController/close";

/// A player past the first stages, in the lobby with the settings open.
async function inTheSettings() {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  await phone.tap("ConsentSheet/accept");
  await opened.club.giveProgress(phone, "1-3", "Rowan");
  await phone.tap("menu/open");
  await phone.tap("menu/settings");
  await phone.waitFor(settings);
  return phone;
}

test("the phone's back closes a popup for each press, two quick ones too, and in the lobby stays on the page",
     async () => {
  const phone = await inTheSettings();
  try {
    // Anything the page holds is gone if it is left or reloaded.
    await phone.page.evaluate(() => { window.samePage = true; });
    const steps = await phone.page.evaluate(() => history.length);
    await phone.tap("SettingPopupUIController/rename");
    await phone.waitFor("ChangeNickNameUIController/name");
    await phone.back();
    await phone.back();
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"], "both popups closed, one for each back");

    // The lobby's back does nothing, press after press, and the page stays.
    for (let press = 0; press < 3; ++press) await phone.back();
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"]);
    assert.equal(await phone.page.evaluate(() => window.samePage), true, "the page was left or reloaded");
    assert.equal(await phone.page.evaluate(() => history.length), steps, "each back took a step of history more");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a back pressed under the sign to hold the phone upright closes nothing then or once the phone is upright",
     async () => {
  const phone = await inTheSettings();
  try {
    await turnTo(phone, { width: 915, height: 412 });
    await phone.back();
    await turnTo(phone, phoneScreen.viewport);
    await phone.played(1);
    assert.ok((await phone.panels()).includes("SettingPopupUIController"), "the settings stay open");

    // Upright, the next back closes them.
    await phone.back();
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"]);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

