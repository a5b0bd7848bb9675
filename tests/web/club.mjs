// A throwaway shared world for the browser tests: a database and a game server that serves the tests' page, on
// 127.0.0.1 and free ports, and what its operator can do to it (ask its database, stop its game server and start it
// again), until `stop`.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { once } from "node:events";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";

import { arriving, pageFolder, root, shotFolder, startBrowser } from "./phone.mjs";

const patience = 180_000;

export class Club {
  /// Starts one, serving the page in `page`; the page is then at `address`, and the games' `server_url` is `serverUrl`.
  static open(page = pageFolder) {
    const work = mkdtempSync(path.join(os.tmpdir(), "brackenfell-club-"));
    // The database server runs as another user, who must reach its folder.
    chmodSync(work, 0o755);
    const club = new Club(work);
    // It prints the game server's `server_url` last.
    club.serverUrl = execFileSync(path.join(root, "tools/server"), ["local", club.folder, "--page", page],
                                  { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] }).trim().split("\n").at(-1);
    club.address = club.serverUrl.replace(/^ws:/, "http:") + "/";
    return club;
  }

  constructor(work) {
    this.work = work;
    this.folder = path.join(work, "club");
    // Milliseconds by which the world's clock, as its games read it, stands behind the wall clock (`keepBehind`).
    this.lag = 0;
  }

  /// The world's clock, as its games read it, stands so many milliseconds behind the wall clock from now on: the
  /// desktop games that `drive` plays, and the pages of the phones opened with `clockOf` among their `network`, whose
  /// game reads the day's time from the date of the game server's answer to its time request.
  keepBehind(milliseconds) {
    this.lag = milliseconds;
  }

  /// The world's clock on this phone's context, as `keepBehind` sets it.
  async clockOf(context) {
    if (!this.lag) return;
    const page = new URL(this.address);
    await context.route((url) => url.origin === page.origin && url.pathname === page.pathname, async (route) => {
      // The page itself comes as it is; only the game's time request reads the date.
      if (route.request().resourceType() !== "fetch") return route.fallback();
      const response = await route.fetch();
      const date = new Date(Date.parse(response.headers().date) - this.lag).toUTCString();
      await route.fulfill({ response, headers: { ...response.headers(), date } });
    });
  }

  /// The world's clock now, as its games read it, to the second.
  now() {
    return new Date(Date.now() - this.lag).toISOString().replace(/\.\d+Z$/, "Z");
  }

  async stop() {
    // One this process started itself is its own to end: the tool would wait for it until this process took its exit.
    if (this.gameServer) await this.stopGameServer();
    spawnSync(path.join(root, "tools/server"), ["stop", this.folder], { stdio: "inherit" });
    rmSync(this.work, { recursive: true, force: true });
  }

  /// Asks the shared world's database as its administrator, or as another of its roles: "operator".
  query(sql, role = "admin") {
    const url = readFileSync(path.join(this.folder, `${role}_url`), "utf8").trim();
    return execFileSync("runuser", ["-u", "postgres", "--", "psql", "-Atq", url, "-c", sql], { encoding: "utf8" }).trim();
  }

  /// Ends the game server, as a crash or an operator's restart does; the database stays.
  async stopGameServer() {
    if (this.gameServer) {
      const server = this.gameServer;
      this.gameServer = null;
      if (server.exitCode === null && server.signalCode === null) {
        server.kill("SIGTERM");
        await once(server, "exit");
      }
      return;
    }
    const pid = Number(readFileSync(path.join(this.folder, "game_server.pid"), "utf8"));
    process.kill(pid, "SIGTERM");
    for (const end = Date.now() + patience; this.#alive(pid);) {
      if (Date.now() > end) throw new Error("the game server did not stop");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  /// Starts the game server again on the port it had, with its settings.
  async startGameServer() {
    const settings = JSON.parse(readFileSync(path.join(this.folder, "game_server.json"), "utf8"));
    settings.port = Number(new URL(this.serverUrl).port);
    const settingsFile = path.join(this.folder, "game_server_again.json");
    writeFileSync(settingsFile, JSON.stringify(settings), { mode: 0o600 });
    const portFile = path.join(this.folder, "game_server_again.port");
    rmSync(portFile, { force: true });
    const program = process.env.BRACKENFELL_SERVER_PROGRAM || path.join(root, "build/brackenfell-server");
    this.gameServer = spawn(program, ["--settings", settingsFile, "--port-file", portFile], { stdio: "ignore" });
    for (const end = Date.now() + patience; !this.#read(portFile);) {
      if (Date.now() > end || this.gameServer.exitCode !== null) throw new Error("the game server did not start again");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  /// A data folder of a desktop game at this shared world, signed in as the player whose `sign_in.json` this is, or
  /// signed in nowhere yet.
  desktopFolder(signIn) {
    const folder = mkdtempSync(path.join(this.work, "desktop-"));
    writeFileSync(path.join(folder, "settings.json"), JSON.stringify({ server_url: this.serverUrl }));
    if (signIn !== undefined) writeFileSync(path.join(folder, "sign_in.json"), signIn, { mode: 0o600 });
    return folder;
  }

  /// Plays the desktop game of this data folder through the driver's commands, on the world's clock, rather than the
  /// driver's own: each command's answer, parsed.
  drive(folder, commands) {
    const answers = execFileSync(path.join(root, "build/brackenfell-drive"), ["--data", folder, "--now", this.now()],
                                 { input: [...commands, ""].join("\n"), encoding: "utf8" });
    return answers.trim().split("\n").map((answer) => JSON.parse(answer));
  }

  /// Gives the player signed in on this phone the progress of one who has won up to `stage`, as the driver's `progress`
  /// does, and a name: a desktop game on the same sign-in writes them into the shared world, while the page has left
  /// the game so that nothing it holds overwrites the record, and then the page opens the game again on it. `more` are
  /// further driver commands, run after those.
  async giveProgress(phone, stage, name, more = []) {
    const folder = this.desktopFolder(await phone.signIn());
    await phone.page.goto("about:blank");
    const commands = [`progress ${stage}`, "wait 1", `db set user_data_live/$user/player/nickname ${JSON.stringify(name)}`,
                      ...more];
    for (const answer of this.drive(folder, commands)) {
      if (!answer.ok) throw new Error(`the driver refused: ${JSON.stringify(answer)}`);
    }
    await phone.load(() => phone.page.goto(phone.address, arriving));
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
  }

  #alive(pid) {
    try {
      process.kill(pid, 0);
      return true;
    } catch {
      return false;
    }
  }

  #read(file) {
    try {
      return readFileSync(file, "utf8").trim();
    } catch {
      return "";
    }
  }
}

/// A shared world opened and a browser started (with these further switches) before the tests of the file that calls
/// this, both stopped after them, and the screenshots' folder made: `club` and `browser` of the answer.
export function clubAndBrowserForTheseTests(...switches) {
  const opened = {};
  before(async () => {
    mkdirSync(shotFolder, { recursive: true });
    opened.club = Club.open();
    opened.browser = await startBrowser(...switches);
  });
  after(async () => {
    await opened.browser?.close();
    await opened.club?.stop();
  });
  return opened;
}
