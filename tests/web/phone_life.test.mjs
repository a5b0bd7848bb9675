// A phone's life around the page: put away behind another application for minutes, as its player leaves it and comes
// back. Back, the game's clock has gone on by the absence.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { Club } from "./club.mjs";
import { clocksThatSkip, Phone, startBrowser } from "./phone.mjs";

let club, browser;

before(async () => {
  club = Club.open();
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  await club?.stop();
});

/// The seconds that the energy's countdown shows to its next point.
async function energyCountdown(phone) {
  const shown = await phone.until(async () => (await phone.ui()).items
    .map((item) => item.text.match(/^\+1 in (\d+):(\d\d)$/)).find(Boolean));
  return Number(shown[1]) * 60 + Number(shown[2]);
}

test("a phone put away for minutes finds the energy's countdown on by as much", async () => {
  // A battle begun spends energy, which then refills a point at a time; the player leaves it for the lobby.
  const phone = await Phone.open(browser, club.address, { beforeStart: clocksThatSkip, onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await club.giveProgress(phone, "1-3", "Rowan", ["tap MainMenuUIController/play", "wait 2"]);
    await phone.waitFor("TopUIController/bgImage/energy/text", { tappable: false });
    const before = await energyCountdown(phone);
    await phone.stayAway(300);
    await phone.framesPass(3);
    const after = await energyCountdown(phone);
    assert.ok(Math.abs(before - after - 300) <= 3,
              `five minutes away, the countdown went from ${before} s to ${after} s`);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
