// A phone's browser on the page, for the browser tests: it opens the page as a phone (412 x 915 at 2.625
// device pixels, touch), reads what the game shows through the page's door, as the driver's `ui` tells it, and
// taps, drags and types as a player's finger and keyboard do, at the place of the item that a path names. Its waits
// count the game's own time, which falls behind the wall clock while the page's frames are slow.
import { execFileSync } from "node:child_process";
import { appendFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

import { servePage as serve } from "./serve.mjs";

// Through require, which looks in NODE_PATH.
const { chromium } = createRequire(import.meta.url)("playwright-core");

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
/// The page as ./play --web builds it.
export const pageFolder = process.env.BRACKENFELL_WEB_PAGE || path.join(root, "build-web/page");
/// Where the tests leave their screenshots.
export const shotFolder = process.env.BRACKENFELL_WEB_SHOTS || path.join(root, "build-web/shots");

/// A common phone's screen: 412 by 915 of the page's pixels, each 2.625 of the screen's, and a touch screen.
export const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
/// How long a wait for the game lasts at most, in seconds of the game's own clock (the door's `clock`): long enough
/// for a battle to play out.
const patience = 180;
/// Milliseconds of the wall clock without a single frame, after which the page has stopped: its game's clock stands
/// still with it.
const stalled = 120_000;
/// Milliseconds of the wall clock for the page to load: its files come and its program compiles before the game runs.
const loading = 180_000;

/// What a navigation of the tests waits for: the new page come in, its script about to run. The page's load event also
/// waits for the program's download, which a busy machine may take longer over than a navigation's own patience;
/// `load` then waits for the game's first whole frame, within `loading`.
export const arriving = { waitUntil: "commit" };

/// Serves the page on 127.0.0.1 and a free port until `stop`.
export const servePage = (folder = pageFolder) => serve(folder);

/// Headless Chromium with software WebGL 2, as on a machine without a graphics card.
const chromiumOptions = () => ({
  executablePath: process.env.BRACKENFELL_CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});

/// The browser, with any further switches.
export function startBrowser(...args) {
  const options = chromiumOptions();
  return chromium.launch({ ...options, args: [...options.args, ...args] });
}

/// The browser in a window of its own on the X display `display`, with its toolbar, as a computer's player has it.
export function startWindowedBrowser(display) {
  return chromium.launch({ ...chromiumOptions(), headless: false, env: { ...process.env, DISPLAY: display } });
}

/// The browser on a profile kept in `folder`, so that what the site stores outlives it, as on a phone whose browser is
/// started again: its one `context`, which has the phone's screen, for `Phone.open`, and `kill()`, which ends the
/// browser's process at once, as a phone that dies does, and answers once it has ended.
export async function startKeptBrowser(folder) {
  const context = await chromium.launchPersistentContext(folder, { ...chromiumOptions(), ...phone });
  const ended = new Promise((answer) => context.on("close", answer));
  const isBrowser = (pid) => {
    try {
      const line = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
      return line.includes(`--user-data-dir=${folder}`) && !line.some((word) => word.startsWith("--type="));
    } catch {
      return false;
    }
  };
  const kill = async () => {
    for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name) && isBrowser(name)))
      process.kill(Number(pid), "SIGKILL");
    await ended;
  };
  return { context, kill };
}

/// A name by which the tests' browser reaches this machine as a phone reaches another machine of its network: a page
/// that comes from there over plain http is not a secure one, to which a browser gives no locks and no service worker.
const anotherMachine = "brackenfell.test";
/// The browser's switch that has it find `anotherMachine` here.
export const reachingAnotherMachine = `--host-resolver-rules=MAP ${anotherMachine} 127.0.0.1`;
/// The address of this machine's page as a browser started with `reachingAnotherMachine` reaches another machine's.
export const onAnotherMachine = (address) => address.replace("127.0.0.1", anotherMachine);

/// The page served and a browser started, with any further switches, before the tests of the file that calls this,
/// both stopped after them, and the screenshots' folder made: `server` and `browser` of the answer.
export function pageAndBrowserForTheseTests(...browserSwitches) {
  const opened = {};
  before(async () => {
    mkdirSync(shotFolder, { recursive: true });
    opened.server = await servePage();
    opened.browser = await startBrowser(...browserSwitches);
  });
  after(async () => {
    await opened.browser?.close();
    await opened.server?.stop();
  });
  return opened;
}

/// A script to run before the page's own (`beforeStart`): the browser's storage takes two seconds to begin storing what
/// the page hands it, as a busy phone's does, while what the page reads of it comes at once.
export function storingLate() {
  let files;
  Object.defineProperty(window, "FS", { configurable: true, get: () => files, set: (made) => {
    const store = made.syncfs;
    made.syncfs = (reading, done) => (reading ? store(reading, done) : setTimeout(() => store(reading, done), 2000));
    files = made;
  } });
}

/// A script to run before the page's own (`beforeStart`): the browser's storage refuses what the page puts in it, as a
/// full or forbidden one does, while the page's `storageRefused` is true.
export function refusableStorage() {
  window.storageRefused = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...values) {
    if (window.storageRefused) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return put.apply(this, values);
  };
}

/// A script to run before the page's own (`beforeStart`): the browser's storage cannot be read while the tab's session
/// storage names a way in `storageUnreadable`, which outlasts a reload: with "open", each look at what it holds is
/// refused, as the browser answers a storage that it cannot open; with "read", reading a stored file throws.
export function unreadableStorage() {
  const refuse = (way) => {
    if (sessionStorage.getItem("storageUnreadable") === way)
      throw new DOMException("The storage cannot be read.", "UnknownError");
  };
  const { transaction } = IDBDatabase.prototype, { get } = IDBObjectStore.prototype;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    if (mode !== "readwrite") refuse("open");
    return transaction.call(this, stores, mode, ...rest);
  };
  IDBObjectStore.prototype.get = function (...keys) {
    refuse("read");
    return get.apply(this, keys);
  };
}

/// A script to run before the page's own (`beforeStart`): once the page's `framesPerSecond` is set, each of the
/// page's frames keeps its main thread busy for as long as a phone that draws that many a second takes over one,
/// before the game's own work, so that touches wait for it as they do on such a phone. `framesShown` counts them.
export function framesHeldBack() {
  const request = window.requestAnimationFrame.bind(window);
  window.framesShown = 0;
  window.requestAnimationFrame = (callback) => request((time) => {
    ++window.framesShown;
    const until = performance.now() + (window.framesPerSecond ? 1000 / window.framesPerSecond : 0);
    while (performance.now() < until);
    return callback(time);
  });
}

/// A script to run before the page's own (`beforeStart`): the page's clocks, its wall clock and its timer, can be set
/// on at once (`skipClocks(milliseconds)`), as a phone's go on while its page is put away; or its wall clock alone
/// (`skipClocks(milliseconds, true)`), as a phone's asleep, whose system stops the clock that the browser's timer
/// reads.
export function clocksThatSkip() {
  let skipped = 0, slept = 0;
  const timer = performance.now.bind(performance), wallClock = Date.now;
  performance.now = () => timer() + skipped;
  Date.now = () => wallClock() + skipped + slept;
  window.skipClocks = (milliseconds, asleep = false) => {
    if (asleep) slept += milliseconds;
    else skipped += milliseconds;
  };
}

// Where each touch began, so that a tap can tell whether it reached the game, and what took it where it did not.
/// The files of a desktop game's data folder in which the driver has played these commands (such as "progress 1-3"),
/// on the page's clock, which is the wall clock, or at the instant `at` ("2038-01-19T03:00:00Z"): a player's progress,
/// for a page to start on (`Phone.giveFiles`).
export function playedOnTheDesktop(commands, at = new Date().toISOString().replace(/\.\d+Z$/, "Z")) {
  const data = mkdtempSync(path.join(tmpdir(), "brackenfell-desktop-"));
  try {
    execFileSync(path.join(root, "build/brackenfell-drive"), ["--data", data, "--now", at],
                 { input: `${commands}\nwait 1\n`, encoding: "utf8" });
    // The browser's SQLite keeps no write-ahead log, which needs memory that processes share.
    const rollback = "import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute('PRAGMA journal_mode = DELETE')";
    execFileSync("/usr/bin/python3", ["-c", rollback, path.join(data, "database.sqlite")]);
    return Object.fromEntries(["database.sqlite", "sign_in.json", "preferences.json"].map(
      (name) => [name, [...readFileSync(path.join(data, name))]]));
  } finally {
    rmSync(data, { recursive: true });
  }
}

function noteTouches() {
  addEventListener("touchstart", (event) => {
    window.touchReachedGame = event.target.id === "canvas";
    window.touchLandedOn = event.target.id || event.target.tagName;
  }, { capture: true });
}

export class Phone {
  /// A phone of its own (its own storage), on the page, or a page of `context` (a kept browser's). `beforeStart` is a
  /// script, or a list of them, that runs in the page before its own; `network`, given the phone's browser context
  /// before the page loads, may route its requests. With `onePixel`, the page is drawn at one device pixel to each of
  /// its own once it has loaded, as `atOnePixel` has it, for a test that looks at the phone's pixels only in its
  /// screenshots. With `starting` false, answers as soon as the page has come, whether or not its game starts.
  static async open(browser, address, { beforeStart, network, onePixel = false, starting = true, context } = {}) {
    context ??= await browser.newContext(phone);
    if (network) await network(context);
    // The page's door, through which the tests read the screen, opens for them only.
    await context.addInitScript(() => { self.brackenfellTestDoor = true; });
    await context.addInitScript(noteTouches);
    for (const script of [beforeStart ?? []].flat()) await context.addInitScript(script);
    const opened = new Phone(context, await context.newPage(), address);
    if (!starting) {
      await opened.page.goto(address);
      return opened;
    }
    await opened.load(() => opened.page.goto(address, arriving));
    if (onePixel) await opened.drawAt(1);
    return opened;
  }

  constructor(context, page, address) {
    this.context = context;
    this.page = page;
    this.address = address;
    this.problems = [];
    page.on("pageerror", (error) => this.problems.push(error.message));
    page.on("console", (message) => {
      // The browser's own note that a page over plain http from another machine cannot isolate itself is none of
      // the page's problems: the page asks for it wherever it is served.
      if (message.type() === "error" && !message.text().startsWith("The Cross-Origin-Opener-Policy header has been "))
        this.problems.push(message.text());
    });
  }

  async load(going) {
    await going();
    // Until the game has drawn its first frame that waits for no file: a tap before it goes to a screen still loading.
    await this.page.waitForFunction(() => window.Module && Module.calledRun && Module.door &&
                                    Module.content.firstFrameAt() !== null, null, { timeout: loading, polling: 100 });
  }

  /// The game's clock as the door tells it, the seconds that it has played before its time scale, and its frames; null
  /// while the page runs no game.
  clock() {
    return this.page.evaluate(() => (window.Module?.door ? { seconds: Module.door.clock(), frame: Module.door.frame() }
                                                         : null)).catch(() => null);
  }

  /// The patience of a wait that begins now: answers why the wait has lasted too long, or "" while it has not. That is
  /// once the game has played `seconds` since, over reloads too, or once the page has drawn no frame for a long while.
  async patience(seconds = patience) {
    let last = await this.clock(), played = 0, drawnAt = Date.now();
    return async () => {
      const now = await this.clock();
      if (now && now.frame !== last?.frame) drawnAt = Date.now();
      // A reload starts the clock again from nothing.
      if (now && last && now.seconds > last.seconds) played += now.seconds - last.seconds;
      last = now ?? last;
      if (played > seconds) return `in ${seconds} s of the game's time`;
      if (Date.now() - drawnAt > stalled) return `in ${stalled / 1000} s without a frame`;
      return "";
    };
  }

  /// What the game on this phone keeps of its sign-in once it has signed in at a game server (the user and the
  /// device's secret, nothing else of the account), as the text of its file. That is once the browser's storage holds
  /// the file, as the game waits for before it signs in: a page left before then starts again without it.
  signIn() {
    return this.until(() => this.page.evaluate(() => new Promise((answer) => {
      // The page's file system keeps its data folder in a database of the folder's name, a record a file.
      const opening = indexedDB.open("/data");
      opening.onerror = () => answer(false);
      opening.onsuccess = () => {
        const storage = opening.result;
        const read = (file) => {
          storage.close();
          try {
            const text = new TextDecoder().decode(file.contents);
            answer(JSON.parse(text).user_id && text);
          } catch {
            answer(false);
          }
        };
        try {
          const reading = storage.transaction(["FILE_DATA"]).objectStore("FILE_DATA")
            .get("/data/brackenfell/sign_in.json");
          reading.onsuccess = () => read(reading.result);
          reading.onerror = () => read(null);
        } catch {
          read(null);
        }
      };
    })));
  }

  /// The analytics events of this name that the game on this phone has recorded, oldest first, each with its fields.
  recorded(name) {
    return this.page.evaluate((name) => {
      let lines;
      try {
        lines = FS.readFile("/data/brackenfell/analytics.jsonl", { encoding: "utf8" }).split("\n");
      } catch {
        return [];
      }
      return lines.filter(Boolean).map((line) => JSON.parse(line)).filter((event) => event.name === name);
    }, name);
  }

  /// The player that the game on this phone signed in as, once it has.
  async player() { return JSON.parse(await this.signIn()).user_id; }

  /// The page again, as a player reloads it: the game starts afresh on what the browser stored.
  reload() { return this.load(() => this.page.reload(arriving)); }

  close() { return this.context.close(); }

  /// Makes this a slow phone from now on: its processor `rate` times slower and at most `perSecond` frames a second,
  /// for a page that started with `framesHeldBack`.
  async slowDown({ rate = 6, perSecond = 5 } = {}) {
    this.slowness = await this.context.newCDPSession(this.page);
    await this.slowness.send("Emulation.setCPUThrottlingRate", { rate });
    await this.page.evaluate((perSecond) => { window.framesPerSecond = perSecond; }, perSecond);
  }

  /// What the driver's `ui` answers: the open panels, bottom first, and the items, their rectangles and their texts'
  /// sizes in the page's pixels.
  async ui() {
    const { panels, items, scale } = await this.page.evaluate(() => ({ ...Module.door.ui(), scale: Module.door.scale() }));
    for (const item of items) {
      item.rect = item.rect.map((value) => value / scale);
      if (item.size) item.size /= scale;
    }
    return { panels, items };
  }

  async panels() { return (await this.ui()).panels; }

  /// The item of this path (as the driver reads one), or null while nothing visible matches.
  item(path) {
    return this.page.evaluate((path) => {
      try {
        return Module.door.item(path);
      } catch {
        return null;
      }
    }, path);
  }

  async text(path) { return (await this.waitFor(path, { tappable: false })).text; }

  /// Until the path shows (and a tap would reach it, unless `tappable` is false). Answers its item.
  async waitFor(path, { tappable = true, seconds = patience } = {}) {
    const over = await this.patience(seconds);
    for (let reason; (reason = await this.whyNot(path, tappable));) {
      const why = await over();
      if (why) throw new Error(`${path} did not show${tappable ? " tappable" : ""} ${why}: ${reason}`);
      await this.page.waitForTimeout(100);
    }
    return this.item(path);
  }

  /// Until the answer is no longer null or false; rejects once the game has played so many seconds without it.
  async until(answer, seconds = patience) {
    const over = await this.patience(seconds);
    for (;;) {
      const answered = await answer();
      if (answered) return answered;
      const why = await over();
      if (why) throw new Error(`nothing came ${why}`);
      await this.page.waitForTimeout(100);
    }
  }

  /// Where a finger would touch the item of this path now, in the page's pixels, or null when a tap would not reach it.
  reachablePlace(path) {
    return this.page.evaluate((path) => {
      try {
        const [x, y] = Module.door.tapPixel(path);
        const place = { x: x / Module.door.scale(), y: y / Module.door.scale() };
        // The page's own covers (while it loads, or while the game waits for art) take the touch instead.
        return document.elementFromPoint(place.x, place.y) === Module.canvas ? place : null;
      } catch {
        return null;
      }
    }, path);
  }

  /// Until the game has played so many seconds more than it has now, as it has once what it moves in that time (a
  /// popup growing, cards coming in, a veil fading) has come to its place.
  async played(seconds) {
    const start = await this.clock();
    await this.until(async () => (await this.clock())?.seconds >= start.seconds + seconds, seconds + 5);
  }

  /// Runs `act` with the page drawn at one device pixel to each of its own, as where a test only needs to get through
  /// a battle: the page then fills a seventh of the pixels, and its frames come several times as often. What the test
  /// looks at (`shot`) is still drawn at the phone's own pixels.
  async atOnePixel(act) {
    const drawnAt = this.ratio ?? phone.deviceScaleFactor;
    if (drawnAt !== 1) await this.drawAt(1);
    try {
      return await act();
    } finally {
      if (drawnAt !== 1) await this.drawAt(drawnAt);
    }
  }

  /// The page drawn at this many device pixels to each of its own, from its next frame on, until this is called again
  /// or the page is given a new size, which brings back the phone's own.
  async drawAt(ratio) {
    await this.showAt(ratio);
    await this.page.waitForFunction((ratio) => devicePixelRatio === ratio && Module.canvas.width ===
                                    Math.round(Module.canvas.getBoundingClientRect().width * ratio), ratio,
                                    { timeout: stalled, polling: 50 });
    await this.framesPass(2);
  }

  /// The window at the same size on a screen of this many device pixels to each of the page's, as a window dragged to
  /// a screen of another density is: the browser tells the page of no resize.
  async showAt(ratio) {
    this.emulation ??= await this.context.newCDPSession(this.page);
    const { width, height } = this.page.viewportSize();
    await this.emulation.send("Emulation.setDeviceMetricsOverride",
                              { width, height, screenWidth: width, screenHeight: height, deviceScaleFactor: ratio,
                                mobile: phone.isMobile });
    this.ratio = ratio;
  }

  /// Until the game has run so many frames more than it has now. A place read again within one frame has not been
  /// seen to rest, however long the wait between: frames come slowly on a slow phone.
  async framesPass(count = 2) {
    const now = await this.page.evaluate(() => Module.door.frame());
    await this.page.waitForFunction(({ now, count }) => Module.door.frame() >= now + count, { now, count },
                                    { timeout: stalled, polling: 50 });
  }

  /// What `read` answers once it is the same after two of the game's frames, or null while it is not (or is null):
  /// a popup grows into its place, and a finger's tap lands a frame or two after the door has told where.
  async settled(read) {
    const before = await read();
    await this.framesPass(2);
    const now = await read();
    return now !== null && JSON.stringify(now) === JSON.stringify(before) ? now : null;
  }

  /// A finger's tap on the item of this path, once it shows, a tap would reach it and it has come to rest. One that
  /// never rests (it bobs) is tapped where it is after a while.
  async tap(path) {
    const over = await this.patience();
    for (let tries = 1; ; ++tries) {
      await this.waitFor(path);
      const place = (await this.settled(() => this.reachablePlace(path))) ??
                    (tries >= 10 ? await this.reachablePlace(path) : null);
      if (place && (await this.touch(place.x, place.y))) return;
      const why = await over();
      if (why) throw new Error(`a tap would not reach ${path} ${why}: ${await this.whyNotReached(path)}`);
    }
  }

  /// Why a finger sent to the item of this path would not reach it now: what lies over it on the page, where the last
  /// touch landed instead, or that it would but the item never came to rest.
  whyNotReached(path) {
    return this.page.evaluate((path) => {
      let x, y;
      try {
        [x, y] = Module.door.tapPixel(path).map((value) => value / Module.door.scale());
      } catch (error) {
        return error.message;
      }
      const over = document.elementFromPoint(x, y);
      if (!over) return "it lies outside the page";
      if (over !== Module.canvas) return `the page's ${over.id || over.tagName} lies over it`;
      if (window.touchReachedGame === false) return `the last touch landed on the page's ${window.touchLandedOn}`;
      return "it never came to rest";
    }, path).catch((error) => error.message);
  }

  /// A tap on the item of this path once it has come to rest, if a tap would reach it now; false when it would not. A
  /// popup grows into its place as it opens: a finger sent where a card was a frame before may land on its neighbour.
  async tapShown(path) {
    if (!(await this.reachablePlace(path))) return false;
    await this.tap(path);
    return true;
  }

  /// Takes the card of this name, or the first, of the choice that is open; false when none is. A champion's prize
  /// offers its other cards for an advertisement once one is turned: the player takes the one turned instead, and
  /// closes an advertisement that shows all the same (a rare prize's, after it).
  async choose(name) {
    if (await this.tapShown("HouseAdSheet/close")) return true;
    const choice = (await this.panels()).find((panel) => panel.startsWith("ChoiceUIController"));
    if (!choice) return false;
    if (await this.tapShown(`${choice}/ok`)) return true;
    const cards = (await this.ui()).items.filter((item) => item.path.startsWith(`${choice}/`) &&
                                                          /\/card(#\d+)?$/.test(item.path) && item.tappable);
    const card = cards.find((item) => item.text === name) ?? cards[0];
    if (card) await this.tapShown(card.path);
    return true;
  }

  /// A finger's tap on the item of this path if a tap would reach it now; false when it would not or did not.
  async tapIfReachable(path) {
    const place = await this.reachablePlace(path);
    return Boolean(place) && this.touch(place.x, place.y);
  }

  /// A finger's tap at this place of the page: true when it reached the game, false when a cover of the page's took
  /// it instead. The page dims the game while the game waits for art, which may begin just as the finger comes down,
  /// however free the place was when it was chosen.
  async touch(x, y) {
    await this.page.evaluate(() => { window.touchReachedGame = null; });
    await this.page.touchscreen.tap(x, y);
    // A tap that has the game load its page again (the update's) reached it, and the page that heard it is gone.
    return this.page.evaluate(() => window.touchReachedGame === true).catch((error) => {
      if (/context was destroyed/.test(error.message)) return true;
      throw error;
    });
  }

  /// A finger put down at this place of the page, which stays on the screen while anything else happens, beside any
  /// other that is down: `at`, where it is; `move(to)` slides it there over a quarter of a second, `lift()` takes it
  /// off, and `cancel()` has the phone take back every touch, as it does for a call coming in or a gesture of its own.
  async fingerDown(at) {
    this.touchScreen ??= { session: await this.context.newCDPSession(this.page), down: new Map(), named: 0 };
    const screen = this.touchScreen, id = screen.named++;
    // A touch's start and its moves name every finger that is down, its end this one, and taking them back none.
    const touch = (type) => screen.session.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchCancel" ? [] : type === "touchEnd" ? [{ ...screen.down.get(id), id }]
        : [...screen.down].map(([finger, place]) => ({ ...place, id: finger })),
    });
    const end = async (type) => {
      await touch(type);
      if (type === "touchCancel") screen.down.clear();
      else screen.down.delete(id);
    };
    let from = at;
    screen.down.set(id, at);
    await touch("touchStart");
    return {
      get at() { return from; },
      move: async (to) => {
        const steps = 15;
        for (let step = 1; step <= steps; ++step) {
          await this.page.waitForTimeout(250 / steps);
          screen.down.set(id, { x: from.x + ((to.x - from.x) * step) / steps,
                                y: from.y + ((to.y - from.y) * step) / steps });
          await touch("touchMove");
        }
        from = to;
      },
      lift: () => end("touchEnd"),
      cancel: () => end("touchCancel"),
    };
  }

  /// A finger pressed at one place, moved to another over a quarter of a second, and lifted.
  async drag(from, to) {
    const finger = await this.fingerDown(from);
    await finger.move(to);
    await finger.lift();
  }

  /// The phone's back gesture or button: the browser goes a step back in the page's history, and answers once the
  /// page has heard it. A back that took the player off the page (or reloaded it) throws. The browser counts the call
  /// as the player's touch, as it does every call of the tests into the page; its own back, which counts as none, is
  /// its toolbar's (see phone_back.test.mjs).
  back() {
    return this.page.evaluate(() => new Promise((heard) => {
      addEventListener("popstate", heard, { once: true });
      history.back();
    }).then(() => undefined));
  }

  /// Whether the browser's storage holds the game's file of this name (in its data folder) as the game holds it now.
  stored(name) {
    return this.page.evaluate((name) => {
      const folder = "/data", file = `/data/brackenfell/${name}`;
      const held = FS.stat(file).mtime.getTime();
      return indexedDB.databases().then((databases) => new Promise((answer) => {
        // Opening a database that is not there would make an empty one.
        if (!databases.some((database) => database.name === folder)) return answer(false);
        const opening = indexedDB.open(folder);
        opening.onerror = () => answer(false);
        opening.onsuccess = () => {
          const storage = opening.result;
          const done = (whole) => {
            storage.close();
            answer(whole);
          };
          try {
            const reading = storage.transaction(["FILE_DATA"]).objectStore("FILE_DATA").get(file);
            reading.onsuccess = () => done(reading.result?.timestamp.getTime() === held);
            reading.onerror = () => done(false);
          } catch {
            done(false);
          }
        };
      }));
    }, name);
  }

  /// Puts a desktop game's files (`playedOnTheDesktop`) into the page's data folder and has the browser store them,
  /// for the next start to read.
  giveFiles(files) {
    return this.page.evaluate((files) => new Promise((stored, failed) => {
      for (const [name, bytes] of Object.entries(files)) {
        FS.writeFile(`/data/brackenfell/${name}`, new Uint8Array(bytes));
      }
      FS.syncfs(false, (error) => (error ? failed(error) : stored()));
    }), files);
  }

  /// The page sent behind another application (`hidden`) or brought back, as the browser tells the page, and its
  /// frames held back meanwhile, as a phone's browser draws none for a page put away; headless Chromium hides none
  /// itself, and goes on drawing.
  putAway(hidden) {
    return this.page.evaluate((hidden) => {
      if (!window.framesWhileAway) {
        const request = window.requestAnimationFrame.bind(window);
        window.framesWhileAway = { held: null };
        window.requestAnimationFrame = (callback) => {
          const { held } = window.framesWhileAway;
          return held ? held.push(callback) : request(callback);
        };
      }
      const away = window.framesWhileAway;
      if (hidden) away.held ??= [];
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState", { configurable: true,
                                                           get: () => (hidden ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
      if (hidden || !away.held) return;
      const held = away.held;
      away.held = null;
      for (const callback of held) window.requestAnimationFrame(callback);
    }, hidden);
  }

  /// The page put away for so many seconds of the phone's clocks and brought back, without their passing: for a page
  /// that started with `clocksThatSkip`. With `asleep`, the phone sleeps meanwhile, and only its wall clock goes on.
  async stayAway(seconds, { asleep = false } = {}) {
    await this.putAway(true);
    await this.page.evaluate(({ milliseconds, asleep }) => window.skipClocks(milliseconds, asleep),
                             { milliseconds: seconds * 1000, asleep });
    await this.putAway(false);
  }

  /// The phone's keyboard shown, so many of the page's pixels high, or put away (0): the page shrinks above it, as
  /// the page asks of the browser, while the screen stays upright at the page's full size. Answers once the browser
  /// has drawn the page at its new size, whether or not the game has drawn a frame since.
  async showKeyboard(height) {
    this.emulation ??= await this.context.newCDPSession(this.page);
    this.keyboardShown = height > 0;
    const { width, height: screenHeight } = this.page.viewportSize();
    await this.emulation.send("Emulation.setDeviceMetricsOverride", {
      width, height: screenHeight - height, screenWidth: width, screenHeight,
      deviceScaleFactor: this.ratio ?? phone.deviceScaleFactor, mobile: phone.isMobile,
      screenOrientation: { type: "portraitPrimary", angle: 0 },
    });
    await this.page.waitForFunction((height) => innerHeight === height &&
                                    Module.canvas.getBoundingClientRect().height === height,
                                    screenHeight - height, { timeout: stalled, polling: 50 });
    // The page's own answers to its new size (its style's queries) come before the browser's next frame.
    await this.page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn))));
  }

  /// The hand of a tutorial or guide as the driver's `hand` tells it, in the page's pixels: `at`, `dragTo` for a
  /// drag, and `cover`, the rectangle that a pointing hand covers; null while none shows.
  async hand() {
    return this.page.evaluate(() => {
      const { hand, drag_to: dragTo, cover } = Module.door.hand();
      const scale = Module.door.scale();
      const place = (pixel) => pixel && { x: pixel[0] / scale, y: pixel[1] / scale };
      return hand && { at: place(hand), dragTo: place(dragTo), cover: cover?.map((value) => value / scale) };
    });
  }

  /// Past a new player's intro, skipping it while it still plays, and once the first battle begins beneath it, its end
  /// kept. The intro plays by the clock, also behind a popup: a phone slow to answer may find it over already, and
  /// its own save refused too, which the player retries as they would.
  async skipIntro() {
    await this.until(async () => {
      if (!(await this.panels()).includes("IntroAnimationUIController"))
        return this.item("MainBattleUIController/title");
      if (!(await this.tapIfReachable("NetworkErrorUIController/retry")))
        await this.tapIfReachable("IntroAnimationUIController/skip");
      return false;
    });
  }

  /// Does as the hand shows, with a finger; false when none shows.
  async followHand() {
    const hand = await this.hand();
    if (!hand) return false;
    await (hand.dragTo ? this.drag(hand.at, hand.dragTo) : this.touch(hand.at.x, hand.at.y));
    return true;
  }

  /// Plays the running battle as a new player does: follows the hand, and otherwise takes the first card of each
  /// choice once it has come to rest (or the prize a champion turned), until `ended` answers true. `atChoice` and `inBattle` look at the first choice and at the battle under way.
  async playBattle({ ended, atChoice, inBattle, seconds = patience }) {
    let lookedAtChoice = false, lookedAtBattle = false, choices = 0;
    await this.until(async () => {
      if (await ended()) return true;
      const panels = await this.panels();
      const choice = panels.find((panel) => panel.startsWith("ChoiceUIController"));
      const canChoose = choice && (await this.whyNot(`${choice}/card`)) === "";
      if (canChoose && !lookedAtChoice) {
        lookedAtChoice = true;
        // Once the cards have come in.
        await this.played(1.5);
        await atChoice?.();
      }
      if (await this.followHand()) return false;
      // A battle may offer its time boost for free, and show an advertisement, which the player watches to its end.
      if (panels.includes("ReduceCooltimeAdsUIController")) {
        await this.tapIfReachable("ReduceCooltimeAdsUIController/free");
        return false;
      }
      if (await this.tapIfReachable("HouseAdSheet/finish")) return false;
      if (choice) {
        if ((await this.choose()) && canChoose) ++choices;
        return false;
      }
      if (!lookedAtBattle && choices >= 3 && panels.length === 0) {
        lookedAtBattle = true;
        await inBattle?.();
      }
      return false;
    }, seconds);
  }

  /// Typed on the phone's keyboard into the field that has the focus.
  type(text) { return this.page.keyboard.type(text); }

  /// Composed by the phone's input method into the field that has the focus, as each of `compositions` in turn, the
  /// caret at the end of each, and then `chosen` typed in their place, as a word picked among its candidates.
  async compose(compositions, chosen) {
    const keyboard = await this.context.newCDPSession(this.page);
    for (const composed of compositions) {
      const end = composed.length;
      await keyboard.send("Input.imeSetComposition", { text: composed, selectionStart: end, selectionEnd: end });
    }
    await keyboard.send("Input.insertText", { text: chosen });
    await keyboard.detach();
  }

  /// A picture of the page as the phone shows it, at the phone's own pixels.
  async shot(file) {
    // Playwright's own would give the page back its whole size for the picture.
    if (this.keyboardShown) {
      const { data } = await this.emulation.send("Page.captureScreenshot", { format: "png" });
      return writeFileSync(file, Buffer.from(data, "base64"));
    }
    const drawnAt = this.ratio ?? phone.deviceScaleFactor;
    if (drawnAt !== phone.deviceScaleFactor) await this.drawAt(phone.deviceScaleFactor);
    await this.page.screenshot({ path: file });
    if (drawnAt !== phone.deviceScaleFactor) await this.drawAt(drawnAt);
  }

  /// Why a tap on the path would not reach it, or why it does not show; empty when it would.
  whyNot(path, tappable = true) {
    return this.page.evaluate(({ path, tappable }) => {
      try {
        tappable ? Module.door.tapPixel(path) : Module.door.item(path);
        return "";
      } catch (error) {
        return error.message;
      }
    }, { path, tappable });
  }
}

// With BRACKENFELL_WEB_WAITS naming a file, each wait of a test that took five seconds or more of the wall clock is
// added to it as a line: what waited, its seconds of the wall clock and of the game's, and where in the test.
const waitsFile = process.env.BRACKENFELL_WEB_WAITS;
for (const name of waitsFile ? ["load", "until", "waitFor", "tap", "framesPass", "played", "playBattle"] : []) {
  const wait = Phone.prototype[name];
  Phone.prototype[name] = async function (...words) {
    if (this.timingWait) return wait.apply(this, words);
    this.timingWait = true;
    const where = new Error().stack.split("\n").find((line) => line.includes(".test.mjs"))?.trim().replace(/^at /, "");
    const [start, clock] = [Date.now(), await this.clock()];
    try {
      return await wait.apply(this, words);
    } finally {
      this.timingWait = false;
      const wall = (Date.now() - start) / 1000, now = await this.clock();
      const played = clock && now && now.seconds >= clock.seconds ? (now.seconds - clock.seconds).toFixed(1) : "-";
      if (wall >= 5) appendFileSync(waitsFile, `${name}\t${wall.toFixed(1)}\t${played}\t${where}\n`);
    }
  };
}
