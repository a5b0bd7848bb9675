/*
 * Checks that overly deep values in the shared database do not keep the game from showing their
 * sound neighbours. Each test runs once with the database in a local file and once on a test
 * server. The fixture points the game at the chosen backend, and the tests store sound rows
 * through the harness and deep ones by a direct route, then look at what the game lists.
 */
#include <fmt/format.h>

#include "data/mail/MailDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "drive/Backstage.h"
#include "harness/GameTest.h"
#include "platform/Files.h"
#include "platform/database/TestServer.h"
#include "platform/database/UncheckedRows.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// Where the shared database lives, and how a value goes into it past the game's own checks.
struct Backend {
    // Becomes the last part of the test's name, as in
    // AreLeftOutOfTheRaidBoardWhichShowsTheOtherEntries/File.
    const char* name;
    bool onServer;
};

/// A game whose shared database holds values nested 5,000 deep, as maps and as lists, beside sound ones: such a row
/// is left out and everything else shows.
class DeepValues : public GameTest, public testing::WithParamInterface<Backend> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so it can be read here and in
    // the member initializers.
    DeepValues() {
        if (GetParam().onServer) {
            gameServer = std::make_unique<test::TestGameServer>(database);
            platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", gameServer->Url()}}.dump());
            Backstage::operatorAddress = database.operatorAddress;
        }
        // The settings are read when the game starts, so the server's address takes effect only
        // with this restart.
        Restart();
    }
    // The address is static and would otherwise carry over from a server test into the next one.
    ~DeepValues() override { Backstage::operatorAddress.clear(); }

    void StoreDeep(const std::string& parent) {
        const std::pair<std::string, std::string> values[] = {{"deep_map", test::NestedMaps(5000)},
                                                              {"deep_list", test::NestedLists(5000)}};
        for (const auto& [name, json] : values) {
            // Both routes bypass the running game: one goes to the server's operator address, the
            // other into the SQLite file in the data folder.
            if (GetParam().onServer)
                test::StoreUncheckedOnServer(database.operatorAddress, parent + "/" + name, json);
            else
                test::StoreUncheckedInFile(dataFolder / "database.sqlite", parent + "/" + name, json);
        }
    }

    // Declared before the game server, which is built on it and so is destroyed first. With the
    // file backend it stays empty and unused.
    test::TestServer::Database database =
        GetParam().onServer ? test::TestServer::Shared().NewDatabase() : test::TestServer::Database{};
    std::unique_ptr<test::TestGameServer> gameServer;
};

INSTANTIATE_TEST_SUITE_P(Backends, DeepValues, testing::Values(Backend{"File", false}, Backend{"Server", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DeepValues, AreLeftOutOfTheRaidBoardWhichShowsTheOtherEntries) {
    StartAt({1, 15});
    TapWhenReady("MainMenuUIController/raid");
    WaitForPanel("PVE_DungeonEnterPopupUIController");
    // Asked of the running game, so the rows land on the very board that this player will open.
    const std::string board = RankingDataArchive::Instance()->GetChannelPath();
    DbSet(board + "/rival", ToJson(RankingDataArchive::ResponseData{.nickname = "Rival Rowe", .score = 4321}));
    StoreDeep(board);

    Skip(15 * 60);
    Wait(2);
    TapWhenReady("PVE_DungeonEnterPopupUIController/ranking");
    Wait(1);
    EXPECT_TRUE(Shows("Rival Rowe"));
    // The stored score 4321 is shown with a thousands separator.
    EXPECT_TRUE(Shows("4,321"));
}

TEST_P(DeepValues, AreLeftOutOfTheMailToEveryoneAndTheGameStarts) {
    StartAt({1, 8});
    const Json hello = {{"id", "hello"},
                        {"title", "Hello"},
                        {"created_at", "2026-01-01T00:00:00Z"},
                        {"send_at", "2026-01-01T00:00:00Z"},
                        {"expired_at", "2027-01-01T00:00:00Z"}};
    DbSet("user_data_live/mail_data/hello", hello);
    StoreDeep("user_data_live/mail_data");

    // The rows are in place before this start, so reaching the main menu shows that loading them
    // did not stop it.
    Restart();
    WaitForPanel("MainMenuUIController");
    Wait(2);
    std::vector<std::string> listed;
    for (const auto& mail : MailDataArchive::Instance()->MailDataList) listed.push_back(mail.id);
    // The match is exact: a deep row listed as a mail, even one with an empty id, would fail it
    // just as a missing "hello" would.
    EXPECT_THAT(listed, testing::ElementsAre("hello"));
}

}  // namespace
}  // namespace bf
