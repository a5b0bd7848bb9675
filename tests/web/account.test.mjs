// A player at a game server links an account from a phone, typing its name and its secret on the phone's keyboard,
// the secret in a field that the keyboard treats as a password.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

test("links an account with a secret typed on the phone's keyboard", async () => {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    const player = await phone.player();
    await opened.club.giveProgress(phone, "1-3", "Rowan");
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    await phone.tap("SettingPopupUIController/account");
    await phone.tap("ConnectAccountUIController/Google");

    // What the page's field for typing is while it has the focus: its type, or null when it has none.
    const keyboardField = () =>
      phone.page.evaluate(() => (document.activeElement?.id === "text-entry" ? document.activeElement.type : null));
    await phone.tap("AccountPickerSheet/name");
    assert.equal(await keyboardField(), "text");
    // The keyboard offers a flag for the word under way, which the player composes and changes back to the word: the
    // flag, which the game's field erases whole, goes with none of the letters before it.
    await phone.type("fern");
    await phone.compose(["\u{1F1E9}\u{1F1EA}", "ho"], "hollow");
    await phone.until(async () => (await phone.text("AccountPickerSheet/name")) === "fernhollow", 30).catch(() => {});
    assert.equal(await phone.text("AccountPickerSheet/name"), "fernhollow");
    await phone.tap("AccountPickerSheet/ok");

    await phone.tap("AccountSecretSheet/secret");
    assert.equal(await keyboardField(), "password", "the keyboard neither learns nor completes the secret");
    const secret = "moss-ñ-42";
    await phone.type(secret);
    await phone.until(async () => (await phone.text("AccountSecretSheet/secret")) === "*".repeat(secret.length));
    await phone.shot(path.join(shotFolder, "account-secret-typing.png"));
    await phone.tap("AccountSecretSheet/ok");
    assert.equal(await keyboardField(), null, "the keyboard goes once the secret is given");

    // The shared world links the account to this player, under the secret as typed.
    const proven = () =>
      opened.club.query(`SELECT ext.crypt('${secret}', secret_hash) = secret_hash FROM accounts.links ` +
                        `WHERE provider = 'google.com' AND account = 'fernhollow' AND user_id = '${player}'`);
    await phone.until(() => proven() === "t");
    await phone.played(1);
    await phone.shot(path.join(shotFolder, "account-linked.png"));
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
