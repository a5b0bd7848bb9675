// The page's own server (tools/web/serve.py) for the browser tests: on 127.0.0.1 and a free port or the given one, its
// address, and what it sent, by the line that it logs for each answer.
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const tools = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../tools/web");
const tool = path.join(tools, "serve.py");

/// Writes the page of a new build into the folder of a page, made by `change` from the page before, and names the new
/// build's version; answers the page before. The folder is a copy linked file by file, in which a file written is a
/// new one, never the linked original. The page's and the version's compressed copies go, as a server that is given
/// a new build makes them again; the page's test reads the build from the page's `build` meta, "first" without one.
export function writeNewBuild(folder, change) {
  const html = path.join(folder, "brackenfell.html");
  const before = readFileSync(html, "utf8");
  for (const name of ["brackenfell.html", "version.json"]) {
    for (const copy of ["", ".gz", ".br"]) rmSync(path.join(folder, name + copy), { force: true });
  }
  writeFileSync(html, change(before));
  execFileSync("python3", [path.join(tools, "version.py"), folder]);
  return before;
}

/// The build whose page the browser's page shows, as `writeNewBuild` names it.
export const buildOf = (page) => page.evaluate(() => document.querySelector("meta[name=build]")?.content || "first");

/// Serves the folder until `stop`, with further arguments to the server; with `log`, `sent()` answers the bytes of its
/// answers so far, headers and all. `said()` is what else it wrote on its standard error; `heard(match)` resolves with
/// the first line of its standard error, logged or not, that the function accepts.
export async function servePage(folder, { port = 0, args = [], log = false } = {}) {
  const server = spawn("/usr/bin/python3", [tool, folder, String(port), ...(log ? ["--log"] : []), ...args],
                       { stdio: ["ignore", "pipe", "pipe"] });
  let sent = 0, told = "", said = "";
  const heard = [], listening = new Set();
  server.stderr.setEncoding("utf8");
  server.stderr.on("data", (chunk) => {
    told += chunk;
    const lines = told.split("\n");
    told = lines.pop();
    for (const line of lines) {
      heard.push(line);
      for (const listener of listening) listener(line);
      const logged = line.match(/^\S+ \S+ \d+ (\d+)$/);
      if (logged) sent += Number(logged[1]);
      else {
        said += `${line}\n`;
        process.stderr.write(`${line}\n`);
      }
    }
  });
  let printed = "";
  for await (const chunk of server.stdout) {
    printed += chunk;
    if (printed.includes("\n")) break;
  }
  const address = printed.trim().split("\n").pop();
  if (!address.startsWith("http")) throw new Error(`the page's server did not start: ${printed}${told}`);
  return {
    address,
    port: Number(new URL(address).port),
    sent: () => sent,
    said: () => said,
    heard: (match) => new Promise((resolve) => {
      const known = heard.find(match);
      if (known !== undefined) return resolve(known);
      const listener = (line) => {
        if (!match(line)) return;
        listening.delete(listener);
        resolve(line);
      };
      listening.add(listener);
    }),
    stop: async () => {
      server.kill();
      if (server.exitCode === null && server.signalCode === null) await once(server, "exit");
    },
  };
}
