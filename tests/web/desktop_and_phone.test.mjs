// One player at a game server plays one account on a phone's page and on a desktop game in turn: the account linked
// on the phone, the desktop signs in with it in the morning and wins stages there, which moves the account to it; the
// phone at lunch says that the account is played on another device, signs in again and plays on with what the desktop
// won, and claims a mail; the desktop in the evening says the same, signs in again and claims only the evening's mail;
// and the phone, left open all along, says the same at its claim of it, which pays nothing twice. Each keeps its own
// language, and neither is locked out.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";

import { clubAndBrowserForTheseTests } from "./club.mjs";
import { Phone, shotFolder } from "./phone.mjs";

const opened = clubAndBrowserForTheseTests();

const account = "fernhollow";
const secret = "moss-ñ-42";
/// The player's name, in three of the game's scripts.
const name = "Ñora 山田 Ωμέγα";

/// The driver's commands that sign the desktop game in with the account, from its settings' account screen.
const signInOnTheDesktop = [
  "tap AccountPickerSheet/name", `type ${account}`, "tap AccountPickerSheet/ok", "wait 1",
  "tap AccountSecretSheet/secret", `type ${secret}`, "tap AccountSecretSheet/ok", "wait 5",
];

/// Names the account in the phone's sheets and types its secret.
async function signInOnThePhone(phone) {
  await phone.tap("AccountPickerSheet/name");
  await phone.type(account);
  await phone.until(async () => (await phone.text("AccountPickerSheet/name")) === account);
  await phone.tap("AccountPickerSheet/ok");
  await phone.tap("AccountSecretSheet/secret");
  await phone.type(secret);
  await phone.until(async () => (await phone.text("AccountSecretSheet/secret")) === "*".repeat(secret.length));
  await phone.tap("AccountSecretSheet/ok");
}

/// The operators' mail to everybody, of 77 gold, claimable for a week from a day ago.
function sendMail(id, title) {
  const day = 24 * 3600 * 1000;
  const at = (offset) => new Date(Date.now() + offset).toISOString().replace(/\.\d+Z$/, "Z");
  const mail = { id, title, body: "Thank you for playing.", created_at: at(-day), send_at: at(-day),
                 expired_at: at(7 * day), reward: [{ idx: 1, cnt: 77 }] };
  opened.club.query(`SELECT api.update(NULL, NULL, 'user_data_live/mail_data', '${JSON.stringify([[id, mail]])}')`,
                    "operator");
}

/// The answer of the driver's command that begins with these words.
const answerTo = (commands, answers, words) => answers[commands.findIndex((command) => command.startsWith(words))];

test("an account played on the phone and the desktop in turn carries what each saved to the other", async () => {
  const phone = await Phone.open(opened.browser, opened.club.address, { onePixel: true });
  try {
    await phone.tap("ConsentSheet/accept");
    await opened.club.giveProgress(phone, "1-3", name);
    const player = await phone.player();
    for (const control of ["menu/open", "menu/settings", "SettingPopupUIController/account",
                           "ConnectAccountUIController/Google"])
      await phone.tap(control);
    await signInOnThePhone(phone);
    await phone.until(() => opened.club.query(`SELECT count(*) FROM accounts.links WHERE account = '${account}' ` +
                                              `AND user_id = '${player}'`) === "1");

    // In the morning, a new player on the desktop, in German, signs in with the account and wins two stages.
    const desktop = opened.club.desktopFolder();
    const morning = [
      "progress 1-3", "language 5", "tap menu/open", "wait 1", "tap menu/settings", "wait 1",
      "tap SettingPopupUIController/account", "wait 1", "tap ConnectAccountUIController/Google", "wait 1",
      ...signInOnTheDesktop, "tap LinkedAccountUIController/ok", "wait 10", "state", "bot 1-5",
      "db get user_data_live/$user/player",
    ];
    const morningAnswers = opened.club.drive(desktop, morning);
    assert.deepEqual(morningAnswers.filter((answer) => !answer.ok), []);
    assert.equal(answerTo(morning, morningAnswers, "state").user, player, "the desktop plays the account");
    const wonOnTheDesktop = answerTo(morning, morningAnswers, "db get").value;
    assert.equal(wonOnTheDesktop.nickname, name);

    // At lunch the phone's page, opened again, says that the account is played on another device.
    await phone.reload();
    await phone.until(async () => (await phone.ui()).items.some((item) => item.text === "Played on Another Device"));
    await phone.shot(path.join(shotFolder, "desktop-and-phone-played-elsewhere.png"));
    await phone.tap("DefaultPopup/ok");
    await signInOnThePhone(phone);
    await phone.waitFor("MainMenuUIController/play", { tappable: false });
    assert.equal(await phone.player(), player);
    assert.equal(await phone.text("TopUIController/gold/value"), String(wonOnTheDesktop.coin),
                 "the phone shows the gold won on the desktop");
    await phone.tap("menu/open");
    await phone.tap("menu/settings");
    assert.equal(await phone.text("SettingPopupUIController/value"), name);
    assert.equal(await phone.text("SettingPopupUIController/language"), "English", "the phone keeps its own language");
    await phone.tap("SettingPopupUIController/close");

    // A mail of the operators, claimed on the phone.
    await sendMail("lunch", "A gift for lunch");
    await phone.tap("menu/open");
    await phone.tap("menu/mail");
    await phone.tap("MailPopupUIController/receiveAll");
    const claimed = () => opened.club.query("SELECT string_agg(path || value::text, ' ') FROM tree.nodes WHERE path " +
                                            `LIKE '/user_data_live/${player}/mail_data%'`);
    await phone.shot(path.join(shotFolder, "desktop-and-phone-mail.png"));
    await phone.until(() => claimed().includes("lunch"));
    const coinOnThePhone = () => Number(opened.club.query("SELECT value->>'coin' FROM tree.nodes WHERE path = " +
                                                          `'/user_data_live/${player}/player'`));
    await phone.until(() => coinOnThePhone() === wonOnTheDesktop.coin + 77);
    const lunchCoin = coinOnThePhone();

    // Before the evening the operators send another mail, which the phone, left open on its mailbox, shows.
    // The reward closes at the player's tap, or by itself 2 s after it opened, which the waits for the claim may outlast.
    await phone.tapIfReachable("InstantRewardUIController/outside");
    await phone.until(async () => !(await phone.panels()).includes("InstantRewardUIController"));
    await sendMail("evening", "A gift for the evening");
    await phone.until(async () => (await phone.ui()).items.some((item) => item.text === "A gift for the evening"));

    // In the evening the desktop says the same in its own language, signs in again, and claims only the evening's.
    const evening = ["launch", "wait 3", "ui", "tap DefaultPopup/ok", "wait 1", ...signInOnTheDesktop, "wait 5", "state",
                     "tap menu/open", "wait 1", "tap menu/mail", "wait 2", "tap MailPopupUIController/receiveAll",
                     "wait 3", "db get user_data_live/$user/player/coin"];
    const eveningAnswers = opened.club.drive(desktop, evening);
    const notice = answerTo(evening, eveningAnswers, "ui").items.map((item) => item.text);
    assert.ok(notice.includes("Auf anderem Gerät aktiv"), notice.join("\n"));
    assert.deepEqual(eveningAnswers.slice(1).filter((answer) => !answer.ok), []);
    assert.equal(answerTo(evening, eveningAnswers, "state").user, player);
    assert.equal(answerTo(evening, eveningAnswers, "db get").value, lunchCoin + 77,
                 "the mail claimed on the phone pays nothing more on the desktop");

    // The phone, left open all along on its mailbox, hears of the desktop's claim: it says that the account is played
    // on another device, pays nothing twice, and signs in again with what the desktop holds.
    await phone.until(async () => (await phone.ui()).items.some((item) => item.text === "Played on Another Device"));
    await phone.shot(path.join(shotFolder, "desktop-and-phone-left-open.png"));
    await phone.tap("DefaultPopup/ok");
    const leftBehind = await phone.signIn();
    await signInOnThePhone(phone);
    // The game starts again once the new sign-in is kept, and its lobby shows the gold of the evening's mail.
    await phone.until(async () => (await phone.signIn()) !== leftBehind);
    await phone.until(async () => (await phone.item("TopUIController/gold/value"))?.text === String(lunchCoin + 77));
    await phone.shot(path.join(shotFolder, "desktop-and-phone-signed-in-again.png"));
    assert.equal(coinOnThePhone(), lunchCoin + 77);
    assert.match(claimed(), /"lunch".*"evening"/);
    assert.deepEqual(phone.problems, []);
  } finally {
    await phone.close();
  }
});
