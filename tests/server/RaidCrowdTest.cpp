#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

constexpr int kPlayers = 40;
constexpr int kChannelLimit = 7;
/// Each player's battles of the week, each a better score than the last.
constexpr int kHits = 3;
const std::string kWeek = "ranking/ranking_live/w_9";

/// Every player comes from the test's one address.
constexpr const char* kSettings =
    R"({"limits": {"accounts_per_address_per_hour": 1000, "connections_per_address": 200}})";

int Score(int player, int hit) { return 1000 * (player + 1) + hit; }

/// A week that a crowd of players joins and plays at once, through the game's own client, while the test does harm
/// to the server or the database under them.
struct RaidCrowd : testing::Test {
    std::unique_ptr<test::TestServer> cluster = test::TestServer::Own();
    test::TestServer::Database database = cluster->NewDatabase();
    test::TestGameServer server{database, kSettings};
    std::vector<std::unique_ptr<TestGame>> players;
    /// Joins that a game was told of so far.
    std::atomic<int> joins = 0;
    /// Calls that failed into the game's network error.
    std::atomic<int> failures = 0;
    /// Whether the test is doing its harm: however long the database takes to come back on a busy machine, the games'
    /// retries are counted only from when it is back.
    std::atomic<bool> harming = false;

    RaidCrowd() {
        Admin(fmt::format("INSERT INTO tree.nodes (path, value) VALUES ('/ranking/ranking_live/channel_limit', '{}')",
                          kChannelLimit));
        for (int i = 0; i < kPlayers; ++i) players.push_back(std::make_unique<TestGame>(server.Url()));
    }

    std::string Admin(const std::string& sql) { return cluster->AdminQuery(database.name, sql); }

    /// A call that failed is made again, as the game's retry button would, a bounded number of times once the harm
    /// is over.
    std::optional<std::string> UntilAnswered(const std::function<std::optional<std::string>()>& call) {
        std::optional<std::string> error;
        for (int tries = 0; tries < 20 && (error = call());) {
            ++failures;
            if (!harming) ++tries;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return error;
    }

    /// Waits, a bounded while, until the first half of the crowd has been told of its joins.
    void UntilHalfHasJoined() const {
        for (int tries = 0; tries < 6000 && joins < kPlayers / 2; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    /// Each player joins the week, writes the joining entry and plays its battles, all at once; with harm, the first
    /// half of the crowd joins first and is playing when the test does the harm, as the second half joins. Answers the
    /// channel that each was told; what the game was told is done is checked in `ExpectOneWeek`. The harm is done on
    /// the test's own thread, which outlives what it starts.
    std::vector<int> PlayTheWeek(const std::function<void()>& harm = {}) {
        std::vector<int> told(kPlayers, 0);
        std::atomic<bool> begun = !harm;
        std::vector<std::thread> games;
        for (int i = 0; i < kPlayers; ++i) {
            games.emplace_back([&, i] {
                for (int tries = 0; tries < 6000 && i >= kPlayers / 2 && !begun; ++tries)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                TestGame& game = *players[i];
                std::optional<std::string> error = UntilAnswered([&]() -> std::optional<std::string> {
                    const DatabaseResult joined = game.Join(kWeek + "/channel_state");
                    if (!joined.error) {
                        told[i] = std::stoi(joined.json);
                        ++joins;
                    }
                    return joined.error;
                });
                ASSERT_EQ(error, std::nullopt) << "player " << i << " joins";
                const std::string entry = fmt::format("{}/c_{}/{}", kWeek, told[i], game.caller.userId);
                ASSERT_EQ(UntilAnswered([&] { return game.Write(entry, R"({"nickname": "p", "score": -1})"); }),
                          std::nullopt);
                for (int hit = 0; hit < kHits; ++hit) {
                    const std::string value = fmt::format(R"({{"nickname": "p{}", "score": {}}})", i, Score(i, hit));
                    ASSERT_EQ(UntilAnswered([&] { return game.Write(entry, value); }), std::nullopt)
                        << "player " << i << " hit " << hit;
                }
            });
        }
        if (harm) {
            UntilHalfHasJoined();
            harming = true;
            begun = true;
            harm();
            harming = false;
        }
        for (std::thread& game : games) game.join();
        return told;
    }

    /// Each player is counted once, in the channel they were told, with their last score as their entry; the counts
    /// of the channels agree with their members and their entries, and none holds more than the limit.
    void ExpectOneWeek(const std::vector<int>& told) {
        const json counts = players[0]->Read(kWeek + "/channel_state");
        ASSERT_TRUE(counts.is_array()) << counts;
        int counted = 0;
        for (size_t index = 0; index < counts.size(); ++index) {
            const int number = static_cast<int>(index) + 1;
            const int users = counts[index].at("user");
            counted += users;
            EXPECT_LE(users, kChannelLimit) << "channel " << number;
            EXPECT_EQ(std::to_string(users),
                      Admin(fmt::format("SELECT count(*) FROM tree.channel_members WHERE week_path = '{}' AND "
                                        "channel = {}",
                                        kWeek, number)))
                << "channel " << number;
            const json board = players[0]->Read(fmt::format("{}/c_{}", kWeek, number));
            EXPECT_EQ(board.is_object() ? static_cast<int>(board.size()) : 0, users) << "channel " << number;
        }
        EXPECT_EQ(counted, kPlayers);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string& user = players[i]->caller.userId;
            EXPECT_EQ(Admin(fmt::format("SELECT channel FROM tree.channel_members WHERE user_id = '{}'", user)),
                      std::to_string(told[i]))
                << "player " << i;
            EXPECT_EQ(players[i]->Read(fmt::format("{}/c_{}/{}/score", kWeek, told[i], user)), Score(i, kHits - 1))
                << "player " << i;
            const DatabaseResult again = players[i]->Join(kWeek + "/channel_state");
            EXPECT_EQ(again.json, std::to_string(told[i])) << "player " << i << " joins again";
        }
    }
};

TEST_F(RaidCrowd, PlayersJoiningAndPlayingAtOnceAreEachCountedOnceWithTheirBestScore) { ExpectOneWeek(PlayTheWeek()); }

/// The game server killed outright and started again while the crowd joins: the games ride through it without an
/// error.
TEST_F(RaidCrowd, AGameServerKilledAsTheCrowdJoinsLosesAndDoublesNothing) {
    ExpectOneWeek(PlayTheWeek([&] {
        server.Stop(SIGKILL);
        server.Start();
    }));
    EXPECT_EQ(failures, 0) << "a game server back within a call's time costs no game an error";
}

/// The database's every process killed while the crowd joins: each join that a game was told of is held, once,
/// after the database is back, and the ones it was not told of are made again by the games' retry.
TEST_F(RaidCrowd, ADatabaseKilledAsTheCrowdJoinsKeepsEveryJoinItAnswered) {
    ExpectOneWeek(PlayTheWeek([&] {
        cluster->Kill();
        cluster->Start();
    }));
}

}  // namespace
}  // namespace bf::platform
