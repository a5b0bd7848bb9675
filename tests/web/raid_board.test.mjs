// Two new players on phones at one game server come as far as the weekly raid; one of them loses the server while
// claiming a reward and goes on once it is back; then each fights the raid and finds the other on the raid board that
// the server gives both.
import assert from "node:assert/strict";
import path from "node:path";
import { after, describe, test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const hub = "PVE_DungeonEnterPopupUIController";
// The raid opens after the first chapter's fifteenth stage.
const raidOpensAfter = "1-15";
// A raid lasts two minutes of battle, after five choices, in the seconds of the game's own clock.
const raidPatience = 300;

const opened = clubAndBrowserForTheseTests();

const hour = 3600 * 1000;
const week = 7 * 24 * hour;

/// The raid closes for the last hour of its week, and the next week's board begins on Monday at midnight of the world's
/// clock, which is UTC: on a run late on a Sunday, the world's clock stands four hours behind, as on a Sunday afternoon,
/// so that the fights and the board all fall in one week while it is open.
function worldsClockLag(now = Date.now()) {
  const sinceMonday = (now - Date.UTC(1970, 0, 5)) % week;
  return week - sinceMonday < 3 * hour ? 4 * hour : 0;
}

const shot = (phone, name) => phone.shot(path.join(shotFolder, `${name}.png`));

/// What the shared world keeps at this path of the player's record, as text.
function kept(player, key) {
  return opened.club.query(`SELECT value #>> '{}' FROM api.read(NULL, NULL, 'user_data_live/${player}/${key}')`,
                           "operator");
}

/// How often the game has told of a failed write to the server, as its analytics recorded it.
async function saveErrors(phone) {
  const events = await phone.recorded("network_error_code");
  assert.deepEqual(events.filter((event) => !event.tag.endsWith(" - 302")), []);
  return events.length;
}

/// The texts shown now, one a line.
async function shownTexts(phone) {
  return (await phone.ui()).items.map((item) => item.text).filter(Boolean).join("\n");
}

/// Fights the week's raid from the lobby with the week's free ticket, taking the first card of each choice, and
/// leaves its result; answers the score that the result showed.
async function fightRaid(phone, name) {
  await phone.tap("MainMenuUIController/raid");
  await phone.tap(`${hub}/ticket`);
  await phone.tap("DeployUIController/battle");
  const result = "PVE_ResultPopupUIController/receive";
  try {
    await phone.playBattle({ ended: async () => (await phone.whyNot(result)) === "", seconds: raidPatience });
  } catch (error) {
    await shot(phone, `raid-unfinished-${name.toLowerCase()}`);
    throw error;
  }
  const score = await phone.text("PVE_ResultPopupUIController/score");
  await shot(phone, `raid-result-${name.toLowerCase()}`);
  await phone.tap(result);
  // Its entry again.
  await phone.waitFor(`${hub}/close`);
  return score;
}

describe("Two new players at a game server", () => {
  let near, far, nearPlayer, farPlayer;

  after(async () => {
    await near?.close();
    await far?.close();
  });

  test("come as far as the raid, each a player of its own with a name of its own", async () => {
    // Drawn at one device pixel to each of the page's, but for the screenshots: the raid's two battles are fought at
    // once.
    opened.club.keepBehind(worldsClockLag());
    const network = (context) => opened.club.clockOf(context);
    near = await Phone.open(opened.browser, opened.club.address, { onePixel: true, network });
    far = await Phone.open(opened.browser, opened.club.address, { onePixel: true, network });
    for (const phone of [near, far]) await phone.tap("ConsentSheet/accept");
    nearPlayer = await near.player();
    farPlayer = await far.player();
    assert.notEqual(nearPlayer, farPlayer);
    await opened.club.giveProgress(near, raidOpensAfter, "Rowan");
    await opened.club.giveProgress(far, raidOpensAfter, "Isolde");
    assert.deepEqual([kept(nearPlayer, "player/nickname"), kept(farPlayer, "player/nickname")], ["Rowan", "Isolde"]);
    // The background fetching is done, so that what follows needs no more of the page's content.
    for (const phone of [near, far]) await phone.until(() => phone.page.evaluate(() => Module.content.everythingHere()));
  });

  test("a save while the game server is down shows the save error, and its retry saves once it is back", async () => {
    await far.tap("MainMenuUIController/chapterPass");
    await opened.club.stopGameServer();
    try {
      await saveWhileDown();
    } finally {
      // What follows plays at the game server, whatever became of this.
      if (!opened.club.gameServer) await opened.club.startGameServer();
    }
  });

  const saveWhileDown = async () => {
    const reward = "ChapterPassUIController/bgImage/list/section/stage_15/free";
    const claimed = "chapter_pass/1/15/normalReward";
    await far.tap(reward);
    await far.waitFor("NetworkErrorUIController/retry");
    const told = await shownTexts(far);
    assert.match(told, /Not Saved/);
    assert.match(told, /could not be saved/);
    assert.equal(await saveErrors(far), 1);
    await shot(far, "server-lost");

    // Still down: the retry meets the same error, whose own retry is offered at once. Retry waits ten seconds only
    // after a failure with no success since the one before, and each try of a save first sets the game's clock, which
    // goes on from its last fetch while the page has not been away: a step that succeeds in between.
    await far.tap("NetworkErrorUIController/retry");
    await far.until(async () => (await saveErrors(far)) === 2);
    await far.until(async () => (await far.item("NetworkErrorUIController/countdown")) ||
                                (await far.whyNot("NetworkErrorUIController/retry")) === "");
    assert.equal(await far.item("NetworkErrorUIController/countdown"), null);
    assert.match(await shownTexts(far), /Not Saved/);
    assert.notEqual(kept(farPlayer, claimed), "true");

    await opened.club.startGameServer();
    await far.tap("NetworkErrorUIController/retry");
    await far.until(async () => !(await far.panels()).includes("NetworkErrorUIController"));
    await far.until(() => kept(farPlayer, claimed) === "true");
    await far.played(1);
    await shot(far, "server-back");
    // The page went on without a reload, as the desktop game does. The reward closes by itself, two seconds after it
    // showed: a tap beside it as it closed would land on the pass beneath.
    await far.until(async () => !(await far.panels()).includes("InstantRewardUIController"));
    await far.tap("ChapterPassUIController/close");
    await far.waitFor("MainMenuUIController/raid");
    // The browser reports each connection that the game tried while the server was down; nothing else failed.
    const tried = (problem) => /WebSocket connection to .* failed/.test(problem);
    assert.deepEqual(far.problems.filter((problem) => !tried(problem)), []);
    assert.deepEqual(near.problems.filter((problem) => !tried(problem)), []);
  };

  test("fight the raid, and each finds the other on the raid board", async () => {
    // Each player joins the week's board at the raid's first opening, in one of the week's first channels at random:
    // the operator fills the others once the first has joined, as a week that has room in only one would be.
    await near.tap("MainMenuUIController/raid");
    await near.waitFor(`${hub}/ranking`);
    fillChannelsButOne();
    await near.tap(`${hub}/close`);

    const [nearScore, farScore] = await Promise.all([fightRaid(near, "Rowan"), fightRaid(far, "Isolde")]);
    // Each opens the game again, as a player who comes back later does, and finds the board as the server has it now.
    for (const [phone, name, score, rival, rivalScore] of [[near, "Rowan", nearScore, "Isolde", farScore],
                                                            [far, "Isolde", farScore, "Rowan", nearScore]]) {
      await phone.reload();
      await phone.tap("MainMenuUIController/raid");
      await phone.tap(`${hub}/ranking`);
      await phone.until(async () => (await boardRows(phone)).length === 2);
      const rows = await boardRows(phone);
      assert.deepEqual(rows.map((row) => row.name).sort(), [name, rival].sort());
      assert.equal(rows.find((row) => row.name === rival).score, rivalScore);
      assert.equal(rows.find((row) => row.name === name).score, score);
      await phone.played(1);
      await shot(phone, `raid-board-${name.toLowerCase()}`);
    }
  });
});

/// The rows of the raid board that show an entry, top first: the player's name and score. The n-th of a path is the
/// n-th row's.
async function boardRows(phone) {
  const { items } = await phone.ui();
  const shown = (pattern) => items.filter((item) => pattern.test(item.path)).map((item) => item.text);
  const names = shown(/^PVE_RankBoardUIController\/.*\/list\/row\/profile\/nickname\/value(#\d+)?$/);
  const scores = shown(/^PVE_RankBoardUIController\/.*\/list\/row\/score(#\d+)?$/);
  return names.map((name, index) => ({ name, score: scores[index] }));
}

/// Lets only the channel that someone joined this week take more players.
function fillChannelsButOne() {
  const [channelPath, stored] = opened.club.query(
    "SELECT path, value FROM tree.nodes WHERE path LIKE '/ranking/ranking_live/w_%/channel_state'").split("|");
  const channels = JSON.parse(stored);
  for (const channel of Object.values(channels)) if (channel.user === 0) channel.user = 2000;
  const changes = JSON.stringify([["", channels]]).replaceAll("'", "''");
  opened.club.query(`SELECT api.update(NULL, NULL, '${channelPath.slice(1)}', '${changes}')`, "operator");
}
