#include <csignal>

#include "data/cloud/BFNetworkManager.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/NetworkErrorTest.h"
#include "platform/Files.h"
#include "platform/FullDisk.h"
#include "platform/database/TestServer.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using Enums::ItemIndex;

/// A game on a game server and a database of the test's own, which the test stops, pauses and starts under it.
class ServerFaults : public NetworkErrorTest {
protected:
    ServerFaults() {
        PointAt(gameServer.Url());
        Restart();
    }

    void PointAt(const std::string& url) {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", url}}.dump());
    }
    static void Earn(int gold) { WalletDataArchive::Of(ItemIndex::Gold).Add(gold, "test"); }
    static Json StoredGold() { return DbGet("user_data_live/$user/player/coin"); }
    static void Save() {
        BFNetworkManager::Instance()->SaveData(
            Object(), [] {}, true);
    }
    /// The code of the error, which must come within the time a player would wait for it.
    int AwaitErrorWithin(std::chrono::seconds most) {
        const auto start = std::chrono::steady_clock::now();
        const int code = AwaitError();
        EXPECT_LT(std::chrono::steady_clock::now() - start, most);
        return code;
    }

    std::unique_ptr<test::TestServer> server = test::TestServer::Own();
    test::TestGameServer gameServer{server->NewDatabase()};
};

TEST_F(ServerFaults, ADatabaseStoppedInPlayIsError302AtTheSaveAndTheRetryOnceItIsBackLosesNothing) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    WaitForSaves();
    server->Stop();
    Earn(5);
    Save();
    EXPECT_EQ(AwaitError(), 302);
    Earn(7);
    Retry();
    EXPECT_EQ(AwaitError(), 302) << "still down";

    server->Start();
    Retry();
    WaitForSaves();
    EXPECT_EQ(StoredGold(), 112);
    Restart();
    WaitForPanel("MainMenuUIController");
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 112);
}

TEST_F(ServerFaults, ADatabaseDownAtLaunchIsError102AndTheGameStartsOnceItIsBack) {
    server->Stop();
    Restart();
    TapWhenReady("ConsentSheet/accept");
    EXPECT_EQ(AwaitError(), 102);
    server->Start();
    Retry();
    // A new player begins in the first battle.
    WaitForPanel("ChoiceUIController_AB", 60);
    EXPECT_NE(User(), "");
}

/// The device keeps its sign-in at a shared world too: a disk that cannot take it is no fault of the network.
TEST_F(ServerFaults, AFullDiskAtSignInIsTheSaveError302AndTheRetrySignsInOnceThereIsRoom) {
    {
        const test::FullDisk full;
        TapWhenReady("ConsentSheet/accept");
        EXPECT_EQ(AwaitError(), 302);
    }
    Retry();
    WaitForPanel("ChoiceUIController_AB", 60);
    EXPECT_NE(User(), "");
}

/// A game server that hangs (stopped, so that its port still takes connections) or is not there at all.
TEST_F(ServerFaults, AHungGameServerIsError102AtSignInWithinFifteenSeconds) {
    gameServer.Pause();
    Restart();
    TapWhenReady("ConsentSheet/accept");
    EXPECT_EQ(AwaitErrorWithin(std::chrono::seconds(15)), 102);
    gameServer.Resume();
    Retry();
    WaitForPanel("ChoiceUIController_AB", 60);

    PointAt("ws://127.0.0.1:1");
    Restart();
    EXPECT_EQ(AwaitErrorWithin(std::chrono::seconds(15)), 202);
}

TEST_F(ServerFaults, AGameServerHungInPlayIsError302WithinFifteenSecondsAndNothingIsLost) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    WaitForSaves();
    gameServer.Pause();
    Earn(5);
    Save();
    EXPECT_EQ(AwaitErrorWithin(std::chrono::seconds(15)), 302);
    gameServer.Resume();
    Retry();
    WaitForSaves();
    EXPECT_EQ(StoredGold(), 105);
}

/// Killed, the game server loses no save it acknowledged; started again, the game goes on through it.
TEST_F(ServerFaults, AGameServerKilledAndStartedAgainMidPlayLosesNothingAcknowledged) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    Earn(5);
    WaitForSaves();
    gameServer.Stop(SIGKILL);
    gameServer.Start();
    Earn(7);
    Save();
    WaitForSaves();
    EXPECT_EQ(StoredGold(), 112);
    Restart();
    WaitForPanel("MainMenuUIController");
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 112);
}

/// The database lost the player's join of the week, as a crash of it once could: the game's next board entry joins the
/// same channel again, where the week has it, rather than being refused until the week ends.
TEST_F(ServerFaults, AJoinThatTheDatabaseDoesNotHoldIsMadeAgainByTheNextBoardEntry) {
    StartAt({.chapter = 1, .stage = 15});
    RankingDataArchive& ranking = *RankingDataArchive::Instance();
    bool shown = false;
    ranking.RetrieveRankingServerData(Owner::Process(), [&] { shown = true; });
    ASSERT_TRUE(WaitUntil([&] { return shown; }));
    const int channel = ranking.rankingServerData.channel_index;
    const auto members = [&] {
        return server->AdminQuery(gameServer.Db().name,
                                  "SELECT string_agg(channel::text, ',') FROM tree.channel_members");
    };
    ASSERT_EQ(members(), std::to_string(channel));
    server->AdminQuery(gameServer.Db().name, "DELETE FROM tree.channel_members");

    std::optional<bool> best;
    ranking.SaveScore(Owner::Process(), 500, {}, {}, {}, {}, [&](bool answer) { best = answer; });
    ASSERT_TRUE(WaitUntil([&] { return best.has_value(); }));
    EXPECT_EQ(best, true);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(ranking.rankingServerData.channel_index, channel);
    EXPECT_EQ(members(), std::to_string(channel));
    EXPECT_EQ(DbGet(ranking.GetChannelPath() + "/$user/score"), 500);
}

}  // namespace
}  // namespace bf
