#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "harness/Command.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

/// The answers of a driver's output that hold the member, in order.
std::vector<Json> AnswersWith(const std::string& output, const std::string& member) {
    std::vector<Json> answers;
    for (const auto line : Split(output, '\n')) {
        if (!line.starts_with("{")) continue;
        if (Json answer = ParseJson(line); answer.contains(member)) answers.push_back(std::move(answer));
    }
    return answers;
}

struct Looks {
    std::vector<Json> states;
    std::vector<Json> golds;
    std::vector<Json> screens;
};

/// Plays the commands on the device, a data folder of its own whose game speaks to the server at the address.
Looks Play(const std::filesystem::path& device, const std::string& url, const std::string& commands) {
    std::filesystem::create_directories(device);
    platform::WriteFileAtomically(device / "settings.json", Json{{"server_url", url}}.dump());
    const CommandResult result =
        RunBuiltProgram(fmt::format("printf '{}' | brackenfell-drive --data '{}'", commands, device.string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return Looks{AnswersWith(result.output, "scene"), AnswersWith(result.output, "value"),
                 AnswersWith(result.output, "items")};
}

/// Whether a visible text of the screen reads so.
bool Shows(const Json& screen, const std::string& text) {
    return std::ranges::any_of(screen.at("items"), [&](const Json& item) { return item.value("text", "") == text; });
}

/// That the first screen says the account is played on another device, with no network error beside it.
void ExpectSaysPlayedElsewhere(const Looks& looks) {
    ASSERT_GE(looks.screens.size(), 1u);
    const Json& screen = looks.screens[0];
    EXPECT_TRUE(Shows(screen, "Played on Another Device")) << screen.at("panels");
    EXPECT_FALSE(std::ranges::any_of(screen.at("items"), [](const Json& item) {
        return item.value("path", "").starts_with("NetworkErrorUIController");
    })) << screen.at("panels");
}

/// Proves Google's stand-in account "Alder Ash" in its sheets: on a shared server the player names it, then types the
/// secret.
std::string ProveAlder(const std::string& secret) {
    return fmt::format(
        "tap AccountPickerSheet/name\\ntype Alder Ash\\ntap AccountPickerSheet/ok\\nwait 1\\n"
        "tap AccountSecretSheet/secret\\ntype {}\\ntap AccountSecretSheet/ok\\nwait 3\\n",
        secret);
}

/// Links "Alder Ash" from the open settings.
std::string LinkAlder(const std::string& secret) {
    return "tap account\\nwait 1\\ntap Google\\nwait 1\\n" + ProveAlder(secret);
}

const std::string kOpenSettings = "wait 1\\ntap menu/open\\nwait 1\\ntap menu/settings\\nwait 1\\n";

/// Two devices, each a data folder of its own, on one server: the progress linked on the first follows the account to
/// the second, once the second gives the secret set on the first.
TEST(ServerAccountProgramTest, ALinkedAccountCarriesItsProgressToAnotherDeviceOnlyWithItsSecret) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto play = [&](const std::string& device, const std::string& commands) {
        return Play(folder / device, server.Url(), commands);
    };
    const std::string look = "state\\ndb get user_data_live/$user/player/coin\\n";

    const auto first = play("first", "progress 2-4 Gold=4321\\n" + kOpenSettings + LinkAlder("oak-tree") + look);
    ASSERT_EQ(first.states.size(), 1u);
    const std::string firstUser = first.states[0].at("user");
    EXPECT_EQ(first.golds.at(0).at("value"), 4321);
    EXPECT_EQ(std::filesystem::status(folder / "first" / "sign_in.json").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(platform::ReadFileIfPresent(folder / "first" / "sign_in.json")->find("oak-tree"), std::string::npos);

    // A wrong secret leaves the second device as it was; the right one switches it to the first's account.
    const auto second =
        play("second", "progress 1-8 Gold=11\\n" + kOpenSettings + LinkAlder("pine-tree") + look +
                           LinkAlder("oak-tree") + "wait 2\\ntap LinkedAccountUIController/ok\\nwait 10\\n" + look);
    ASSERT_EQ(second.states.size(), 2u);
    EXPECT_NE(second.states[0].at("user"), firstUser);
    EXPECT_EQ(second.golds.at(0).at("value"), 11);
    EXPECT_EQ(second.states[1].at("user"), firstUser);
    EXPECT_EQ(second.states[1].at("stage"), "2-5");
    EXPECT_EQ(second.golds.at(1).at("value"), 4321);
}

/// A player names the account in Korean, 32 letters as the field once took, or with a slash between two words: each is
/// linked under the name that the field kept, where the world refused both and the link ended with nothing to show.
TEST(ServerAccountProgramTest, AnAccountNamedInALongKoreanNameOrWithASlashIsLinkedUnderTheNameItsFieldKept) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const std::string korean = "가나다라마바사아자차카타파하거너더러머버서어저처커터퍼허고노도로";
    // 21 letters of three bytes each are as many as the world's 64 bytes hold.
    const std::pair<std::string, std::string> cases[] = {{korean, korean.substr(0, 21 * 3)},
                                                         {"Alder/Ash", "Alder Ash"}};
    for (const auto& [typed, kept] : cases) {
        const auto looks =
            Play(folder / kept, server.Url(),
                 "progress 2-4\\n" + kOpenSettings +
                     "tap account\\nwait 1\\ntap Google\\nwait 1\\ntap AccountPickerSheet/name\\ntype " + typed +
                     "\\nui\\ntap AccountPickerSheet/ok\\nwait 1\\n"
                     "tap AccountSecretSheet/secret\\ntype oak-tree-1\\ntap AccountSecretSheet/ok\\n"
                     "wait 3\\ntap account\\nwait 1\\nui\\n");
        ASSERT_EQ(looks.screens.size(), 2u) << typed;
        EXPECT_TRUE(Shows(looks.screens[0], kept)) << typed;
        EXPECT_TRUE(Shows(looks.screens[1], "Linked with Google")) << typed;
    }
}

/// The player links the account on a network that fails just as the server's answer comes back: the game asks again
/// over a new connection, is told that the account is linked already, and shows it linked, as it then is.
TEST(ServerAccountProgramTest, ALinkWhoseAnswerIsLostWithTheConnectionIsShownLinked) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    test::CuttingRelay relay(server.Port());
    relay.CutAt(R"("status":"ok")");
    const auto device = folder / "device";
    const auto looks = Play(device, relay.Url(),
                            "progress 2-4\\n" + kOpenSettings + LinkAlder("oak-tree") + "tap account\\nwait 1\\nui\\n");
    ASSERT_EQ(relay.Cuts(), 1);
    ASSERT_EQ(looks.screens.size(), 1u);
    EXPECT_TRUE(Shows(looks.screens[0], "Linked with Google"));
    EXPECT_EQ(ParseJson(*platform::ReadFileIfPresent(device / "sign_in.json")).at("providers"), Json({"google.com"}));
}

/// A player on a train, whose line carries 4 kB a second each way, starts the game again: the start-up reads their
/// record, 190 KB of JSON from the first stages on, within its call's time, and the lobby opens at their stage with
/// no network error. Sent as it is, the record took 47 seconds, past every call's time, and each retry began anew.
TEST(ServerAccountProgramTest, APlayerOnALineOfAFewKilobytesASecondStartsTheGameAtTheirStage) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto device = folder / "device";
    Play(device, server.Url(), "progress 1-4\\n");
    test::CuttingRelay line(server.Port());
    line.Throttle(4000);
    const auto looks = Play(device, line.Url(), "launch\\nstate\\n");
    ASSERT_EQ(looks.states.size(), 1u);
    EXPECT_EQ(looks.states[0].at("scene"), "01_GameScene");
    EXPECT_EQ(looks.states[0].value("stage", ""), "1-5");
}

/// A new player's game signs up on a network that fails just as the server has made the player: the game asks again
/// over a new connection, naming the sign-up as before, and is answered the player that it made. The world holds the
/// one player that the device plays, and no other that nobody does.
TEST(ServerAccountProgramTest, ASignUpWhoseAnswerIsLostWithTheConnectionMakesOnePlayer) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    test::CuttingRelay relay(server.Port());
    relay.CutAfterRequest(R"("op":"create_user")");
    const auto looks = Play(folder / "device", relay.Url(), "progress 1-2\\nstate\\n");
    ASSERT_EQ(relay.Cuts(), 1);
    ASSERT_EQ(looks.states.size(), 1u);
    EXPECT_EQ(test::TestServer::Shared().AdminQuery(server.Db().name, "SELECT string_agg(id, ',') FROM accounts.users"),
              looks.states[0].at("user"));
}

/// A new player's game signs up on a network that is lost for good just as the server has made the player, and the
/// game is ended without its answer. Started again on a network that holds, it names the sign-up as before and is
/// answered the player that the first try made: the world holds the one player that the device plays.
TEST(ServerAccountProgramTest, ASignUpWhoseGameEndedBeforeTheAnswerMakesOnePlayer) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto device = folder / "device";
    {
        test::CuttingRelay relay(server.Port());
        relay.CutAfterRequest(R"("op":"create_user")", true);
        const auto lost = Play(device, relay.Url(), "launch\\nstate\\nui\\n");
        ASSERT_EQ(relay.Cuts(), 1);
        ASSERT_EQ(lost.states.size(), 1u);
        ASSERT_EQ(lost.states[0].at("user"), "");
    }
    const auto looks = Play(device, server.Url(), "progress 1-2\\nstate\\n");
    ASSERT_EQ(looks.states.size(), 1u);
    EXPECT_EQ(test::TestServer::Shared().AdminQuery(server.Db().name, "SELECT string_agg(id, ',') FROM accounts.users"),
              looks.states[0].at("user"));
    EXPECT_FALSE(std::filesystem::exists(device / "sign_up.json")) << "the key outlives its sign-up";
}

/// Two devices hold one sign-up that neither has finished, as a data folder copied in the middle of it does. The first
/// to ask for it plays the player that it made; the second is refused that player, and says that it is played on
/// another device, where it said that the server could not be reached, with a retry that never passed. Asked to, it
/// starts as a new player.
TEST(ServerAccountProgramTest, ASignUpWhosePlayerIsPlayedOnAnotherDeviceSaysSoAndStartsAnew) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const std::string signUp = Json{{"key", std::string(64, 'e')}}.dump();
    for (const char* device : {"first", "second"}) {
        std::filesystem::create_directories(folder / device);
        platform::WriteFileAtomically(folder / device / "sign_up.json", signUp);
    }
    const auto first = Play(folder / "first", server.Url(), "progress 1-2\\nstate\\n");
    const std::string made = first.states.at(0).at("user");

    const auto second =
        Play(folder / "second", server.Url(), "launch\\nui\\ntap DefaultPopup/second\\nwait 20\\nstate\\n");
    ExpectSaysPlayedElsewhere(second);
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_NE(second.states[0].at("user"), made);
    EXPECT_NE(second.states[0].at("user"), "");
    EXPECT_EQ(second.states[0].at("scene"), "01_GameScene");
}

/// A new player starts the game where the world makes no more new players from their address for now: the game says
/// that the server makes no other new player from this place for now, in every language and within its popup, where
/// it said that the server could not be reached, and offers to try again.
TEST(ServerAccountProgramTest, ANewPlayerThatTheWorldMakesNoMoreOfFromTheAddressIsToldSoAndNotThatItIsUnreachable) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server{test::TestServer::Shared().NewDatabase(),
                                      R"({"limits": {"accounts_per_address_per_hour": 0}})"};
    std::string commands = "launch\\nui\\n";
    for (int language = 1; language < 7; ++language) commands += fmt::format("language {}\\nui\\n", language);
    const auto refused = Play(folder / "device", server.Url(), commands);
    ASSERT_EQ(refused.screens.size(), 7u);
    const Json& english = refused.screens[0];
    EXPECT_TRUE(Shows(english,
                      "The server will not make another new player from this place for now.\nPlease try "
                      "again later."))
        << english.at("items");
    EXPECT_FALSE(Shows(english, "Connection Lost")) << english.at("items");
    for (const Json& screen : refused.screens) {
        for (const Json& item : screen.at("items")) {
            if (!item.value("path", "").starts_with("NetworkErrorUIController")) continue;
            EXPECT_FALSE(item.value("overflow", false)) << item.at("text");
        }
        EXPECT_TRUE(std::ranges::any_of(screen.at("items"), [](const Json& item) {
            const std::string path = item.value("path", "");
            return path.starts_with("NetworkErrorUIController") && path.ends_with("/retry") && item.at("tappable");
        })) << screen.at("panels");
    }
}

/// The player deletes their account on a network that fails just as the server has done so: the game asks again over a
/// new connection, which the server no longer signs in as that player, and tells the player that the account is
/// deleted, as it is; started again, the game begins as a new player rather than failing to read a record that no
/// longer exists.
TEST(ServerAccountProgramTest, ADeletionWhoseAnswerIsLostWithTheConnectionIsDone) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    test::CuttingRelay relay(server.Port());
    relay.CutAfterRequest(R"("op":"delete_user")");
    const auto device = folder / "device";
    const auto deleting =
        Play(device, relay.Url(),
             "progress 1-8\\n" + kOpenSettings +
                 "state\\ntap account\\nwait 1\\ntap ConnectAccountUIController/delete\\nwait 1\\n"
                 "tap DeleteAccountUIController/check\\ntap DeleteAccountUIController/delete\\nwait 5\\nui\\n");
    ASSERT_EQ(relay.Cuts(), 1);
    ASSERT_EQ(deleting.screens.size(), 1u);
    EXPECT_TRUE(Shows(deleting.screens[0], "Account Deleted")) << deleting.screens[0].at("panels");
    const std::string deleted = deleting.states.at(0).at("user");
    EXPECT_EQ(test::TestServer::Shared().AdminQuery(
                  server.Db().name, fmt::format("SELECT count(*) FROM accounts.users WHERE id = '{}'", deleted)),
              "0");

    const auto again = Play(device, relay.Url(), "wait 20\\nstate\\nui\\n");
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_NE(again.states[0].at("user"), deleted);
    EXPECT_NE(again.states[0].at("user"), "");
    EXPECT_FALSE(std::ranges::any_of(again.screens.at(0).at("items"), [](const Json& item) {
        return item.value("path", "").starts_with("NetworkErrorUIController");
    })) << again.screens[0].at("panels");
}

/// The player's linked account is signed in on a second device, and the first device's game starts again: it says that
/// the account is now played on another device, where it said that the server could not be reached at every start.
/// Signing in there with the account's own sign-in brings the account and its progress back; the second device, which
/// the account has left in turn, starts as a new player when the player asks, with nothing of the account's progress.
/// A ban revokes the player's devices too: signing in again leads to the ban, not past it.
TEST(ServerAccountProgramTest, TheDeviceThatTheAccountLeftSaysSoAndSignsInAgainOrStartsAnew) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto play = [&](const std::string& device, const std::string& commands) {
        return Play(folder / device, server.Url(), commands);
    };
    const auto first = play("first", "progress 2-4 Gold=4321\\n" + kOpenSettings + LinkAlder("oak-tree") + "state\\n");
    const std::string account = first.states.at(0).at("user");
    const auto second = play("second", "progress 1-8\\n" + kOpenSettings + LinkAlder("oak-tree") +
                                           "wait 2\\ntap LinkedAccountUIController/ok\\nwait 10\\nstate\\n");
    ASSERT_EQ(second.states.at(0).at("user"), account);

    const std::string signInAgain =
        "wait 20\\nui\\ntap DefaultPopup/ok\\nwait 1\\n" + ProveAlder("oak-tree") + "wait 15\\n";
    const auto back = play("first", signInAgain + "state\\nui\\n");
    ExpectSaysPlayedElsewhere(back);
    ASSERT_EQ(back.states.size(), 1u);
    EXPECT_EQ(back.states[0].at("user"), account);
    EXPECT_EQ(back.states[0].at("stage"), "2-5");
    EXPECT_FALSE(std::ranges::any_of(back.screens.at(1).at("items"), [](const Json& item) {
        return item.value("path", "").starts_with("AccountSecretSheet");
    })) << "the account's sheet stays on the screen";

    const auto anew = play("second", "wait 20\\nui\\ntap DefaultPopup/second\\nwait 20\\nstate\\n");
    ExpectSaysPlayedElsewhere(anew);
    ASSERT_EQ(anew.states.size(), 1u);
    EXPECT_NE(anew.states[0].at("user"), account);
    EXPECT_NE(anew.states[0].at("user"), "");
    EXPECT_NE(anew.states[0].at("stage"), "2-5");

    platform::PgConnection operatorConnection(server.Db().operatorAddress);
    operatorConnection.Run("SELECT api.update(NULL, NULL, $1, $2)",
                           {"maintenance_live/black_list/" + account,
                            R"([["", {"created_at": "2026-01-01T00:00:00Z", "ban_end_at": "2027-02-01T00:00:00Z"}]])"});
    operatorConnection.Run("SELECT api.revoke_devices($1, NULL)", {account});
    const auto banned = play("first", signInAgain + "ui\\n");
    ExpectSaysPlayedElsewhere(banned);
    ASSERT_EQ(banned.screens.size(), 2u);
    EXPECT_TRUE(Shows(banned.screens[1], "Account Suspended")) << banned.screens[1].at("panels");
}

/// The player copies the data folder to a second computer and links the account there, then signs in with it on a
/// third; the first computer's folder, which never heard of the link, says that the account is played on another device
/// and offers its sign-in, as its body says, where it offered only a new player: the account's progress was then out of
/// reach from there but by a new player's detour. Asked which account was linked, it signs in with it and plays on; so
/// does a folder brought back from a backup made before the link.
TEST(ServerAccountProgramTest, AFolderCopiedBeforeTheAccountWasLinkedSignsInWithItOnceItHasMoved) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto play = [&](const std::string& device, const std::string& commands) {
        return Play(folder / device, server.Url(), commands);
    };
    const auto first = play("first", "progress 2-4 Gold=4321\\nstate\\n");
    const std::string account = first.states.at(0).at("user");
    std::filesystem::copy(folder / "first", folder / "copy", std::filesystem::copy_options::recursive);
    const auto copy = play("copy", "launch\\n" + kOpenSettings + LinkAlder("oak-tree") + "state\\n");
    ASSERT_EQ(copy.states.at(0).at("user"), account);
    const auto third = play("third", "progress 1-8\\n" + kOpenSettings + LinkAlder("oak-tree") +
                                         "wait 2\\ntap LinkedAccountUIController/ok\\nwait 10\\nstate\\n");
    ASSERT_EQ(third.states.at(0).at("user"), account);

    const auto back =
        play("first", "wait 20\\nui\\ntap DefaultPopup/ok\\nwait 1\\nui\\ntap DefaultPopup/ok\\nwait 1\\n" +
                          ProveAlder("oak-tree") + "wait 15\\nstate\\n");
    ExpectSaysPlayedElsewhere(back);
    ASSERT_EQ(back.screens.size(), 2u);
    EXPECT_TRUE(Shows(back.screens[1], "Which account did you link to this player?")) << back.screens[1].at("items");
    ASSERT_EQ(back.states.size(), 1u);
    EXPECT_EQ(back.states[0].at("user"), account);
    EXPECT_EQ(back.states[0].value("stage", ""), "2-5");
}

/// A player who began after the world's last dump comes back once the operators have brought the world back from it,
/// which holds neither their account nor their record. The game says that the account is no longer on the game
/// server, where it said that it was played on another device and offered a sign-in that no device could give, and
/// starts them anew as a new player, who plays on and saves.
TEST(ServerAccountProgramTest, APlayerMadeAfterTheWorldsLastDumpIsToldTheAccountIsGoneAndStartsAnew) {
    const platform::ScratchFolder folder;
    const test::TestGameServer server;
    const auto device = folder / "device";
    const auto before = Play(device, server.Url(), "progress 1-4\\nstate\\n");
    ASSERT_EQ(before.states.size(), 1u);
    const std::string gone = before.states[0].at("user");
    for (const char* restored :
         {"DELETE FROM tree.nodes WHERE path LIKE 'user_data_live/{}/%'", "DELETE FROM accounts.users WHERE id = '{}'"})
        test::TestServer::Shared().AdminQuery(server.Db().name, fmt::format(fmt::runtime(restored), gone));

    const auto back =
        Play(device, server.Url(),
             "wait 20\\nui\\ntap DefaultPopup/second\\nwait 20\\nstate\\ndb get user_data_live/$user/player/coin\\n");
    ASSERT_GE(back.screens.size(), 1u);
    const Json& notice = back.screens[0];
    EXPECT_TRUE(Shows(notice, "Account Not Found")) << notice.at("items");
    EXPECT_FALSE(Shows(notice, "Played on Another Device")) << notice.at("items");
    EXPECT_FALSE(Shows(notice, "Sign In")) << notice.at("items");
    ASSERT_EQ(back.states.size(), 1u);
    EXPECT_NE(back.states[0].at("user"), gone);
    EXPECT_NE(back.states[0].at("user"), "");
    EXPECT_EQ(back.states[0].at("scene"), "01_GameScene");
    ASSERT_EQ(back.golds.size(), 1u);
    EXPECT_FALSE(back.golds[0].at("value").is_null()) << "the new player's record is not saved";
}

/// The operator starts the game server from a shell whose PGOPTIONS has every transaction read-only, as for a
/// maintenance (or points it at a standby). A player who comes back sees the network error, to retry, never that the
/// account is played on another device with a new player offered in its place; the log tells the operator why. Started
/// again without it, the server lets the player play on as before.
TEST(ServerAccountProgramTest, ADatabaseThatTakesNoWritesIsTheNetworkErrorAndNoOtherDevice) {
    const platform::ScratchFolder folder;
    test::TestGameServer server;
    const auto device = folder / "device";
    const auto first = Play(device, server.Url(), "progress 1-4\\nstate\\n");
    ASSERT_EQ(first.states.size(), 1u);
    const std::string user = first.states[0].at("user");

    server.Stop();
    setenv("PGOPTIONS", "-c default_transaction_read_only=on", 1);
    server.Start();
    unsetenv("PGOPTIONS");
    const auto refused = Play(device, server.Url(), "wait 20\\nui\\n");
    ASSERT_EQ(refused.screens.size(), 1u);
    EXPECT_FALSE(Shows(refused.screens[0], "Played on Another Device")) << refused.screens[0].at("panels");
    EXPECT_TRUE(std::ranges::any_of(refused.screens[0].at("items"), [](const Json& item) {
        return item.value("path", "").starts_with("NetworkErrorUIController");
    })) << refused.screens[0].at("panels");
    EXPECT_NE(server.Log().find("read-only transaction"), std::string::npos) << server.Log();

    server.Stop();
    server.Start();
    const auto again = Play(device, server.Url(), "wait 10\\nstate\\n");
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(again.states[0].at("user"), user);
    EXPECT_EQ(again.states[0].at("stage"), "1-5");
}

}  // namespace
}  // namespace bf
