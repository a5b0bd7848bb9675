#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Answers.h"
#include "platform/database/PgConnection.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

/// One player's devices on one game server, and the test's own administrator's connection, which takes the locks
/// that saves take.
struct TwoDevices : testing::Test {
    test::TestServer& cluster = test::TestServer::Shared();
    test::TestServer::Database database = cluster.NewDatabase();
    PgConnection admin{cluster.AdminAddress(database.name)};
    test::TestGameServer server{database};

    static json Account(const char* op) {
        return {{"op", op}, {"provider", "google.com"}, {"account", "Alder Ash"}, {"secret", "oak-tree"}};
    }
    /// Takes the lock of the key, as a write of it would, until `Unlock`.
    void Lock(const std::string& key) { admin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {key}); }
    void Unlock(const std::string& key) { admin.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {key}); }
    /// Waits until a request of this database waits for a lock.
    void UntilASaveWaits() { EXPECT_TRUE(cluster.AwaitALockWait(database)) << "no save waited for the lock"; }
};

/// The player's first device saves while another write of the record holds it back, and meanwhile the player signs
/// in with the linked account on a second device, which reads the record. The first device's save, once it goes on,
/// is refused: had it been told stored, its progress would be missing from the second device, the one the player now
/// plays on, and the second device's next save would put the older progress over it.
TEST_F(TwoDevices, ASaveHeldBackWhileTheAccountMovedToAnotherDeviceIsRefused) {
    TestGame first(server.Url());
    ASSERT_EQ(first.Call(Account("link")).value("status", ""), "ok");
    const std::string key = first.Record() + "/player";
    ASSERT_EQ(first.Write(key, R"({"coin": 100})"), std::nullopt);

    Lock(key);
    test::Answers<DatabaseResult> late;
    first.database.Write(key, R"({"coin": 250})", late.Callback());
    UntilASaveWaits();
    TestGame newcomer(server.Url());
    const json signedIn = newcomer.Call(Account("sign_in_with"));
    ASSERT_EQ(signedIn.value("status", ""), "ok") << signedIn;
    ASSERT_EQ(signedIn.at("user"), first.caller.userId);
    TestGame second(server.Url(), {signedIn.at("user"), signedIn.at("device_secret")});
    const json read = second.Read(key);
    EXPECT_EQ(read, json({{"coin", 100}}));
    Unlock(key);

    const DatabaseResult answer = late.Next();
    EXPECT_TRUE(answer.error.has_value()) << "told stored, while the device now played on read " << read;
    EXPECT_EQ(second.Read(key), read);
}

/// The player's first device is in play, its connection signed in, when the player signs in with the linked account on
/// a second device. The first device's next save is refused, and the device knows why: it is signed in as the player
/// no longer, which no retry would mend. A refusal of the rules before, of a node that is not the player's, said
/// nothing of the kind.
TEST_F(TwoDevices, ASaveOfTheDeviceThatTheAccountLeftInPlayTellsItSo) {
    TestGame first(server.Url());
    ASSERT_EQ(first.Call(Account("link")).value("status", ""), "ok");
    const std::string key = first.Record() + "/player";
    ASSERT_EQ(first.Write(key, R"({"coin": 100})"), std::nullopt);
    const TestGame stranger(server.Url());
    EXPECT_NE(first.Write(stranger.Record() + "/player", R"({"coin": 1})"), std::nullopt);
    EXPECT_FALSE(first.database.DeviceRefused());

    TestGame newcomer(server.Url());
    const json signedIn = newcomer.Call(Account("sign_in_with"));
    ASSERT_EQ(signedIn.value("status", ""), "ok") << signedIn;
    TestGame second(server.Url(), {signedIn.at("user"), signedIn.at("device_secret")});
    ASSERT_EQ(second.Write(key, R"({"coin": 300})"), std::nullopt);

    EXPECT_NE(first.Write(key, R"({"coin": 250})"), std::nullopt);
    EXPECT_TRUE(first.database.DeviceRefused());
    EXPECT_EQ(second.Read(key), json({{"coin", 300}}));
}

/// The player's first device saves once more, and the save's commit takes a while; meanwhile the player signs in on a
/// second device. The sign-in waits for the save: the second device reads what the first was told it had stored.
TEST_F(TwoDevices, ASignInOnAnotherDeviceReadsTheSaveThatWasCommittingMeanwhile) {
    TestGame first(server.Url());
    ASSERT_EQ(first.Call(Account("link")).value("status", ""), "ok");
    const std::string key = first.Record() + "/player";
    ASSERT_EQ(first.Write(key, R"({"coin": 100})"), std::nullopt);
    // The next save of the key waits two seconds at its commit, as one behind a slow disk would.
    admin.Run(
        "CREATE FUNCTION tree.slow_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(2); "
        "RETURN NULL; END $$");
    admin.Run(
        fmt::format("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT OR UPDATE ON tree.nodes DEFERRABLE "
                    "INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.path = '/{}' AND NEW.value = '{{\"coin\": 250}}') "
                    "EXECUTE FUNCTION tree.slow_commit()",
                    key));

    test::Answers<DatabaseResult> saved;
    first.database.Write(key, R"({"coin": 250})", saved.Callback());
    for (int tries = 0; tries < 300 && cluster.AdminQuery(database.name,
                                                          "SELECT count(*) FROM pg_stat_activity WHERE wait_event = "
                                                          "'PgSleep' AND datname = current_database()") == "0";
         ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    TestGame newcomer(server.Url());
    const json signedIn = newcomer.Call(Account("sign_in_with"));
    ASSERT_EQ(signedIn.value("status", ""), "ok") << signedIn;
    TestGame second(server.Url(), {signedIn.at("user"), signedIn.at("device_secret")});
    const json read = second.Read(key);

    const DatabaseResult answer = saved.Next();
    ASSERT_EQ(answer.error, std::nullopt);
    EXPECT_EQ(read, json({{"coin", 250}})) << "told stored on the first device, missing on the second";
}

}  // namespace
}  // namespace bf::platform
