// Two phones open the page at a game server's own address and play in its shared world: each signs in there as a
// player of its own over the page's WebSocket, keeps its progress there and stays that player across a reload. One
// reaches the server by a name in the network, as a phone on the same network does, where the page is no secure
// context.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

// A name in the network for this machine, as a phone would type it; the browser takes it to 127.0.0.1.
const networkName = "brackenfell-club.lan";

const opened = clubAndBrowserForTheseTests(`--host-resolver-rules=MAP ${networkName} 127.0.0.1`);

test("two phones at the game server's address play in its shared world, also one on the network", async () => {
  const near = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  const far = await Phone.open(opened.browser, opened.club.address.replace("127.0.0.1", networkName),
                               { onePixel: true });
  try {
    // A page from the network is no secure context, and so not cross-origin isolated: the game needs neither.
    assert.deepEqual(await near.page.evaluate(() => [isSecureContext, crossOriginIsolated]), [true, true]);
    assert.deepEqual(await far.page.evaluate(() => [isSecureContext, crossOriginIsolated]), [false, false]);

    // Each consents, and its game signs in there as a player of its own.
    for (const phone of [near, far]) await phone.tap("ConsentSheet/accept");
    const nearPlayer = await near.player();
    const farPlayer = await far.player();
    assert.notEqual(nearPlayer, farPlayer);
    assert.equal(opened.club.query(`SELECT count(*) FROM accounts.devices WHERE user_id IN ` +
                                   `('${nearPlayer}', '${farPlayer}')`), "2");

    // What the player does is kept in the shared world: the intro seen, the first record written there.
    for (const phone of [near, far]) await phone.skipIntro();
    const kept = (player) => opened.club.query("SELECT count(*) FROM tree.nodes WHERE path LIKE " +
                                               `'/user_data_live/${player}/%'`);
    await near.until(() => kept(nearPlayer) !== "0" && kept(farPlayer) !== "0");
    await near.shot(path.join(shotFolder, "shared-world-after-the-intro.png"));

    // A reload is the same player, who consented and saw the intro before.
    await far.reload();
    assert.equal(await far.player(), farPlayer);
    await far.played(5);
    assert.equal(await far.item("ConsentSheet/accept"), null);
    assert.equal(await far.item("IntroAnimationUIController/skip"), null);
    await far.shot(path.join(shotFolder, "shared-world-reloaded.png"));

    // Nothing failed on either (the browser's note that a page from the network cannot isolate itself is no problem).
    assert.deepEqual(near.problems, []);
    assert.deepEqual(far.problems, []);
  } finally {
    await near.close();
    await far.close();
  }
});
