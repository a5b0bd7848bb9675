// A player whose tab is closed, or whose browser is killed, at any moment of a purchase: the page opened again finds
// the purchase whole or absent (never the price paid with nothing given), and the game starts on it as on any record,
// with no word of one that could not be read.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, describe, test } from "node:test";

import { pageAndBrowserForTheseTests, Phone, playedOnTheDesktop, startKeptBrowser } from "./phone.mjs";

const opened = pageAndBrowserForTheseTests();
const folder = "/data/brackenfell";

/// A desktop game's data folder with a player who has won up to 4-10, rich enough for many purchases.
const richPlayer = () => playedOnTheDesktop("progress 4-10 Gold=50000 Diamond=5000");

/// The rows of the database file as the browser's storage holds it, read by a page of the site that runs no game, as
/// the next start would read them: the file and any journal that a save cut short left beside it, opened as SQLite
/// opens them.
async function storedRows(context, address) {
  const page = await context.newPage();
  await page.goto(new URL("version.json", address).href);
  const files = await page.evaluate((folder) => new Promise((answer) => {
    const found = {};
    const opening = indexedDB.open("/data");
    opening.onsuccess = () => {
      const cursor = opening.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return answer(found);
        if (String(at.key).startsWith(`${folder}/database.sqlite`) && at.value.contents)
          found[String(at.key).slice(folder.length + 1)] = [...at.value.contents];
        at.continue();
      };
    };
  }), folder);
  await page.close();
  const copy = mkdtempSync(path.join(tmpdir(), "brackenfell-stored-"));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(copy, name), Buffer.from(bytes));
  const rows = execFileSync("/usr/bin/python3", ["-c", `
import json, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT path, json FROM nodes").fetchall()
print(json.dumps(dict(rows)))`, path.join(copy, "database.sqlite")], { encoding: "utf8" });
  rmSync(copy, { recursive: true });
  return JSON.parse(rows);
}

/// The player's record as the next start reads it: what a purchase of a premium box pays and what it gives.
async function storedBoxes(context, address) {
  const record = {};
  for (const [key, json] of Object.entries(await storedRows(context, address))) {
    const names = key.split("/").filter(Boolean);
    if (names[0] !== "user_data_live" || names[2] !== "player") continue;
    let place = record;
    for (const name of names.slice(3, -1)) place = place[name] ??= {};
    if (names.length === 3) Object.assign(record, JSON.parse(json));
    else place[names.at(-1)] = JSON.parse(json);
  }
  return { diamonds: record.diamond ?? 0, opened: record.open_count_premium_drop_box ?? 0 };
}

/// Milliseconds until the browser's storage holds another copy of the database file than it does now, from a page
/// whose game runs.
function untilStoredAgain(folder) {
  const stamp = () => new Promise((answer) => {
    const opening = indexedDB.open("/data");
    opening.onsuccess = () => {
      const reading = opening.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA")
        .get(`${folder}/database.sqlite`);
      reading.onsuccess = () => {
        opening.result.close();
        answer(reading.result?.timestamp.getTime());
      };
    };
  });
  const startedAt = performance.now();
  return stamp().then((first) => new Promise((answer) => {
    const look = () => stamp().then((now) => {
      if (now !== first) answer(performance.now() - startedAt);
      else setTimeout(look, 5);
    });
    look();
  }));
}

/// The same seeded moments on every run, more of them soon after the start, where a save is on its way.
function* moments(seed, longest) {
  for (let state = seed; ;) {
    state = (state * 1103515245 + 12345) % 2147483648;
    yield Math.floor((state / 2147483648) ** 2 * longest);
  }
}

/// Opens a premium box again and again, each time ending the page by `end` at a seeded moment after the tap (more of
/// them while the save is on its way), and looks at what the browser kept: the box paid and opened, or neither.
/// `open()` gives a phone at the page on the storage that the last `end` left. Answers how many were kept and how many
/// were not.
async function boxesOpenedAndEnded({ open, end, trials, seed }) {
  const { address } = opened.server;
  let phone = await open();
  await phone.giveFiles(richPlayer());
  const openShop = async () => {
    await phone.tap("BottomTabUIController/shop");
    await phone.waitFor("premium_box/diamonds");
  };
  await phone.reload();
  await openShop();

  // One box opened to its end: its price, and how long after the tap the browser has stored it.
  const first = await storedBoxes(phone.context, address);
  const storing = phone.page.evaluate(untilStoredAgain, folder);
  await phone.tap("premium_box/diamonds");
  const longest = 2 * await storing;
  const stored = await storedBoxes(phone.context, address);
  const price = first.diamonds - stored.diamonds;
  assert.ok(price > 0 && stored.opened === first.opened + 1, JSON.stringify({ first, stored }));

  const moment = moments(seed, longest);
  const outcomes = { kept: 0, absent: 0, longest };
  const problems = [];
  await phone.reload();
  for (let trial = 0; trial < trials; ++trial) {
    await openShop();
    const before = await storedBoxes(phone.context, address);
    const after = moment.next().value;
    const what = `ended ${after} ms after the tap`;
    await phone.tap("premium_box/diamonds");
    await phone.page.waitForTimeout(after);
    problems.push(...phone.problems);
    await end(phone);

    phone = await open();
    const found = await storedBoxes(phone.context, address);
    const kept = found.opened === before.opened + 1 && found.diamonds === before.diamonds - price;
    const absent = found.opened === before.opened && found.diamonds === before.diamonds;
    assert.ok(kept || absent, `${what}: ${JSON.stringify({ before, found })}`);
    ++outcomes[kept ? "kept" : "absent"];
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.ok(!(await phone.panels()).includes("NetworkErrorUIController"), what);
    assert.equal(await phone.text("TopUIController/diamond"), String(found.diamonds), what);
  }
  assert.deepEqual([...problems, ...phone.problems], []);
  await phone.close();
  return outcomes;
}

describe("A player whose tab is closed at any moment of the purchase of a box", () => {
  test("finds it paid and opened, or neither, when the page is opened again, and the game starts on it", async () => {
    const { browser, server } = opened;
    let context;
    const outcomes = await boxesOpenedAndEnded({
      open: async () => {
        const phone = await Phone.open(browser, server.address, { onePixel: true, context });
        context = phone.context;
        return phone;
      },
      end: (phone) => phone.page.close(),
      trials: 12,
      seed: 17,
    });
    console.log(`a tab closed at 12 moments: ${JSON.stringify(outcomes)}`);
  });
});

describe("A player whose browser is killed at any moment of the purchase of a box", () => {
  const profile = mkdtempSync(path.join(tmpdir(), "brackenfell-profile-"));
  let kept;

  after(async () => {
    await kept?.context.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  });

  test("finds it paid and opened, or neither, when the browser is started again, and the game starts on it",
       async () => {
    const outcomes = await boxesOpenedAndEnded({
      open: async () => {
        kept ??= await startKeptBrowser(profile);
        return Phone.open(null, opened.server.address, { onePixel: true, context: kept.context });
      },
      end: async () => {
        await kept.kill();
        kept = null;
      },
      trials: 6,
      seed: 29,
    });
    console.log(`a browser killed at 6 moments: ${JSON.stringify(outcomes)}`);
  });
});
