/*
 * Runs the start of the game against cut networks, scripted servers and damaged files, and checks
 * whether it gets into the game, stops at a numbered error or is blocked by a popup. Many cases
 * leave a good save with Return, spoil one thing, look at the outcome, then mend it and retry to
 * prove that the saved gold is still there. The error number tells which step failed: 102 the
 * first sign-in, 101 and 104 the clock, 201 the configuration, 202 a record that could not be
 * read. The last cases follow maintenance into a running game, where it is the next save that
 * meets it.
 */
#include <regex>

#include "app/Scenes.h"
#include "config/battle/BattleConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "harness/ClocksTurnedBack.h"
#include "harness/NetworkErrorTest.h"
#include "platform/Files.h"
#include "platform/FullDisk.h"
#include "platform/Platform.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "platform/http/LoopbackServer.h"
#include "services/publisher/Tessaline.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using platform::Platform;
using platform::ReadFileIfPresent;
using platform::WriteFileAtomically;

// A new player has 0 gold, so finding this amount proves that the old record was loaded and not
// replaced.
constexpr int kSavedGold = 4321;

int Gold() { return WalletDataArchive::Of(ItemIndex::Gold).Value(); }

// Adds to the network error fixture a saved player to come back to, and a reading of which popup a
// maintenance record brings up.
class Startup : public NetworkErrorTest {
protected:
    /// Leaves the game at its first frame, with a saved player.
    void Return() {
        StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, kSavedGold}}});
        // The new run has fetched nothing yet, so a case can still cut the network or change the
        // settings before the start needs them.
        Restart();
    }

    // Call it with the error on screen and its cause removed: it retries from there, without a
    // restart.
    void RetryAndExpectTheSavedPlayer() {
        Retry();
        Launch();
        EXPECT_EQ(Gold(), kSavedGold);
    }

    /// Restarts under this maintenance record. Gives the title of the popup that blocks, or "" once in the game.
    std::string BlockedBy(const Json& record) {
        DbSet("maintenance_live", record);
        // A case may have pointed the live settings elsewhere, such as ipEchoPage to its own
        // server. The copy carries that over the restart, which would otherwise lose it.
        const platform::Settings settings = Platform::Current().settings;
        Restart();
        Platform::Current().settings = settings;
        // Waits for either outcome, so that a start which is not blocked ends the wait as well. A
        // fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(WaitUntil([] { return IsOpen("DefaultPopup") || scene::Name() == kGameScene; }));
        if (scene::Name() == kGameScene) return "";
        // The back key must not get past the popup: three seconds later the game is still in the
        // startup scene.
        Back();
        Wait(3);
        EXPECT_EQ(scene::Name(), kStartupScene);
        for (const char* title : {"Account Suspended", "Update Required", "Maintenance"}) {
            if (Shows(title)) return title;
        }
        // Equal neither to a title nor to "", so a popup nobody expected fails the comparison in
        // the caller.
        return "an unknown popup";
    }

    // The window is open for these cases, whose clock starts at about 09:30 on 2 March 2026. An
    // empty whitelistIp lets nobody through.
    static Json Maintenance(const std::string& whitelistIp) {
        return {{"maintenance",
                 {{"begin_at", "2026-03-02T09:00:00Z"},
                  {"end_at", "2026-03-03T11:00:00Z"},
                  {"whitelist_ip", whitelistIp}}}};
    }
};

TEST_F(Startup, AFirstLaunchAsksForConsentAndASecondReturnsToTheSamePlayer) {
    Wait(5);
    EXPECT_TRUE(IsOpen("ConsentSheet"));
    EXPECT_EQ(User(), "") << "nobody is signed in before the answer";
    Launch();
    const std::string user = User();
    // The sum expected after the restart, taken before the 70 is added.
    const int gold = Gold() + 70;
    WalletDataArchive::Of(ItemIndex::Gold).Add(70, "test");
    BFNetworkManager::Instance()->SaveData();
    WaitForSaves();
    // After consent, income is written down as an event; the next case makes the same income after
    // declining and finds no file.
    EXPECT_THAT(*ReadFileIfPresent(dataFolder / "analytics.jsonl"), testing::HasSubstr("TrackSoftIncome"));

    Restart();
    // Nothing is tapped on the way, so a second consent sheet would hold the start until the wait
    // ran out.
    ASSERT_TRUE(WaitUntil([] { return scene::Name() == kGameScene; })) << "no second consent popup";
    EXPECT_EQ(User(), user);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(Startup, APlayerWhoDeclinesPlaysWithoutStatistics) {
    TapWhenReady("ConsentSheet/decline");
    Launch();
    WalletDataArchive::Of(ItemIndex::Gold).Add(70, "test");
    // Not even an empty file may be there.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "analytics.jsonl"));
}

TEST_F(Startup, ThePackagedRemoteGatesNameRealStages) {
    Launch();
    const TessalineGameConfig& config = Tessaline::gameConfig();
    // rate_us_time is a key of the stage index, while the two values below are stage numbers
    // within Normal chapter 1.
    EXPECT_TRUE(BattleConfig::StageIndexDict.contains(config.rate_us_time));
    // banner_timing is checked one lower: a value of 5 would need stage 1-4 to exist.
    for (const int stage : {config.interstitial_ads_time, config.banner_timing - 1}) {
        EXPECT_TRUE(BattleConfig::FindStage({Enums::StageDifficulty::Normal, 1, stage})) << stage;
    }
}

TEST_F(Startup, AFirstSignInWithoutANetworkIsError102) {
    // Cut before the answer to the consent sheet, since the sign-in begins only after it.
    SetReachable(false);
    TapWhenReady("ConsentSheet/accept");
    EXPECT_EQ(AwaitError(), 102);
    SetReachable(true);
    Retry();
    Launch();
}

// A damaged sign-in on the device is a record that could not be read, kept as it is for the player to restore, and
// not a lost connection, whether or not the network is there: replacing it would orphan the player's progress.
TEST_F(Startup, AnUnusableStoredSignInIsToldAsAnUnreadRecordAndIsNotReplaced) {
    Return();
    const std::string sound = *ReadFileIfPresent(dataFolder / "sign_in.json");
    // In turn: text cut short, two ids that are well formed as JSON but refused, one of them with
    // a slash that would split a path such as user_data_live/$user, and an empty file.
    for (const std::string bad : {R"({"user_id": "u1)", R"({"user_id": "mail_data", "providers": []})",
                                  R"({"user_id": "a/b", "providers": []})", ""}) {
        for (const bool online : {true, false}) {
            const std::string what = bad + (online ? " online" : " offline");
            // Written anew in each round, so that the offline round does not depend on what the
            // online one left.
            WriteFileAtomically(dataFolder / "sign_in.json", bad);
            Restart();
            SetReachable(online);
            EXPECT_EQ(AwaitError(), 202) << what;
            EXPECT_TRUE(Shows("Your progress could not be read, and nothing of it was changed.")) << what;
            EXPECT_FALSE(Shows("The server could not be reached.")) << what;
            // The file must match to the byte. One that was removed would read as no value, which
            // differs from the empty text of the last round.
            EXPECT_EQ(ReadFileIfPresent(dataFolder / "sign_in.json"), bad) << what;
        }
    }
    SetReachable(true);
    WriteFileAtomically(dataFolder / "sign_in.json", sound);
    RetryAndExpectTheSavedPlayer();
}

TEST_F(Startup, AnOutageIsError104AtTheClockAnd201AtTheConfiguration) {
    Return();
    SetReachable(false);
    // A returning player is already signed in, so the clock is the first step to miss the network.
    EXPECT_EQ(AwaitError(), 104);
    SetReachable(true);
    Retry();
    // The clock is set at once and the maintenance record is on its way.
    SetReachable(false);
    // Makes sure that the cut came before the data was loaded; otherwise there would be no
    // configuration step left to fail.
    ASSERT_FALSE(GameData::IsDataFilled());
    Wait(1);
    EXPECT_EQ(AwaitError(), 201);
    SetReachable(true);
    RetryAndExpectTheSavedPlayer();
}

TEST_F(Startup, TheClockIsTheDateOfAnyAnswerOfTheTimePageAndAnAnswerWithoutOneIsError101) {
    Return();
    test::LoopbackServer page;
    Platform::Current().settings.timePage = page.Url();
    // Three answers without a usable date: an error page, a good page, and a good page whose date
    // cannot be parsed.
    for (const auto& [status, header] : {std::pair<int, std::string>{404, ""}, {200, ""}, {200, "Date: soon\r\n"}}) {
        page.Reply(status, "", header);
        // The first round starts with no error on screen, while the later ones have to leave the
        // error of the round before.
        if (IsOpen("NetworkErrorUIController")) Retry();
        Wait(2);
        EXPECT_EQ(AwaitError(), 101) << status << " " << header;
    }
    // A game server that serves no page answers every address so, dated by its clock.
    page.Reply(404, "Not Found: this game server serves no page\n", "Date: Thu, 04 Jun 2026 18:00:00 GMT\r\n");
    RetryAndExpectTheSavedPlayer();
    const auto now = [] { return ServerTimeManager::Instance()->UniversalNow().Format("yyyy-MM-dd HH:mm"); };
    EXPECT_EQ(now(), "2026-06-04 18:00");

    const auto save = [this] {
        BFNetworkManager::Instance()->SaveData();
        WaitForSaves();
    };
    save();
    // Three refused answers and the accepted one make four, so the save above asked for nothing.
    EXPECT_EQ(page.Requests().size(), 4u) << "no fetch without a change of focus";
    // The clock first runs on by itself, from 18:00 to 19:00. The save after the skip then asks
    // the page again, and its 19:30 replaces the reckoned time.
    Skip(3600);
    EXPECT_EQ(now(), "2026-06-04 19:00");
    page.Reply(200, "", "Date: Thu, 04 Jun 2026 19:30:00 GMT\r\n");
    save();
    EXPECT_EQ(now(), "2026-06-04 19:30");
}

TEST_F(Startup, AnUnreadableRecordIsError202AndIsNotOverwritten) {
    Return();
    const Json sound = DbGet("user_data_live/$user");
    Json wrongType = sound;
    // Turns the coin count into an object, so the record is sound except for one value of the
    // wrong type. The other two are wrong at the root.
    wrongType["player"]["coin"] = {{"not", "a number"}};
    for (const Json& damaged : {wrongType, Json("text"), Json::array({1, 2})}) {
        DbSet("user_data_live/$user", damaged);
        Restart();
        EXPECT_EQ(AwaitError(), 202);
        // Marks a key as changed, so that the save has something to write and could really
        // overwrite the damaged record.
        BFNetworkManager::PrepareForSave("player");
        BFNetworkManager::Instance()->SaveData();
        Wait(3);
        EXPECT_EQ(DbGet("user_data_live/$user"), damaged);
    }
    DbSet("user_data_live/$user", sound);
    RetryAndExpectTheSavedPlayer();
}

TEST_F(Startup, AStageRowOfChapterZeroMakesANewPlayerOnceWhoseGoldLastsThroughTheNextStart) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, kSavedGold}}});
    // The 0 in the path picks the first stage row, whose chapter becomes 0.
    DbSet("user_data_live/$user/stage/0/chapter_idx", 0);
    Restart();
    Launch();
    WaitForSaves();
    EXPECT_EQ(Gold(), 0);
    // The new player is stored too, not just shown, so the old 4321 is gone from the record.
    EXPECT_EQ(DbGet("user_data_live/$user/player/coin"), 0);

    WalletDataArchive::Of(ItemIndex::Gold).Add(70, "test");
    BFNetworkManager::Instance()->SaveData();
    WaitForSaves();
    Restart();
    Launch();
    // Had the reset run again on this start, the 70 would be 0.
    EXPECT_EQ(Gold(), 70);
}

TEST_F(Startup, WhatLoadingRepairsIsStoredAsItIsShown) {
    StartAt({.chapter = 3, .stage = 5});
    const std::string node = "user_data_live/$user/";
    // Values that loading may have to mend, such as a negative balance, or a dungeon whose last
    // level is above its best, 9 against 5.
    const std::pair<std::string, Json> damages[] = {
        {"player/coin", -50},
        {"dungeon/0/best_level", 40},
        {"dungeon/0/last_level", 41},
        {"dungeon/1/best_level", 5},
        {"dungeon/1/last_level", 9},
        {"profile/equipped_trophy_idx", 0},
        {"profile/equipped_profile_image_idx", 102},
    };
    for (const auto& [path, value] : damages) DbSet(node + path, value);
    Restart();
    Launch();
    // No save is asked for here: what loading mends has to be written by the game on its own.
    WaitForSaves();
    EXPECT_EQ(Gold(), 0);
    for (const auto& [path, value] : damages) {
        const size_t slash = path.find('/');
        // Splits the path at its first slash: "dungeon/0/best_level" gives the key "dungeon" and
        // the pointer "/0/best_level". The stored value is compared with the one in memory, so the
        // two must agree whatever the repair chose.
        const Json shown =
            BFNetworkManager::GetResponseData(path.substr(0, slash))[Json::json_pointer(path.substr(slash))];
        EXPECT_EQ(DbGet(node + path), shown) << path;
    }
}

// Cut short, or emptied by the player or a failing disk: neither is taken for a new player's file.
TEST_F(Startup, ADamagedDatabaseFileIsError202AndIsNotOverwritten) {
    Return();
    const auto file = dataFolder / "database.sqlite";
    for (const bool isEmptied : {false, true}) {
        // The file is read and replaced while the game is down, so that the game does not write to
        // it meanwhile.
        ShutDown();
        const std::string sound = *ReadFileIfPresent(file);
        const std::string damaged = isEmptied ? "" : sound.substr(0, sound.size() / 2);
        WriteFileAtomically(file, damaged);
        Restart();
        EXPECT_EQ(AwaitError(), 202) << damaged.size();
        Wait(3);
        // Compared inside EXPECT_TRUE, so a failure prints the size and not two whole databases.
        EXPECT_TRUE(ReadFileIfPresent(file) == damaged) << damaged.size();
        // Put back while the error is still up: the retry has to open the file again, with no
        // restart.
        WriteFileAtomically(file, sound);
        RetryAndExpectTheSavedPlayer();
    }
}

// The game needs no server: a save that it cannot read at the start, in a damaged file or on a full disk, is the
// device's trouble, and the player is told that it is kept as it was rather than to look for a lost connection.
TEST_F(Startup, ASaveThatCannotBeReadOnTheDeviceIsToldAsSuchAndNotAsALostConnection) {
    Return();
    ShutDown();
    const auto file = dataFolder / "database.sqlite";
    const std::string sound = *ReadFileIfPresent(file);
    // Checks the number and the wording, as the same popup also serves lost connections.
    const auto expectTold = [this](const char* cause) {
        EXPECT_EQ(AwaitError(), 202) << cause;
        EXPECT_TRUE(Shows("Your progress could not be read, and nothing of it was changed.")) << cause;
        EXPECT_FALSE(Shows("The server could not be reached.")) << cause;
    };
    WriteFileAtomically(file, sound.substr(0, sound.size() / 2));
    Restart();
    expectTold("a damaged file");
    ShutDown();
    WriteFileAtomically(file, sound);
    {
        // The file is sound again, so the full disk alone stands in the way. It lasts until the
        // end of this block, and the retry below finds room.
        const test::FullDisk full;
        Restart();
        expectTold("a full disk");
    }
    RetryAndExpectTheSavedPlayer();
}

TEST_F(Startup, ABanOutranksAnUpdateWhichOutranksMaintenance) {
    Return();
    Json record = Maintenance("");
    EXPECT_EQ(BlockedBy(record), "Maintenance");
    // Version parts compare as numbers: 1.100 is later than 1.14, which a case below shows to ask
    // for nothing, although as text it would sort first.
    record["force_update"]["required_version_aos"] = "1.100";
    EXPECT_EQ(BlockedBy(record), "Update Required");
    // The record still holds the maintenance and the update, so each popup has to win against
    // those before it.
    record["black_list"][User()] = {{"created_at", "2026-03-01 00:00:00"}, {"ban_end_at", "2026-03-08 00:00:00"}};
    EXPECT_EQ(BlockedBy(record), "Account Suspended");
}

/// On a desktop the update's button opens the store page that the settings name, or says that there is none; either
/// way the popup stays, since the game cannot go on.
TEST_F(Startup, TheUpdatesButtonOpensTheStorePageOrSaysThereIsNoneAndTheGameStaysBlocked) {
    Return();
    for (const std::string storePage : {"https://example.org/store", ""}) {
        // An empty page is left out of the settings altogether, which is the case where there is
        // none to open.
        const Json settings = storePage.empty() ? Json::object() : Json{{"store_page", storePage}};
        WriteFileAtomically(dataFolder / "settings.json", settings.dump());
        DbSet("maintenance_live/force_update/required_version_aos", "1.100");
        Restart();
        ASSERT_TRUE(WaitUntil([] { return IsOpen("DefaultPopup"); })) << storePage;
        // The list of opened pages carries over between rounds, so only what is added after this
        // count belongs to the tap.
        const size_t opened = PagesOpened().size();
        TapWhenReady("DefaultPopup/ok");
        Wait(1);
        EXPECT_EQ(IsOpen("MissingPageSheet"), storePage.empty()) << storePage;
        EXPECT_EQ(std::vector(PagesOpened().begin() + opened, PagesOpened().end()),
                  storePage.empty() ? std::vector<std::string>{} : std::vector{storePage});
        EXPECT_TRUE(Shows("Update Required")) << storePage;
    }
}

/// The game server has moved on to a later version of the protocol and refuses every hello of this game, as it says in
/// its answer: the game asks the player to update it, and offers no retry, which could never pass. A server that names
/// an earlier version, or none, is one that cannot be reached for now, whose retry may pass.
TEST_F(Startup, AGameServerOfALaterProtocolAsksForAnUpdateWhereAnotherRefusalIsALostConnection) {
    // The version decides between update and retry. The text "3" is not taken for a number, and so
    // counts as no version.
    const struct {
        const char* server;
        Json version;
        bool update;
    } cases[] = {
        {"a later version", platform::server_protocol::kVersion + 1, true},
        {"an earlier version", platform::server_protocol::kVersion - 1, false},
        {"no version", nullptr, false},
        {"a version of text", "3", false},
    };
    for (const auto& [server, version, update] : cases) {
        test::ScriptedGameServer refusing([&](const std::string& text) {
            // The refusal repeats the id of the request, which ties the answer to it.
            Json refusal = {{"id", Json::parse(text).at("id")},
                            {"error", "this server speaks another version of the protocol"},
                            {"kind", "invalid"}};
            // A null in the table means that the answer has no version field at all.
            if (!version.is_null()) refusal["version"] = version;
            return test::ScriptedGameServer::Reply{{refusal.dump()}};
        });
        WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", refusing.Url()}}.dump());
        Restart();
        const auto told = [] {
            return IsOpen("DefaultPopup") || IsOpen("NetworkErrorUIController") || IsOpen("ConsentSheet");
        };
        ASSERT_TRUE(WaitUntil(told)) << server;
        // The consent sheet may come before the game talks to the server, and the refusal then
        // shows only once it is accepted.
        if (IsOpen("ConsentSheet")) Tap("ConsentSheet/accept");
        ASSERT_TRUE(WaitUntil([] { return IsOpen("DefaultPopup") || IsOpen("NetworkErrorUIController"); })) << server;
        EXPECT_EQ(Shows("Update Required"), update) << server;
        EXPECT_EQ(IsOpen("NetworkErrorUIController"), !update) << server;
        Back();
        Wait(3);
        EXPECT_EQ(Shows("Update Required"), update) << server << ", after the back key";
        TakeEvents();
    }
}

TEST_F(Startup, PastComingMalformedAndOtherPlayersEntriesImposeNothing) {
    Return();
    const auto ban = [](const std::string& user, const char* text) {
        return Json{{"black_list", {{user, ParseJson(text)}}}};
    };
    // In order: a ban that is over, one that starts tomorrow, one without a start, one for
    // somebody else, then unreadable version and dates, and last a version already met beside
    // sections of the wrong type.
    const Json records[] = {
        ban(User(), R"({"created_at": "2026-02-01", "ban_end_at": "2026-02-28"})"),
        ban(User(), R"({"created_at": "2026-03-03", "ban_end_at": "2026-03-10"})"),
        ban(User(), R"({"ban_end_at": "2027-01-01"})"),
        ban("someone", R"({"created_at": "2026-01-01", "ban_end_at": "2027-01-01"})"),
        ParseJson(
            R"({"force_update": {"required_version_aos": "99.x"}, "maintenance": {"begin_at": "?", "end_at": "2027-01-01"}})"),
        ParseJson(R"({"force_update": {"required_version_aos": "1.14"}, "maintenance": 1, "black_list": "none"})"),
    };
    // One malformed section must neither block the player nor stop the start.
    for (const Json& record : records) EXPECT_EQ(BlockedBy(record), "") << record;
}

TEST_F(Startup, OnlyAVerifiedWellFormedAnswerLiftsMaintenance) {
    // Answers over TLS with the certificate in this file, while the server below speaks plain
    // HTTP.
    test::LoopbackServer echo(dataFolder / "echo.pem");
    test::LoopbackServer plainEcho;
    Return();
    echo.Reply(200, "192.0.2.7\n");
    plainEcho.Reply(200, "192.0.2.7\n");
    Platform::Current().settings.ipEchoPage = echo.Url();
    // The address matches, but the certificate is not known yet, so the answer does not count.
    EXPECT_EQ(BlockedBy(Maintenance("192.0.2.7")), "Maintenance") << "an unknown certificate";

    WriteFileAtomically(dataFolder / "settings.json", Json{{"certificate_file", dataFolder / "echo.pem"}}.dump());
    EXPECT_EQ(BlockedBy(Maintenance("192.0.2.7")), "");
    // The same answer, now against another whitelisted address.
    EXPECT_EQ(BlockedBy(Maintenance("192.0.2.8")), "Maintenance");
    echo.Reply(200, "");
    // An empty answer equals an empty whitelist as text, and still must not lift the maintenance.
    EXPECT_EQ(BlockedBy(Maintenance("")), "Maintenance");
    Platform::Current().settings.ipEchoPage = plainEcho.Url();
    EXPECT_EQ(BlockedBy(Maintenance("192.0.2.7")), "Maintenance") << "plain HTTP";
}

// A whitelisted player plays through the maintenance, but his checks never rest: a ban set just after he came in stops
// his next save.
TEST_F(Startup, AWhitelistedPlayersNextSaveReadsTheRecordAgainAtOnce) {
    test::LoopbackServer echo(dataFolder / "echo.pem");
    Return();
    echo.Reply(200, "192.0.2.7\n");
    Platform::Current().settings.ipEchoPage = echo.Url();
    WriteFileAtomically(dataFolder / "settings.json", Json{{"certificate_file", dataFolder / "echo.pem"}}.dump());
    ASSERT_EQ(BlockedBy(Maintenance("192.0.2.7")), "");

    // The ban is set with no time skipped, so a rest between checks would let the save below
    // through.
    DbSet("maintenance_live/black_list/" + User(),
          {{"created_at", "2026-03-01 00:00:00"}, {"ban_end_at", "2026-03-08 00:00:00"}});
    const Json before = DbGet("user_data_live/$user/player/coin");
    WalletDataArchive::Of(ItemIndex::Gold).Add(5, "test");
    BFNetworkManager::Instance()->SaveData(true);
    WaitForPanel("DefaultPopup");
    EXPECT_TRUE(Shows("Account Suspended"));
    // The wallet in memory has 5 more, but nothing of it may reach the record.
    EXPECT_EQ(DbGet("user_data_live/$user/player/coin"), before);
}

TEST_F(Startup, MaintenanceStopsASaveOnceTheLastCheckIsOldAndCountsDown) {
    StartAt({1, 2});
    DbSet("maintenance_live", Maintenance(""));
    // This save still goes through, because the check made at the start was clean and is recent.
    BFNetworkManager::Instance()->SaveData();
    WaitForSaves();

    Skip(15 * 60);
    const Json before = DbGet("user_data_live/$user/player/coin");
    WalletDataArchive::Of(ItemIndex::Gold).Add(5, "test");
    BFNetworkManager::Instance()->SaveData(true);
    WaitForPanel("DefaultPopup");
    // Fifteen minutes on it is about 09:45, which leaves a little under 25:15 to 11:00 the next
    // day. The text stops at the tens of seconds, so 25:14:50 to 25:14:59 all match, and ten
    // seconds later the tens read 4.
    EXPECT_TRUE(Shows("25:14:5"));
    Wait(10);
    EXPECT_TRUE(Shows("25:14:4"));
    EXPECT_EQ(DbGet("user_data_live/$user/player/coin"), before);
    Tap("DefaultPopup/ok");
    EXPECT_TRUE(Application::IsQuitting());
}

// The maintenance popup counts down a second at a time from the time left when it opens. Until the end its button quits
// the game and leaves the popup up; at the end the count stops on its last value and the button closes the popup as it
// quits.
TEST_F(Startup, AMaintenanceCountsDownToItsEndWhereItsButtonClosesThePopupAsItQuits) {
    Return();
    // Close enough for the case to wait out the whole countdown.
    const DateTime end = Now() + TimeSpan::FromSeconds(40);
    Json record = Maintenance("");
    record["maintenance"]["end_at"] = end.ToIso();
    DbSet("maintenance_live", record);
    Restart();
    WaitForPanel("DefaultPopup");
    // Reads the time at the very end of the popup's text, so 0:00:37 gives 37. Without one it
    // gives -1, which the bounds below refuse.
    const auto secondsLeft = [] {
        std::smatch time;
        const std::string body = Text("DefaultPopup/body");
        if (!std::regex_search(body, time, std::regex("([0-9]+):([0-9]+):([0-9]+)$"))) return -1;
        return std::stoi(time[1]) * 3600 + std::stoi(time[2]) * 60 + std::stoi(time[3]);
    };
    const int opening = secondsLeft();
    // More than five seconds must be left, as the next steps use about three and a half before the
    // end.
    ASSERT_THAT(opening, testing::AllOf(testing::Gt(5), testing::Le(40)));
    for (int second = 1; second <= 3; ++second) {
        Wait(1);
        EXPECT_EQ(secondsLeft(), opening - second);
    }
    Tap("DefaultPopup/ok");
    EXPECT_TRUE(Application::IsQuitting());
    // Takes the quit back, so that the game runs on and the popup can be watched to its end.
    Application::CancelQuit();
    Wait(0.5);
    EXPECT_TRUE(IsOpen("DefaultPopup")) << "before the end";

    // Together with the seconds already spent, this wait goes past the end.
    Wait(opening);
    const int last = secondsLeft();
    // The count may stop on 1 or on 0, depending on where within a second the popup opened.
    EXPECT_LE(last, 1);
    Wait(2);
    EXPECT_EQ(secondsLeft(), last) << "the count has stopped";
    Tap("DefaultPopup/ok");
    EXPECT_TRUE(Application::IsQuitting());
    Wait(0.5);
    EXPECT_FALSE(IsOpen("DefaultPopup")) << "at the end";
}

/// A clean check rests the next ones for fifteen minutes: a clock turned back meanwhile must not keep a maintenance
/// begun since from the next save.
class MaintenanceRest : public GameTest, public testing::WithParamInterface<ClockTurnedBack> {
protected:
    // The clock has to start at the parameter's moment, so it goes to the base constructor.
    // GetParam is static and can be called this early.
    MaintenanceRest() : GameTest({.now = GetParam().leaves}) {}
};

TEST_P(MaintenanceRest, EndsFifteenMinutesAfterTheLastCheckHoweverTheClockTurnedBack) {
    UseTimeZone(GetParam().zone);
    StartAt({1, 2});
    // The window spans ten years, so it is open before and after the clock is turned back, and the
    // popup depends only on whether the check is made.
    DbSet("maintenance_live",
          {{"maintenance",
            {{"begin_at", "2020-01-01T00:00:00Z"}, {"end_at", "2030-01-01T00:00:00Z"}, {"whitelist_ip", ""}}}});
    // One minute past the rest. If the rest were measured on a clock then set back an hour, it
    // would seem to have begun 44 minutes in the future, and the check would be skipped.
    Skip(16 * 60);
    // Parameters with 0 hours leave the clock alone; for them the time zone and the starting
    // moment make the difference.
    if (GetParam().setBackHours > 0)
        ServerTimeManager::Instance()->SetClock(calendar::Now().AddHours(-GetParam().setBackHours));
    BFNetworkManager::Instance()->SaveData(true);
    WaitForPanel("DefaultPopup");
    EXPECT_TRUE(Shows("Maintenance"));
}

// Names each test after its parameter instead of a bare index, so a failure tells which clock it
// was.
INSTANTIATE_TEST_SUITE_P(, MaintenanceRest, testing::ValuesIn(kClocksTurnedBack),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bf
