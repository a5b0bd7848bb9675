// A phone whose clock has passed 03:14:07 UTC on 19 January 2038, when seconds counted in 32 bits run out: the game on
// its page, alone without a game server, keeps the phone's time and counts on from what the player did before it, and
// reads a time given in the player's own zone by that zone's offset on its day, summer time included, as the desktop
// does.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageAndBrowserForTheseTests, Phone, phone as phoneScreen, playedOnTheDesktop } from "./phone.mjs";

const opened = pageAndBrowserForTheseTests();

/// A script to run before the page's own: the phone's wall clock reads `at` (milliseconds) as the page starts, and goes
/// on from there.
const clockFrom = (at) => `{ const at = ${at}, wallClock = Date.now, start = wallClock();
                             Date.now = () => at + wallClock() - start; }`;

test("a phone an hour past the end of 32-bit seconds finds the energy spent an hour before refilled by three points",
     async () => {
  const phone = await Phone.open(opened.browser, opened.server.address,
                                 { beforeStart: clockFrom(Date.parse("2038-01-19T04:00:00Z")) });
  try {
    await phone.giveFiles(playedOnTheDesktop("progress 1-3 Energy=0", "2038-01-19T03:00:00Z"));
    await phone.reload();
    // A point every twenty minutes, counted once the lobby's clock has ticked.
    const energy = () => phone.text("TopUIController/bgImage/energy/value");
    await phone.until(async () => (await energy()) === "3/30", 10).catch(() => {});
    assert.equal(await energy(), "3/30");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a player in Berlin whose ban ended at half past twelve in the summer of 2038 plays at one", async () => {
  const context = await opened.browser.newContext({ ...phoneScreen, timezoneId: "Europe/Berlin" });
  const phone = await Phone.open(opened.browser, opened.server.address,
                                 { context, beforeStart: clockFrom(Date.parse("2038-07-01T11:00:00Z")) });
  try {
    // The operator's times without a zone are the player's own.
    const ban = { created_at: "2038-06-01T00:00:00Z", ban_end_at: "2038-07-01T12:30:00" };
    const banned = `progress 1-3\ndb set maintenance_live/black_list/$user ${JSON.stringify(ban)}`;
    await phone.giveFiles(playedOnTheDesktop(banned, "2038-07-01T09:00:00Z"));
    await phone.reload();
    // The lobby, or the ban's popup in the start-up's place.
    const shown = await phone.until(async () => {
      const panels = await phone.panels();
      return ["MainMenuUIController", "DefaultPopup"].some((panel) => panels.includes(panel)) && panels;
    });
    assert.deepEqual(shown, ["MainMenuUIController"]);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
