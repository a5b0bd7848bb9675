// The content that the first frame does not read: fetched when the game first asks for a file, and otherwise in the
// background once the first frame is shown. The program never waits for a file: it asks `Module.contentComing(name)`,
// which answers true while the file is on its way (and asks for it, ahead of the background), and draws a stand-in until
// the answer is false. The sounds are fetched as soon as the first frame is shown, several at a time while the game
// waits for no other file, ahead of the background, and one that the game asks for goes to the front of them: nothing
// stands in for a sound, and it must not hold up what is drawn. A fetch that fails is tried again; one that keeps
// failing says so on the page, and goes on trying.
// (No `??` here: the distribution's emscripten loses the brackets around it when it packs the script.)
Module.content = (() => {
  const folder = "/content";
  const listingFile = "content/files.json";
  // Seconds before each new try; the last goes on repeating.
  const retryAfter = [1, 2, 4, 8, 15];
  // A file still missing after this many tries is reported on the page.
  const triesBeforeTelling = 3;
  const inFlightAtOnce = 4;
  // Milliseconds that the game may wait for a file that it asked for before the page says that it is loading.
  const quietWait = 400;

  const listed = new Map();  // name: { bytes, hash, background }
  const here = new Set();
  const wanted = [], heard = [], background = [];  // names not yet asked for: the game's drawing's, its sounds', the rest
  const flying = new Set();
  const tries = new Map();  // name: failed tries so far
  const asked = new Map();  // name: when the game first asked, for the names that it waits for
  const soundsAsked = new Set();  // the sounds that the game asked for before they had come
  const fetched = [];  // { name, bytes, asked, started, done, background }, for whoever measures the page
  // name: { started, bytes }: the first screen's files fetched before the program asks, each taken by its first fetch
  const early = new Map();
  let inFlight = 0, backgroundStarted = false, firstFrameAt = null, everythingTold = false;

  const element = (id, style) => {
    let found = document.getElementById(id);
    if (!found) {
      found = document.createElement("div");
      found.id = id;
      found.style.cssText = style;
      document.body.appendChild(found);
    }
    return found;
  };
  // Art that the game waits for dims the screen, which takes no taps until the art has come, since the controls may
  // be among what is missing; a font only tells, at the top, since the rest of the screen is whole.
  const cover = () => element("fetching-art", "position:fixed;inset:0;padding-top:45vh;background:rgba(27,42,58,0.6);" +
    "color:#fff;font:1.2em sans-serif;text-align:center;display:none");
  const badge = () => element("fetching-text", "position:fixed;top:max(8px,env(safe-area-inset-top));left:50%;" +
    "transform:translateX(-50%);padding:4px 14px;border-radius:14px;background:rgba(27,42,58,0.8);color:#fff;" +
    "font:600 14px sans-serif;pointer-events:none;display:none");
  const trouble = () => element("fetch-trouble", "position:fixed;left:0;right:0;bottom:0;" +
    "padding:12px 16px max(12px,env(safe-area-inset-bottom));background:#a3332b;color:#fff;font:600 15px sans-serif;text-align:center;pointer-events:none;display:none");

  function showState() {
    const now = performance.now();
    const waiting = [...asked.entries()].filter(([, since]) => now - since > quietWait && firstFrameAt !== null);
    const art = waiting.some(([name]) => name.startsWith("sprites/"));
    Module.say(cover(), "page_loading");
    cover().style.display = art ? "block" : "none";
    Module.say(badge(), "page_loading");
    badge().style.display = waiting.length && !art ? "block" : "none";
    const failing = [...tries.entries()].some(([name, count]) => count >= triesBeforeTelling && !here.has(name));
    Module.say(trouble(), "page_files_failing");
    trouble().style.display = failing ? "block" : "none";
  }

  function store(name, bytes) {
    const path = `${folder}/${name}`;
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes);
    here.add(name);
  }

  // Sixteen hexadecimal digits of the bytes' SHA-256, as the listing names a file's hash; null on a page that the
  // browser gives no digest (one that plain http brought from another machine), where the size alone is checked.
  const hashOf = (bytes) => (!self.crypto || !crypto.subtle ? Promise.resolve(null)
    : crypto.subtle.digest("SHA-256", bytes).then((digest) => [...new Uint8Array(digest, 0, 8)]
      .map((byte) => byte.toString(16).padStart(2, "0")).join("")));

  // At an address of this build's copy: the hash tells it from another build's, which a cache may still hold. A copy
  // whose size or hash is not the listing's (cut short, or damaged on its way) is never stored.
  const fetchCopy = (name, options) => fetch(`content/${name}?${listed.get(name).hash}`, options)
    .then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    })
    .then((buffer) => (buffer.byteLength !== listed.get(name).bytes ? Promise.resolve(false)
      : hashOf(buffer).then((hash) => hash === null || hash === listed.get(name).hash))
      .then((whole) => {
        if (whole) return buffer;
        const damaged = new Error(`the copy that came of ${name} is not the listed one (${buffer.byteLength} bytes)`);
        damaged.damaged = true;
        throw damaged;
      }));
  // A damaged copy is fetched once more, from the network and not from what the browser may have kept of it; one that
  // comes damaged again says on the page that the download failed, with the reload that tries afresh.
  const download = (name) => fetchCopy(name)
    .catch((error) => {
      if (!error.damaged) throw error;
      console.warn(`${error.message}: fetched again`);
      return fetchCopy(name, { cache: "reload" });
    })
    .catch((error) => {
      if (error.damaged) Module.tellProblem("page_download_failed_title", "page_download_failed_body");
      throw error;
    });

  function fetchOne(name, inBackground) {
    ++inFlight;
    flying.add(name);
    const started = early.has(name) ? early.get(name).started : performance.now();
    const coming = early.has(name) ? early.get(name).bytes : download(name);
    early.delete(name);
    coming
      .then((buffer) => {
        store(name, new Uint8Array(buffer));
        fetched.push({ name, bytes: buffer.byteLength, asked: asked.has(name) ? asked.get(name) : null, started,
                       done: performance.now(), background: inBackground });
        asked.delete(name);
        tries.delete(name);
      })
      .catch((error) => {
        // The page tells of it, and only a reload tries again.
        if (error.damaged) return console.warn(error.message);
        const count = tries.has(name) ? tries.get(name) + 1 : 1;
        tries.set(name, count);
        console.warn(`could not fetch ${name} (try ${count}): ${error.message}`);
        const delay = retryAfter[Math.min(count, retryAfter.length) - 1];
        // Into the queue of what it is by then: the game may have asked for it meanwhile.
        setTimeout(() => { (asked.has(name) ? wanted : isSound(name) ? heard : background).unshift(name); next(); },
                   delay * 1000);
      })
      .finally(() => { --inFlight; flying.delete(name); showState(); next(); });
  }

  // The game's files first, as many at once as the connection takes well; then, only while the game waits for nothing,
  // the sounds, as many at once, and the background's, one at a time. Once everything has come, the page may keep it
  // (`Module.everythingFetched`).
  function next() {
    while (inFlight < inFlightAtOnce && wanted.length) fetchOne(wanted.shift(), false);
    if (!backgroundStarted || wanted.length || asked.size) return;
    while (inFlight < inFlightAtOnce && heard.length) {
      const name = heard.shift();
      fetchOne(name, !soundsAsked.has(name));
    }
    if (inFlight === 0) {
      while (background.length && (here.has(background[0]) || asked.has(background[0]))) background.shift();
      if (background.length) fetchOne(background.shift(), true);
      else if (!everythingTold && Module.everythingFetched) {
        everythingTold = true;
        Module.everythingFetched();
      }
    }
  }

  const isSound = (name) => name.startsWith("audio/");

  function comingNow(name) {
    if (here.has(name) || !listed.has(name)) return false;
    if (isSound(name)) {
      const queued = heard.indexOf(name);
      if (queued >= 0) heard.splice(queued, 1);
      if (!flying.has(name) && (queued >= 0 || !tries.has(name))) heard.unshift(name);
      soundsAsked.add(name);
      next();
      return true;
    }
    if (!asked.has(name)) {
      asked.set(name, performance.now());
      const queued = background.indexOf(name);
      if (queued >= 0) background.splice(queued, 1);
      if (!flying.has(name) && (queued >= 0 || !tries.has(name))) wanted.push(name);
      next();
    }
    return true;
  }

  // A new player's first screen's files are fetched once the program has come and while it starts, so that they are
  // here by the time that it asks for them and yet do not share the connection with it.
  const firstScreen = [];
  let compiled = false;
  function fetchFirstScreen() {
    if (!compiled) return;
    for (const name of firstScreen.splice(0)) {
      const bytes = download(name);
      // A failed early fetch is tried again as any other, when the program asks for the file.
      bytes.catch(() => {});
      early.set(name, { started: performance.now(), bytes });
    }
  }
  Module.whenCompiled(() => {
    compiled = true;
    fetchFirstScreen();
  });

  // The listing is asked for as the page starts, beside the program, and the program starts only once it has come, so
  // that it can tell a file to come from one that there is not.
  function readListing(read) {
    const attempt = (count) => fetch(listingFile)
      .then((response) => {
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return response.json();
      })
      .then((listing) => {
        for (const file of listing.files) {
          listed.set(file.name, file);
          if (file.background) (isSound(file.name) ? heard : background).push(file.name);
          if (file.first) firstScreen.push(file.name);
        }
        fetchFirstScreen();
        read();
      })
      .catch((error) => {
        console.warn(`could not fetch the content's listing (try ${count}): ${error.message}`);
        tries.set(listingFile, count);
        showState();
        setTimeout(() => attempt(count + 1), retryAfter[Math.min(count, retryAfter.length) - 1] * 1000);
      });
    attempt(1);
  }

  // The page's cover stays until the game has drawn a frame that waits for no file, which is its first whole frame;
  // the background fetching starts then, and what the page keeps for then (`Module.afterFirstWholeFrame`).
  function coverUntilWhole() {
    let quietFrames = 0;
    const look = () => {
      quietFrames = asked.size === 0 && wanted.length === 0 ? quietFrames + 1 : 0;
      if (quietFrames < 3) return requestAnimationFrame(look);
      firstFrameAt = performance.now();
      const cover = document.getElementById("loading");
      if (cover) cover.style.display = "none";
      backgroundStarted = true;
      next();
      (Module.afterFirstWholeFrame || []).forEach((then) => then());
    };
    requestAnimationFrame(look);
    setInterval(showState, 250);
  }

  holdStartUntil(Module, "content listing", new Promise(readListing));
  Module.postRun = [].concat(Module.postRun || [], [coverUntilWhole]);
  Module.contentComing = comingNow;
  const everythingHere = () => background.length === 0 && heard.length === 0 && inFlight === 0;
  return { fetched, firstFrameAt: () => firstFrameAt, everythingHere };
})();
