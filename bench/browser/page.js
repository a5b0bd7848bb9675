// The benchmark page's settings of the program, which the page's security policy lets come from a file only.
Module.canvas = document.getElementById("canvas");
Module.markLineBreaks = BrackenfellLineBreaks.markLineBreaks;
// The whole content is packed with this page, so no file is ever on its way.
Module.contentComing = () => false;
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
// One copy of a data folder to the browser's storage, as the game's page makes at each save: the file system writes
// each file whose time has changed there whole. The folder holds an analytics file of the size given, to which a line
// is added first, as the calls of a save add theirs. Answers, over the copies made, the slowest copy's time and the
// longest that a copy held the page's thread, in which no frame can be drawn.
Module.benchStoreCopies = (bytes, copies) => new Promise((resolve, reject) => {
  const folder = `/bench-store-${bytes}`;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  FS.writeFile(`${folder}/analytics.jsonl`, new Uint8Array(bytes).fill(0x61));
  const line = new TextEncoder().encode('{"call":"bench_store"}\n');
  let slowest = 0, longestHeld = 0, made = -1;
  const copy = () => {
    const stream = FS.open(`${folder}/analytics.jsonl`, "a");
    FS.write(stream, line, 0, line.length);
    FS.close(stream);
    let copying = true, last = performance.now();
    const watch = () => {
      const now = performance.now();
      if (made >= 0) longestHeld = Math.max(longestHeld, now - last);
      last = now;
      if (copying) setTimeout(watch, 0);
    };
    setTimeout(watch, 0);
    const began = performance.now();
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) return reject(error);
      // The first copy puts the whole file there, as the first save of a visit does.
      if (made >= 0) slowest = Math.max(slowest, performance.now() - began);
      if (++made < copies) return setTimeout(copy, 50);
      resolve({ bytes, copies, slowest_ms: slowest, longest_held_ms: longestHeld });
    });
  };
  copy();
});
