#include <csignal>
#include <functional>
#include <future>
#include <thread>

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

    /// Joins the week, then loses the join in the database, which takes `limit` players a channel from then on, and
    /// writes a board entry, which must land in `channelAgain`.
    void EnterTheBoardAfterTheJoinIsLost(const char* limit, int channelAgain) {
        StartAt({.chapter = 1, .stage = 15});
        const auto admin = [&](const std::string& sql) { return server->AdminQuery(gameServer.Db().name, sql); };
        // The week has one channel yet.
        admin(fmt::format(
            R"(INSERT INTO tree.nodes (path, value) VALUES ('/ranking/ranking_live/w_{}/channel_state', '{{"0": {{"user": 0}}}}'))",
            RankingDataArchive::GetWeekIndex()));
        RankingDataArchive& ranking = *RankingDataArchive::Instance();
        bool shown = false;
        ranking.RetrieveRankingServerData(Owner::Process(), [&] { shown = true; });
        ASSERT_TRUE(WaitUntil([&] { return shown; }));
        ASSERT_EQ(ranking.rankingServerData.channel_index, 1);
        const auto members = [&] { return admin("SELECT string_agg(channel::text, ',') FROM tree.channel_members"); };
        ASSERT_EQ(members(), "1");
        admin("DELETE FROM tree.channel_members");
        admin(fmt::format("INSERT INTO tree.nodes (path, value) VALUES ('/ranking/ranking_live/channel_limit', '{}')",
                          limit));

        std::optional<bool> best;
        ranking.SaveScore(Owner::Process(), 500, {}, {}, {}, {}, [&](bool answer) { best = answer; });
        ASSERT_TRUE(WaitUntil([&] { return best.has_value(); }));
        EXPECT_EQ(best, true);
        EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
        EXPECT_EQ(ranking.rankingServerData.channel_index, channelAgain);
        EXPECT_EQ(members(), std::to_string(channelAgain));
        EXPECT_EQ(DbGet(ranking.GetChannelPath() + "/$user/score"), 500);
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

/// A restart of the game server that meets a save: the game rides through it, or where it cannot, shows the save
/// error within a call's time of the save however much it has to read again after connecting, and loses nothing.
struct Outage {
    const char* name;
    /// Before the save is asked for, and while the game goes on with it (on a thread of its own, as the game waits).
    std::function<void(test::TestServer&, test::TestGameServer&)> before, during;
    bool errorShown;
};

void StartedSoon(test::TestServer&, test::TestGameServer& gameServer) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gameServer.Start();
}

void Nothing(test::TestServer&, test::TestGameServer&) {}

/// The game has lost its connection and is trying to make it again (it does so each second) when the save comes.
void Reconnecting() { std::this_thread::sleep_for(std::chrono::seconds(2)); }

const Outage kOutages[] = {
    {"IdleWhileItsGameServerRestarts", [](auto&, auto& gameServer) { gameServer.Stop(SIGKILL); }, StartedSoon, false},
    {"MidCallWhileItsGameServerRestarts", [](auto&, auto& gameServer) { gameServer.Pause(); },
     [](auto& server, auto& gameServer) {
         std::this_thread::sleep_for(std::chrono::milliseconds(300));
         gameServer.Stop(SIGKILL);
         StartedSoon(server, gameServer);
     },
     false},
    {"WithItsGameServerHungOnceBack",
     [](auto&, auto& gameServer) {
         gameServer.Stop(SIGKILL);
         gameServer.Start();
         gameServer.Pause();
         Reconnecting();
     },
     Nothing, true},
    // Connected again, the game reads every watched path again, each of which waits for the database.
    {"WithTheDatabaseHungAsItReconnects",
     [](auto& server, auto& gameServer) {
         server.Pause();
         gameServer.Stop(SIGKILL);
         gameServer.Start();
         Reconnecting();
     },
     Nothing, true},
};

/// Runs a step on a thread of its own while the game goes on. The thread lasts until the end of the test: a game
/// server that it starts ends with it.
class Meanwhile {
public:
    explicit Meanwhile(std::function<void()> step)
        : thread([step = std::move(step), end = ended.get_future()] {
              step();
              end.wait();
          }) {}
    ~Meanwhile() {
        ended.set_value();
        thread.join();
    }

private:
    std::promise<void> ended;
    std::thread thread;
};

class ServerOutage : public ServerFaults, public testing::WithParamInterface<Outage> {};

TEST_P(ServerOutage, ASaveInPlay) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    WaitForSaves();
    TakeEvents("network_error_code");
    GetParam().before(*server, gameServer);
    const Meanwhile during([this] { GetParam().during(*server, gameServer); });
    Earn(5);
    Save();
    if (GetParam().errorShown) {
        EXPECT_EQ(AwaitErrorWithin(std::chrono::seconds(15)), 302);
        server->Resume();
        gameServer.Resume();
        Retry();
    }
    EXPECT_TRUE(WaitUntil([] { return BFNetworkManager::Instance()->IsIdle(); }, 30));
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(TakeEvents("network_error_code").size(), 0);
    EXPECT_EQ(StoredGold(), 105);
}

INSTANTIATE_TEST_SUITE_P(ServerFaults, ServerOutage, testing::ValuesIn(kOutages),
                         [](const auto& info) { return std::string(info.param.name); });

/// A game whose line to its game server fails as a save goes out, and comes back good.
struct LineFault {
    const char* name;
    void (*cut)(test::CuttingRelay& line);
    /// The call cannot ride through it, and the save error shows.
    bool errorShown;
};

using Cut = test::CuttingRelay::Cut;
/// After the game's saves at the start, what it sends next is the save, compressed.
const std::string& kSave = test::CuttingRelay::kNextRequest;

const LineFault kLineFaults[] = {
    {"CutHalfwayThroughItsAnswer", [](auto& line) { line.CutAfterRequest(kSave, false, Cut::Halfway); }, false},
    {"CutAfterTheFirstByteOfItsAnswer",
     [](auto& line) {
         line.PassBytes(1);
         line.CutAfterRequest(kSave, false, Cut::Partway);
     },
     false},
    {"ResetAfterTheServerActed", [](auto& line) { line.CutAfterRequest(kSave, false, Cut::Resets); }, false},
    {"RepeatedOnItsWay", [](auto& line) { line.CutBeforeRequest(kSave, Cut::Twice); }, false},
    {"AnsweredAfterTheGameGaveUp",
     [](auto& line) {
         line.HoldFor(std::chrono::seconds(15));
         line.CutAfterRequest(kSave, false, Cut::Late);
     },
     true},
    {"SilentBeforeTheServerHeardIt", [](auto& line) { line.CutBeforeRequest(kSave, Cut::Silent); }, true},
};

class BadLine : public ServerFaults, public testing::WithParamInterface<LineFault> {
protected:
    BadLine() {
        PointAt(line.Url());
        Restart();
    }

    test::CuttingRelay line{gameServer.Port()};
};

/// The save rides through the fault or shows its error, once, and the retry saves; the world then holds what the
/// device holds, and the next save on the good line goes through without the popup.
TEST_P(BadLine, ASaveInPlayLandsOnceAndThePopupGoesForGood) {
    StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, 100}}});
    WaitForSaves();
    TakeEvents("network_error_code");
    GetParam().cut(line);
    Earn(5);
    Save();
    if (GetParam().errorShown) {
        EXPECT_EQ(AwaitErrorWithin(std::chrono::seconds(15)), 302);
        Retry();
    }
    EXPECT_TRUE(WaitUntil([] { return BFNetworkManager::Instance()->IsIdle(); }, 30));
    EXPECT_EQ(line.Cuts(), 1) << "the line was never cut";
    EXPECT_EQ(StoredGold(), 105);
    Earn(7);
    Save();
    EXPECT_TRUE(WaitUntil([] { return BFNetworkManager::Instance()->IsIdle(); }, 30));
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(TakeEvents("network_error_code").size(), 0);
    EXPECT_EQ(StoredGold(), 112);
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 112);
}

INSTANTIATE_TEST_SUITE_P(ServerFaults, BadLine, testing::ValuesIn(kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

/// The database lost the player's join of the week, as a crash of it once could: the game's next board entry joins the
/// same channel again, where the week has it, rather than being refused until the week ends.
TEST_F(ServerFaults, AJoinThatTheDatabaseDoesNotHoldIsMadeAgainByTheNextBoardEntry) {
    EnterTheBoardAfterTheJoinIsLost("2000", 1);
}

/// ... and where that channel has filled meanwhile, in the one the database chooses, which the game keeps.
TEST_F(ServerFaults, AJoinMadeAgainLeavesAChannelThatHasFilled) { EnterTheBoardAfterTheJoinIsLost("1", 2); }

}  // namespace
}  // namespace bf
