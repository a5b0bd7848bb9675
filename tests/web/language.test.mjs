// A player whose browser speaks one of the game's languages, whatever tag it names it by, plays in it and reads the
// page's own words in it: the browser's tag names the game's language as a desktop's locale does (by the language, and
// for Chinese by the region or the script that it names), and the page's loading cover, its sign for a phone held
// sideways and what it says when the game cannot be loaded are in that language from the start, before the game draws.
// A language chosen in the game's settings is the page's at once, and at the next load.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageAndBrowserForTheseTests, Phone, phone as phoneScreen, playedOnTheDesktop } from "./phone.mjs";

const opened = pageAndBrowserForTheseTests();

/// Browsers' tags, in the letter cases that browsers write, and the game's language of each: a Chinese tag that names
/// neither region nor script is no language of the game's, and nor is Spanish.
const tags = [
  ["zh-Hant-TW", "tw"], ["zh-TW", "tw"], ["zh-HK", "tw"], ["zh-Hant", "tw"], ["zh-Hant-SG", "tw"], ["zh-tw", "tw"],
  ["zh-Hans-CN", "cn"], ["zh-CN", "cn"], ["zh-Hans-HK", "cn"], ["zh-SG", "cn"], ["zh", "en"],
  ["ko-KR", "ko"], ["ko", "ko"], ["ja-JP", "ja"], ["de-AT", "de"], ["de-CH", "de"], ["fr-CA", "fr"], ["fr-be", "fr"],
  ["en-GB", "en"], ["es-ES", "en"], ["", "en"],
];

/// What each language's page says as it loads, under its sign, and when the program does not come: its tag as the
/// page's `lang` writes it, then its texts.
const pageSays = {
  tw: ["zh-Hant", "載入中…", "請將手機轉為直向", "無法載入遊戲"],
  cn: ["zh-Hans", "加载中…", "请将手机竖过来", "无法加载游戏"],
  ko: ["ko", "불러오는 중…", "휴대폰을 세로로 들어 주세요", "게임을 불러오지 못했습니다"],
  fr: ["fr", "Chargement…", "Tenez le téléphone à la verticale", "Le jeu n'a pas pu être chargé"],
};

/// The consent's title, the first that a new player reads of the game, in some of its languages.
const consentTitle = { tw: "隱私權", cn: "隐私", fr: "Vos données" };

test("a browser's language, by any tag of it, is the game's language that the desktop's locale of it would be",
     async () => {
  const phone = await Phone.open(opened.browser, opened.server.address, { starting: false });
  try {
    const read = await phone.page.evaluate(async (tags) => {
      const languages = [];
      for (const [tag] of tags) {
        Object.defineProperty(navigator, "language", { configurable: true, get: () => tag });
        languages.push(await playersLanguage());
      }
      return languages;
    }, tags);
    assert.deepEqual(tags.map(([tag], index) => [tag, read[index]]), tags);
  } finally {
    await phone.close();
  }
});

test("a browser in Chinese by its script, or in French of Canada, plays the game and reads the page's words in it",
     async () => {
  for (const [tag, language] of [["zh-Hant-TW", "tw"], ["zh-Hans-HK", "cn"], ["fr-CA", "fr"]]) {
    const context = await opened.browser.newContext({ ...phoneScreen, locale: tag });
    const phone = await Phone.open(opened.browser, opened.server.address, { context });
    try {
      const [lang, loading, upright] = pageSays[language];
      // The cover, gone once the game has drawn, said last what share of the download had come.
      const [coverLang, covered, ...sign] = await phone.page.evaluate(() => {
        const cover = document.getElementById("loading"), sign = document.getElementById("upright");
        return [cover.lang, cover.textContent, sign.lang, sign.getAttribute("aria-label")];
      });
      assert.deepEqual([coverLang, ...sign], [lang, lang, upright], tag);
      assert.ok(covered.startsWith(loading), `${tag}: the cover said ${covered}`);
      await phone.until(async () => (await phone.ui()).items.some((item) => item.path.startsWith("ConsentSheet/") &&
                                                                          item.text === consentTitle[language]));
      assert.deepEqual(phone.problems, []);
    } finally {
      await phone.close();
    }
  }
});

test("a page whose program does not come says so in the browser's language", async () => {
  for (const tag of ["ko-KR", "zh-Hant-TW"]) {
    const language = tag.startsWith("ko") ? "ko" : "tw";
    const context = await opened.browser.newContext({ ...phoneScreen, locale: tag });
    await context.route("**/brackenfell.wasm", (route) => route.abort("internetdisconnected"));
    const phone = await Phone.open(opened.browser, opened.server.address, { context, starting: false });
    try {
      await phone.page.waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none",
                                       null, { timeout: 60_000, polling: 100 });
      const [lang, loading, , failed] = pageSays[language];
      const told = await phone.page.evaluate(() => {
        const problem = document.getElementById("problem"), cover = document.getElementById("loading");
        return [problem.lang, problem.querySelector("h2").textContent, cover.lang, cover.textContent];
      });
      assert.deepEqual(told.slice(0, 3), [lang, failed, lang], tag);
      assert.ok(told[3].startsWith(loading), `${tag}: the cover said ${told[3]}`);
    } finally {
      await phone.close();
    }
  }
});

/// What the page says of its own as the phone is turned sideways, and that it said last on its loading cover: the
/// language of each, and its text.
const pageWords = (phone) => phone.page.evaluate(() => {
  const cover = document.getElementById("loading"), sign = document.getElementById("upright");
  return { sign: [sign.lang, sign.getAttribute("aria-label")], cover: [cover.lang, cover.textContent] };
});

test("a player who chooses another language in the game reads the page's words in it at once and after a reload",
     async () => {
  const context = await opened.browser.newContext({ ...phoneScreen, locale: "ko-KR" });
  const phone = await Phone.open(opened.browser, opened.server.address, { context });
  try {
    await phone.giveFiles(playedOnTheDesktop("progress 1-3"));
    await phone.reload();
    const [ko, koLoading, koUpright] = pageSays.ko;
    const before = await pageWords(phone);
    assert.deepEqual(before.sign, [ko, koUpright]);
    assert.ok(before.cover[1].startsWith(koLoading), `the cover said ${before.cover[1]}`);

    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    await phone.tap("SettingPopupUIController/language");
    await phone.tap("LanguageSelectUIController/French");
    await phone.until(async () => (await phone.text("SettingPopupUIController/language")) === "Français");
    const [fr, frLoading, frUpright] = pageSays.fr;
    assert.deepEqual((await pageWords(phone)).sign, [fr, frUpright], "the sign follows the game's language");
    // The page that starts again reads the language where the browser stores the game's preferences, a moment or
    // more after the game wrote them.
    await phone.until(() => phone.stored("preferences.json"));
    // What the page says once the game has quit, as the game has the page tell it.
    await phone.page.evaluate(() => Module.tellEnded());
    await phone.page.waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none");
    assert.deepEqual(await phone.page.evaluate(() => {
      const problem = document.getElementById("problem");
      return [problem.lang, problem.querySelector("h2").textContent, problem.querySelector("p").textContent];
    }), [fr, "Le jeu est terminé", "Rechargez la page pour rejouer."]);

    await phone.reload();
    const after = await pageWords(phone);
    assert.deepEqual([after.sign, after.cover[0]], [[fr, frUpright], fr]);
    assert.ok(after.cover[1].startsWith(frLoading), `the cover said ${after.cover[1]}`);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});

test("the page's words in Korean break between words, as the game's own do, and not within one", async () => {
  const context = await opened.browser.newContext({ ...phoneScreen, locale: "ko-KR" });
  await context.route("**/brackenfell.wasm", (route) => route.abort("internetdisconnected"));
  const phone = await Phone.open(opened.browser, opened.server.address, { context, starting: false });
  try {
    // Each of the page's Korean texts as it says a problem, title and message, and where its lines begin.
    const told = await phone.page.evaluate(() => Object.values(brackenfellPageTexts.ko).flatMap((text) => {
      Module.showProblem(text, text, "ko");
      return [...document.querySelectorAll("#problem h2, #problem p")].map((element) => {
        const written = element.firstChild, letter = document.createRange(), lines = [];
        let top = null;
        for (let at = 0; at < written.length; ++at) {
          letter.setStart(written, at);
          letter.setEnd(written, at + 1);
          const box = letter.getClientRects()[0];
          if (box && top !== null && box.top > top + 1) lines.push(at);
          if (box) top = box.top;
        }
        return { text: written.data, lines };
      });
    }));
    assert.ok(told.some(({ lines }) => lines.length > 0), "some text takes more than a line");
    for (const { text, lines } of told) {
      assert.deepEqual(lines.filter((at) => text[at - 1] !== " "), [], `${text}: lines begin at ${lines}`);
    }
  } finally {
    await phone.close();
  }
});
