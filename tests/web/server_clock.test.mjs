// A phone whose clock runs a day ahead opens the page at a game server's address: its game keeps the server's day, as
// every game of the shared world does, and not the phone's. Without its game server, the page kept for playing offline
// tells that the time could not be had, rather than take it from what it kept, and starts once the server is back.
import assert from "node:assert/strict";
import path from "node:path";
import { after, describe, test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { arriving, Phone, shotFolder } from "./phone.mjs";

const day = 24 * 3600 * 1000;
// Far less than a day, and more than a busy machine takes from a login to the test's look at it.
const nearEnough = 3600 * 1000;

/// A script to run before the page's own: the phone's wall clock, which the game reads as the system's, runs a day
/// ahead of the world's.
function clockADayAhead() {
  const wallClock = Date.now;
  Date.now = () => wallClock() + 24 * 3600 * 1000;
}

const opened = clubAndBrowserForTheseTests();

/// The instant of the player's last login as the shared world keeps it, in milliseconds, or null before it is kept.
function lastLogin(player) {
  const kept = opened.club.query("SELECT value #>> '{}' FROM api.read(NULL, NULL, " +
                                 `'user_data_live/${player}/auto_popup/last_login_time')`, "operator");
  return kept ? Date.parse(kept) : null;
}

/// How often the game on this phone has told that it could not have the time, as its analytics recorded it.
async function timeErrors(phone) {
  const told = await phone.recorded("network_error_code");
  return told.filter((event) => event.tag === "Failed to retrieve server time - 101").length;
}

describe("A phone whose clock runs a day ahead", () => {
  let phone, player;

  after(() => phone?.close());

  test("plays on the game server's day", async () => {
    phone = await Phone.open(opened.browser, opened.club.address, { beforeStart: clockADayAhead, onePixel: true });
    const ahead = (await phone.page.evaluate(() => Date.now())) - Date.now();
    assert.ok(Math.abs(ahead - day) < nearEnough, `the phone's clock is ${ahead} ms ahead`);
    await phone.tap("ConsentSheet/accept");
    player = await phone.player();
    await phone.skipIntro();
    const login = await phone.until(() => lastLogin(player));
    assert.ok(Math.abs(login - Date.now()) < nearEnough,
              `the game logged in at ${new Date(login).toISOString()}, by the phone's clock and not the server's`);
    assert.deepEqual(phone.problems, []);
  });

  test("without its game server says the time could not be had, and starts once the server is back", async () => {
    await phone.until(() => phone.page.evaluate(() => Module.content.everythingHere()));
    const kept = await phone.page.evaluate(() => Module.keepEverything());
    assert.equal(kept.whole, true, "the page is kept for playing offline");

    assert.equal(await timeErrors(phone), 0);

    // At the page's file, which the worker keeps, dated the day it was kept.
    await opened.club.stopGameServer();
    try {
      await phone.load(() => phone.page.goto(`${opened.club.address}brackenfell.html`, arriving));
      await phone.waitFor("NetworkErrorUIController/retry");
      await phone.until(async () => (await timeErrors(phone)) > 0);
      await phone.shot(path.join(shotFolder, "server-clock-unreached.png"));
    } finally {
      await opened.club.startGameServer();
    }
    await phone.tap("NetworkErrorUIController/retry");
    // Past the start-up's screen, with nothing more to retry.
    const startUp = ["SplashScreenUIController/", "NetworkErrorUIController/"];
    await phone.until(async () => (await phone.ui()).items
      .some((item) => !startUp.some((screen) => item.path.startsWith(screen))));
    assert.ok(!(await phone.panels()).includes("NetworkErrorUIController"));
    assert.equal(await timeErrors(phone), 1);
    assert.deepEqual(phone.problems.filter((problem) => !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(problem)),
                     []);
  });
});
