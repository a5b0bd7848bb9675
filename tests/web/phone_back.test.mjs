// The phone's back gesture or button, on the page installed to the home screen as in a tab, and the back of a
// computer's browser: each back is the game's back key, as Escape is in the game's own window. It closes the popup on
// top, two quick ones close two, and in the lobby it does nothing; it never takes the player off the page nor reloads
// it, however many come in a row without a touch between, nor before the player's first touch, where the browser
// tells the page of it as a request to close. Under the sign that asks for the phone upright the game waits unheard,
// and a back pressed there is not kept to act once the phone is upright again.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, phone as phoneScreen, startWindowedBrowser } from "./phone.mjs";
import { turnTo } from "./shapes.mjs";

const opened = clubAndBrowserForTheseTests();

const settings = "SettingPopupUIController/close";

/// A player past the first stages, in the lobby with the settings open, in this browser.
async function inTheSettings(browser = opened.browser) {
  const phone = await Phone.open(browser, opened.club.address, { onePixel: true });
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

/// A tap on the item of this path that reaches the game through the page's door, and not through the browser's screen:
/// the browser hears of no touch, and the page has taken no steps of history.
async function tapUntouched(phone, path) {
  await phone.waitFor(path);
  const pixel = () => phone.page.evaluate((path) => Module.door.tapPixel(path), path);
  const at = await phone.until(() => phone.settled(pixel));
  await phone.page.evaluate(([x, y]) => Module.door.press(x, y), at);
  await phone.framesPass(2);
  await phone.page.evaluate(([x, y]) => Module.door.release(x, y), at);
}

/// The phone's back before the player's first touch, which the browser tells the page as a request to close: here as
/// a computer's browser makes one, of an Escape that nothing of the page takes (the game's canvas has not the focus).
async function requestToClose(phone) {
  await phone.page.evaluate(() => document.activeElement?.blur());
  await phone.page.keyboard.press("Escape");
}

test("before the player's first touch, the phone's back closes a popup for each press, as Escape does, and stays on " +
     "the page", async () => {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    // The page opened afresh, in the lobby, and not touched since.
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    await phone.page.evaluate(() => { window.samePage = true; });
    for (const path of ["menu/open", "menu/settings", "SettingPopupUIController/rename"])
      await tapUntouched(phone, path);
    await phone.waitFor("ChangeNickNameUIController/name");
    await requestToClose(phone);
    await phone.played(1);
    let panels = await phone.panels();
    assert.ok(!panels.includes("ChangeNickNameUIController") && panels.includes("SettingPopupUIController"),
              `the back closed the popup on top: ${panels}`);

    // A computer's Escape, which the game's canvas takes, closes one popup too, and no second as a request to close.
    await tapUntouched(phone, "SettingPopupUIController/rename");
    await phone.waitFor("ChangeNickNameUIController/name");
    await phone.page.evaluate(() => Module.canvas.focus());
    await phone.page.keyboard.press("Escape");
    await phone.played(1);
    panels = await phone.panels();
    assert.ok(!panels.includes("ChangeNickNameUIController") && panels.includes("SettingPopupUIController"),
              `Escape closed the popup on top alone: ${panels}`);

    // Back after back: the settings close, and the lobby's back does nothing, on the same page.
    for (let press = 0; press < 4; ++press) await requestToClose(phone);
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"]);
    assert.equal(await phone.page.evaluate(() => window.samePage), true, "the page was left or reloaded");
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

/// A screen of its own with the browser in a window on it, whose back button the player clicks: the browser's own
/// back, as the phone's gesture is, which skips a step of history that the page took while the player's touch did not
/// count for it. The browser counts each call of the tests into the page as the player's touch: between its backs, a
/// test only waits for them.
async function windowedBrowser() {
  const screen = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1280x1200x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const display = `:${String((await once(screen.stdout, "data"))[0]).trim()}`;
  const browser = await startWindowedBrowser(display);
  const xdotool = (...args) => execFileSync("xdotool", args, { env: { ...process.env, DISPLAY: display },
                                                              encoding: "utf8" });
  return {
    browser,
    // The toolbar's back button, at the left of the row below the tabs: answers once the browser has gone back, on
    // the page or off it.
    back: async (page) => {
      const went = once(page, "framenavigated");
      const window = xdotool("search", "--onlyvisible", "--class", "chromium").trim().split("\n").at(-1);
      xdotool("mousemove", "--window", window, "20", "60", "click", "1");
      await went;
    },
    close: async () => {
      await browser.close();
      screen.kill();
      await once(screen, "exit");
    },
  };
}

/// So many backs of the browser's own, one after another with nothing between, which leave the game in the lobby on
/// the same page.
async function backsToTheLobby(windowed, phone, presses) {
  let left = false;
  const leaving = () => { left = true; };
  phone.page.on("load", leaving);
  for (let press = 0; press < presses && !left; ++press) await windowed.back(phone.page);
  phone.page.off("load", leaving);
  assert.equal(!left && (await phone.page.evaluate(() => window.samePage)), true,
               `the page was left for ${phone.page.url()}`);
  await phone.played(1);
  assert.deepEqual(await phone.panels(), ["MainMenuUIController"], "every popup closed, one for each back");
}

test("the browser's own back, pressed again and again with no touch between, goes back in the game on the page",
     async () => {
  const windowed = await windowedBrowser();
  const phone = await inTheSettings(windowed.browser);
  try {
    await phone.tap("SettingPopupUIController/rename");
    await phone.waitFor("ChangeNickNameUIController/name");
    await phone.page.evaluate(() => { window.samePage = true; });
    // Two backs close the two popups, and three more in the lobby do nothing.
    await backsToTheLobby(windowed, phone, 5);
    // A touch, and as many backs again.
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    await phone.waitFor(settings);
    await backsToTheLobby(windowed, phone, 5);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
    await windowed.close();
  }
});
