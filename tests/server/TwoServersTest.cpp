#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;
using test::Await;
using Game = TestGame;

/// Two game servers on one database, behind one nginx address.
struct TwoServers : testing::Test {
    test::TestServer::Database database = test::TestServer::Shared().NewDatabase();
    test::TestGameServer first{database}, second{database};
};

TEST_F(TwoServers, AChangeMadeThroughOneReachesASubscriberOfTheOther) {
    Game writer(first.Url());
    Game watcher(second.Url(), writer.caller);
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(writer.Record() + "/mail_data", heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");
    ASSERT_EQ(writer.Write(writer.Record() + "/mail_data/read", "[3]"), std::nullopt);
    EXPECT_EQ(json::parse(heard.Next(std::chrono::seconds(10)).json), json({{"read", {3}}}));
}

/// A week's join is told of only once it is on disk, apart from its write: a game watching the week's channels through
/// the other server still hears each join, with what it wrote.
TEST_F(TwoServers, AJoinThroughOneReachesAWatcherOfTheWeekOnTheOther) {
    const std::string channels = "ranking/ranking_live/w_9/channel_state";
    Game watcher(second.Url());
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(channels, heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");
    std::vector<int> told;
    for (int joins = 0; joins < 2; ++joins) {
        Game joiner(first.Url());
        const DatabaseResult result = Await<DatabaseResult>(joiner.database, &Database::JoinChannel, channels, 0, 0);
        ASSERT_EQ(result.error, std::nullopt);
        told.push_back(std::stoi(result.json));
        EXPECT_EQ(json::parse(heard.Next(std::chrono::seconds(10)).json), ChannelCounts(told));
    }
}

/// Much written leaves neither server's feed decoding all of it again at each read: the point from which each feed's
/// slot reads again follows the log within seconds of each burst of writes, where the database by itself moves it on
/// once every 15 seconds at most, so that it would have missed at least two of the three bursts. The point is measured
/// against the log's end as each burst left it: the tests beside this one write to the same log all the while, and the
/// point chases theirs too.
TEST_F(TwoServers, TheFeedsReadAgainLittleOfTheLogAfterEachBurstOfWrites) {
    const auto admin = [&](const std::string& sql) {
        return test::TestServer::Shared().AdminQuery(database.name, sql);
    };
    const std::string feeds =
        "FROM pg_replication_slots WHERE database = current_database() AND slot_name LIKE 'tree_feed_%'";
    // The answer that held, or the last one after 3 s.
    const auto waitFor = [&](const std::string& query, const std::function<bool(const std::string&)>& holds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        std::string answer = admin(query);
        while (!holds(answer) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            answer = admin(query);
        }
        return answer;
    };
    ASSERT_EQ(waitFor("SELECT count(*) " + feeds, [](const std::string& count) { return count == "2"; }), "2");
    const auto logged = [&] { return std::stoll(admin("SELECT pg_current_wal_lsn() - '0/0'")); };
    PgConnection operatorConnection(database.operatorAddress);
    for (int burst = 0; burst < 3; ++burst) {
        const long long before = logged();
        // Each value is 600 kB of digits that do not compress.
        for (int write = 0; write < 24; ++write)
            operatorConnection.Run(
                "SELECT api.update(NULL, NULL, 'maintenance_live/filler', jsonb_build_array(jsonb_build_array('', "
                "(SELECT string_agg(md5(random()::text), '') FROM generate_series(1, 20000)))))");
        const long long end = logged();
        ASSERT_GT(end - before, 12'000'000);
        const std::string behind = fmt::format("SELECT max({} - (restart_lsn - '0/0'))::bigint ", end) + feeds;
        EXPECT_LT(std::stoll(waitFor(behind, [](const std::string& bytes) { return std::stoll(bytes) < 4'000'000; })),
                  4'000'000)
            << "after burst " << burst;
    }
}

/// The game server that a game speaks to ends, killed; the game goes on through the other without a failed call, and
/// loses nothing that either acknowledged.
TEST_F(TwoServers, AGameMovedFromOneToTheOtherGoesOn) {
    test::TestProxy proxy({&first, &second});
    Game game(proxy.Url());
    ASSERT_EQ(game.Write(game.Record() + "/a", "1"), std::nullopt);
    first.Stop(SIGKILL);
    EXPECT_EQ(game.Write(game.Record() + "/b", "2"), std::nullopt);
    first.Start();
    second.Stop(SIGKILL);
    EXPECT_EQ(game.Write(game.Record() + "/c", "3"), std::nullopt);
    EXPECT_EQ(game.Read(game.Record()), json({{"a", 1}, {"b", 2}, {"c", 3}}));
}

/// The game server that a game saves through hangs with the save read; the game's call times out, and the game saves
/// again through the other, which acknowledges it. Once the first goes on, the save that the game gave up on changes
/// nothing; nor does a sign-in of the same device that hung there in the same way keep the game from saving after.
TEST_F(TwoServers, ASaveThatHungInOneLandsNeverOverALaterOneThroughTheOther) {
    test::TestProxy proxy({&first, &second});
    Game game(proxy.Url());
    const std::string coins = game.Record() + "/coins";
    ASSERT_EQ(game.Write(coins, "100"), std::nullopt);
    // The story's first server is whichever the proxy gave the game's connection, not the one it may be thought
    // to give first.
    const int onFirst = first.Connections(), onSecond = second.Connections();
    ASSERT_EQ(onFirst + onSecond, 1) << "the game speaks through one connection";
    test::TestGameServer& held = onFirst == 1 ? first : second;
    test::TestGameServer& spare = &held == &first ? second : first;
    Game reader(spare.Url(), game.caller);
    const auto stored = [&] { return reader.Read(coins); };
    held.Pause();
    // The save reaches the paused server and is never answered there. The game gives up on it once the call's time is
    // up, or finds its connection lost sooner, once it has heard nothing for the transport's quiet time, and saves it
    // again within the call's time through whichever server the proxy then picks.
    game.Write(coins, "105");
    std::optional<std::string> error;
    for (int tries = 0; tries < 3 && (error = game.Write(coins, "112")); ++tries) {
    }
    ASSERT_EQ(error, std::nullopt);
    held.Resume();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (stored() == 112 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stored(), 112);

    // A connection open to the first server signs in as the device only with its next call.
    Game late(first.Url());
    late.caller = game.caller;
    first.Pause();
    EXPECT_NE(late.Write(coins, "1"), std::nullopt);
    first.Resume();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(game.Write(coins, "120"), std::nullopt);
    EXPECT_EQ(stored(), 120);

    // Two games signed in as the one device that save in turn: each save is stored, the game that a later connection
    // overtook connecting again unseen.
    Game other(second.Url(), game.caller);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(other.Write(coins, std::to_string(200 + 2 * round)), std::nullopt) << "round " << round;
        ASSERT_EQ(game.Write(coins, std::to_string(201 + 2 * round)), std::nullopt) << "round " << round;
    }
    EXPECT_EQ(stored(), 205);
}

/// Both game servers restart in turn (as `systemctl restart` does, one soon after the other) under games
/// that save all the while through nginx set up as docs/server.md gives it: each save fails at most once, so that a
/// game shows at most one Retry, nothing acknowledged is lost, and a game that only watches hears no error at all.
TEST_F(TwoServers, EachRestartedInTurnBehindTheProxyCostsAGameAtMostOneRetry) {
    test::TestProxy proxy({&first, &second});
    constexpr int kGames = 12;
    std::vector<std::unique_ptr<Game>> games;
    for (int index = 0; index < kGames; ++index) games.push_back(std::make_unique<Game>(proxy.Url()));
    Game watcher(proxy.Url(), games[0]->caller);
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(games[0]->Record() + "/watched", heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");

    std::atomic<bool> playing = true;
    std::vector<int> failures(kGames), acknowledged(kGames, -1), attempted(kGames, -1);
    std::vector<std::thread> players;
    for (int index = 0; index < kGames; ++index)
        players.emplace_back([&, index] {
            Game& game = *games[index];
            for (int save = 0; playing; ++save) {
                attempted[index] = save;
                if (game.Write(game.Record() + "/saved", std::to_string(save)))
                    ++failures[index];
                else
                    acknowledged[index] = save;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    // One right after the other is back, as a rolling restart goes: the proxy must take the first one back by then.
    const std::pair<test::TestGameServer*, int> restarts[] = {{&first, 3}, {&second, 1}, {&first, 3}, {&second, 1}};
    for (const auto& [server, after] : restarts) {
        std::this_thread::sleep_for(std::chrono::seconds(after));
        server->Stop();
        server->Start();
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    playing = false;
    for (std::thread& player : players) player.join();

    for (int index = 0; index < kGames; ++index) {
        EXPECT_LE(failures[index], 1) << "game " << index;
        EXPECT_GT(acknowledged[index], 0) << "game " << index;
        // A save that failed may have been written all the same, but none after it.
        const json stored = games[index]->Read(games[index]->Record() + "/saved");
        ASSERT_TRUE(stored.is_number()) << stored;
        EXPECT_GE(stored.get<int>(), acknowledged[index]) << "game " << index;
        EXPECT_LE(stored.get<int>(), attempted[index]) << "game " << index;
    }
    ASSERT_EQ(games[0]->Write(games[0]->Record() + "/watched", "7"), std::nullopt);
    for (DatabaseResult result = heard.Next(std::chrono::seconds(15));; result = heard.Next(std::chrono::seconds(15))) {
        ASSERT_EQ(result.error, std::nullopt);
        if (result.json == "7") break;
    }
}

/// A shared world on a primary and a standby of synchronous replication with automatic failover, with a game server on
/// it (tools/server local --replicated), stopped at the end.
struct ReplicatedWorld : testing::Test {
    ReplicatedWorld() {
        // The database servers run as an unprivileged user, who must be able to reach the folder.
        std::filesystem::permissions(folder.path, std::filesystem::perms::all);
        test::ServerTool("local " + world.string() + " --replicated");
        test::StopWhenThisProcessEnds(world, world);
    }
    ~ReplicatedWorld() override {
        try {
            test::ServerTool("stop " + world.string());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }

    std::string Text(const std::string& name) const {
        std::string text = *ReadFileIfPresent(world / name);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    /// The administrator's address of one node alone, the first or the second that the world's address names.
    std::string NodeAddress(int node) const {
        const std::string admin = Text("admin_url");
        const size_t hosts = admin.find('@') + 1, comma = admin.find(',', hosts), path = admin.find('/', hosts);
        const std::string host =
            node == 0 ? admin.substr(hosts, comma - hosts) : admin.substr(comma + 1, path - comma - 1);
        return "postgresql://postgres@" + host + "/brackenfell";
    }
    /// Kills the node's keeper and its whole cluster, as the loss of its machine would.
    void Kill(const std::string& node) const {
        const int keeper = std::stoi(Text(node + ".pid"));
        test::SignalCluster(world / node, SIGKILL);
        kill(-keeper, SIGKILL);
    }

    ScratchFolder folder;
    std::filesystem::path world = folder.path / "world";
};

/// The primary's whole cluster is killed while games save and join a week: within 30 seconds every game saves again
/// through the same game server, every save and join acknowledged before or after is there, and the old primary,
/// brought back, follows the new one as its standby.
TEST_F(ReplicatedWorld, APrimaryKilledInPlayFailsOverLosingNothingAndComesBackAsStandby) {
    constexpr int kGames = 4;
    const std::string channels = "ranking/ranking_live/w_9/channel_state";
    std::vector<std::unique_ptr<Game>> games;
    for (int index = 0; index < kGames; ++index) games.push_back(std::make_unique<Game>(Text("server_url")));
    std::atomic<int> joined = 0;
    // The channel that each game was told, written by its own thread.
    std::vector<int> told(kGames, 0);
    const auto join = [&](int index) {
        DatabaseResult result;
        while ((result = Await<DatabaseResult>(games[index]->database, &Database::JoinChannel, channels, 0, 0)).error)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        told[index] = std::stoi(result.json);
        ++joined;
    };

    // A game that only watches hears the saves made through the new primary too.
    Game watcher(Text("server_url"), games[0]->caller);
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(games[0]->Record() + "/saved", heard.Callback());

    std::atomic<bool> killed = false, playing = true;
    std::vector<int> acknowledged(kGames, -1), attempted(kGames, -1);
    // When each game's first save after the kill was acknowledged: the players' threads fill it in as the test waits.
    std::vector<std::optional<std::chrono::steady_clock::time_point>> savedAgain(kGames);
    std::mutex savedAgainLock;
    std::condition_variable savedAgainHeard;
    std::vector<std::thread> players;
    for (int index = 0; index < kGames; ++index)
        players.emplace_back([&, index] {
            Game& game = *games[index];
            // Half the games join before the primary dies, the others while it is dying.
            if (index % 2 == 0) join(index);
            bool joinAfter = index % 2 == 1;
            for (int save = 0; playing; ++save) {
                const bool after = killed;
                attempted[index] = save;
                if (!game.Write(game.Record() + "/saved", std::to_string(save))) {
                    acknowledged[index] = save;
                    if (after) {
                        std::lock_guard lock(savedAgainLock);
                        if (!savedAgain[index]) savedAgain[index] = std::chrono::steady_clock::now();
                        savedAgainHeard.notify_all();
                    }
                }
                if (after && std::exchange(joinAfter, false)) join(index);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const auto killedAt = std::chrono::steady_clock::now();
    Kill("node1");
    killed = true;
    {
        std::unique_lock lock(savedAgainLock);
        savedAgainHeard.wait_until(lock, killedAt + std::chrono::seconds(60), [&] {
            return std::ranges::all_of(savedAgain, [](const auto& at) { return at.has_value(); });
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    playing = false;
    for (std::thread& player : players) player.join();

    for (int index = 0; index < kGames; ++index) {
        ASSERT_TRUE(savedAgain[index]) << "game " << index << " never saved again";
        RecordProperty(
            "saved_again_ms_" + std::to_string(index),
            static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*savedAgain[index] - killedAt).count()));
        EXPECT_LT(*savedAgain[index] - killedAt, std::chrono::seconds(30)) << "game " << index;
        const json stored = games[index]->Read(games[index]->Record() + "/saved");
        ASSERT_TRUE(stored.is_number()) << stored;
        EXPECT_GE(stored.get<int>(), acknowledged[index]) << "game " << index;
        EXPECT_LE(stored.get<int>(), attempted[index]) << "game " << index;
    }
    const std::string last = games[0]->Read(games[0]->Record() + "/saved").dump();
    for (DatabaseResult result = heard.Next(); result.json != last; result = heard.Next(std::chrono::seconds(15))) {
    }
    EXPECT_EQ(joined, kGames);
    EXPECT_EQ(games[0]->Read(channels), ChannelCounts(told)) << "each join counted once, in the channel it was told";

    // Back, it follows the new primary, which then waits for it at each commit again.
    test::ServerTool("rejoin " + world.string() + " node1");
    std::string state;
    for (int tries = 0; tries < 240 && state != "true streaming 1"; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        try {
            PgConnection old(NodeAddress(0)), primary(NodeAddress(1));
            state =
                *old.Run("SELECT pg_is_in_recovery() || ' ' || coalesce((SELECT status FROM pg_stat_wal_receiver), '')")
                     .at(0)
                     .at(0) +
                " " +
                *primary.Run("SELECT count(*) FROM pg_stat_replication WHERE sync_state IN ('sync', 'quorum')")
                     .at(0)
                     .at(0);
        } catch (const PgError&) {
        }
    }
    EXPECT_EQ(state, "true streaming 1");
}

}  // namespace
}  // namespace bf::platform
