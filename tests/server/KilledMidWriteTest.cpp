#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

const std::string kWeek = "ranking/ranking_live/w_9";
const std::string kChannels = kWeek + "/channel_state";

/// What one game was told was done, and the most it asked for, of each kind of write.
struct Told {
    int savedAcked = -1;
    int savedAsked = -1;
    int scoreAcked = -1;
    int scoreAsked = -1;
    int channel = 0;
};

/// A sign-up named by its key, as a game makes it: asked again with the same key until it is answered.
struct SignUp {
    std::string key;
    std::string user;
};

std::string RandomKey(std::mt19937& random) {
    std::string key;
    for (int digit = 0; digit < 64; ++digit) key += "0123456789abcdef"[random() % 16];
    return key;
}

/// Games that save their records in several keys at once, post board entries, join the week and sign new players up,
/// each as fast as it is answered, while `crash` strikes at random moments in between. Afterwards, once everything
/// is back: every write that a game was told was done is there, none half-written, the week's counts match its
/// members, and no sign-up asked again made a second player.
void PlayThroughCrashes(test::TestServer& cluster, const test::TestServer::Database& database,
                        test::TestGameServer& server, int crashes, const std::function<void()>& crash) {
    constexpr int kGames = 4;
    std::vector<std::unique_ptr<TestGame>> games;
    for (int game = 0; game < kGames; ++game) games.push_back(std::make_unique<TestGame>(server.Url()));
    std::vector<Told> told(kGames);
    for (int game = 0; game < kGames; ++game) {
        const DatabaseResult joined = games[game]->Join(kChannels);
        ASSERT_EQ(joined.error, std::nullopt);
        told[game].channel = std::stoi(joined.json);
    }
    std::mutex signUpsMutex;
    std::vector<SignUp> signUps;
    // Players who joined the week meanwhile, each with the channel told, or 0 when the join failed.
    std::vector<std::pair<std::unique_ptr<TestGame>, int>> joiners;
    std::vector<std::string> links;
    std::vector<std::string> unanswered;
    std::string lastFailure;
    std::atomic<bool> playing = true;
    std::vector<std::thread> players;
    for (int game = 0; game < kGames; ++game)
        players.emplace_back([&, game] {
            std::mt19937 random(game);
            TestGame& player = *games[game];
            Told& mine = told[game];
            std::optional<std::string> pendingKey;
            for (int round = 0; playing; ++round) {
                switch (random() % 5) {
                    case 0: {
                        mine.savedAsked = round;
                        const std::string value = fmt::format(R"({{"a": {0}, "b": {0}, "c": {{"d": {0}}}}})", round);
                        if (!player.Write(player.Record() + "/soak", value)) mine.savedAcked = round;
                        break;
                    }
                    case 1: {
                        mine.scoreAsked = round;
                        const std::string entry = fmt::format("{}/c_{}/{}", kWeek, mine.channel, player.caller.userId);
                        if (!player.Write(entry, fmt::format(R"({{"score": {}}})", round))) mine.scoreAcked = round;
                        break;
                    }
                    case 2: {
                        // A new player of its own sign-up, asked until answered.
                        const std::string key = RandomKey(random);
                        json made;
                        for (int tries = 0; tries < 20 && !made.contains("user"); ++tries) {
                            made = player.Call({{"op", "create_user"}, {"key", key}});
                            if (!made.is_object()) made = json::object();
                        }
                        if (!made.contains("user")) {
                            std::lock_guard lock(signUpsMutex);
                            unanswered.push_back(key);
                            lastFailure = made.dump();
                            break;
                        }
                        auto joiner =
                            std::make_unique<TestGame>(server.Url(), ServerCaller{made.at("user"), made.at("secret")});
                        const DatabaseResult joined = joiner->Join(kChannels);
                        std::lock_guard lock(signUpsMutex);
                        joiners.push_back({std::move(joiner), joined.error ? 0 : std::stoi(joined.json)});
                        break;
                    }
                    case 3: {
                        const std::string account = fmt::format("a{}x{}", game, round);
                        const json linked = player.Call({{"op", "link"},
                                                         {"provider", "p" + std::to_string(round)},
                                                         {"account", account},
                                                         {"secret", "a long enough secret"}});
                        if (linked.is_object() && linked.value("status", "") == "ok") {
                            std::lock_guard lock(signUpsMutex);
                            links.push_back(account);
                        }
                        break;
                    }
                    default: {
                        if (!pendingKey) pendingKey = RandomKey(random);
                        const json made = player.Call({{"op", "create_user"}, {"key", *pendingKey}});
                        if (made.is_object() && made.contains("user")) {
                            std::lock_guard lock(signUpsMutex);
                            signUps.push_back({*pendingKey, made.at("user")});
                            pendingKey.reset();
                        }
                    }
                }
            }
            // A sign-up that went unanswered is asked again until it is, as the game does at its next start.
            for (int tries = 0; pendingKey && tries < 20; ++tries) {
                const json made = player.Call({{"op", "create_user"}, {"key", *pendingKey}});
                if (made.is_object() && made.contains("user")) {
                    std::lock_guard lock(signUpsMutex);
                    signUps.push_back({*pendingKey, made.at("user")});
                    pendingKey.reset();
                }
            }
        });
    std::mt19937 random(99);
    for (int round = 0; round < crashes; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 700));
        crash();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    playing = false;
    for (std::thread& player : players) player.join();

    for (int game = 0; game < kGames; ++game) {
        TestGame& player = *games[game];
        const Told& mine = told[game];
        json record;
        for (int tries = 0; tries < 5 && !record.is_object(); ++tries) record = player.Read(player.Record());
        ASSERT_TRUE(record.is_object()) << record;
        if (mine.savedAcked >= 0) {
            const json& soak = record.at("soak");
            const int saved = soak.at("a");
            EXPECT_EQ(soak, json::parse(fmt::format(R"({{"a": {0}, "b": {0}, "c": {{"d": {0}}}}})", saved)))
                << "half-written, game " << game;
            EXPECT_GE(saved, mine.savedAcked) << "an acknowledged save lost, game " << game;
            EXPECT_LE(saved, mine.savedAsked) << "game " << game;
        }
        if (mine.scoreAcked >= 0) {
            const json entry = player.Read(fmt::format("{}/c_{}/{}", kWeek, mine.channel, player.caller.userId));
            ASSERT_TRUE(entry.is_object()) << entry;
            EXPECT_GE(entry.at("score").get<int>(), mine.scoreAcked) << "an acknowledged entry lost, game " << game;
            EXPECT_LE(entry.at("score").get<int>(), mine.scoreAsked) << "game " << game;
        }
        EXPECT_EQ(cluster.AdminQuery(database.name,
                                     fmt::format("SELECT channel FROM tree.channel_members WHERE user_id = '{}'",
                                                 player.caller.userId)),
                  std::to_string(mine.channel))
            << "an acknowledged join lost, game " << game;
    }
    for (const auto& [joiner, channel] : joiners) {
        if (channel == 0) continue;
        EXPECT_EQ(cluster.AdminQuery(database.name,
                                     fmt::format("SELECT channel FROM tree.channel_members WHERE user_id = '{}'",
                                                 joiner->caller.userId)),
                  std::to_string(channel))
            << "an acknowledged join lost";
    }
    for (const std::string& account : links)
        EXPECT_EQ(cluster.AdminQuery(database.name,
                                     fmt::format("SELECT count(*) FROM accounts.links WHERE account = '{}'", account)),
                  "1")
            << "an acknowledged link lost";
    // The counts hold each member once, in the channel of their row, whatever was told.
    std::vector<int> channels;
    const std::string members =
        cluster.AdminQuery(database.name, "SELECT string_agg(channel::text, ' ') FROM tree.channel_members");
    std::istringstream read(members);
    for (int channel; read >> channel;) channels.push_back(channel);
    EXPECT_EQ(games[0]->Read(kChannels), ChannelCounts(channels));
    for (const SignUp& signUp : signUps)
        EXPECT_EQ(cluster.AdminQuery(database.name,
                                     fmt::format("SELECT count(*) FROM accounts.users WHERE id = '{}'", signUp.user)),
                  "1")
            << "an acknowledged sign-up lost";
    // A sign-up that went unanswered through the crashes is asked again now, as its game would at its next start.
    for (const std::string& key : unanswered) {
        json made;
        for (int tries = 0; tries < 5 && !made.contains("user"); ++tries) {
            made = games[0]->Call({{"op", "create_user"}, {"key", key}});
            if (!made.is_object()) made = json::object();
        }
        ASSERT_TRUE(made.contains("user"))
            << "a sign-up unanswered once the world is back; during the crashes: " << lastFailure;
        signUps.push_back({key, made.at("user")});
    }
    // Each sign-up asked until answered made one player: the games' own, and one for each key.
    EXPECT_EQ(cluster.AdminQuery(database.name, "SELECT count(*) FROM accounts.users"),
              std::to_string(kGames + joiners.size() + signUps.size()))
        << "a sign-up asked again made a second player";
}

constexpr const char* kManyPlayers = R"({"limits": {"accounts_per_address_per_hour": 100000}})";

/// Every process of the database killed (kill -9) at random moments while the games write, and started again.
TEST(KilledMidWrite, TheDatabaseKilledAtRandomMomentsAmidWritesLosesNothingAcknowledged) {
    const auto cluster = test::TestServer::Own();
    const test::TestServer::Database database = cluster->NewDatabase();
    test::TestGameServer server(database, kManyPlayers);
    PlayThroughCrashes(*cluster, database, server, 30, [&] {
        cluster->Kill();
        cluster->Start();
    });
}

/// The game server killed (kill -9) at random moments while the games write, and started again on its port: the games
/// ask again what went unanswered, and nothing asked again is granted twice.
TEST(KilledMidWrite, TheGameServerKilledAtRandomMomentsAmidWritesLosesNothingAcknowledged) {
    const auto cluster = test::TestServer::Own();
    const test::TestServer::Database database = cluster->NewDatabase();
    test::TestGameServer server(database, kManyPlayers);
    PlayThroughCrashes(*cluster, database, server, 30, [&] {
        server.Stop(SIGKILL);
        server.Start();
    });
}

/// Both at once, as when their machine loses its power: a save that a game was told of is there once both are back.
TEST(KilledMidWrite, TheGameServerAndTheDatabaseKilledTogetherLoseNothingAcknowledged) {
    const auto cluster = test::TestServer::Own();
    const test::TestServer::Database database = cluster->NewDatabase();
    test::TestGameServer server(database, kManyPlayers);
    PlayThroughCrashes(*cluster, database, server, 20, [&] {
        server.Stop(SIGKILL);
        cluster->Kill();
        cluster->Start();
        server.Start();
    });
}

/// A save of several keys, together larger than any other request may be, goes as one update that the game server
/// commits whole: killed as soon as any of it is in the database, it leaves the record all of the new save, never
/// half of it, and the game's next save lands whole.
TEST(KilledMidWrite, ALargeSaveOfSeveralKeysLandsWholeOrNotAtAll) {
    test::TestServer& cluster = test::TestServer::Shared();
    const test::TestServer::Database database = cluster.NewDatabase();
    // A connection's bytes come at 400 KiB a second, so that a save sent as several updates lands a second apart.
    test::TestGameServer server(database, R"({"limits": {"bytes_per_second": 409600}})");
    TestGame game(server.Url());
    // The same player, reading through a game server of its own while the other one is down.
    test::TestGameServer other(database);
    TestGame reading(other.Url(), game.caller);
    const std::vector<std::string> keys = {"hero", "item", "mail_data", "quest"};
    // About 1.5 MiB in all, each key within what one change may carry.
    const auto save = [&](char fill) {
        std::vector<DatabaseChange> changes;
        for (const std::string& key : keys) changes.emplace_back(key, json(std::string(400'000, fill)).dump());
        return test::Await<DatabaseResult>(game.database, &Database::Update, game.Record(), changes).error;
    };
    // Which save each key holds, read as the game reads it.
    const auto held = [&] {
        const json record = reading.Read(game.Record());
        std::string fills;
        for (const std::string& key : keys)
            fills += record.is_object() && record.contains(key) ? record[key].get<std::string>().front() : '?';
        return fills;
    };
    ASSERT_EQ(save('a'), std::nullopt);
    ASSERT_EQ(held(), "aaaa");

    const std::string landed = fmt::format(
        "SELECT count(*) FROM tree.nodes WHERE path LIKE '/user_data_live/{}%' AND value::text LIKE '%bbbbbbbb%'",
        game.caller.userId);
    std::thread saving([&] { save('b'); });
    bool seen = false;
    for (int tries = 0; !seen && tries < 3000; ++tries) {
        seen = cluster.AdminQuery(database.name, landed) != "0";
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.Stop(SIGKILL);
    EXPECT_TRUE(seen) << "the save never reached the database";
    // Before the game can send anything more.
    EXPECT_EQ(held(), "bbbb") << "the record holds half of a save";
    server.Start();
    saving.join();
    ASSERT_EQ(save('c'), std::nullopt);
    EXPECT_EQ(held(), "cccc");
}

}  // namespace
}  // namespace bf::platform
