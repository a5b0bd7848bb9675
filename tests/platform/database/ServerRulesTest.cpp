#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <set>
#include <thread>
#include <utility>

#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"

namespace bf::platform {
namespace {

using Parameters = std::vector<std::optional<std::string>>;

/// A connection as the game server's role, acting for one player: what a game server that let anything through would
/// give a player. The database's functions stay the last line of the rules.
struct Player {
    explicit Player(const std::string& address) : connection(address) {
        const auto row = connection.Run("SELECT user_id, secret FROM api.create_user()").at(0);
        id = *row[0];
        secret = *row[1];
    }

    /// Runs a call of the api with this player's id and secret in front of the other parameters.
    std::vector<PgConnection::Row> Call(const std::string& sql, Parameters parameters = {}) {
        parameters.insert(parameters.begin(), {id, secret});
        return connection.Run(sql, parameters);
    }
    void Write(const std::string& path, const std::string& json) {
        Call("SELECT api.update($1, $2, $3, $4)", {path, fmt::format(R"([["", {}]])", json)});
    }
    void Join(const std::string& week, const std::string& before, const std::string& after) {
        ASSERT_EQ(Call("SELECT api.transact($1, $2, $3, $4, $5)", {week + "/channel_state", before, after}).at(0).at(0),
                  "t");
    }

    PgConnection connection;
    std::string id;
    std::string secret;
};

struct ServerRules : testing::Test {
    test::TestServer& server = test::TestServer::Shared();
    test::TestServer::Database database = server.NewDatabase();
    PgConnection operatorConnection{database.operatorAddress};
    Player alice{database.serverAddress};
    Player mallory{database.serverAddress};
    const std::string week = "ranking/ranking_live/w_5";

    void OperatorWrites(const std::string& path, const std::string& json) {
        operatorConnection.Run("SELECT api.update(NULL, NULL, $1, $2)", {path, fmt::format(R"([["", {}]])", json)});
    }
    std::string Everything() {
        return server.AdminQuery(database.name,
                                 "SELECT string_agg(path || '=' || value::text, ';' ORDER BY path) FROM tree.nodes") +
               server.AdminQuery(
                   database.name,
                   "SELECT string_agg(user_id || channel, ';' ORDER BY user_id) FROM tree.channel_members") +
               server.AdminQuery(database.name,
                                 "SELECT string_agg(secret_hash, ';' ORDER BY secret_hash) FROM accounts.devices");
    }

    /// An operator's write of a time, and the field that its refusal names.
    struct TimeWrite {
        std::string path;
        std::string value;
        std::string field;
    };
    /// Each write is refused, naming its field and telling each of the texts, and the world stays as it was.
    void ExpectRefused(const std::vector<TimeWrite>& writes, const std::vector<std::string>& told) {
        const std::string before = Everything();
        for (const auto& [path, value, field] : writes) {
            SCOPED_TRACE(path + " " + value);
            try {
                OperatorWrites(path, value);
                ADD_FAILURE() << "taken";
            } catch (const PgError& error) {
                EXPECT_NE(std::string(error.what()).find(field + " is "), std::string::npos) << error.what();
                for (const std::string& text : told)
                    EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
            }
        }
        EXPECT_EQ(Everything(), before);
    }
};

TEST_F(ServerRules, APlayerWithTheSharedAddressCannotReachBeyondTheirOwn) {
    const std::string aliceRecord = "user_data_live/" + alice.id;
    alice.Write(aliceRecord + "/player", R"({"coin": 750})");
    alice.Write(aliceRecord + "/mail_data/read_mail", R"({"0": 3})");
    alice.Join(week, "null", R"({"0": {"user": 1}, "1": {"user": 0}})");
    alice.Write(week + "/c_1/" + alice.id, R"({"score": 900})");
    mallory.Join(week, R"({"0": {"user": 1}, "1": {"user": 0}})", R"({"0": {"user": 1}, "1": {"user": 1}})");
    mallory.Write(week + "/c_2/" + mallory.id, R"({"score": 5})");
    OperatorWrites("maintenance_live",
                   fmt::format(R"({{"black_list": {{"{}": {{"ban_end_at": "2027-01-01T00:00:00Z"}}}}}})", mallory.id));
    OperatorWrites("user_data_live/mail_data", R"({"0": {"title": "welcome"}})");
    const std::string before = Everything();

    const std::string counts = R"({"0": {"user": 1}, "1": {"user": 1}})";
    const std::string malloryRecord = "user_data_live/" + mallory.id;
    // 43 characters, 129 bytes.
    std::string longInBytes;
    for (int letter = 0; letter < 43; ++letter) longInBytes += "漢";
    // 63 steps below the record's two.
    std::string sixtyFiveSteps = "a";
    for (int step = 1; step < 63; ++step) sixtyFiveSteps += "/a";
    const std::string entry = R"([["", {"score": 99999}]])";
    const std::string ownEntry = week + "/c_2/" + mallory.id;
    const long long highest =
        std::stoll(server.AdminQuery(database.name, "SELECT value FROM tree.design_limits WHERE name = 'raid_score'"));
    const std::pair<std::string, Parameters> attempts[] = {
        // Another player's record and mail.
        {"SELECT * FROM api.read($1, $2, $3)", {aliceRecord}},
        {"SELECT * FROM api.read($1, $2, $3)", {aliceRecord + "/mail_data"}},
        {"SELECT * FROM api.read($1, $2, $3)", {"user_data_live"}},
        {"SELECT api.update($1, $2, $3, $4)", {aliceRecord, R"([["player", {"coin": 0}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {"user_data_live", fmt::format(R"([["{}/mail_data", null]])", alice.id)}},
        {"SELECT api.update($1, $2, $3, $4)", {"", fmt::format(R"([["user_data_live/{}", null]])", alice.id)}},
        {"SELECT api.update($1, $2, $3, $4)", {"user_data_live", R"([["", null]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {"", R"([["", null]])"}},
        // Another's board entry, or one's own outside the channel one joined.
        {"SELECT api.update($1, $2, $3, $4)", {week + "/c_1/" + alice.id, R"([["", null]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {week + "/c_1/" + alice.id, entry}},
        {"SELECT api.update($1, $2, $3, $4)", {week + "/c_1", entry}},
        {"SELECT api.update($1, $2, $3, $4)", {week + "/c_1/" + mallory.id, entry}},
        {"SELECT api.update($1, $2, $3, $4)", {week, fmt::format(R"([["c_1/{}", {{"score": 1}}]])", mallory.id)}},
        // Names within a value longer than a step of a path may be, counted in bytes.
        {"SELECT api.update($1, $2, $3, $4)",
         {malloryRecord, fmt::format(R"([["player", {{"{}": 1}}]])", std::string(129, 'n'))}},
        {"SELECT api.update($1, $2, $3, $4)",
         {malloryRecord, fmt::format(R"([["player", {{"a": [{{"{}": 1}}]}}]])", longInBytes)}},
        // Paths in one's own record whose steps no tree holds: empty, with a control character, longer than 128 bytes
        // (within a path far longer), or more than 64 of them.
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, R"([["/player", 1]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, R"([["player/", 1]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, R"([["a\u0001b", 1]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, fmt::format(R"([["a/{}", 1]])", longInBytes)}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, fmt::format(R"([["{}", 1]])", sixtyFiveSteps)}},
        // One's own entry with a score that no raid battle reaches, or written in part.
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry, R"([["", {"score": 1e308}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry, fmt::format(R"([["", {{"score": {}}}]])", highest + 1)}},
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry, R"([["", {"score": -5}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry, R"([["", {"score": "5"}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry, R"([["", {"nickname": "m"}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {ownEntry + "/score", R"([["", 5]])"}},
        // Changing the counts other than by joining once.
        {"SELECT api.transact($1, $2, $3, $4, $5)",
         {"ranking/ranking_live/w_6/channel_state", "null", R"({"0": {"user": 3}})"}},
        {"SELECT api.transact($1, $2, $3, $4, $5)",
         {"ranking/ranking_live/w_6/channel_state", "null", R"({"0": {"user": 1}, "1": {"user": -1}})"}},
        {"SELECT api.transact($1, $2, $3, $4, $5)",
         {"ranking/ranking_live/w_6/channel_state", "null", R"({"7": {"user": 1}})"}},
        {"SELECT api.update($1, $2, $3, $4)", {week + "/channel_state", R"([["", {"0": {"user": 0}}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {"ranking/ranking_live/channel_limit", R"([["", 1]])"}},
        // The operator's records: maintenance, bans and mail to everyone.
        {"SELECT api.update($1, $2, $3, $4)", {"maintenance_live", R"([["", null]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {"maintenance_live/black_list/" + mallory.id, R"([["", null]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {"user_data_live/mail_data", R"([["1", {"title": "free gems"}]])"}},
        {"SELECT api.transact($1, $2, $3, $4, $5)", {"maintenance_live", "null", "{}"}},
        // Mail to oneself in one's own record, with rewards to claim: the operator's to send, at any depth.
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord + "/mail_data/mail_list/gems", R"([["", {"cnt": 9}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, R"([["mail_data", {"mail_list": {"gems": {}}}]])"}},
        {"SELECT api.update($1, $2, $3, $4)", {malloryRecord, R"([["", {"mail_data": {"mail_list": {"g": 1}}}]])"}},
        {"SELECT api.transact($1, $2, $3, $4, $5)", {malloryRecord + "/mail_data/mail_list/gems", "null", "{}"}},
        {"SELECT api.transact($1, $2, $3, $4, $5)", {malloryRecord + "/mail_data", "null", R"({"mail_list": 1})"}},
        // Secrets and linked accounts.
        {"SELECT * FROM api.read($1, $2, $3)", {"sign_in"}},
        {"SELECT * FROM api.read($1, $2, $3)", {""}},
        {"SELECT * FROM accounts.links WHERE $1 <> $2", {}},
        {"SELECT * FROM accounts.devices WHERE $1 <> $2", {}},
        {"SELECT * FROM tree.nodes WHERE $1 <> $2", {}},
        {"SELECT * FROM public.players_password WHERE $1 <> $2", {}},
        {"SELECT accounts.new_device($1) WHERE $2 <> ''", {}},
        {"SELECT tree.replace('{maintenance_live}', NULL) WHERE $1 <> $2", {}},
        {"SELECT ext.crypt($1, $2)", {}},
    };
    for (const auto& [sql, parameters] : attempts) {
        EXPECT_THROW(mallory.Call(sql, parameters), PgError) << sql << " " << parameters.back().value_or("");
    }

    // Another player's identity without their secret, and the schema itself.
    EXPECT_THROW(mallory.connection.Run("SELECT * FROM api.read($1, $2, $3)", {alice.id, mallory.secret, aliceRecord}),
                 PgError);
    EXPECT_THROW(mallory.connection.Run("SELECT api.update($1, NULL, $2, $3)", {alice.id, aliceRecord, entry}),
                 PgError);
    for (const char* sql : {"CREATE TABLE public.loot (x int)", "CREATE TEMP TABLE loot (x int)", "CREATE SCHEMA loot",
                            "DROP TABLE tree.nodes", "TRUNCATE tree.nodes", "DROP FUNCTION api.read",
                            "CREATE FUNCTION api.loot() RETURNS int LANGUAGE sql AS 'SELECT 1'",
                            "ALTER FUNCTION api.read(text, text, text) SECURITY INVOKER", "DROP SCHEMA api CASCADE",
                            "SET ROLE brackenfell_owner", "SET ROLE brackenfell_operator", "CREATE ROLE loot",
                            "CREATE DATABASE loot", "DELETE FROM accounts.users"}) {
        EXPECT_THROW(mallory.connection.Run(sql), PgError) << sql;
    }
    // ... nor among saves that share a commit.
    const nlohmann::json together = {{mallory.id, mallory.secret, malloryRecord,
                                      nlohmann::json::parse(R"([["mail_data/mail_list/gems", {"cnt": 9}]])"), nullptr}};
    EXPECT_EQ(mallory.connection.Run("SELECT code FROM api.update_together($1)", {together.dump()}).at(0).at(0),
              "42501");
    EXPECT_EQ(Everything(), before);

    // Joining the same week again counts one once still: in the channel joined last, without the earlier entry.
    mallory.Join(week, counts, R"({"0": {"user": 2}, "1": {"user": 1}})");
    const auto admin = [&](const std::string& sql) { return server.AdminQuery(database.name, sql); };
    EXPECT_EQ(admin(fmt::format("SELECT value::text FROM tree.nodes WHERE path = '/{}/channel_state'", week)),
              R"({"0": {"user": 2}, "1": {"user": 0}})");
    EXPECT_EQ(
        admin("SELECT string_agg(channel::text, ',') FROM tree.channel_members WHERE user_id = '" + mallory.id + "'"),
        "1");
    EXPECT_EQ(admin("SELECT count(*) FROM tree.nodes WHERE path LIKE '%/c_2/%'"), "0");
    EXPECT_THROW(mallory.Write(week + "/c_2/" + mallory.id, R"({"score": 5})"), PgError);
    // A name as long as a step may be is stored.
    EXPECT_NO_THROW(mallory.Write(malloryRecord + "/player", fmt::format(R"({{"{}": 1}})", std::string(128, 'n'))));
    EXPECT_NO_THROW(mallory.Write(malloryRecord + "/" + std::string(128, 'n'), "1"));
}

/// Games that read the week's counts at the same moment all join: each join raises its channel in the counts as they
/// stand when it comes, unless that channel has filled, or it opens a channel while another still has room.
TEST_F(ServerRules, JoinsMadeOfCountsReadEarlierRaiseTheCountsAsTheyStand) {
    OperatorWrites("ranking/ranking_live/channel_limit", "2");
    const std::string none = "null", two = R"({"0": {"user": 2}, "1": {"user": 0}})",
                      twoOne = R"({"0": {"user": 2}, "1": {"user": 1}})";
    const struct {
        const char* read;
        std::string expected;
        std::string raised;
        const char* written;
        const char* counts;
    } joins[] = {
        {"nothing", none, R"({"0": {"user": 1}, "1": {"user": 0}})", "t", R"({"0": {"user": 1}, "1": {"user": 0}})"},
        {"nothing", none, R"({"0": {"user": 1}, "1": {"user": 0}})", "t", R"({"0": {"user": 2}, "1": {"user": 0}})"},
        {"nothing, into a full channel", none, R"({"0": {"user": 1}, "1": {"user": 0}})", "f",
         R"({"0": {"user": 2}, "1": {"user": 0}})"},
        {"nothing", none, R"({"0": {"user": 0}, "1": {"user": 1}})", "t", R"({"0": {"user": 2}, "1": {"user": 1}})"},
        {"two, opening a channel while one has room", two, R"({"0": {"user": 2}, "1": {"user": 0}, "2": {"user": 1}})",
         "f", R"({"0": {"user": 2}, "1": {"user": 1}})"},
        {"two", two, twoOne, "t", R"({"0": {"user": 2}, "1": {"user": 2}})"},
        {"two and one, opening a channel", twoOne, R"({"0": {"user": 2}, "1": {"user": 1}, "2": {"user": 1}})", "t",
         R"({"0": {"user": 2}, "1": {"user": 2}, "2": {"user": 1}})"},
        {"two and one, opening the channel just opened", twoOne,
         R"({"0": {"user": 2}, "1": {"user": 1}, "2": {"user": 1}})", "t",
         R"({"0": {"user": 2}, "1": {"user": 2}, "2": {"user": 2}})"},
    };
    std::vector<std::unique_ptr<Player>> players;
    const auto admin = [&](const std::string& sql) { return server.AdminQuery(database.name, sql); };
    // A game whose join is refused joins again, as the next row.
    bool refused = false;
    for (const auto& join : joins) {
        if (!std::exchange(refused, join.written == std::string("f")))
            players.push_back(std::make_unique<Player>(database.serverAddress));
        const auto answer = players.back()->Call("SELECT api.transact($1, $2, $3, $4, $5)",
                                                 {week + "/channel_state", join.expected, join.raised});
        EXPECT_EQ(answer.at(0).at(0).value_or(""), join.written) << join.read;
        EXPECT_EQ(admin(fmt::format("SELECT value::text FROM tree.nodes WHERE path = '/{}/channel_state'", week)),
                  join.counts)
            << join.read;
    }
    EXPECT_EQ(admin("SELECT string_agg(channel || ':' || members, ',' ORDER BY channel) FROM (SELECT channel, "
                    "count(*) AS members FROM tree.channel_members GROUP BY channel) AS counted"),
              "1:2,2:2,3:2");
}

/// The database chooses a joining player's channel as the counts stand: the one asked for where the week has it and it
/// has room, else one with room, else a new one; a player it counts already stays where they are.
TEST_F(ServerRules, AJoinIsCountedInTheChannelTheDatabaseChooses) {
    OperatorWrites("ranking/ranking_live/channel_limit", "2");
    const struct {
        const char* join;
        bool newPlayer;
        int asked;
        const char* chosen;
        const char* counts;
    } joins[] = {
        {"the first of the week, asking for its first channel", true, 1, "1",
         R"({"0": {"user": 1}, "1": {"user": 0}})"},
        {"into the channel asked for", true, 2, "2", R"({"0": {"user": 1}, "1": {"user": 1}})"},
        {"into the channel asked for, which it fills", true, 1, "1", R"({"0": {"user": 2}, "1": {"user": 1}})"},
        {"asking for a full channel, into the only one with room", true, 1, "2",
         R"({"0": {"user": 2}, "1": {"user": 2}})"},
        {"with every channel full", true, 0, "3", R"({"0": {"user": 2}, "1": {"user": 2}, "2": {"user": 1}})"},
        {"asking for a channel the week lacks", true, 7, "3",
         R"({"0": {"user": 2}, "1": {"user": 2}, "2": {"user": 2}})"},
        {"again, asking for another", false, 1, "3", R"({"0": {"user": 2}, "1": {"user": 2}, "2": {"user": 2}})"},
    };
    std::vector<std::unique_ptr<Player>> players;
    const auto admin = [&](const std::string& sql) { return server.AdminQuery(database.name, sql); };
    for (const auto& join : joins) {
        if (join.newPlayer) players.push_back(std::make_unique<Player>(database.serverAddress));
        const auto answer = players.back()->Call("SELECT api.join($1, $2, $3, $4)",
                                                 {week + "/channel_state", std::to_string(join.asked)});
        EXPECT_EQ(answer.at(0).at(0), join.chosen) << join.join;
        EXPECT_EQ(admin(fmt::format("SELECT value::text FROM tree.nodes WHERE path = '/{}/channel_state'", week)),
                  join.counts)
            << join.join;
    }
    EXPECT_EQ(admin("SELECT string_agg(channel || ':' || members, ',' ORDER BY channel) FROM (SELECT channel, "
                    "count(*) AS members FROM tree.channel_members GROUP BY channel) AS counted"),
              "1:2,2:2,3:2");

    const std::string before = Everything();
    const std::string counts = "ranking/ranking_live/w_6/channel_state";
    PgConnection nobody(database.serverAddress);
    EXPECT_THROW(nobody.Run("SELECT api.join(NULL, NULL, $1, 0)", {counts}), PgError) << "nobody signed in";
    EXPECT_THROW(nobody.Run("SELECT api.join($1, 'guessed', $2, 0)", {alice.id, counts}), PgError) << "a wrong secret";
    EXPECT_THROW(alice.Call("SELECT api.join($1, $2, $3, 0)", {"ranking/ranking_live/w_6/c_1"}), PgError)
        << "a board rather than the counts";
    EXPECT_THROW(alice.Call("SELECT api.join($1, $2, $3, 0)", {"user_data_live/" + alice.id}), PgError) << "a record";
    OperatorWrites(counts, R"({"0": {"user": "many"}})");
    const std::string malformed = Everything();
    EXPECT_THROW(alice.Call("SELECT api.join($1, $2, $3, 0)", {counts}), PgError) << "counts that are no counts";
    EXPECT_EQ(Everything(), malformed);
    EXPECT_NE(before, malformed);
}

/// Players joining at the same moment each take a place of their own: no channel holds more than its limit, and the
/// counts are the members.
TEST_F(ServerRules, JoinsAtOnceKeepEachChannelsLimit) {
    OperatorWrites("ranking/ranking_live/channel_limit", "3");
    constexpr int kPlayers = 16;
    std::vector<std::unique_ptr<Player>> players;
    for (int player = 0; player < kPlayers; ++player)
        players.push_back(std::make_unique<Player>(database.serverAddress));
    std::vector<std::thread> joining;
    for (auto& player : players)
        joining.emplace_back([&player, this] {
            for (int again = 0; again < 2; ++again)
                player->Call("SELECT api.join($1, $2, $3, 0)", {week + "/channel_state"});
        });
    for (std::thread& thread : joining) thread.join();
    const auto admin = [&](const std::string& sql) { return server.AdminQuery(database.name, sql); };
    EXPECT_EQ(admin("SELECT string_agg(members::text, ',' ORDER BY channel) FROM (SELECT channel, count(*) AS members "
                    "FROM tree.channel_members GROUP BY channel) AS counted"),
              "3,3,3,3,3,1");
    EXPECT_EQ(admin(fmt::format("SELECT string_agg(c.value ->> 'user', ',' ORDER BY c.key::int) FROM tree.nodes, "
                                "jsonb_each(value) AS c WHERE path = '/{}/channel_state'",
                                week)),
              "3,3,3,3,3,1");
}

/// The week's first players, asking for no channel, are spread over the channels with room at random: of forty, each of
/// the two channels that a week starts with takes some.
TEST_F(ServerRules, PlayersAskingForNoChannelAreSpreadOverThoseWithRoom) {
    std::set<std::string> chosen;
    for (int player = 0; player < 40; ++player) {
        Player joining(database.serverAddress);
        chosen.insert(
            joining.Call("SELECT api.join($1, $2, $3, 0)", {week + "/channel_state"}).at(0).at(0).value_or(""));
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"1", "2"}));
}

/// A player's record grows to 2 MiB and no further, however its writes come; a write that replaces a part keeps
/// within it.
TEST_F(ServerRules, ARecordGrowsNoFurtherThanItsLimit) {
    const std::string record = "user_data_live/" + alice.id;
    const std::string part = fmt::format(R"({{"text": "{}"}})", std::string(500'000, 'x'));
    for (int key = 0; key < 4; ++key) alice.Write(record + "/key" + std::to_string(key), part);
    EXPECT_THROW(alice.Write(record + "/key4", part), PgError);
    EXPECT_THROW(
        alice.Write(record,
                    fmt::format(R"({{"key0": {0}, "key1": {0}, "key2": {0}, "key3": {0}, "key4": {0}}})", part)),
        PgError);
    EXPECT_NO_THROW(alice.Write(record + "/key0", part));
    alice.Write(record + "/key1", R"({"text": "short"})");
    EXPECT_NO_THROW(alice.Write(record + "/key4", part));
}

/// The levers that a login has unless they are taken away are taken from the game server's role too, so that even a
/// game server that let anything through could not hold locks, end or watch other sessions, keep large objects or
/// temporary tables, reach the cluster's other databases or send notices of its own.
TEST_F(ServerRules, TheGameServersRoleHasNoLeverBeyondTheApi) {
    PgConnection role(database.serverAddress);
    for (const char* sql : {"SELECT pg_advisory_lock(1967)", "SELECT pg_try_advisory_lock_shared(1, 2)",
                            "SELECT pg_terminate_backend(pg_backend_pid())", "SELECT pg_cancel_backend(1)",
                            "SELECT count(*) FROM pg_stat_activity", "SELECT count(*) FROM pg_locks",
                            "SELECT pg_stat_get_backend_pid(1)", "SELECT lo_create(0)", "SELECT lo_from_bytea(0, 'x')",
                            "CREATE TEMP TABLE loot (x int)", "SELECT pg_notify('tree_changed', 'ranking')",
                            "SELECT pg_logical_emit_message(true, 'tree_changed', 'ranking')",
                            "SELECT pg_create_logical_replication_slot('loot', 'pgoutput', true)",
                            "SET temp_file_limit = -1", "SELECT tree.lock_paths('{ranking}')"}) {
        EXPECT_THROW(role.Run(sql), PgError) << sql;
    }
    EXPECT_EQ(role.Run("SHOW temp_file_limit").at(0).at(0), "64MB");
    std::string otherDatabase = database.serverAddress;
    otherDatabase.replace(otherDatabase.rfind('/') + 1, std::string::npos, "postgres");
    EXPECT_THROW(PgConnection{otherDatabase}, PgError);
}

TEST_F(ServerRules, TheOperatorsRecordsReachEveryPlayer) {
    OperatorWrites("user_data_live/" + alice.id + "/mail_data/mails/0", R"({"title": "for Alice"})");
    OperatorWrites("maintenance_live/maintenance", R"({"begin_at": "2026-03-02T09:00:00Z"})");
    OperatorWrites("ranking/ranking_live/channel_limit", "50");
    const auto read = [](Player& player, const std::string& path) {
        const auto rows = player.Call("SELECT value FROM api.read($1, $2, $3)", {path});
        return rows.empty() ? nlohmann::json() : nlohmann::json::parse(*rows.at(0).at(0));
    };
    EXPECT_EQ(read(alice, "user_data_live/" + alice.id + "/mail_data/mails/0/title"), "for Alice");
    EXPECT_EQ(read(mallory, "maintenance_live/maintenance/begin_at"), "2026-03-02T09:00:00Z");
    EXPECT_EQ(read(mallory, "ranking/ranking_live/channel_limit"), 50);
}

/// Guessing a linked account's secret gets nowhere, from however many addresses: after five wrong tries in a row each
/// further try waits longer, and one that comes sooner is refused unchecked, even with the right secret. The right one
/// moves the account to the new device, and its earlier device is signed out.
TEST_F(ServerRules, GuessingALinkedAccountsSecretIsSlowedAndTheAccountMoves) {
    ASSERT_EQ(alice.Call("SELECT api.link($1, $2, 'google.com', 'Alder', 'oak-tree')").at(0).at(0), "ok");
    const auto signIn = [&](const std::string& secret) {
        return *mallory.connection.Run("SELECT status FROM api.sign_in_with('google.com', 'Alder', $1, true)", {secret})
                    .at(0)
                    .at(0);
    };
    const auto waited = [&](int seconds) {
        server.AdminQuery(database.name, fmt::format("UPDATE accounts.link_guesses SET last_wrong_at = last_wrong_at - "
                                                     "interval '{} seconds'",
                                                     seconds));
    };
    for (int guess = 0; guess < 5; ++guess) EXPECT_EQ(signIn(fmt::format("guess{}", guess)), "wrong");
    EXPECT_EQ(signIn("oak-tree"), "locked");
    waited(1);
    EXPECT_EQ(signIn("guess5"), "wrong");
    waited(1);
    EXPECT_EQ(signIn("oak-tree"), "locked") << "the sixth wrong guess waits two seconds";
    waited(1);
    EXPECT_EQ(signIn("oak-tree"), "ok");
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT count(*) FROM accounts.link_guesses"), "0");
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT secret_hash LIKE '$2a$08$%' FROM accounts.links"), "t");
    EXPECT_EQ(
        server.AdminQuery(database.name, "SELECT count(*) FROM accounts.devices WHERE user_id = '" + alice.id + "'"),
        "1");
    EXPECT_THROW(alice.Call("SELECT * FROM api.read($1, $2, $3)", {"maintenance_live"}), PgError);
}

/// A new secret of a linked account, set by linking or by a first sign-in, has a floor; a first sign-in makes a user
/// only when the game server lets it.
TEST_F(ServerRules, ANewSecretHasAFloorOfLengthAndKinds) {
    const std::pair<const char*, const char*> secrets[] = {
        {"oak", "short"},   {"abcdefgh", "short"}, {"12345678", "short"}, {"KKKKKKKKKKKK", "short"},
        {"oak-tree", "ok"}, {"Password", "ok"},    {"hunter22", "ok"},    {"木の葉は緑です8", "ok"},
    };
    int account = 0;
    for (const auto& [secret, status] : secrets) {
        const auto row =
            mallory.connection.Run("SELECT status, created FROM api.sign_in_with('google.com', $1, $2, true)",
                                   {fmt::format("Name{}", ++account), secret});
        EXPECT_EQ(row.at(0).at(0), status) << secret;
    }
    EXPECT_EQ(alice.Call("SELECT api.link($1, $2, 'apple.com', 'Alder', 'oakoakoak')").at(0).at(0), "short");
    EXPECT_EQ(mallory.connection.Run("SELECT status FROM api.sign_in_with('google.com', 'Nobody', 'oak-tree', false)")
                  .at(0)
                  .at(0),
              "limit");
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT count(*) FROM accounts.users"), "6");
}

/// The operator lists a player's devices and revokes them, and removes a made-up player from every board that counts
/// them; nobody else may.
TEST_F(ServerRules, TheOperatorRevokesDevicesAndRemovesPlayers) {
    alice.Join(week, "null", R"({"0": {"user": 1}, "1": {"user": 0}})");
    alice.Write(week + "/c_1/" + alice.id, R"({"score": 900})");
    mallory.Join(week, R"({"0": {"user": 1}, "1": {"user": 0}})", R"({"0": {"user": 2}, "1": {"user": 0}})");
    mallory.Write(week + "/c_1/" + mallory.id, R"({"score": 2000000})");
    mallory.Write("user_data_live/" + mallory.id + "/player", R"({"coin": 5})");
    for (const char* sql : {"SELECT * FROM api.devices($1) WHERE $2 <> ''",
                            "SELECT api.revoke_devices($1, NULL) "
                            "WHERE $2 <> ''",
                            "SELECT api.remove_user($1) WHERE $2 <> ''"})
        EXPECT_THROW(mallory.Call(sql), PgError) << sql;

    EXPECT_EQ(operatorConnection.Run("SELECT count(*) FROM api.devices($1)", {alice.id}).at(0).at(0), "1");
    EXPECT_EQ(operatorConnection.Run("SELECT api.revoke_devices($1, NULL)", {alice.id}).at(0).at(0), "1");
    EXPECT_THROW(alice.Call("SELECT * FROM api.read($1, $2, $3)", {"maintenance_live"}), PgError);

    operatorConnection.Run("SELECT api.remove_user($1)", {mallory.id});
    EXPECT_EQ(
        server.AdminQuery(database.name,
                          "SELECT string_agg(path || '=' || value::text, ';' ORDER BY path) FROM "
                          "tree.nodes"),
        fmt::format(R"(/{0}/c_1/{1}={{"score": 900}};/{0}/channel_state={{"0": {{"user": 1}}, "1": {{"user": 0}}}})",
                    week, alice.id));
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT string_agg(user_id, ',') FROM tree.channel_members"), alice.id);
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT count(*) FROM accounts.users"), "1");
}

/// The operator's mail, ban or removal of a player who does not exist (an id mistyped, or of a player since removed)
/// is refused, naming the id, with nothing stored: before, each was answered as done, the mail and the ban kept where
/// no game reads them. The same for a real player, mail to everyone and the clearing of what such a write left go
/// through.
TEST_F(ServerRules, TheOperatorsWritesForAPlayerWhoDoesNotExistAreRefused) {
    const std::string ghost = "u_" + alice.id.substr(2, alice.id.size() - 3) + "x";
    const std::string mail = R"({"id": "gift", "title": "text_rewards", "reward": [{"idx": 3, "cnt": 30}]})";
    const std::string ban = R"({"created_at": "2027-01-01T00:00:00Z", "ban_end_at": "2027-02-01T00:00:00Z"})";
    const std::pair<std::string, std::string> refused[] = {
        {"SELECT api.update(NULL, NULL, $1, $2)",
         "user_data_live/" + ghost + "/mail_data/mail_list/gift|[[\"\", " + mail + "]]"},
        {"SELECT api.update(NULL, NULL, $1, $2)", "user_data_live|[[\"" + ghost + "/player\", {\"coin\": 1}]]"},
        {"SELECT api.update(NULL, NULL, $1, $2)", "maintenance_live/black_list/" + ghost + "|[[\"\", " + ban + "]]"},
        {"SELECT api.update(NULL, NULL, $1, $2)", "maintenance_live|[[\"black_list/" + ghost + "\", " + ban + "]]"},
        {"SELECT api.remove_user($1) WHERE $2 = ''", ghost + "|"},
    };
    const std::string before = Everything();
    for (const auto& [sql, arguments] : refused) {
        SCOPED_TRACE(arguments);
        const size_t bar = arguments.find('|');
        try {
            operatorConnection.Run(sql, {arguments.substr(0, bar), arguments.substr(bar + 1)});
            ADD_FAILURE() << "taken";
        } catch (const PgError& error) {
            EXPECT_NE(std::string(error.what()).find("there is no player \"" + ghost + "\""), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(Everything(), before);

    OperatorWrites("user_data_live/" + alice.id + "/mail_data/mail_list/gift", mail);
    OperatorWrites("maintenance_live/black_list/" + alice.id, ban);
    OperatorWrites("user_data_live/mail_data/gift", mail);
    operatorConnection.Run("SELECT api.update(NULL, NULL, $1, $2)",
                           {"maintenance_live/black_list/" + ghost, R"([["", null]])"});
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT string_agg(path, ',' ORDER BY path) FROM tree.nodes"),
              fmt::format("/maintenance_live/black_list/{0},/user_data_live/mail_data/gift,"
                          "/user_data_live/{0}/mail_data/mail_list/gift",
                          alice.id));
    operatorConnection.Run("SELECT api.remove_user($1)", {mallory.id});
    EXPECT_THROW(operatorConnection.Run("SELECT api.remove_user($1)", {mallory.id}), PgError) << "removed already";
}

/// The operator sets a maintenance window or a ban whose time neither the games nor the database can read: it is
/// refused, naming the field and how to write it, with nothing stored, where before it was stored as done and then
/// ignored, showing no window and keeping nobody out. Times that both read go through, and so does a removal.
TEST_F(ServerRules, TheOperatorsMaintenanceAndBansWithUnreadableTimesAreRefused) {
    const std::string ban = "maintenance_live/black_list/" + alice.id;
    const std::vector<TimeWrite> refused = {
        {"maintenance_live/maintenance", R"({"begin_at": 1798851600, "end_at": "2027-01-02T03:00:00Z"})",
         "maintenance_live/maintenance/begin_at"},
        {"maintenance_live/maintenance", R"({"begin_at": "2027-01-02T01:00:00Z", "end_at": "12027-01-02T03:00:00Z"})",
         "maintenance_live/maintenance/end_at"},
        {"maintenance_live/maintenance/end_at", R"("tomorrow")", "maintenance_live/maintenance/end_at"},
        {ban, R"({"created_at": "2027-01-01T00:00:00Z", "ban_end_at": "2027-02-30T00:00:00Z"})", ban + "/ban_end_at"},
        {ban + "/created_at", R"("01/02/2027")", ban + "/created_at"},
        {"maintenance_live",
         fmt::format(R"({{"black_list": {{"{}": {{"ban_end_at": null, "created_at": "never"}}}}}})", alice.id),
         ban + "/created_at"},
    };
    ExpectRefused(refused, {"2027-01-02T01:00:00Z"});

    OperatorWrites("maintenance_live/maintenance",
                   R"({"begin_at": "2027-01-02T01:00:00Z", "end_at": "2027-01-02 03:00"})");
    OperatorWrites(ban, R"({"ban_end_at": "2027-02-01T00:00Z", "created_at": "2027-01-01T00:00:00+09:00"})");
    OperatorWrites("maintenance_live/maintenance/end_at", "null");
    EXPECT_EQ(
        server.AdminQuery(database.name,
                          "SELECT string_agg(path || '=' || value::text, ';' ORDER BY path) FROM tree.nodes"),
        fmt::format(
            R"(/maintenance_live/black_list/{}={{"ban_end_at": "2027-02-01T00:00Z", )"
            R"("created_at": "2027-01-01T00:00:00+09:00"}};/maintenance_live/maintenance/begin_at="2027-01-02T01:00:00Z")",
            alice.id));
}

/// The operator bans a player until 2027-02-01 and names no zone. Each game reads such a time in its player's own
/// zone, and the database, which keeps a banned player off the week's boards, read it in UTC: a player nine hours east
/// of UTC was let back into the game at 15:00 UTC the day before, and had every raid result refused for nine hours
/// more. A ban's time without its zone is refused, naming the field and how to write it, with nothing stored; the
/// maintenance window, which only the games read, still takes one.
TEST_F(ServerRules, ABansTimesAreGivenWithTheirZoneSinceTheGamesAndTheDatabaseReadOneWithoutItApart) {
    const std::string ban = "maintenance_live/black_list/" + alice.id;
    const std::vector<TimeWrite> refused = {
        {ban, R"({"created_at": "2027-01-01T00:00:00Z", "ban_end_at": "2027-02-01"})", ban + "/ban_end_at"},
        {ban + "/created_at", R"("2027-01-01 09:00")", ban + "/created_at"},
        {"maintenance_live",
         fmt::format(R"({{"black_list": {{"{}": {{"created_at": "2027-01-01T00:00:00", "ban_end_at": null}}}}}})",
                     alice.id),
         ban + "/created_at"},
    };
    ExpectRefused(refused, {"names no zone", "2027-01-02T01:00:00Z"});

    OperatorWrites(ban, R"({"created_at": "2027-01-01T00:00:00+09:00", "ban_end_at": "2027-02-01T00:00:00-05:00"})");
    OperatorWrites("maintenance_live/maintenance", R"({"begin_at": "2027-01-02 01:00", "end_at": "2027-01-02"})");
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT string_agg(path, ';' ORDER BY path) FROM tree.nodes"),
              "/maintenance_live/black_list/" + alice.id + ";/maintenance_live/maintenance");
}

/// A deleted user's account goes, with the secrets of their devices; their record stays in the world as it was, which
/// no game can read or write any more.
TEST_F(ServerRules, ADeletedUserLeavesTheirRecordUntouchedAndOutOfReach) {
    alice.Write("user_data_live/" + alice.id + "/player", R"({"coin": 750})");
    mallory.Write("user_data_live/" + mallory.id + "/player", R"({"coin": 5})");
    alice.Call("SELECT api.delete_user($1, $2)");
    const auto stored = [&](const Player& player) {
        return server.AdminQuery(database.name, fmt::format("SELECT string_agg(path || '=' || value::text, ',') FROM "
                                                            "tree.nodes WHERE path LIKE '/user_data_live/{}/%'",
                                                            player.id));
    };
    EXPECT_EQ(stored(alice), "/user_data_live/" + alice.id + R"(/player={"coin": 750})");
    EXPECT_EQ(stored(mallory), "/user_data_live/" + mallory.id + R"(/player={"coin": 5})");
    EXPECT_THROW(alice.Call("SELECT * FROM api.read($1, $2, $3)", {"maintenance_live"}), PgError);
    EXPECT_THROW(mallory.Call("SELECT * FROM api.read($1, $2, $3)", {"user_data_live/" + alice.id}), PgError);
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT count(*) FROM accounts.users"), "1");
}

/// A player's change of their record by transaction, which waited for the record while their deletion held it, finds
/// them gone and writes nothing: the record stays as the deletion left it.
TEST_F(ServerRules, AChangeThatWaitedForADeletionBringsNothingOfTheRecordBack) {
    alice.Write("user_data_live/" + alice.id + "/player", R"({"coin": 750})");
    const std::string pid = *alice.connection.Run("SELECT pg_backend_pid()").at(0).at(0);
    PgConnection deleting(database.serverAddress);
    deleting.Run("BEGIN");
    deleting.Run("SELECT api.delete_user($1, $2)", {alice.id, alice.secret});
    std::optional<std::string> refusal;
    std::thread changing([&] {
        try {
            alice.Call("SELECT api.transact($1, $2, $3, $4, $5)",
                       {"user_data_live/" + alice.id + "/player/gem", "null", "5"});
        } catch (const PgError& error) {
            refusal = error.what();
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server.AdminQuery(database.name,
                             fmt::format("SELECT count(*) FROM pg_locks WHERE pid = {} AND NOT granted", pid)) != "1" &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    deleting.Run("COMMIT");
    changing.join();
    EXPECT_NE(refusal.value_or("").find("not signed in"), std::string::npos) << refusal.value_or("written");
    EXPECT_EQ(server.AdminQuery(database.name, "SELECT string_agg(path || '=' || value::text, ',') FROM tree.nodes"),
              "/user_data_live/" + alice.id + R"(/player={"coin": 750})");
}

/// Saves that share a commit, as the game server sends them: each is stored, or refused with nothing of it kept, as it
/// would be alone, in the order given, and each stored change is told of in the feed; where every save passes and none
/// writes at or below another, the commit tells of them all in one notice.
TEST_F(ServerRules, SavesThatShareACommitAreEachStoredAsAloneAndToldOfTogether) {
    Player bob(database.serverAddress);
    const std::string a = "user_data_live/" + alice.id, b = "user_data_live/" + bob.id,
                      m = "user_data_live/" + mallory.id;
    const std::string half = fmt::format(R"({{"text": "{}"}})", std::string(500'000, 'x'));
    // A hundred keys of some 45 bytes each as paths: two such saves are more than one notice names.
    nlohmann::json keys = nlohmann::json::array();
    for (int key = 0; key < 100; ++key) keys.push_back({"k" + std::to_string(key), key});
    const std::string many = keys.dump();
    struct Save {
        const Player& who;
        std::string base;
        std::string changes;
        std::string code;  // the SQLSTATE of its refusal, or empty where it is stored
        bool ownSecret = true;
        /// The number of the connection that it came through, as its sign-in gave it; none where it is null.
        const std::string* signIn = nullptr;
    };
    std::string older, newer, bobs;
    const auto signInDevice = [](Player& player) {
        return player.Call("SELECT api.sign_in_device($1, $2)").at(0).at(0).value_or("");
    };
    struct Case {
        std::string what;
        std::function<void()> before;
        std::vector<Save> saves;
        /// Paths and their values afterwards, "null" where nothing is there.
        std::vector<std::pair<std::string, std::string>> after;
        /// Whether no two saves write at or below one another, and every one passes: then they come in one notice.
        bool apart = false;
    };
    const std::vector<Case> cases = {
        {"three players, one with two keys",
         [] {},
         {{alice, a, R"([["player", {"coin": 1}]])", ""},
          {bob, b, R"([["player", {"coin": 2}]])", ""},
          {mallory, m, R"([["player", {"coin": 3}], ["heroes", {"h1": {"level": 2}}]])", ""}},
         {{a + "/player", R"({"coin": 1})"}, {b + "/player", R"({"coin": 2})"}, {m + "/heroes/h1/level", "2"}},
         true},
        {"one key twice, the later kept, beside a removal",
         [] {},
         {{alice, a, R"([["player", {"coin": 4}]])", ""},
          {alice, a, R"([["player", {"coin": 5}]])", ""},
          {mallory, m, R"([["heroes", null]])", ""}},
         {{a + "/player", R"({"coin": 5})"}, {m + "/heroes", "null"}, {m + "/player", R"({"coin": 3})"}}},
        {"a key and then one below it",
         [] {},
         {{bob, b, R"([["player", {"coin": 6, "bag": {"x": 1}}]])", ""},
          {bob, b + "/player", R"([["bag", {"y": 2}]])", ""}},
         {{b + "/player", R"({"coin": 6, "bag": {"y": 2}})"}}},
        {"a record stored as one row, split to write within it",
         [&] { alice.Write(a, R"({"player": {"coin": 7}, "heroes": {"h1": 3}})"); },
         {{alice, a, R"([["heroes/h2", 4]])", ""}, {bob, b, R"([["player", {"coin": 8}]])", ""}},
         {{a, R"({"player": {"coin": 7}, "heroes": {"h1": 3, "h2": 4}})"}, {b + "/player", R"({"coin": 8})"}},
         true},
        {"another's secret",
         [] {},
         {{alice, a, R"([["player", {"coin": 9}]])", ""},
          {bob, b, R"([["player", {"coin": 10}]])", "28000", false},
          {mallory, m, R"([["player", {"coin": 11}]])", ""}},
         {{a + "/player", R"({"coin": 9})"}, {b + "/player", R"({"coin": 8})"}, {m + "/player", R"({"coin": 11})"}}},
        {"another's record",
         [] {},
         {{bob, a, R"([["player", {"coin": 12}]])", "42501"}, {bob, b, R"([["player", {"coin": 13}]])", ""}},
         {{a + "/player", R"({"coin": 9})"}, {b + "/player", R"({"coin": 13})"}}},
        {"a value that cannot be read back, and a path that cannot be",
         [] {},
         {{alice, a, R"([["player", {"a/b": 1}]])", "22023"},
          {mallory, m, R"([["player//x", 1]])", "22023"},
          {bob, b, R"([["player", {"coin": 14}]])", ""}},
         {{a + "/player", R"({"coin": 9})"}, {b + "/player", R"({"coin": 14})"}, {m + "/player", R"({"coin": 11})"}}},
        {"more paths than one notice can name, told of a save a notice",
         [] {},
         {{alice, a, many, ""}, {bob, b, many, ""}},
         {{a + "/k0", "0"}, {b + "/k99", "99"}}},
        {"a record beyond its size",
         [&] {
             for (int key = 0; key < 4; ++key) mallory.Write(m + "/key" + std::to_string(key), half);
         },
         {{mallory, m, fmt::format(R"([["key4", {}]])", half), "54000"},
          {alice, a, R"([["player", {"coin": 15}]])", ""}},
         {{m + "/key4", "null"}, {a + "/player", R"({"coin": 15})"}}},
        {"a record beyond its size at its first save and within it after the second",
         [] {},
         {{mallory, m, fmt::format(R"([["key4", {}]])", half), "54000"}, {mallory, m, R"([["key0", null]])", ""}},
         {{m + "/key4", "null"}, {m + "/key0", "null"}}},
        {"a save of a connection older than one that the device has saved through since, beside another's",
         [&] {
             older = signInDevice(alice);
             newer = signInDevice(alice);
             bobs = signInDevice(bob);
             alice.Call("SELECT api.update($1, $2, $3, $4, $5)", {a, R"([["player", {"coin": 16}]])", newer});
         },
         {{alice, a, R"([["player", {"coin": 15}]])", "BF001", true, &older},
          {bob, b, R"([["player", {"coin": 17}]])", "", true, &bobs}},
         {{a + "/player", R"({"coin": 16})"}, {b + "/player", R"({"coin": 17})"}}},
    };
    PgConnection feed(database.serverAddress);
    feed.FollowChanges();
    for (const Case& test : cases) {
        test.before();
        feed.Run("SELECT api.changes()");
        nlohmann::json list = nlohmann::json::array();
        std::set<std::string> stored;
        for (const Save& save : test.saves) {
            list.push_back({save.who.id, save.ownSecret ? save.who.secret : alice.secret, save.base,
                            nlohmann::json::parse(save.changes)});
            if (save.signIn) list.back().push_back(std::stoll(*save.signIn));
            if (save.code.empty())
                for (const auto& change : list.back()[3]) stored.insert(save.base + "/" + change[0].get<std::string>());
        }
        const auto rows = alice.connection.Run("SELECT code FROM api.update_together($1)", {list.dump()});
        ASSERT_EQ(rows.size(), test.saves.size()) << test.what;
        for (size_t index = 0; index < rows.size(); ++index)
            EXPECT_EQ(rows[index].at(0).value_or(""), test.saves[index].code) << test.what << ", save " << index;
        for (const auto& [path, value] : test.after)
            EXPECT_EQ(
                nlohmann::json::parse(server.AdminQuery(
                    database.name, fmt::format("SELECT coalesce(tree.value_of(tree.names('{}')), 'null')", path))),
                nlohmann::json::parse(value))
                << test.what << ": " << path;
        const auto notices = feed.Run("SELECT api.changes()");
        std::set<std::string> told;
        for (const auto& notice : notices)
            for (const auto path : std::views::split(notice.at(0).value_or(""), '\n'))
                told.emplace(path.begin(), path.end());
        EXPECT_EQ(told, stored) << test.what;
        if (test.apart) {
            EXPECT_EQ(notices.size(), 1u) << test.what;
        }
    }
}

/// The set-up runs again without harm: it applies nothing twice, keeps every password and every record.
TEST_F(ServerRules, SettingUpAgainChangesNothing) {
    alice.Write("user_data_live/" + alice.id + "/player", R"({"coin": 750})");
    const std::string applied = "SELECT string_agg(name || applied_at, ',' ORDER BY name) FROM public.schema_files";
    const std::string before = Everything() + server.AdminQuery(database.name, applied);
    const std::string address = server.SetUpAgain(database.name);
    EXPECT_NE(address.find("brackenfell_server:"), std::string::npos);
    EXPECT_EQ(server.SetUpAgain(database.name), address);
    EXPECT_EQ(Everything() + server.AdminQuery(database.name, applied), before);
    Player again(database.serverAddress);
    EXPECT_EQ(alice.Call("SELECT value FROM api.read($1, $2, $3)", {"user_data_live/" + alice.id + "/player/coin"})
                  .at(0)
                  .at(0),
              "750");
}

/// The set-up makes every function of the world as the schema's files write it, whatever the world held: a rule
/// loosened by hand, a setting taken off, a function gone, a grant beyond the api. Their owners and grants come back as
/// they were.
TEST_F(ServerRules, SettingUpAgainPutsBackEveryFunctionAsWritten) {
    const std::string functions =
        "SELECT string_agg(p.oid::regprocedure || pg_get_userbyid(p.proowner) || coalesce(p.proacl::text, '') || "
        "pg_get_functiondef(p.oid), ';' ORDER BY p.oid::regprocedure::text) FROM pg_proc p WHERE p.pronamespace IN "
        "('tree'::regnamespace, 'accounts'::regnamespace, 'api'::regnamespace)";
    const std::string before = server.AdminQuery(database.name, functions);
    const std::string aliceRecord = "user_data_live/" + alice.id;
    alice.Write(aliceRecord + "/player", R"({"coin": 750})");
    const std::string read = "SELECT * FROM api.read($1, $2, $3)";
    server.AdminQuery(database.name,
                      "CREATE OR REPLACE FUNCTION tree.may_read(p_names text[], p_user text) RETURNS boolean "
                      "LANGUAGE sql STABLE AS 'SELECT true'");
    server.AdminQuery(database.name, "ALTER FUNCTION tree.rows_of(text[]) RESET enable_seqscan");
    server.AdminQuery(database.name, "DROP FUNCTION api.joined(text)");
    server.AdminQuery(database.name, "GRANT EXECUTE ON FUNCTION tree.update_each(jsonb) TO brackenfell_server");
    ASSERT_EQ(mallory.Call(read, {aliceRecord}).size(), 1u);

    server.SetUpAgain(database.name);
    EXPECT_EQ(server.AdminQuery(database.name, functions), before);
    EXPECT_THROW(mallory.Call(read, {aliceRecord}), PgError);
    EXPECT_EQ(alice.Call(read, {aliceRecord + "/player/coin"}).at(0).at(1), "750");
    alice.connection.Run("SELECT api.joined($1)", {week + "/channel_state"});
}

/// A connection plans each statement of a function on the table as it first finds it, and keeps the plan until the
/// table is analyzed again. One that began in a new world, its table empty or analyzed with a few rows, goes on finding
/// its player's rows by their paths once other players' records fill the table: a first save of a whole record, a
/// save of one key and a read (a game reads before it saves) scan none of the others' rows. Autovacuum is off, so that
/// nothing analyzes the table meanwhile.
TEST(GrowingDatabase, ASaveOrAReadScansNoOtherPlayersRowsHoweverTheTableStoodWhenPlanned) {
    test::TestServer& server = test::TestServer::Shared();
    // Other players' records, each of so many keys, named from the given letter.
    const auto fill = [&](const test::TestServer::Database& world, char named, int players, int keys) {
        server.AdminQuery(world.name, fmt::format("INSERT INTO tree.nodes (path, value) SELECT '/user_data_live/{}' || "
                                                  "i || '/key' || k, jsonb_build_object('text', repeat('o', 4600)) "
                                                  "FROM generate_series(1, {}) i, generate_series(1, {}) k",
                                                  named, players, keys));
    };
    for (const bool analyzed : {false, true}) {
        SCOPED_TRACE(analyzed ? "planned on a table analyzed with a few rows" : "planned on an empty table");
        const auto world = server.NewDatabase();
        server.AdminQuery(world.name, "ALTER TABLE tree.nodes SET (autovacuum_enabled = false)");
        if (analyzed) {
            fill(world, 'e', 2, 30);
            server.AdminQuery(world.name, "ANALYZE tree.nodes");
        }
        Player player(world.serverAddress);
        const std::string record = "user_data_live/" + player.id;
        // A whole record of new keys, as a game's first save writes it.
        const auto whole = [](int round) {
            nlohmann::json changes = nlohmann::json::array();
            for (int key = 0; key < 37; ++key)
                changes.push_back({fmt::format("r{}k{}", round, key), {{"text", std::string(4600, 'a' + key % 26)}}});
            return changes.dump();
        };
        const std::string save = "SELECT api.update($1, $2, $3, $4)", read = "SELECT * FROM api.read($1, $2, $3)";
        // More than five calls of each statement, after which a connection may keep one plan for all.
        for (int round = 0; round < 6; ++round) {
            player.Call(read, {record + "/mail"});
            player.Call(save, {record, whole(round)});
        }
        fill(world, 'o', 500, 20);
        // What a call reads of the table by scanning it, counted within its own transaction.
        const auto scanned = [&](const std::string& sql, const Parameters& parameters) {
            const auto counted = [&] {
                return std::stol(*player.connection
                                      .Run("SELECT seq_tup_read FROM pg_stat_xact_user_tables WHERE schemaname = "
                                           "'tree' AND relname = 'nodes'")
                                      .at(0)
                                      .at(0));
            };
            player.connection.Run("BEGIN");
            const long before = counted();
            player.Call(sql, parameters);
            const long after = counted();
            player.connection.Run("COMMIT");
            return after - before;
        };
        EXPECT_EQ(scanned(save, {record, whole(6)}), 0) << "a first save";
        EXPECT_EQ(scanned(save, {record, R"([["player", {"coin": 5}]])"}), 0) << "a save of one key";
        EXPECT_EQ(scanned(read, {record + "/mail"}), 0) << "a read of a node not yet written";
    }
}

/// A game server's feed starts with a slot of its own, and the game server marks the log for its feeds when they have
/// fallen behind by making another. Making a slot waits for the transactions running as it begins and then for those
/// running once they end; a transaction that changes the catalog and commits meanwhile, as autovacuum's ANALYZE does,
/// leaves the slot made and the call answering as it should. On a cluster of the test's own, so that no other test's
/// transactions stand in the waits.
TEST(DatabaseFeeds, ASlotMadeWhileACommitChangesTheCatalogIsMade) {
    const auto cluster = test::TestServer::Own();
    const auto world = cluster->NewDatabase();
    const auto admin = [&](const std::string& sql) { return cluster->AdminQuery(world.name, sql); };
    PgConnection feed(world.serverAddress), operatorConnection(world.operatorAddress);
    feed.FollowChanges();
    // 640 kB of digits that do not compress, which the feed has not read: the feeds are behind, to be marked.
    operatorConnection.Run(
        "SELECT api.update(NULL, NULL, 'maintenance_live/filler', jsonb_build_array(jsonb_build_array('', "
        "(SELECT string_agg(md5(random()::text), '') FROM generate_series(1, 20000)))))");
    PgConnection first(cluster->AdminAddress(world.name)), second(cluster->AdminAddress(world.name)),
        analyzer(cluster->AdminAddress(world.name));
    const auto begin = [](PgConnection& connection) {
        connection.Run("BEGIN");
        return *connection.Run("SELECT pg_current_xact_id()").at(0).at(0);
    };
    // The call's answer, or its failure; and the slots that the caller's session holds after it.
    const auto amid = [&](const std::string& call) {
        PgConnection caller(world.serverAddress);
        const std::string pid = *caller.Run("SELECT pg_backend_pid()").at(0).at(0);
        // Until the caller waits for the transaction, which a mark gives up on after a second.
        const auto waitsFor = [&](const std::string& transaction) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (admin(fmt::format("SELECT count(*) FROM pg_locks WHERE pid = {} AND NOT granted AND "
                                     "transactionid = '{}'",
                                     pid, transaction)) != "1") {
                if (std::chrono::steady_clock::now() > until) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return true;
        };
        std::string answer;
        const std::string firstRunning = begin(first);
        std::thread calling([&] {
            try {
                answer = caller.Run(call).at(0).at(0).value_or("null");
            } catch (const PgError& failure) {
                answer = failure.what();
            }
        });
        const bool waited = waitsFor(firstRunning);
        const std::string secondRunning = begin(second);
        first.Run("COMMIT");
        const bool waitedAgain = waited && waitsFor(secondRunning);
        analyzer.Run("ANALYZE tree.nodes");
        second.Run("COMMIT");
        calling.join();
        EXPECT_TRUE(waitedAgain) << call << " did not wait for the transactions: " << answer;
        return answer + " " +
               admin(fmt::format("SELECT string_agg(left(slot_name, 10), ',') FROM pg_replication_slots WHERE "
                                 "active_pid = {}",
                                 pid));
    };
    EXPECT_EQ(amid("SELECT api.follow_changes()"), " tree_feed_");
    EXPECT_EQ(amid("SELECT api.mark_changes()"), "t ");
}

/// An operator who lets the game server's requests wait for a lock only briefly leaves its feed's start alone: the feed
/// waits for a transaction that runs longer, elsewhere on the cluster, and begins once it ends, where it gave up and
/// its game server heard no change until a later try found no transaction as long.
TEST(DatabaseFeeds, AFeedBeginsOnceATransactionLongerThanTheGameServersWaitForALockEnds) {
    auto& cluster = test::TestServer::Shared();
    const auto world = cluster.NewDatabase();
    cluster.SetForGameServer(world, "lock_timeout = '100ms'");
    PgConnection running(cluster.AdminAddress(world.name)), feed(world.serverAddress);
    running.Run("BEGIN");
    running.Run("SELECT pg_current_xact_id()");
    std::optional<std::string> failed;
    std::thread following([&] {
        try {
            feed.FollowChanges();
        } catch (const PgError& failure) {
            failed = failure.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    running.Run("COMMIT");
    following.join();
    EXPECT_EQ(failed, std::nullopt);
}

/// A game server reads its feed every 10 ms, idle or busy, each read decoding the log afresh, and marks the log with a
/// slot of its own whenever the feed has fallen half a megabyte behind. Neither adds to the cluster's log, where
/// PostgreSQL noted each start of decoding: more than 10 GB a day from an idle world, 68 kB in ten seconds of 8,000
/// saves a second. The reads still hear each change.
TEST(DatabaseFeeds, ReadingAndMarkingTheFeedAddNothingToTheClustersLog) {
    const auto cluster = test::TestServer::Own();
    const auto world = cluster->NewDatabase();
    PgConnection feed(world.serverAddress), marks(world.serverAddress), operatorConnection(world.operatorAddress);
    feed.FollowChanges();
    const std::string slot = fmt::format("tree_feed_{}", *feed.Run("SELECT pg_backend_pid()").at(0).at(0));
    const size_t before = cluster->Log().size();
    size_t heard = 0;
    for (int read = 0; read < 50; ++read) {
        if (read % 10 == 0)
            operatorConnection.Run("SELECT api.update(NULL, NULL, $1, '[[\"\", 1]]')",
                                   {fmt::format("maintenance_live/read_{}", read)});
        heard += feed.TakeChanges().size();
    }
    EXPECT_EQ(heard, 5u);
    for (int mark = 0; mark < 3; ++mark) {
        // 640 kB of digits that do not compress, which the feed has not read: the feed is behind, to be marked.
        operatorConnection.Run(
            "SELECT api.update(NULL, NULL, 'maintenance_live/filler', jsonb_build_array(jsonb_build_array('', "
            "(SELECT string_agg(md5(random()::text), '') FROM generate_series(1, 20000)))))");
        EXPECT_EQ(marks.Run("SELECT api.mark_changes()").at(0).at(0), "t");
        EXPECT_EQ(feed.TakeChanges().size(), 1u);
    }
    const std::string logged = cluster->Log().substr(before);
    const auto count = [&](const std::string& needle) {
        size_t found = 0;
        for (size_t at = logged.find(needle); at != std::string::npos; at = logged.find(needle, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count(slot), 0u) << logged.substr(0, 2000);
    EXPECT_EQ(count("api.mark_changes()"), 0u) << logged.substr(0, 2000);
}

/// The address's password stays out of every message, also when the address itself is what failed.
TEST(PgConnection, NamesNoPasswordWhenItCannotConnect) {
    for (const std::string address : {"postgresql://brackenfell_player:hunter2hunter2@127.0.0.1:1/brackenfell",
                                      "postgresql://brackenfell_player:hunter2hunter2@[127.0.0.1:1/brackenfell",
                                      "host=127.0.0.1 port=1 password=hunter2hunter2 sslmode=nonsense"}) {
        try {
            PgConnection connection(address);
            ADD_FAILURE() << "connected to " << address;
        } catch (const PgError& error) {
            EXPECT_TRUE(error.lost);
            EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
            EXPECT_GT(std::string(error.what()).size(), 10u);
        }
    }
}

}  // namespace
}  // namespace bf::platform
