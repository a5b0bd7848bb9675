// A phone's first visit: the sounds are not among what the first frame waits for. The page fetches the effects as soon
// as the first frame is shown, ahead of the art of the background, and the game's tune after them; the music plays as
// soon as its tune has come, while an effect that comes too late for the moment it belongs to is not heard at all.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { phone as phoneScreen, Phone, servePage, startBrowser } from "./phone.mjs";
import { turnTo } from "./shapes.mjs";

let browser, server;

before(async () => {
  server = await servePage();
  browser = await startBrowser("--autoplay-policy=no-user-gesture-required");
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

/// Whether one of the page's OpenAL sources is playing a sound of more than this many seconds.
const playsLongerThan = (seconds) => Object.values(AL.currentCtx?.sources || {}).some((source) =>
  source.state === 0x1012 /* AL_PLAYING */ && source.bufQueue[0].length / source.bufQueue[0].frequency > seconds);

test("the sounds come after the first whole frame, the effects ahead of the art, and the music once its tune has come",
     async () => {
  const phone = await Phone.open(browser, server.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await phone.skipIntro();
    // The tune lasts 40 s; every other sound, a few.
    await phone.until(() => phone.page.evaluate(playsLongerThan, 30));
    const { fetched, firstFrameAt } = await phone.page.evaluate(() => ({
      fetched: Module.content.fetched, firstFrameAt: Module.content.firstFrameAt() }));
    for (const name of ["audio/Bgm_Normal.ogg", "audio/Sfx_Battle_Start.ogg"]) {
      const sound = fetched.find((file) => file.name === name);
      assert.ok(sound, `${name} is fetched, not packed with what the first frame reads`);
      assert.ok(sound.started >= firstFrameAt, `${name} is fetched after the first whole frame`);
    }
    const started = (files) => files.map((file) => file.started);
    const effects = fetched.filter((file) => file.name.startsWith("audio/Sfx_"));
    const art = fetched.filter((file) => file.background && !file.name.startsWith("audio/"));
    assert.ok(Math.max(...started(effects)) <= Math.min(...started(art)), "every effect is asked for ahead of the art");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("an effect whose file comes after its moment has passed is dropped, not played late", async () => {
  const effect = "audio/Sfx_Battle_Start.ogg";
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const phone = await Phone.open(browser, server.address, {
    onePixel: true,
    network: (context) => context.route((url) => url.pathname === `/content/${effect}`, async (route) => {
      await held;
      await route.continue();
    }),
  });
  try {
    // When the game first asks for the effect: the battle's start, which the effect belongs to.
    await phone.page.evaluate((name) => {
      const coming = Module.contentComing;
      Module.contentComing = (file) => {
        if (file === name && window.effectAskedAt === undefined) window.effectAskedAt = performance.now();
        return coming(file);
      };
    }, effect);
    await phone.tap("ConsentSheet/accept");
    await phone.skipIntro();
    await phone.until(() => phone.page.evaluate(() => window.effectAskedAt !== undefined));
    await phone.page.waitForTimeout(1500);
    release();
    await phone.page.waitForFunction((name) => Module.content.fetched.some((file) => file.name === name), effect,
                                     { timeout: 60_000, polling: 50 });
    // For a second and a half from its coming, no source plays a clip of its length (the granule position of its last
    // Ogg page, in frames).
    const heardLate = await phone.page.evaluate(async (name) => {
      const bytes = FS.readFile(`/content/${name}`);
      const last = new TextDecoder("latin1").decode(bytes).lastIndexOf("OggS");
      const frames = Number(new DataView(bytes.buffer, bytes.byteOffset).getBigUint64(last + 6, true));
      const until = performance.now() + 1500;
      while (performance.now() < until) {
        if (Object.values(AL.currentCtx?.sources || {}).some((source) => source.state === 0x1012 /* AL_PLAYING */ &&
            Math.abs(source.bufQueue[0].length - frames) < source.bufQueue[0].frequency / 100)) return true;
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return false;
    }, effect);
    assert.equal(heardLate, false, "the effect is not heard once its moment has passed");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("a phone turned upright while the game is put away stays silent until the game is brought back", async () => {
  const phone = await Phone.open(browser, server.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await phone.skipIntro();
    await phone.until(() => phone.page.evaluate(playsLongerThan, 30));
    const heard = () => phone.page.evaluate(() => Object.values(AL.contexts).map((made) => made.audioCtx.state).join());
    const moments = [];
    // The sound stops and goes on a moment after it is told to.
    const look = async (moment) => {
      await phone.page.waitForTimeout(500);
      moments.push(`${moment}: ${await heard()}`);
    };

    await look("playing");
    await phone.page.setViewportSize({ width: phoneScreen.viewport.height, height: phoneScreen.viewport.width });
    await phone.page.waitForFunction(() => document.body.classList.contains("sideways"), null, { polling: 50 });
    await look("sideways");
    await phone.putAway(true);
    await look("sideways and put away");
    await turnTo(phone, phoneScreen.viewport);
    await look("upright and put away");
    await phone.putAway(false);
    await look("brought back");
    assert.deepEqual(moments, ["playing: running", "sideways: suspended", "sideways and put away: suspended",
                               "upright and put away: suspended", "brought back: running"]);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

/// A phone's rule for sound (before the page's own script): a page's audio starts suspended, and it resumes only while
/// the player's gesture lets it, which the end of a touch does and its start does not. The headless browser lets every
/// page sound at once.
function soundOnlyAfterAGesture() {
  const Made = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Made {
    constructor(...options) {
      super(...options);
      super.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : Promise.reject(new DOMException("not allowed"));
    }
  };
}

test("on a phone that lets a page sound only after a gesture, the game is heard from the player's first tap", async () => {
  const phone = await Phone.open(browser, server.address, { onePixel: true, beforeStart: soundOnlyAfterAGesture });
  try {
    const heard = () => phone.page.evaluate(() => Object.values(AL.contexts).map((made) => made.audioCtx.state).join());
    assert.equal(await heard(), "suspended", "nothing is heard before the player has touched the page");
    await phone.tap("ConsentSheet/accept");
    const running = () => Object.values(AL.contexts).every((made) => made.audioCtx.state === "running");
    await phone.page.waitForFunction(running, null, { timeout: 5_000, polling: 50 }).catch(() => {});
    assert.equal(await heard(), "running", "the first tap lets the game be heard");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
