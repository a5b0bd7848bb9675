// A player at a game server watches the open mailbox when the phone's line dies without a word (the phone changed its
// network, a router forgot the connection) just as the server tells of new mail: the game hears nothing more, leaves
// the silent connection once its question to the quiet server goes unanswered, connects again by itself and reads the
// mailbox again, so that the mail shows with nothing done by the player.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

/// The phone's line to the game server, which each of the page's WebSockets passes through. Once told a text, the
/// connection on which the server next sends a message that holds it goes silent there: neither that message nor any
/// later one passes either way, its closing neither, and nothing tells either side.
class Line {
  connections = 0;
  cuts = 0;
  #cutAt = null;

  route(context) {
    return context.routeWebSocket(/^wss?:/, (page) => {
      ++this.connections;
      const server = page.connectToServer();
      let silent = false;
      page.onMessage((message) => silent || server.send(message));
      page.onClose((code, reason) => silent || server.close({ code, reason }));
      server.onMessage((message) => {
        if (!silent && this.#cutAt !== null && String(message).includes(this.#cutAt)) {
          silent = true;
          this.#cutAt = null;
          ++this.cuts;
        }
        if (!silent) page.send(message);
      });
      server.onClose((code, reason) => silent || page.close({ code, reason }));
    });
  }

  cutAt(text) { this.#cutAt = text; }
}

/// The texts shown now, one a line.
async function shownTexts(phone) {
  return (await phone.ui()).items.map((item) => item.text).filter(Boolean).join("\n");
}

test("mail told of as the line goes silent reaches the open mailbox", async () => {
  const line = new Line();
  const phone = await Phone.open(opened.browser, opened.club.address,
                                 { onePixel: true, network: (context) => line.route(context) });
  try {
    await phone.tap("ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    await phone.tap("menu/open");
    await phone.tap("menu/mail");
    await phone.until(async () => (await shownTexts(phone)).includes("Your mailbox is empty."));
    const before = line.connections;

    line.cutAt('"changed"');
    const day = 24 * 3600 * 1000;
    const at = (offset) => new Date(Date.now() + offset).toISOString().replace(/\.\d+Z$/, "Z");
    const mail = { id: "gift", title: "A gift for the patient", body: "Thank you for playing.", created_at: at(-day),
                   send_at: at(-day), expired_at: at(7 * day), reward: [] };
    const changes = JSON.stringify([["gift", mail]]);
    opened.club.query(`SELECT api.update(NULL, NULL, 'user_data_live/mail_data', '${changes}')`, "operator");
    await phone.until(() => line.cuts === 1);

    // The game's question goes unanswered for as long as a call's time, and its new connection reads the mailbox.
    await phone.until(async () => (await shownTexts(phone)).includes("A gift for the patient"), 60);
    assert.equal(line.connections, before + 1, "the game made its connection again by itself");
    assert.equal((await phone.panels()).at(-1), "MailPopupUIController", "the mailbox stayed open");
    await phone.shot(path.join(shotFolder, "silent-line-mail.png"));
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
