// A finger on the game as the page loses it: the page goes behind another application and comes back, or the phone
// takes the touch back (a call coming in, a gesture of its own). The press ends there, as on the desktop: an aim of the
// Meteor that was begun is gone with its hint, the battle goes on at its speed and the Meteor is still ready, and a
// button that was held is not pressed by the finger lifting afterwards. A second finger is no press of its own (the
// game hears one finger at a time): the first one's aim goes on under it, and casts where that one lifts.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

const meteor = "MainBattleUIController/skills/skill";
const pause = "MainBattleUIController/pause";

/// The ways the page loses a finger that is down: `lose` until the player is back at the game, and `end`, what is
/// left of the finger afterwards.
const losses = [
  { loss: "the page is put away and brought back", lose: async (phone) => {
    await phone.putAway(true);
    await phone.putAway(false);
  }, end: (finger) => finger.lift() },
  { loss: "the phone takes the touch back", lose: (phone, finger) => finger.cancel(), end: () => {} },
  // The browser takes the gesture for itself, and tells the touch's end later all the same; or it leaves the page for
  // another and keeps it to come back to.
  ...["pointercancel", "pagehide"].map((name) => ({
    loss: `the browser tells the page ${name}`,
    lose: (phone) => phone.page.evaluate((name) => dispatchEvent(new Event(name)), name),
    end: (finger) => finger.lift(),
  })),
];

/// Whether the Meteor's hint shows: what it does, at the top of the battle, while its aim follows the finger.
async function aimShown(phone) {
  return (await phone.ui()).items.some((item) => item.path.includes("/skillInformation/") && item.text !== "");
}

/// The battle's result, which shows once it is won or lost.
const result = "StagePlayRewardUIController";

/// Where a finger reaches the item of this path once the battle runs with no popup over it, choosing the first card of
/// each level-up that comes meanwhile (or the card of this name); null if the battle ends first.
async function atRest(phone, path, name) {
  let ended = false;
  try {
    await phone.until(async () => {
      ended = (await phone.panels()).includes(result);
      return ended || (!(await phone.choose(name)) && (await phone.panels()).length === 0 &&
                       (await phone.settled(() => phone.reachablePlace(path))));
    });
  } catch (error) {
    const open = (await phone.panels()).join(", ") || "nothing";
    error.message += ` for ${path} at rest (open: ${open}; ${(await phone.whyNot(path)) || "reachable"})`;
    throw error;
  }
  return ended ? null : phone.reachablePlace(path);
}

/// The page's problems, but for the browser's own notice that a touch taken back, which no page may hold, was not
/// held: its window's handlers ask it of every touch that ends.
function problemsBesideTouchesTakenBack(phone) {
  const notice = /^Ignored attempt to cancel a touchcancel event with cancelable=false/;
  return phone.problems.filter((problem) => !notice.test(problem));
}

/// A player who has won up to 1-2, in the third stage's battle, who took the Meteor at the first choice that offered
/// it. The level-ups offer it by chance: where a battle ends without it, the player is given the same progress again
/// and begins the battle anew.
async function battleWithTheMeteor() {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  await phone.tap("ConsentSheet/accept");
  do {
    await opened.club.giveProgress(phone, "1-2", "Rowan");
    await phone.tap("MainMenuUIController/play");
  } while (!(await atRest(phone, meteor, "Meteor")));
  return phone;
}

test("a Meteor's aim and a held button that the page loses are let go: no aim left and nothing pressed", async () => {
  const phone = await battleWithTheMeteor();
  try {
    for (const { loss, lose, end } of losses) {
      // The Meteor's aim begun: the finger slides off its button along the bar, short of the field.
      const button = await atRest(phone, meteor);
      const aiming = await phone.fingerDown(button);
      await aiming.move({ x: button.x - 80, y: button.y });
      await phone.until(() => aimShown(phone), 10);
      await lose(phone, aiming);
      await phone.framesPass(3);
      assert.equal(await aimShown(phone), false, `${loss}: the aim is gone`);
      await end(aiming);
      // Still ready: a new aim shows its hint, and taken back to its button it casts nothing.
      await atRest(phone, meteor);
      const again = await phone.fingerDown(button);
      await again.move({ x: button.x - 80, y: button.y });
      await phone.until(() => aimShown(phone), 10);
      await again.move(button);
      await again.lift();
      await phone.until(async () => !(await aimShown(phone)), 10);

      // The pause button held as the page loses the finger.
      const held = await phone.fingerDown(await atRest(phone, pause));
      await phone.framesPass(3);
      await lose(phone, held);
      await end(held);
      await phone.framesPass(3);
      assert.ok(!(await phone.panels()).includes("PauseUIController"), `${loss}: the held button is not pressed`);
    }
    // The next finger is heard as ever.
    await phone.tap(pause);
    await phone.waitFor("PauseUIController/resume");
    await phone.shot(path.join(shotFolder, "lost-touch-paused.png"));
    assert.deepEqual(problemsBesideTouchesTakenBack(phone), []);
  } finally {
    await phone.close();
  }
});

/// The browser takes back the touch of this finger alone, as a phone does with a palm that rests on the screen: it
/// tells the page that the finger's pointer and its touch were cancelled, and the finger's end later all the same.
async function takenBackAlone(phone, finger) {
  await phone.page.evaluate(({ x, y }) => {
    const canvas = Module.canvas, fingers = [...window.touchesDown];
    const cancelled = fingers.find((touch) => Math.abs(touch.clientX - x) < 1 && Math.abs(touch.clientY - y) < 1);
    dispatchEvent(new PointerEvent("pointercancel", { pointerId: 1000 + cancelled.identifier, pointerType: "touch",
                                                      isPrimary: false }));
    canvas.dispatchEvent(new TouchEvent("touchcancel", {
      bubbles: true, changedTouches: [cancelled], targetTouches: fingers.filter((touch) => touch !== cancelled),
      touches: fingers.filter((touch) => touch !== cancelled),
    }));
  }, finger.at);
}

test("a second finger lifted during a Meteor's aim, or taken back by the phone, leaves the first one to cast it",
     async () => {
  const phone = await battleWithTheMeteor();
  try {
    // The touches that are down, as the browser tells them.
    await phone.page.evaluate(() => {
      for (const told of ["touchstart", "touchmove", "touchend", "touchcancel"])
        addEventListener(told, (event) => { window.touchesDown = [...event.touches]; }, { capture: true });
    });
    const button = await atRest(phone, meteor);
    const aiming = await phone.fingerDown(button);
    await aiming.move({ x: button.x - 80, y: button.y });
    await phone.until(() => aimShown(phone), 10);
    // A thumb that comes to rest on the field beside the aim, and lifts; then a palm that the phone takes back.
    const thumb = await phone.fingerDown({ x: button.x, y: button.y - 300 });
    await phone.framesPass(3);
    assert.equal(await aimShown(phone), true, "the aim goes on as a second finger comes down");
    await thumb.move({ x: button.x + 40, y: button.y - 320 });
    await thumb.lift();
    await phone.framesPass(3);
    assert.equal(await aimShown(phone), true, "the aim goes on as the second finger lifts");
    const palm = await phone.fingerDown({ x: 40, y: button.y - 200 });
    await takenBackAlone(phone, palm);
    await phone.framesPass(3);
    assert.equal(await aimShown(phone), true, "the aim goes on as the phone takes the palm's touch back");
    await palm.lift();

    // The middle of the battlefield, where a Meteor may fall.
    await aiming.move({ x: phone.page.viewportSize().width / 2, y: phone.page.viewportSize().height / 2 });
    await aiming.lift();
    await phone.until(async () => !(await aimShown(phone)), 10);
    // Cast, it cools down: a new aim does not begin.
    await phone.played(0.5);
    const again = await phone.fingerDown(button);
    await again.move({ x: button.x - 80, y: button.y });
    await phone.played(0.5);
    assert.equal(await aimShown(phone), false, "the Meteor was cast where the first finger lifted");
    await again.lift();
    assert.deepEqual(problemsBesideTouchesTakenBack(phone), []);
  } finally {
    await phone.close();
  }
});
