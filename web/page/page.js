// The phone's back gesture or button is the game's back key, never a way off the page: the page keeps steps of
// history of its own, and each back to a lower one presses the key. A browser's own back skips a step that a page took
// while the player's touch did not count for it: before the player first touched the page, and after any back until
// the next touch. So a step taken as a back is heard would be skipped by the back after it, which would leave the
// page. The steps are taken instead as a touch ends or a key goes down, as many as the backs that a player presses in a
// row without touching the game between, through its popups or in its lobby, where the key does nothing. Escape is
// no touch of the player's to the browser, and takes none. Until the steps are taken, a phone's browser that tells
// the page of its back as a request to close (`CloseWatcher`), as it does before any touch too, has each back press
// the key there; where the browser tells nothing, a back before the first touch leaves the page, as the browser wants.
function catchBackGesture() {
  const steps = 10;
  // This page's own steps, told from those of an earlier page at this address (the one that this one reloaded): a back
  // to one of those loads that page anew, and this page hears nothing of it. Any other that this page comes back to is
  // the one it began on.
  const page = `${performance.timeOrigin}:${Math.random()}`;
  let step = 0;
  const pressBack = () => {
    if (Module.calledRun) Module._bf_PressBack();
  };
  // Each request to close ends the watcher that heard it, and the next is heard by a new one.
  let watcher = null;
  const watchForBack = () => {
    if (!self.CloseWatcher) return;
    try {
      watcher = new CloseWatcher();
    } catch (error) {
      return console.warn("the back before the first touch is not heard", error);
    }
    watcher.onclose = () => {
      pressBack();
      watchForBack();
    };
  };
  const takeSteps = (event) => {
    if (event.key === "Escape") return;
    watcher?.destroy();
    watcher = null;
    while (step < steps) history.pushState({ game: page, step: ++step }, "");
  };
  for (const touched of ["pointerup", "keydown"]) window.addEventListener(touched, takeSteps, { capture: true });
  window.addEventListener("popstate", (event) => {
    const to = event.state?.game === page ? event.state.step : 0;
    // One press for each back, however many steps the player skipped in the browser's list of them; none forward.
    const back = to < step;
    step = to;
    if (back) pressBack();
  });
  watchForBack();
}
// The file system's copies to the browser's storage answer every end that the browser gives them, so that no save
// waits for good and none is told done that the browser threw away:
// - a copy that the browser aborts (storage full when it commits the copy's transaction) is answered with the browser's
//   error, where the library answered it never;
// - a copy of which the browser refused a file is undone whole and answered with the refusal, where the library could
//   keep the rest and answer it done;
// - a connection that the browser closed (the site's data deleted from its settings while the game plays) is forgotten,
//   so that the next copy opens the storage again and puts back all that the game holds, where every copy after it
//   failed until the page was reloaded, on a storage by then empty.
// Reading from the storage is answered the same way: a read that throws on its way is answered with the error, where
// the library answered it never and the page waited for good.
function answerEveryCopy(files) {
  const open = files.getDB;
  files.getDB = (name, callback) => open(name, (error, db) => {
    if (db && !db.onclose) db.onclose = () => { if (files.dbs[name] === db) delete files.dbs[name]; };
    callback(error, db);
  });
  const reconcile = files.reconcile;
  files.reconcile = (source, destination, callback) => {
    const db = (destination.type === "remote" ? destination : source).db;
    let copy = null, answered = false;
    const answer = (error) => {
      if (answered) return;
      answered = true;
      if (error && copy) {
        try {
          copy.abort();
        } catch {
          // It had ended already.
        }
      }
      callback(error);
    };
    // The library makes its one transaction on this connection within the call.
    db.transaction = (...stores) => {
      copy = IDBDatabase.prototype.transaction.apply(db, stores);
      copy.addEventListener("error", (event) => answer(event.target.error || copy.error));
      copy.addEventListener("abort", () => answer(copy.error || new DOMException("The copy was aborted.", "AbortError")));
      return copy;
    };
    try {
      reconcile(source, destination, answer);
    } catch (error) {
      answer(error);
    } finally {
      delete db.transaction;
    }
  };
}
// The game keeps its data in the browser's storage, under this folder of its file system.
const dataFolder = "/data";
// The analytics files, which most of the game's calls lengthen by a line and which reach 2 MB each: each copy writes a
// file that changed whole, and one of that size holds the page through a frame or more. A save leaves them out, and
// they are copied on their own, at most this often while the game plays, and as the page is put away or closed.
const trackingFiles = /\/analytics\.jsonl(\.\d+)?$/;
const trackingCopySeconds = 30;
// Copies the file system's files that changed to the browser's storage, as the file system's own copy does, then
// calls back with the error, if any; without `withTracking`, the analytics files stay in the storage as they were,
// neither written nor removed.
function copyFiles(withTracking, done) {
  const { mount } = FS.lookupPath(dataFolder).node;
  IDBFS.getLocalSet(mount, (error, local) => {
    if (error) return done(error);
    IDBFS.getRemoteSet(mount, (error, remote) => {
      if (error) return done(error);
      for (const set of withTracking ? [] : [local, remote]) {
        for (const file of Object.keys(set.entries)) if (trackingFiles.test(file)) delete set.entries[file];
      }
      IDBFS.reconcile(local, remote, done);
    });
  });
}
// Copies what the browser's storage holds into the file system, then calls back with the error, if any: one that the
// browser answers, or throws as the copy begins.
function readStoredData(done) {
  try {
    FS.syncfs(true, (error) => done(error || null));
  } catch (error) {
    done(error);
  }
}
// A browser empties a site's storage, with no word to the player, when it wants the room for others (or, on some
// phones, after a few weeks without a visit), unless the site asked that its storage be kept: on a page that plays
// alone, that would be all of the player's progress. Once the game has stored something, the page asks, once; a
// browser that refuses, or that asks the player who refuses, keeps it as before.
let storageKeepAsked = false;
function keepStorage() {
  if (storageKeepAsked || !navigator.storage || !navigator.storage.persist) return;
  storageKeepAsked = true;
  navigator.storage.persist().catch((error) => console.warn("the browser was not asked to keep the storage", error));
}
var Module = {
  canvas: document.getElementById("canvas"),
  markLineBreaks: BrackenfellLineBreaks.markLineBreaks,
  preRun: [() => {
    answerEveryCopy(IDBFS);
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    ENV.XDG_DATA_HOME = dataFolder;
    // What an earlier visit stored is read before the game starts, once no other page plays on it (see `holdData`).
    addRunDependency("stored data");
    dataHeld.then(() => readStoredData((error) => {
      if (error) {
        console.warn("the stored data could not be read", error);
        Module.storedDataUnread = String(error.message || error);
      }
      removeRunDependency("stored data");
    }));
  }],
  // What kept the browser's storage from being read as the page started, or undefined once it was read. The game then
  // tells the player so and starts no one over the stored record, and no copy touches the storage: a copy puts the
  // file system's files, which lack the record, over the stored ones.
  storedDataUnread: undefined,
  // The player's retry: the storage is read again, and once it is, the page starts afresh on what it holds, since the
  // game's services read their files as they start. Calls back with the error while it still cannot be read.
  readStoredDataAgain: (answer) => readStoredData((error) => {
    if (!error) return location.reload();
    console.warn("the stored data could not be read", error);
    answer(String(error.message || error));
  }),
  // Copies the file system to the browser's storage, then calls back with the error, if any: at each save, all but the
  // analytics files (`trackingFiles`), which go too while the page is hidden and when asked with `withTracking`. A
  // call made while a copy is on its way waits for the next one, which also holds what was written since.
  storeFiles: (() => {
    let copying = false, waiting = [], trackingAsked = false;
    const copy = () => {
      const refusal = Module.storedDataUnread ? "the stored data has not been read"
        : Module.holdsData && !Module.holdsData() ? "the game plays in another tab, on the stored data" : null;
      if (refusal) {
        const answered = waiting;
        waiting = [];
        return answered.forEach((answer) => answer(new Error(refusal)));
      }
      copying = true;
      const answered = waiting;
      const withTracking = trackingAsked || document.visibilityState === "hidden";
      waiting = [];
      trackingAsked = false;
      const copied = (error) => {
        copying = false;
        if (!error) keepStorage();
        answered.forEach((answer) => answer(error));
        if (waiting.length) copy();
      };
      try {
        copyFiles(withTracking, copied);
      } catch (error) {
        copied(error);
      }
    };
    const store = (answer, { withTracking = false } = {}) => {
      waiting.push(answer);
      trackingAsked ||= withTracking;
      if (!copying) copy();
    };
    // Only a game that runs has read what the storage holds, and writes over it.
    const storeTracking = () => { if (Module.calledRun) store(() => {}, { withTracking: true }); };
    setInterval(storeTracking, trackingCopySeconds * 1000);
    addEventListener("pagehide", storeTracking);
    return store;
  })(),
  // The data file's download, as the bytes that have come over the network of all that it takes.
  setStatus: (text) => {
    const progress = text.match(/\((\d+)\/(\d+)\)/);
    if (progress) showLoading("data", Number(progress[1]), Number(progress[2]));
  },
  // In the language of the texts given (a tag as the page's own `lang` writes one), by which the browser draws and
  // breaks them as that language's.
  showProblem: (title, message, language = "en") => {
    const problem = document.getElementById("problem");
    problem.lang = language;
    problem.querySelector("h2").textContent = title;
    problem.querySelector("p").textContent = message.charAt(0).toUpperCase() + message.slice(1);
    problem.style.display = "block";
  },
  // One of the page's own problems, by the keys of its title and its message (see `pageText`), once the player's
  // language is known.
  tellProblem: (title, message) => pageLanguageRead.then(() => {
    const told = pageText(title);
    Module.showProblem(told.text, pageText(message).text, told.language);
  }),
  // The page's own text of this key in the element (see `pageText`), its "*" filled with the value given.
  say: (element, key, value) => {
    const { text, language } = pageText(key);
    element.lang = language;
    element.textContent = value === undefined ? text : text.replace("*", value);
  },
  // The game has quit (see `TellEnded`): the tab stays, with the way back into the game.
  tellEnded: () => Module.tellProblem("page_ended_title", "page_ended_body"),
  // The game asks for its newest build (its update popup, where no store page is set): the page is loaded again once
  // what the game holds is stored, and its service worker brings the build that the network serves now. A second tap
  // while the first one's copy is on its way loads it no second time.
  loadNewestBuild: (() => {
    let asked = false;
    return () => {
      if (asked) return;
      asked = true;
      Module.storeFiles(() => location.reload(), { withTracking: true });
    };
  })(),
  // The browser's language as the game reads it (see `browserLocale`).
  browserLocale: () => browserLocale(),
  // The game's language, named as the desktop's locale names it ("zh_TW"), as the game starts and whenever the player
  // chooses another (`Device::UseLanguage`): the page's own words follow it from then on.
  followLanguage: (locale) => followGamesLanguage(locale),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
// The loading cover's share of what the start downloads, the program and its data file, by the bytes that come over
// the network: a slow connection brings the small data file long before the program, whose share it is not. While
// either has told nothing of its size the cover says only that the page is loading.
const loadingShares = {};
function showLoading(part, came, of) {
  if (part) loadingShares[part] = { came, of };
  const parts = [loadingShares.data, loadingShares.program];
  const sum = (field) => parts.reduce((total, share) => total + share[field], 0);
  const cover = document.getElementById("loading");
  if (!parts.every((share) => share && share.of > 0)) return Module.say(cover, "page_loading");
  Module.say(cover, "page_loading_share", Math.floor((100 * sum("came")) / sum("of")));
}
// The program's answer, whose body tells the cover how much of it has come. The body comes unpacked, while the network
// carries it packed, as its length says: the share is the part of the program's size (`size`, which the build's
// version lists, once it has come) that has come, of that length. Nothing waits for the size.
function countedProgram(answer, size) {
  if (!answer.body) return answer;
  let came = 0, known = null;
  const packed = () => Number(answer.headers.get("Content-Length")) || known;
  const tell = (done) => {
    if (!known || !packed()) return;
    showLoading("program", done ? packed() : Math.min(packed(), (packed() * came) / known), packed());
  };
  size.then((bytes) => {
    known = bytes;
    tell(false);
  });
  const reader = answer.body.getReader();
  const body = new ReadableStream({
    pull: (into) => reader.read().then(({ done, value }) => {
      if (done) {
        tell(true);
        return into.close();
      }
      came += value.byteLength;
      tell(false);
      into.enqueue(value);
    }),
    cancel: (why) => reader.cancel(why),
  });
  return new Response(body, { status: answer.status, statusText: answer.statusText, headers: answer.headers });
}
// What the page asks for as it starts, beside the program's download, and the program needs from its start on: the
// program starts once the promise has settled.
function holdStartUntil(module, name, promise) {
  let settled = false, held = false;
  const done = () => {
    settled = true;
    if (held) removeRunDependency(name);
  };
  promise.then(done, done);
  (module.preRun = module.preRun || []).push(() => {
    if (settled) return;
    held = true;
    addRunDependency(name);
  });
}
// The program is compiled as it streams in, its download begun by the page's head; what waits for it to have come is
// called then (`whenCompiled`), so as not to share the connection with it.
function compileWhileStreaming(module) {
  const waiting = [];
  module.whenCompiled = (then) => waiting.push(then);
  // The program's size in bytes, or null where the build's version does not tell it.
  const size = fetch("version.json", { cache: "no-store" }).then((answer) => answer.json())
    .then((build) => (build.bytes && build.bytes["brackenfell.wasm"]) || null).catch(() => null);
  module.instantiateWasm = (imports, receive) => {
    const program = () => fetch("brackenfell.wasm", { credentials: "same-origin" })
      .then((answer) => countedProgram(answer, size));
    WebAssembly.instantiateStreaming(program(), imports)
      // A server that does not call it application/wasm: compiled once all of it has come.
      .catch(() => program().then((answer) => answer.arrayBuffer())
        .then((bytes) => WebAssembly.instantiate(bytes, imports)))
      .then((made) => {
        receive(made.instance, made.module);
        waiting.splice(0).forEach((then) => then());
      })
      .catch((error) => abort(`the program could not be compiled: ${error}`));
    return {};
  };
}
// A page that a game server served plays in that server's shared world, over a WebSocket to the page's own address;
// the server names itself in a header of the page, which a plainly served page lacks, and then that page plays alone.
// Its game also keeps that server's time, as every game of the world does: the page's own address is its time page,
// whose answers the server dates by its clock, so that the phone's clock decides no day or week. A page that plays
// alone keeps the phone's clock. The page asks as it starts, beside the program's download.
function findGameServer(module) {
  holdStartUntil(module, "game server", fetch(location.pathname, { method: "HEAD", cache: "no-store" })
    .then((answer) => {
      if (!answer.headers.get("Brackenfell-Game-Server")) return;
      module.gameServerUrl = (location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/";
      module.gameServerTimePage = location.origin + location.pathname;
    })
    .catch(() => {}));
}
// Once the game has shown its first whole frame, a service worker (service-worker.js) keeps the page and what it
// fetches, so that the next visit starts and plays without the network; its own requests wait so as not to share the
// connection with what that frame waits for. A page that the browser gives none (one that plain http brought from
// another machine) is fetched again at the next visit, each file answered "not modified".
function keepForOffline(module) {
  if (!("serviceWorker" in navigator)) return;
  (module.afterFirstWholeFrame = module.afterFirstWholeFrame || []).push(() => {
    navigator.serviceWorker.register("service-worker.js")
      .catch((error) => console.warn("the page cannot be kept for playing offline", error));
  });
  // Answers, once the worker has kept all that the page fetched, what it keeps: `{ version, whole, missingContent }`.
  module.keepEverything = async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    const answer = new MessageChannel();
    const told = new Promise((done) => { answer.port1.onmessage = (event) => done(event.data); });
    worker.postMessage("keep", [answer.port2]);
    return told;
  };
  module.everythingFetched = () => module.keepEverything();
}
// The game's languages by the name of their texts' document, in the order of the game's own (`LanguageType`), and the
// browser's languages that a player who chose none plays in, as the game reads them (`Device::Language`).
const gameLanguages = ["en", "ko", "ja", "tw", "cn", "de", "fr"];
const languageTags = { en: "en", ko: "ko", ja: "ja", tw: "zh-Hant", cn: "zh-Hans", de: "de", fr: "fr" };
const browserLanguages = [["en", "en"], ["ko", "ko"], ["ja", "ja"], ["zh_TW", "tw"], ["zh_HK", "tw"], ["zh_MO", "tw"],
                          ["zh_CN", "cn"], ["zh_SG", "cn"], ["de", "de"], ["fr", "fr"]];
// The language that the player chose in the game, as the browser's storage holds it, or null. Only read: the page that
// plays on the storage holds it open, and a database that is not there is not made.
async function chosenLanguage() {
  if (!indexedDB.databases || !(await indexedDB.databases()).some((database) => database.name === dataFolder)) {
    return null;
  }
  const stored = await new Promise((found, failed) => {
    const opening = indexedDB.open(dataFolder);
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const storage = opening.result;
      try {
        const reading = storage.transaction(["FILE_DATA"]).objectStore("FILE_DATA")
          .get(`${dataFolder}/brackenfell/preferences.json`);
        reading.onsuccess = () => found(reading.result);
        reading.onerror = () => failed(reading.error);
      } catch (error) {
        failed(error);
      } finally {
        storage.close();
      }
    };
  });
  const chosen = stored && JSON.parse(new TextDecoder().decode(stored.contents)).LocalizationIndex;
  return gameLanguages[chosen] || null;
}
// The browser's language, a tag as the browser names one ("zh-Hant-TW", "zh-tw", "de-AT": in any letter case), as
// the desktop's system names a locale ("zh_TW", "de_AT"), which the game reads as it reads the desktop's
// (`Device::Language`). A Chinese tag that names its script is read by it, as the locale of a region that writes it:
// Traditional in "zh-Hant" or "zh-Hant-SG" as in "zh_TW", Simplified in "zh-Hans-HK" as in "zh_CN".
function browserLocale(tag = navigator.language || "") {
  const [language = "", ...subtags] = tag.toLowerCase().split(/[-_]/);
  // An extended language ("zh-cmn-Hant-TW") tells nothing of the letters.
  while (/^[a-z]{3}$/.test(subtags[0] || "")) subtags.shift();
  const script = /^[a-z]{4}$/.test(subtags[0] || "") ? subtags.shift() : "";
  const region = /^([a-z]{2}|\d{3})$/.test(subtags[0] || "") ? subtags[0].toUpperCase() : "";
  const writtenIn = language === "zh" ? { hant: "TW", hans: "CN" }[script] : undefined;
  return writtenIn || region ? `${language}_${writtenIn || region}` : language;
}
// The game's language of a locale as the desktop's system names one, or English.
function languageOfLocale(locale) {
  const match = browserLanguages.find(([prefix]) => locale.startsWith(prefix) &&
                                                   !/^[^_.@]/.test(locale.slice(prefix.length)));
  return match ? match[1] : "en";
}
// The game's language of the browser's, or English.
function browsersLanguage() {
  return languageOfLocale(browserLocale());
}
// The player's language: the one chosen in the game, else the browser's, else English.
async function playersLanguage() {
  return (await chosenLanguage().catch(() => null)) || browsersLanguage();
}
// The language of the page's own texts: the browser's until the one chosen in the game has been read, then the
// player's (`pageLanguageRead` settles then), and the game's once it runs, which the player may change as it plays.
let pageLanguage = "en", pageLanguageFromGame = false;
const pageLanguageRead = playersLanguage().then((language) => {
  if (!pageLanguageFromGame) pageLanguage = language;
});
// The page's own texts in English, for a page whose texts did not come (see page-texts.js, which the build writes from
// the game's texts, where each stands in all of the game's languages).
const englishPageTexts = {
  page_loading: "Loading…",
  page_loading_share: "Loading… *%",
  page_upright: "Hold the phone upright",
  page_load_failed_title: "The game could not be loaded",
  page_load_failed_body: "Check the connection, then reload the page.",
  page_files_failing: "The game's files cannot be downloaded. Check the connection: it keeps trying.",
  page_download_failed_title: "The game's files could not be downloaded",
  page_download_failed_body: "Reload the page to try again.",
  page_ended_title: "The game has ended",
  page_ended_body: "Reload the page to play again.",
  tab_held_title: "The game is open in another tab",
  tab_held_body: "It plays in one tab at a time: close the other, and it starts here.",
};
// The page's own text of this key in its language (`pageLanguage`), with that language's tag, as the page's own `lang`
// writes one, by which the browser draws and breaks it as that language's; in English where the page has no texts.
function pageText(key) {
  const texts = self.brackenfellPageTexts && self.brackenfellPageTexts[pageLanguage];
  if (texts && texts[key]) return { text: texts[key], language: languageTags[pageLanguage] };
  return { text: englishPageTexts[key], language: "en" };
}
// The page's texts that stand ready before the game draws, its loading cover and its sign for a phone held sideways,
// in the page's language.
function sayPageTexts() {
  showLoading();
  const upright = document.getElementById("upright");
  const { text, language } = pageText("page_upright");
  upright.setAttribute("aria-label", text);
  upright.lang = language;
}
// The page's texts, in the browser's language at once and again in the player's.
function showPageTexts() {
  pageLanguage = browsersLanguage();
  sayPageTexts();
  pageLanguageRead.then(sayPageTexts);
}
// The game tells its language (see `followLanguage`): the page's texts say it from then on, and those of the content's
// downloads (content.js) at their next telling, within a quarter of a second.
function followGamesLanguage(locale) {
  pageLanguageFromGame = true;
  pageLanguage = languageOfLocale(locale);
  sayPageTexts();
}
// One page at a time plays on the browser's storage, as one game at a time on a computer's data folder: each copies
// all its files over the stored ones, so a second page would put back over the first's progress what it read before,
// and the first the same over the second's. A page opened while another of the same browser plays says so in the
// player's language, as the desktop's game refuses a data folder that another holds, and waits until that one is
// closed before it reads the stored data. Answers once it may. A page that came from another machine over plain http
// is given no locks by the browser, and holds the data in the site's local storage instead (`holdInLocalStorage`).
function holdData(module) {
  // The lock of a page that has just been reloaded goes a moment after the new page has asked for it.
  const quietWait = 500;
  return new Promise((held) => {
    let waiting = true, toldTitle = null;
    const tell = () => pageLanguageRead.then(() => {
      if (!waiting) return;
      const title = pageText("tab_held_title");
      module.showProblem(title.text, pageText("tab_held_body").text, title.language);
      toldTitle = title.text;
    });
    const telling = setTimeout(tell, quietWait);
    const start = () => {
      if (!waiting) return;
      waiting = false;
      clearTimeout(telling);
      // Unless another problem has come since.
      const problem = document.getElementById("problem");
      if (problem.querySelector("h2").textContent === toldTitle) problem.style.display = "none";
      held();
    };
    if (!navigator.locks) return holdInLocalStorage(module, start);
    navigator.locks.request("brackenfell data", () => {
      start();
      // Held until the page is closed.
      return new Promise(() => {});
    }).catch(start);  // A page that the browser refuses any lock plays as it would without them.
  });
}
// The hold on the browser's storage of a page that the browser gives no locks, in the site's local storage, which all
// of its pages share, each told of the others' changes by its `storage` event: which page holds it, and when it last
// said that it plays. A page that wants the data asks there, and the page that holds it answers at once, put away or
// not; one that answers nothing within `silence` has ended without a word (its browser killed) or is frozen (a phone's
// browser freezes a page long put away), and its hold is taken. A page that finds its hold taken (resumed after
// another took it, or started at the same moment as another) stores nothing more and starts again, behind the other,
// as a second page does: what it holds is older than what the other read. `module.holdsData` tells a copy whether
// this page may store. Calls `start` once it holds the data. A browser whose local storage cannot be used plays as
// without a hold.
function holdInLocalStorage(module, start) {
  let storage;
  try {
    storage = localStorage;
  } catch (error) {
    console.warn("the stored data is held by no page", error);
    return start();
  }
  const holdKey = "brackenfell data", askKey = "brackenfell data asked";
  const silence = 3000;
  const page = `${performance.timeOrigin}:${Math.random()}`;
  const read = () => {
    try {
      return JSON.parse(storage.getItem(holdKey));
    } catch {
      return null;
    }
  };
  const say = (key, value) => {
    try {
      storage.setItem(key, value);
    } catch (error) {
      console.warn("the stored data is held by no page", error);
    }
  };
  const sayHeld = () => say(holdKey, JSON.stringify({ page, at: Date.now() }));
  let holding = false, lost = false, askedAt = null, looking = null;
  // Whether this page still holds the data: a hold that is gone (the site's storage emptied) is this page's again.
  const stillHeld = () => {
    const hold = read();
    if (hold && hold.page !== page) {
      if (!lost) location.reload();
      lost = true;
      return false;
    }
    if (!hold) sayHeld();
    return true;
  };
  module.holdsData = () => !lost && (!holding || stillHeld());
  const tryToHold = () => {
    clearTimeout(looking);
    if (holding || lost) return;
    const hold = read();
    const unanswered = askedAt !== null && Date.now() - askedAt >= silence && hold && hold.at < askedAt;
    if (hold && hold.page !== page && !unanswered) {
      if (askedAt === null || hold.at >= askedAt) {
        askedAt = Date.now();
        say(askKey, `${page} ${askedAt}`);
      }
      looking = setTimeout(tryToHold, silence);
      return;
    }
    holding = true;
    sayHeld();
    start();
  };
  addEventListener("storage", (event) => {
    if (event.storageArea !== storage) return;
    if (holding && event.key === askKey) return sayHeld();
    if (event.key !== holdKey && event.key !== null) return;
    if (holding) return stillHeld();
    // The page that held it let it go.
    if (!read()) tryToHold();
  });
  // Each look of the player's at the page, and each return of a frozen one, tells whether it still holds the data, or
  // asks again for it: the page that holds it may have been frozen since.
  const lookAgain = () => {
    if (document.visibilityState === "hidden") return;
    if (holding) return stillHeld();
    askedAt = null;
    tryToHold();
  };
  document.addEventListener("visibilitychange", lookAgain);
  document.addEventListener("resume", lookAgain);
  addEventListener("pageshow", (event) => { if (event.persisted) lookAgain(); });
  // Let go as the page is closed, so that a page waiting behind it starts at once: nothing of this page runs after
  // that. A page kept to come back to (`persisted`) may run again, a copy of its own perhaps half made, and keeps its
  // hold until another takes it from its silence.
  addEventListener("pagehide", (event) => {
    if (!event.persisted && holding && !lost && read()?.page === page) storage.removeItem(holdKey);
  });
  tryToHold();
}
// The sign that asks for the phone upright (see #upright), and the game waiting under it from its start on. A phone's
// keyboard shrinks the page as much as a turn does, a small phone's to wider than high: the screen's own orientation,
// where the browser tells it, says whether the phone was turned, so that the game being typed in stays in sight.
function waitWhileSideways(module) {
  const low = matchMedia("(max-height: 639px) and (pointer: coarse)");
  const wide = matchMedia("(orientation: landscape)");
  const turned = () => (screen.orientation ? screen.orientation.type.startsWith("landscape") : wide.matches);
  const follow = () => {
    const sideways = low.matches && turned();
    document.body.classList.toggle("sideways", sideways);
    if (module.calledRun) module._bf_Cover(sideways ? 1 : 0);
  };
  for (const query of [low, wide]) query.addEventListener("change", follow);
  screen.orientation?.addEventListener("change", follow);
  follow();
  (module.postRun = module.postRun || []).push(follow);
}
// A page whose program, its packed files or its script did not come (the connection went while it loaded) would stay
// under its cover for good: it says so, and that a reload tries again. Until the game runs, any error of the page's
// is of that kind.
function tellWhenLoadingFails(module) {
  const failed = () => {
    if (!module.calledRun) module.tellProblem("page_load_failed_title", "page_load_failed_body");
  };
  module.onAbort = failed;
  // A script that did not come tells its own element, which passes that on to no one: the window hears it on its way
  // down to the element.
  window.addEventListener("error", (event) => {
    if (event.target === window || event.target instanceof HTMLScriptElement) failed();
  }, { capture: true });
}
// A phone takes a page's drawing away to give its memory to others, most often while the page is put away, and gives
// a new one back later (the browser does so for a page that asks, by holding back the loss). What the game had drawn
// with, its pictures and its shaders, went with the old one, and on the new one it would draw an empty screen from
// then on: the page stores what the game holds and starts again on it, as a reload does. A page whose game has not
// run yet has stored nothing and read nothing, and starts again as it is.
function startAgainWhenDrawingComesBack(module) {
  module.canvas.addEventListener("webglcontextlost", (event) => event.preventDefault());
  module.canvas.addEventListener("webglcontextrestored", () => {
    if (!module.calledRun) return location.reload();
    module.storeFiles(() => location.reload(), { withTracking: true });
  });
}
showPageTexts();
tellWhenLoadingFails(Module);
const dataHeld = holdData(Module);
compileWhileStreaming(Module);
findGameServer(Module);
keepForOffline(Module);
waitWhileSideways(Module);
startAgainWhenDrawingComesBack(Module);
Module.canvas.addEventListener("contextmenu", (event) => event.preventDefault());
catchBackGesture();
