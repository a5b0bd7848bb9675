// A phone's first visit: the tunes are not among what the first frame waits for; the page fetches the game's tune once
// the first frame is shown, and the music plays as soon as it has come.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { Phone, servePage, startBrowser } from "./phone.mjs";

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

test("the music plays once its tune has come, which the first frame does not wait for", async () => {
  const phone = await Phone.open(browser, server.address);
  try {
    await phone.tap("ConsentSheet/accept");
    await phone.tap("IntroAnimationUIController/skip");
    // The tune lasts 40 s; every other sound, a few.
    await phone.page.waitForFunction(playsLongerThan, 30, { timeout: 120_000, polling: 250 });
    const { tune, firstFrameAt } = await phone.page.evaluate(() => ({
      tune: Module.content.fetched.find((file) => file.name === "audio/Bgm_Normal.ogg"),
      firstFrameAt: Module.content.firstFrameAt(),
    }));
    assert.ok(tune, "the tune is fetched, not packed with what the first frame reads");
    assert.ok(tune.started >= firstFrameAt, "the tune is fetched after the first whole frame");
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
