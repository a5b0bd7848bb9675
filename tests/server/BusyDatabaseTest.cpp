#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/Answers.h"
#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

const std::string kWeek = "ranking/ranking_live/w_5";

/// The lock that a write of the path takes exclusively, named as the database's functions name it: by the path's first
/// four names at most. The write takes the lock of each shorter prefix shared.
std::string ExclusiveLock(const std::string& path) {
    size_t end = 0;
    for (int names = 0; names < 4 && end != std::string::npos; ++names) end = path.find('/', end + 1);
    return path.substr(0, end);
}
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

/// A game server whose database role waits as the test's settings have it, a player of it, and the test's own
/// administrator's connection, which takes the locks that the player's requests need.
struct BusyWorld {
    explicit BusyWorld(const std::vector<const char*>& settings) : database(cluster.NewDatabase()) {
        for (const char* setting : settings) cluster.SetForGameServer(database, setting);
        server.emplace(database);
        UntilTheFeedHasBegun();
        game.emplace(server->Url());
        // Found only much later than the game server's, so that the game server's request is the one that gives way.
        admin.Run("SET deadlock_timeout = '60s'");
    }

    /// Takes the advisory lock of the name until `UnlockAll`, as a write of the database's functions would; waits
    /// while another session holds it.
    void Lock(const std::string& name) { admin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {name}); }
    void UnlockAll() { admin.Run("SELECT pg_advisory_unlock_all()"); }
    /// Waits until a request waits for a lock of the test's.
    void UntilARequestWaits() { EXPECT_TRUE(cluster.AwaitALockWait(database)) << "no request waited for the lock"; }
    /// Waits until the game server's feed of changes has begun, which may take it a few tries while the cluster's other
    /// transactions run longer than the settings let its waits last; each try is a session of its own. A slot being
    /// made shows from the start of the wait, and has a point that its feed reads from once it is made.
    void UntilTheFeedHasBegun() {
        EXPECT_TRUE(cluster.AwaitAny(database, R"(SELECT count(*) FROM pg_replication_slots
            WHERE database = current_database() AND slot_name LIKE 'tree\_feed\_%' AND active
            AND confirmed_flush_lsn IS NOT NULL)"))
            << "the game server's feed did not begin";
    }
    /// The game server's sessions with its database.
    std::set<std::string> ServerSessions() {
        std::set<std::string> sessions;
        for (const auto& row : admin.Run("SELECT pid FROM pg_stat_activity WHERE usename = $1", {database.serverRole}))
            sessions.insert(row.at(0).value_or(""));
        return sessions;
    }

    test::TestServer& cluster = test::TestServer::Shared();
    test::TestServer::Database database;
    PgConnection admin{cluster.AdminAddress(database.name)};
    std::optional<test::TestGameServer> server;
    std::optional<TestGame> game;
};

/// How the database ends a request's wait for a lock that another transaction holds.
struct Ending {
    const char* what;
    std::vector<const char*> settings;
    /// Whether the test's transaction then waits for a lock that the request holds.
    bool deadlock = false;
};
const Ending kEndings[] = {
    {"out of time for the lock", {"lock_timeout = '100ms'"}},
    {"out of time for the statement", {"lock_timeout = 0", "statement_timeout = '2s'"}},
    {"in a deadlock", {"deadlock_timeout = '2s'"}, true},
};

/// A player's save and board entry each wait for a lock that the test's own session holds, until the database ends
/// the wait. That says nothing of the write: the game is told that the server could not store it now, not that the
/// rules refuse it, so that it asks again (a board's entry refused is given up). Nothing is written, the game server
/// keeps its connections, and the same write passes once the lock is free.
TEST(BusyDatabase, AWriteWhoseWaitForALockTheDatabaseEndsIsToBeAskedAgainAndPassesOnceTheLockIsFree) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.what);
        BusyWorld world(ending.settings);
        TestGame& game = *world.game;
        const DatabaseResult joined = game.Join(kWeek + "/channel_state");
        ASSERT_FALSE(joined.error) << *joined.error;
        const struct {
            std::string path, before, after;
        } writes[] = {
            {game.Record() + "/player", R"({"round": 0})", R"({"round": 1})"},
            {kWeek + "/c_" + joined.json + "/" + game.caller.userId, R"({"score": -1})", R"({"score": 1200})"},
        };
        for (const auto& [path, before, after] : writes) {
            SCOPED_TRACE(path);
            ASSERT_EQ(game.Write(path, before), std::nullopt);
            const std::set<std::string> sessions = world.ServerSessions();
            world.Lock(ExclusiveLock(path));
            test::Answers<DatabaseResult> answers;
            game.database.Write(path, after, answers.Callback());
            if (ending.deadlock) {
                world.UntilARequestWaits();
                // The write holds the parent's lock shared: this waits until the write has given way.
                world.Lock(Parent(ExclusiveLock(path)));
            }
            const DatabaseResult written = answers.Next();
            ASSERT_TRUE(written.error);
            EXPECT_FALSE(written.refused) << *written.error;
            EXPECT_EQ(game.Read(path), json::parse(before));
            EXPECT_TRUE(std::ranges::includes(world.ServerSessions(), sessions)) << "a connection was dropped";
            world.UnlockAll();
            EXPECT_EQ(game.Write(path, after), std::nullopt);
            EXPECT_EQ(game.Read(path), json::parse(after));
        }
    }
}

/// A game connects again while the test's own transaction holds its device's row, which the sign-in notes the time in,
/// for longer than the database lets the sign-in wait. That says nothing of the device: the game is not taken for
/// signed out, as when its account has moved to another device, and signs in once the row is free.
TEST(BusyDatabase, ASignInThatWaitedTooLongForItsDevicesRowLeavesTheDeviceSignedIn) {
    BusyWorld world({"lock_timeout = '100ms'"});
    ASSERT_EQ(world.game->Write(world.game->Record() + "/player", R"({"round": 0})"), std::nullopt);
    TestGame again(world.server->Url(), world.game->caller);
    world.admin.Run("BEGIN");
    world.admin.Run("SELECT FROM accounts.devices WHERE user_id = $1 FOR UPDATE", {world.game->caller.userId});
    EXPECT_TRUE(again.Read(again.Record()).is_string());
    EXPECT_FALSE(again.database.DeviceRefused());
    world.admin.Run("ROLLBACK");
    EXPECT_EQ(again.Read(again.Record()), json::parse(R"({"player": {"round": 0}})"));
    EXPECT_FALSE(again.database.DeviceRefused());
}

}  // namespace
}  // namespace bf::platform
