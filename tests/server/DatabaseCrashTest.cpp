#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/database/PgDatabase.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

constexpr int kKills = 24;
const std::string kChannels = "ranking/ranking_live/w_7/channel_state";

/// A call that fails, as the first over a connection that the database's restart ended may, is tried again: only an
/// answer without an error acknowledges it.
std::optional<std::string> UntilAnswered(const std::function<std::optional<std::string>()>& call) {
    std::optional<std::string> error;
    for (int tries = 0; tries < 3; ++tries)
        if (!(error = call())) break;
    return error;
}

/// Each of a game's acknowledged calls (a save, a claim by transaction, a join of a week) and the operator's mail to a
/// player, followed at once by the death of every process of the database: started again, it holds each one. Each
/// kind is the last before the kill in turn.
TEST(DatabaseCrash, KilledRightAfterAnyAcknowledgementTheDatabaseHoldsEveryOneOnceItIsBack) {
    const auto cluster = test::TestServer::Own();
    const test::TestServer::Database database = cluster->NewDatabase();
    // Each join is a new player's, all from the one address.
    const test::TestGameServer server(database, R"({"limits": {"accounts_per_address_per_hour": 1000}})");
    TestGame player(server.Url());
    PgDatabase operatorDatabase(database.operatorAddress, nullptr);
    int joins = 0;
    // The channel that each join was told.
    std::vector<int> told;
    const std::vector<std::function<std::optional<std::string>(int)>> kinds = {
        [&](int round) { return player.Write(player.Record() + "/save", std::to_string(round)); },
        [&](int round) {
            return player.Transact(player.Record() + "/claimed", [round](const std::string& current) {
                json claimed = json::parse(current);
                if (!claimed.is_array()) claimed = json::array();
                claimed.push_back(round);
                return claimed.dump();
            });
        },
        [&](int) -> std::optional<std::string> {
            std::optional<TestGame> joiner;
            try {
                joiner.emplace(server.Url());
            } catch (const std::runtime_error& error) {
                return error.what();
            }
            const DatabaseResult joined = joiner->Join(kChannels);
            if (!joined.error) {
                ++joins;
                told.push_back(std::stoi(joined.json));
            }
            return joined.error;
        },
        [&](int round) {
            return test::Await<DatabaseResult>(operatorDatabase, &Database::Write,
                                               fmt::format("{}/mail_data/m_{}", player.Record(), round),
                                               R"({"title": "gift"})")
                .error;
        },
    };
    json expected = {{"claimed", json::array()}, {"mail_data", json::object()}};
    for (int round = 0; round < kKills; ++round) {
        for (size_t step = 1; step <= kinds.size(); ++step) {
            const size_t kind = (round + step) % kinds.size();
            ASSERT_EQ(UntilAnswered([&] { return kinds[kind](round); }), std::nullopt) << "kind " << kind;
        }
        cluster->Kill();
        cluster->Start();

        expected["save"] = round;
        expected["claimed"].push_back(round);
        expected["mail_data"][fmt::format("m_{}", round)] = {{"title", "gift"}};
        json stored;
        UntilAnswered([&]() -> std::optional<std::string> {
            stored = player.Read(player.Record());
            return stored.is_string() ? std::optional(stored.get<std::string>()) : std::nullopt;
        });
        ASSERT_EQ(stored, expected) << "after kill " << round;
        ASSERT_EQ(cluster->AdminQuery(database.name, "SELECT count(*) FROM tree.channel_members"),
                  std::to_string(joins))
            << "after kill " << round << ", whose last call was of kind " << round % kinds.size();
        ASSERT_EQ(player.Read(kChannels), ChannelCounts(told)) << "after kill " << round;
    }
}

/// Waits, for 20 s at most, until the game server has logged the text; false if it never did.
bool Logged(const test::TestGameServer& server, const std::string& text) {
    for (int waited = 0; waited < 200; ++waited) {
        if (server.Log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

/// The database stopped while a game saves, as for its machine's restart: the game's saves meanwhile fail into its
/// network error, and the operator reads in the game server's log that the database went away and, once it is started
/// again, that it is back; the game's next save lands, once. Before, the log said only that it had gone, in a line for
/// every request that met it.
TEST(DatabaseCrash, ADatabaseStoppedAWhileIsToldInTheLogAsGoneAndAsBack) {
    const auto cluster = test::TestServer::Own();
    const test::TestGameServer server(cluster->NewDatabase());
    TestGame player(server.Url());
    ASSERT_EQ(player.Write(player.Record() + "/save", "1"), std::nullopt);

    cluster->Stop();
    // A game tries again and again meanwhile, as every game of a busy world does: the log tells of it, not of each.
    for (int tries = 0; tries < 20; ++tries)
        EXPECT_NE(player.Write(player.Record() + "/save", "2"), std::nullopt) << "acknowledged with the database down";
    EXPECT_TRUE(Logged(server, "warning: listening to the database: ")) << server.Log();
    const std::string log = server.Log();
    size_t told = 0;
    for (size_t at = log.find("warning: the database: "); at != std::string::npos;
         at = log.find("warning: the database: ", at + 1))
        ++told;
    EXPECT_GE(told, 1u) << log;
    EXPECT_LE(told, 2u) << log;
    EXPECT_EQ(server.Log().find("listening to the database again: it is back"), std::string::npos);

    cluster->Start();
    ASSERT_EQ(UntilAnswered([&] { return player.Write(player.Record() + "/save", "3"); }), std::nullopt);
    EXPECT_TRUE(Logged(server, "listening to the database again: it is back")) << server.Log();
    EXPECT_EQ(player.Read(player.Record()), json({{"save", 3}}));
}

/// The database's disk full, as a trigger of the test's stands for it: each write fails as PostgreSQL fails it then. A
/// game's save and its transaction are answered as the database's outage, which the game asks again from its network
/// error, and not as the rules' refusal, after which it gives a board's entry up; the operator reads of it in the game
/// server's log, once for all of them. With the room back, the next save lands.
TEST(DatabaseCrash, ADiskFullIsAnOutageToTheGamesAndToldToTheOperator) {
    test::TestServer& cluster = test::TestServer::Shared();
    const test::TestGameServer server;
    TestGame player(server.Url());
    ASSERT_EQ(player.Write(player.Record() + "/save", "1"), std::nullopt);
    cluster.AdminQuery(server.Db().name,
                       R"(CREATE FUNCTION public.disk_full() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
        RAISE EXCEPTION 'could not extend file "base/1/2": No space left on device' USING ERRCODE = 'disk_full';
    END $$)");
    cluster.AdminQuery(server.Db().name,
                       "CREATE TRIGGER disk_full BEFORE INSERT OR UPDATE ON tree.nodes FOR EACH ROW EXECUTE FUNCTION "
                       "public.disk_full()");

    for (int round = 0; round < 3; ++round) {
        const DatabaseResult saved =
            test::Await<DatabaseResult>(player.database, &Database::Write, player.Record() + "/save", "2");
        EXPECT_TRUE(saved.error && saved.error->find("No space left on device") != std::string::npos)
            << saved.error.value_or("acknowledged");
        EXPECT_FALSE(saved.refused) << "told as the rules' refusal";
        const DatabaseResult claimed = test::Await<DatabaseResult>(
            player.database, &Database::Transact, player.Record() + "/claimed",
            std::function<std::string(const std::string&)>([](const std::string&) { return "[7]"; }));
        EXPECT_TRUE(claimed.error) << "acknowledged";
        EXPECT_FALSE(claimed.refused) << "told as the rules' refusal";
    }
    const std::string log = server.Log();
    const std::string told = "warning: the database cannot serve the games' requests";
    EXPECT_NE(log.find(told), std::string::npos) << log;
    EXPECT_EQ(log.find(told, log.find(told) + 1), std::string::npos) << "told of each: " << log;

    cluster.AdminQuery(server.Db().name, "DROP TRIGGER disk_full ON tree.nodes");
    ASSERT_EQ(player.Write(player.Record() + "/save", "3"), std::nullopt);
    EXPECT_EQ(player.Read(player.Record()), json({{"save", 3}}));
}

}  // namespace
}  // namespace bf::platform
