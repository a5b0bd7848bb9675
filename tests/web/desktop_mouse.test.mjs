// A player at a computer's browser, with a mouse and a keyboard rather than a finger: Escape goes back once the player
// has clicked the game, as in the game's own window, and a button pressed and slid off the page is let go out there,
// where it presses nothing, although the browser keeps telling the mouse at the page's edge.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

/// A computer's browser window, taller than wide, with no touch screen.
const desktop = { viewport: { width: 500, height: 900 } };

/// A click of the mouse on the item of this path, once it has come to rest where a click would reach it.
async function click(phone, path) {
  await phone.waitFor(path);
  const place = await phone.until(() => phone.settled(() => phone.reachablePlace(path)));
  await phone.page.mouse.click(place.x, place.y);
}

test("at a computer, Escape closes the settings after a click, and a tab slid off the page is not chosen", async () => {
  const context = await opened.browser.newContext(desktop);
  const phone = await Phone.open(opened.browser, opened.club.address, { context });
  try {
    await click(phone, "ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-2", "Rowan");

    // The settings, from the menu at the top, by clicks; the menu closes again if a click came as it was opening.
    const settings = "TopUIController/bgImage/menu/settings";
    await phone.until(async () => {
      await click(phone, "TopUIController/bgImage/menu/open");
      await phone.played(0.5);
      return (await phone.item(settings))?.tappable;
    });
    await click(phone, settings);
    await phone.waitFor("SettingPopupUIController/close");
    await phone.page.keyboard.press("Escape");
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"], "Escape closed the settings");

    // The units' tab pressed, then slid down off the page and let go below it.
    const units = "BottomTabUIController/bgImage/units";
    await phone.waitFor(units);
    const tab = await phone.until(() => phone.settled(() => phone.reachablePlace(units)));
    const { height } = desktop.viewport;
    await phone.page.mouse.move(tab.x, tab.y);
    await phone.page.mouse.down();
    await phone.framesPass(2);
    await phone.page.mouse.move(tab.x, height - 1, { steps: 4 });
    await phone.page.mouse.move(tab.x, height + 80, { steps: 4 });
    await phone.framesPass(2);
    await phone.page.mouse.up();
    await phone.played(1);
    assert.deepEqual(await phone.panels(), ["MainMenuUIController"], "the tab let go off the page was chosen");

    // A click of it chooses it as ever.
    await click(phone, units);
    await phone.until(async () => (await phone.panels()).includes("UnitHeroUIController"), 10);
    await phone.shot(path.join(shotFolder, "desktop-units.png"));
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
