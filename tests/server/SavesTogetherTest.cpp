#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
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
using Saved = test::Answers<DatabaseResult>;

/// A game server with one connection to its database, so that saves queue behind one that the test holds back, and
/// the test's own administrator's connection, which takes the locks that saves take. Each test plays rounds until
/// the saves it queued met in one transaction, which the order of their arrival may prevent now and then.
struct ServerSaves : testing::Test {
    static constexpr int kRounds = 5;

    /// The game server's deadlocks are found within two seconds, the test's own much later, so that the game server's
    /// save is the one that gives way: set for the database before the game server connects, with how long the game
    /// server waits for a lock where a fixture says.
    static std::string QuickDeadlocks(test::TestServer& cluster, const test::TestServer::Database& database,
                                      const char* lockTimeout) {
        cluster.AdminQuery(database.name, fmt::format("ALTER DATABASE {} SET deadlock_timeout = '2s'", database.name));
        if (lockTimeout) cluster.SetForGameServer(database, fmt::format("lock_timeout = '{}'", lockTimeout));
        return cluster.AdminAddress(database.name);
    }
    explicit ServerSaves(const char* lockTimeout = nullptr) : admin(QuickDeadlocks(cluster, database, lockTimeout)) {
        admin.Run("SET deadlock_timeout = '60s'");
    }

    test::TestServer& cluster = test::TestServer::Shared();
    test::TestServer::Database database = cluster.NewDatabase();
    PgConnection admin;
    test::TestGameServer server{database, R"({"database_connections": 1})"};

    /// Games signed up, in the order in which a transaction of their saves takes their locks.
    std::vector<std::unique_ptr<TestGame>> Games(int count) {
        std::vector<std::unique_ptr<TestGame>> games;
        for (int index = 0; index < count; ++index) {
            games.push_back(std::make_unique<TestGame>(server.Url()));
            // Signed in, so that each save of a round is one request.
            EXPECT_EQ(games.back()->Write(Key(*games.back()), Round(0)), std::nullopt);
        }
        std::ranges::sort(games, [](const auto& a, const auto& b) { return a->Record() < b->Record(); });
        return games;
    }
    static std::string Key(const TestGame& game) { return game.Record() + "/player"; }
    static std::string Round(int round) { return fmt::format(R"({{"round": {}}})", round); }
    /// Takes the lock of the game's key, as its save would, until `Unlock`.
    void Lock(const TestGame& game) { admin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))", {Key(game)}); }
    void Unlock(const TestGame& game) {
        admin.Run("SELECT pg_advisory_unlock(hashtextextended($1, 1967))", {Key(game)});
    }
    /// Waits until a save waits for a lock of the test's.
    void UntilASaveWaits() { EXPECT_TRUE(cluster.AwaitALockWait(database)) << "no save waited for the lock"; }
    /// Whether a save of the game server's holds the lock of the game's key.
    bool Holds(const TestGame& game) {
        return admin
                   .Run(
                       "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid <> "
                       "pg_backend_pid() AND (classid::bigint << 32 | objid::bigint) = hashtextextended($1, 1967)",
                       {Key(game)})
                   .at(0)
                   .at(0) != "0";
    }
    /// The round of the game's key as the database holds it, committed.
    std::string Stored(const TestGame& game) {
        return cluster.AdminQuery(
            database.name, fmt::format("SELECT value ->> 'round' FROM tree.nodes WHERE path = '/{}'", Key(game)));
    }
    struct Saving {
        TestGame* game;
        std::string value;
        Saved* answers;
    };
    /// Holds the game server's one connection with a save of the holder's until `Unlock(holder)`, and has the games
    /// save meanwhile, so that they wait together.
    void SaveBehind(TestGame& holder, const std::vector<Saving>& saves, Saved& held) {
        Lock(holder);
        holder.database.Write(Key(holder), Round(0), held.Callback());
        UntilASaveWaits();
        for (const Saving& save : saves)
            save.game->database.Write(Key(*save.game), save.value, save.answers->Callback());
        // The saves reach the game server's queue meanwhile; a round whose saves came late is played again.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Unlock(holder);
        EXPECT_EQ(held.Next().error, std::nullopt);
    }
    /// Holds the second game's lock, and has both games save the round behind a save of the holder's; answers whether
    /// the two met in one transaction, which then holds the first's lock and waits for the test's.
    bool SaveTwoBehind(TestGame& holder, TestGame& first, Saved& firstSaved, TestGame& second, Saved& secondSaved,
                       int round) {
        Saved held;
        Lock(second);
        SaveBehind(holder, {{&first, Round(round), &firstSaved}, {&second, Round(round), &secondSaved}}, held);
        UntilASaveWaits();
        return Holds(first) && Stored(first) != std::to_string(round);
    }
};

/// Three saves wait together, the last of them held back by a lock: the first is not yet stored, since its commit is
/// the last one's; the second is refused by the database, as it is alone, and the others are stored all the same.
TEST_F(ServerSaves, ARefusedSaveFailsAloneWhileTheSavesBesideItAreStored) {
    auto games = Games(4);
    TestGame &holder = *games[0], &stored = *games[1], &refused = *games[2], &last = *games[3];
    // A record holds 2 MiB: filled to within a few kilobytes of it, a small save more is beyond it, which only the
    // database knows.
    const auto text = [](size_t bytes) { return fmt::format(R"({{"text": "{}"}})", std::string(bytes, 'x')); };
    for (int key = 0; key < 4; ++key)
        ASSERT_EQ(refused.Write(refused.Record() + "/key" + std::to_string(key), text(500'000)), std::nullopt);
    ASSERT_EQ(refused.Write(refused.Record() + "/key4", text(95'000)), std::nullopt);
    const std::string part = text(10'000);
    const auto refusedAlone = refused.Write(Key(refused), part);
    ASSERT_TRUE(refusedAlone.has_value());

    bool together = false;
    for (int round = 1; round <= kRounds && !together; ++round) {
        Saved held, first, second, third;
        Lock(last);
        SaveBehind(holder, {{&stored, Round(round), &first}, {&refused, part, &second}, {&last, Round(round), &third}},
                   held);
        UntilASaveWaits();
        // The last save waits for its lock in the transaction that holds the lock of the first, not yet stored.
        together = Holds(stored) && Stored(stored) != std::to_string(round);
        EXPECT_TRUE(!together || first.IsEmpty()) << "answered before its commit";
        Unlock(last);
        EXPECT_EQ(first.Next().error, std::nullopt);
        EXPECT_EQ(second.Next().error, refusedAlone);
        EXPECT_EQ(third.Next().error, std::nullopt);
        EXPECT_EQ(Stored(stored), std::to_string(round));
        EXPECT_EQ(Stored(last), std::to_string(round));
    }
    EXPECT_EQ(Stored(refused), "0");
    EXPECT_TRUE(together) << "the saves never met in one transaction";
}

/// Two saves wait together, and the test holds the second's lock and then asks for the first's, which the
/// transaction of both holds: one of them must give way. The game server's second save does, is stored alone once the
/// test lets go, and each is answered once.
TEST_F(ServerSaves, ASaveThatMeetsADeadlockInItsTransactionIsStoredAloneAndAnsweredOnce) {
    auto games = Games(3);
    TestGame &holder = *games[0], &first = *games[1], &second = *games[2];
    bool together = false;
    for (int round = 1; round <= kRounds && !together; ++round) {
        Saved firstSaved, secondSaved;
        together = SaveTwoBehind(holder, first, firstSaved, second, secondSaved, round);
        if (together) {
            // Waits until the transaction of both has ended, its second save given way.
            Lock(first);
            EXPECT_EQ(Stored(first), std::to_string(round));
            EXPECT_EQ(firstSaved.Next().error, std::nullopt);
            EXPECT_EQ(Stored(second), std::to_string(round - 1));
            EXPECT_TRUE(secondSaved.IsEmpty());
            Unlock(first);
        }
        Unlock(second);
        if (!together) {
            EXPECT_EQ(firstSaved.Next().error, std::nullopt);
        }
        EXPECT_EQ(secondSaved.Next().error, std::nullopt);
        EXPECT_EQ(Stored(second), std::to_string(round));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(firstSaved.IsEmpty() && secondSaved.IsEmpty()) << "a save was answered twice";
    }
    EXPECT_TRUE(together) << "the saves never met in one transaction";
    // The database counts its deadlocks a moment later.
    std::string deadlocks = "0";
    for (int tries = 0; tries < 150 && deadlocks == "0"; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        deadlocks = cluster.AdminQuery(database.name,
                                       "SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()");
    }
    EXPECT_EQ(deadlocks, "1");
}

/// The same, where the game server waits a few seconds at most for a lock.
struct HurriedServerSaves : ServerSaves {
    HurriedServerSaves() : ServerSaves("3s") {}
};

/// Two saves wait together, and the test holds the second's lock for longer than the game server may wait for it. The
/// second is answered that the server could not store it now, for its game to ask again, not refused as the rules
/// would refuse it; the first is stored all the same, and the second passes once the lock is free.
TEST_F(HurriedServerSaves, ASaveThatRunsOutOfTimeForALockInItsTransactionIsToBeAskedAgain) {
    auto games = Games(3);
    TestGame &holder = *games[0], &first = *games[1], &second = *games[2];
    bool together = false;
    for (int round = 1; round <= kRounds && !together; ++round) {
        Saved firstSaved, secondSaved;
        together = SaveTwoBehind(holder, first, firstSaved, second, secondSaved, round);
        const DatabaseResult timedOut = secondSaved.Next();
        ASSERT_TRUE(timedOut.error);
        EXPECT_FALSE(timedOut.refused) << *timedOut.error;
        EXPECT_EQ(firstSaved.Next().error, std::nullopt);
        EXPECT_EQ(Stored(first), std::to_string(round));
        EXPECT_EQ(Stored(second), std::to_string(round - 1));
        Unlock(second);
        EXPECT_EQ(second.Write(Key(second), Round(round)), std::nullopt);
        EXPECT_EQ(Stored(second), std::to_string(round));
    }
    EXPECT_TRUE(together) << "the saves never met in one transaction";
}

}  // namespace
}  // namespace bf::platform
