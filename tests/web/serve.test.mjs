// The page's own server (tools/web/serve.py, what ./play --web runs), asked as a browser asks: HTTP/1.1, a revisit
// answered "not modified", what the page may do, and nothing for an address that is no file of the page.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { once } from "node:events";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { Agent, request } from "node:http";
import { connect } from "node:net";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { servePage } from "./serve.mjs";

const scratch = mkdtempSync(path.join(os.tmpdir(), "brackenfell-serve-"));
const page = path.join(scratch, "page");

before(() => {
  mkdirSync(path.join(page, "content/sprites"), { recursive: true });
  writeFileSync(path.join(page, "brackenfell.html"), "<!doctype html><title>Brackenfell</title>");
  writeFileSync(path.join(page, "brackenfell.js"), "var Module;".repeat(100));
  writeFileSync(path.join(page, "content/sprites/album.pack"), "art");
  writeFileSync(path.join(page, "brackenfell-bench.html"), "<!doctype html><title>Bench</title>");
});

after(() => rmSync(scratch, { recursive: true, force: true }));

describe("The page's own server", () => {
  let server;

  before(async () => { server = await servePage(page); });
  after(() => server?.stop());

  test("answers each address as the page needs, and only a file of the page with it", async () => {
    const cases = [
      { address: "", status: 200, body: "<!doctype html><title>Brackenfell</title>" },
      { address: "?from=home-screen", status: 200, body: "<!doctype html><title>Brackenfell</title>" },
      { address: "brackenfell.js", status: 200, type: "text/javascript" },
      // At the address that carries its hash, a content file is kept without asking again; at any other, asked again.
      { address: "content/sprites/album.pack?d3cec99112255db9", status: 200, body: "art", caching: "immutable" },
      { address: "content/sprites/album.pack?0123456789abcdef", status: 200, body: "art", caching: "no-cache" },
      { address: "content/sprites/album.pack", status: 200, body: "art", caching: "no-cache" },
      { address: "brackenfell.js?d3cec99112255db9", status: 200, caching: "no-cache" },
      { address: "content/", status: 404 },
      { address: "content", status: 404 },
      { address: "content/sprites/", status: 404 },
      { address: "brackenfell.html/", status: 404 },
      { address: "missing.js", status: 404 },
    ];
    for (const { address, status, body, type, caching } of cases) {
      const answer = await fetch(server.address + address);
      const text = await answer.text();
      assert.equal(answer.status, status, address);
      if (body) assert.equal(text, body, address);
      if (type) assert.equal(answer.headers.get("content-type"), type, address);
      if (caching) assert.match(answer.headers.get("cache-control"), new RegExp(caching), address);
      assert.doesNotMatch(text, /Directory listing/, address);
      // Every answer, a refusal too, says what the page may do.
      const policy = answer.headers.get("content-security-policy") || "";
      assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/, address);
      assert.match(policy, /connect-src 'self'/, address);
      assert.match(policy, /frame-ancestors 'none'/, address);
      assert.equal(answer.headers.get("x-content-type-options"), "nosniff", address);
      assert.equal(answer.headers.get("referrer-policy"), "no-referrer", address);
      assert.equal(answer.headers.get("cross-origin-embedder-policy"), "require-corp", address);
    }
  });

  test("speaks HTTP/1.1 and keeps the connection, and answers a revisit with a \"not modified\"", async () => {
    const agent = new Agent({ keepAlive: true, maxSockets: 1 });
    const ask = (address, headers = {}) => new Promise((done, fail) => {
      request(server.address + address, { agent, headers }, (answer) => {
        let body = "";
        answer.on("data", (chunk) => { body += chunk; });
        answer.on("end", () => done({ answer, body, socket: answer.socket }));
      }).on("error", fail).end();
    });
    // Each coding that the browser takes, the best first, and a tag of its own for each copy.
    const codings = [
      { encoding: "gzip, deflate, br", coding: "br" },
      { encoding: "gzip, br;q=0", coding: "gzip" },
      { encoding: "gzip", coding: "gzip" },
      { encoding: "identity", coding: undefined },
    ];
    const tags = new Map();
    for (const { encoding, coding } of codings) {
      const first = await ask("brackenfell.js", { "accept-encoding": encoding });
      assert.equal(first.answer.httpVersion, "1.1");
      assert.equal(first.answer.statusCode, 200);
      assert.equal(first.answer.headers["content-encoding"], coding, encoding);
      assert.equal(first.answer.headers.vary, "Accept-Encoding", encoding);
      const tag = first.answer.headers.etag;
      assert.ok(tag, "a tag to ask with");
      if (tags.has(coding)) assert.equal(tag, tags.get(coding), encoding);
      else assert.ok(![...tags.values()].includes(tag), `${encoding}: a tag of its own`);
      tags.set(coding, tag);
      const again = await ask("brackenfell.js", { "accept-encoding": encoding, "if-none-match": tag });
      assert.equal(again.answer.statusCode, 304, encoding);
      assert.equal(again.body, "");
      assert.equal(again.socket, first.socket, "the same connection");
      // A copy of another build's is sent the new one.
      const other = await ask("brackenfell.js", { "accept-encoding": encoding, "if-none-match": '"1-2"' });
      assert.equal(other.answer.statusCode, 200, encoding);
    }
    agent.destroy();
  });
});

test("The page's own server serves a page of another name at the folder's address, as the benchmark's", async () => {
  const server = await servePage(page, { args: ["--page", "brackenfell-bench.html"] });
  try {
    assert.equal(await (await fetch(server.address)).text(), "<!doctype html><title>Bench</title>");
    assert.equal((await fetch(`${server.address}brackenfell-bench.html`)).status, 200);
  } finally {
    await server.stop();
  }
});

// A player who leaves the page while a large file is still on its way resets the connection: the server logs the
// answer it cut short as any other, with no traceback in the log, and goes on serving.
test("The page's own server takes a connection that a browser resets as a matter of course", async () => {
  const size = 32 << 20;
  writeFileSync(path.join(page, "content/sprites/large.pack"), randomBytes(size));
  const server = await servePage(page, { log: true });
  try {
    const browser = connect(server.port, "127.0.0.1");
    browser.write("GET /content/sprites/large.pack HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    await once(browser, "data");
    browser.resetAndDestroy();
    const line = await server.heard((line) => line.startsWith("GET /content/sprites/large.pack ") ||
                                              line.startsWith("Traceback"));
    assert.match(line, /^GET \S+ 200 \d+$/, server.said());
    assert.ok(Number(line.split(" ").pop()) < size, "the answer was cut short");
    assert.equal((await fetch(server.address)).status, 200);
    assert.doesNotMatch(server.said(), /Traceback|Error/);
  } finally {
    await server.stop();
  }
});
