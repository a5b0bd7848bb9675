#include "platform/database/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "platform/Answers.h"
#include "platform/Files.h"
#include "platform/FullDisk.h"
#include "platform/ScratchFolder.h"
#include "platform/Worker.h"
#include "platform/database/FragileDisk.h"
#include "platform/database/PgConnection.h"
#include "platform/database/PgDatabase.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/SqliteDatabase.h"
#include "platform/database/TestServer.h"
#include "platform/database/UncheckedRows.h"

namespace bf::platform {
namespace {

using nlohmann::json;
using test::Await;
using Changes = std::vector<DatabaseChange>;

/// One client's connection to the store that lives in a folder.
struct SqliteClient {
    explicit SqliteClient(const std::filesystem::path& folder) : database(folder / "db", worker) {}
    ~SqliteClient() { worker.Finish(); }
    Database& Db() { return database; }

    void StoreUnchecked(const std::filesystem::path& folder, const std::string& path, const std::string& json) {
        test::StoreUncheckedInFile(folder / "db", path, json);
    }

    Worker worker{1};
    SqliteDatabase database;
};

DatabaseResult TryRead(Database& database, std::string path) {
    return Await<DatabaseResult>(database, &Database::Read, path);
}

json Read(Database& database, std::string path) {
    const DatabaseResult result = TryRead(database, path);
    if (result.error) throw std::runtime_error(*result.error);
    return json::parse(result.json);
}

bool Update(Database& database, std::string path, Changes changes) {
    return !Await<DatabaseResult>(database, &Database::Update, path, changes).error;
}

bool Write(Database& database, std::string path, std::string text) {
    return !Await<DatabaseResult>(database, &Database::Write, path, text).error;
}

/// What the game relies on from any database. Add a client type to hold another implementation to it.
template <class Client>
struct DatabaseContract : testing::Test {
    platform::ScratchFolder folder;
    Client client{folder.path};
    Database& db = client.Db();
};
/// One client's connection, as the operator, to a database of the test server that belongs to a folder.
struct PgClient {
    explicit PgClient(const std::filesystem::path& folder) : database(AddressFor(folder), nullptr) {}
    Database& Db() { return database; }

    void StoreUnchecked(const std::filesystem::path& folder, const std::string& path, const std::string& json) {
        test::StoreUncheckedOnServer(AddressFor(folder), path, json);
    }

    static std::string AddressFor(const std::filesystem::path& folder) {
        static std::map<std::filesystem::path, std::string> addresses;
        auto [place, isNew] = addresses.try_emplace(folder);
        if (isNew) place->second = test::TestServer::Shared().NewDatabase().operatorAddress;
        return place->second;
    }

    PgDatabase database;
};

/// One game's connection through the game server, as a player, to a database of the test server that belongs to a
/// folder. A player may only write their own record, so every path lies inside it.
struct ServerClient {
    struct Player {
        std::unique_ptr<test::TestGameServer> server;
        ServerCaller caller;
    };

    explicit ServerClient(const std::filesystem::path& folder)
        : player(PlayerFor(folder)),
          database(player.server->Url(), MakeWebSocketTransport(""), [this] { return player.caller; }),
          record(database, "user_data_live/" + player.caller.userId) {}
    Database& Db() { return record; }

    void StoreUnchecked(const std::filesystem::path&, const std::string& path, const std::string& json) {
        test::StoreUncheckedOnServer(player.server->Db().operatorAddress, record.At(path), json);
    }

    static const Player& PlayerFor(const std::filesystem::path& folder) {
        static std::map<std::filesystem::path, Player> players;
        auto [place, isNew] = players.try_emplace(folder);
        if (isNew) {
            place->second.server = std::make_unique<test::TestGameServer>();
            ServerDatabase signUp(place->second.server->Url(), MakeWebSocketTransport(""), nullptr);
            std::promise<nlohmann::json> made;
            signUp.Call({{"op", "create_user"}}, [&](auto, nlohmann::json answer) { made.set_value(answer); });
            const nlohmann::json answer = made.get_future().get();
            place->second.caller = {answer.at("user"), answer.at("secret")};
        }
        return place->second;
    }

    /// The database with every path inside one node.
    struct Inside : Database {
        Inside(Database& database, std::string node) : database(database), node(std::move(node)) {}
        std::string At(const std::string& path) const { return JoinPath(node, path); }
        void CheckDependencies(Callback done) override { database.CheckDependencies(std::move(done)); }
        void Read(std::string path, Callback done) override { database.Read(At(path), std::move(done)); }
        void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override {
            database.Update(At(path), std::move(changes), std::move(done));
        }
        void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override {
            database.Transact(At(path), std::move(change), std::move(done));
        }
        void JoinChannel(std::string path, int channel, int capacity, Callback done) override {
            database.JoinChannel(At(path), channel, capacity, std::move(done));
        }
        SubscriptionId Subscribe(std::string path, Callback listener) override {
            return database.Subscribe(At(path), std::move(listener));
        }
        void Unsubscribe(SubscriptionId id) override { database.Unsubscribe(id); }

        Database& database;
        const std::string node;
    };

    const Player& player;
    ServerDatabase database;
    Inside record;
};

using Clients = testing::Types<SqliteClient, PgClient, ServerClient>;
TYPED_TEST_SUITE(DatabaseContract, Clients);

TYPED_TEST(DatabaseContract, ValuesReadBackByTheStorageRules) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 9007199254740993, "b": -1.5, "c": "'; DROP TABLE nodes; é", "d": false, "e": ""})", nullptr},
        {R"({"a": null, "b": [], "c": {}, "d": {"e": [[]]}, "f": 0})", R"({"f": 0})"},
        {R"([[], [1], null, [2], []])", R"([null, [1], null, [2]])"},
        {R"({"1": "x", "3": "y"})", R"([null, "x", null, "y"])"},
        {R"({"1": "x", "20260302": "y"})", nullptr},
        {R"({"01": "x", "-1": "y"})", nullptr},
        {R"({"a": []})", "null"},
        {R"("2026-03-02T09:30:00Z")", nullptr},
    };
    for (const auto& [written, expected] : cases) {
        ASSERT_TRUE(Write(this->db, "node", written));
        EXPECT_EQ(Read(this->db, "node"), json::parse(expected ? expected : written)) << written;
    }
    const json longList(std::vector<int>(1000, 7));
    Write(this->db, "node", longList.dump());
    EXPECT_EQ(Read(this->db, "node"), longList);
}

TYPED_TEST(DatabaseContract, AnUpdateReplacesItsPathsAndNothingElse) {
    Write(this->db, "users",
          R"({"u": {"a": {"x": 1, "y": 2}, "mail": {"read": [1], "box": [5, 6]}, "gone": 1}, "u2": 3, "u.": 4})");
    ASSERT_TRUE(Update(this->db, "users/u", {{"a", R"({"z": 3})"}, {"mail/read", "[1, 2]"}, {"gone", "null"}}));
    ASSERT_TRUE(Update(this->db, "users/u", {}));
    EXPECT_EQ(Read(this->db, "users/u"), R"({"a": {"z": 3}, "mail": {"read": [1, 2], "box": [5, 6]}})"_json);
    EXPECT_EQ(Read(this->db, "users/u/mail/box/1"), 6);
    EXPECT_EQ(Read(this->db, "users/u/a/z/deeper"), nullptr);

    Write(this->db, "users/u2/child", "1");
    Await<DatabaseResult>(this->db, &Database::Remove, "users/u");
    EXPECT_EQ(Read(this->db, ""), R"({"users": {"u2": {"child": 1}, "u.": 4}})"_json);
}

TYPED_TEST(DatabaseContract, AnUpdateWithOneBadEntryChangesNothing) {
    Write(this->db, "u/a", "1");
    for (const DatabaseChange& bad :
         Changes{{"b", "{"}, {"b//c", "1"}, {"b/", "1"}, {"b", R"({"x/y": 1})"}, {"b", R"({"x": "\u0000"})"}}) {
        EXPECT_FALSE(Update(this->db, "u", {{"a", "2"}, bad})) << bad.path << " " << bad.json();
        EXPECT_EQ(Read(this->db, "u"), R"({"a": 1})"_json);
    }
}

TYPED_TEST(DatabaseContract, ASubscriptionHearsTheValueThenEachChangeBelowIt) {
    test::Answers<DatabaseResult> heard;
    const auto id = this->db.Subscribe("mail", heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");
    Write(this->db, "mailbox", "1");
    Write(this->db, "mail/a", "1");
    EXPECT_EQ(json::parse(heard.Next().json), R"({"a": 1})"_json);

    TypeParam otherGame(this->folder.path);
    Write(otherGame.Db(), "mail/b", "2");
    EXPECT_EQ(json::parse(heard.Next().json), R"({"a": 1, "b": 2})"_json);

    this->db.Unsubscribe(id);
    Write(this->db, "mail", "3");
    Read(this->db, "mail");
    EXPECT_TRUE(heard.IsEmpty());
}

TYPED_TEST(DatabaseContract, ClientsWritingAtOnceLoseNothing) {
    TypeParam otherGame(this->folder.path);
    test::Answers<DatabaseResult> answers;
    for (int i = 0; i < 30; ++i) {
        this->db.Write(fmt::format("board/a{}", i), "1", answers.Callback());
        otherGame.Db().Write(fmt::format("board/b{}", i), "1", answers.Callback());
    }
    for (int i = 0; i < 60; ++i) EXPECT_EQ(answers.Next().error, std::nullopt);
    EXPECT_EQ(Read(this->db, "board").size(), 60u);
}

/// Values nested deeper than a value may be written, as one writer that goes round the write side's checks could store
/// them: the read skips each such row and reads the rest.
TYPED_TEST(DatabaseContract, ARowNestedTooDeeplyIsSkippedAndTheRestReads) {
    const std::string deepMap = test::NestedMaps(5000), deepest = test::NestedMaps(65);
    ASSERT_TRUE(Write(this->db, "board/fine", R"({"score": 7})"));
    EXPECT_FALSE(Write(this->db, "board/deep", deepMap)) << "the write side refuses it";
    EXPECT_TRUE(Write(this->db, "board/deepest", deepest)) << "as deep as a value may be";
    this->client.StoreUnchecked(this->folder.path, "board/map", deepMap);
    this->client.StoreUnchecked(this->folder.path, "board/list", test::NestedLists(5000));
    this->client.StoreUnchecked(this->folder.path, "board/over", test::NestedMaps(66));
    this->client.StoreUnchecked(this->folder.path, "board/text", R"({"name": "[[[{{{\"]]"})");

    const json board = Read(this->db, "board");
    EXPECT_EQ(board["fine"], R"({"score": 7})"_json);
    EXPECT_EQ(board["deepest"], json::parse(deepest));
    EXPECT_EQ(board["text"], R"({"name": "[[[{{{\"]]"})"_json) << "brackets in strings do not count";
    EXPECT_FALSE(board.contains("map") || board.contains("list") || board.contains("over"));
    EXPECT_EQ(Read(this->db, "board/map"), nullptr);
    EXPECT_EQ(Read(this->db, "board/list/0"), nullptr);
    EXPECT_EQ(Read(this->db, ""), json({{"board", board}}));

    ASSERT_TRUE(Write(this->db, "board/map/a/b", "2")) << "a write inside the row takes its place";
    EXPECT_EQ(Read(this->db, "board/map"), R"({"a": {"b": 2}})"_json);
}

DatabaseResult Transact(Database& database, std::string path, std::function<std::string(const std::string&)> change) {
    return Await<DatabaseResult>(database, &Database::Transact, path, change);
}

std::string Increment(const std::string& current) { return std::to_string(json::parse(current).get<int>() + 1); }

TYPED_TEST(DatabaseContract, ATransactionWritesWhatItsChangeMakesOfTheNodeOrNothing) {
    ASSERT_TRUE(Write(this->db, "count", "4"));
    EXPECT_EQ(Transact(this->db, "count", Increment).json, "5");
    EXPECT_THAT(
        Transact(this->db, "fresh", [](const std::string& current) { return current + "x"; }).error.value_or(""),
        testing::EndsWith("fresh\" is not JSON"));
    EXPECT_TRUE(Transact(this->db, "count", [](const std::string&) -> std::string {
                    throw std::runtime_error("no");
                }).error.has_value());
    EXPECT_EQ(Read(this->db, "count"), 5);
    EXPECT_EQ(Read(this->db, "fresh"), nullptr);
}

/// Writes below a node may nest it deeper than one value may be written. A transaction of the node reads it whole and
/// writes a value within the limit; one whose value keeps the deepest part is refused, and nothing is written.
TYPED_TEST(DatabaseContract, ATransactionChangesANodeNestedDeeperByTheWritesBelowIt) {
    const auto counted = [](bool keepLid) {
        return [keepLid](const std::string& current) {
            json box = json::parse(current);
            box["count"] = 2;
            if (!keepLid) box.erase("lid");
            return box.dump();
        };
    };
    for (const std::string below : {"lid", "lid/a/b/c"}) {
        SCOPED_TRACE(below);
        ASSERT_TRUE(Write(this->db, "box", R"({"count": 1})"));
        ASSERT_TRUE(Write(this->db, "box/" + below, test::NestedMaps(65))) << "as deep as a value may be";
        const json box = Read(this->db, "box");

        EXPECT_THAT(Transact(this->db, "box", counted(true)).error.value_or(""),
                    testing::HasSubstr("nested too deeply"));
        EXPECT_EQ(Read(this->db, "box"), box);
        EXPECT_EQ(Transact(this->db, "box", counted(false)).error, std::nullopt);
        EXPECT_EQ(Read(this->db, "box"), R"({"count": 2})"_json);
    }
}

TYPED_TEST(DatabaseContract, TransactionsOfTwoClientsAtOnceLoseNoChange) {
    constexpr int kRaises = 40;
    TypeParam otherGame(this->folder.path);
    ASSERT_TRUE(Write(this->db, "count", "0"));
    test::Answers<DatabaseResult> answers;
    for (int i = 0; i < kRaises; ++i) {
        this->db.Transact("count", Increment, answers.Callback());
        otherGame.Db().Transact("count", Increment, answers.Callback());
    }
    for (int i = 0; i < 2 * kRaises; ++i) EXPECT_EQ(answers.Next().error, std::nullopt);
    EXPECT_EQ(Read(this->db, "count"), 2 * kRaises);
}

/// Players of one machine's database join a week whose counts an older build began, three players a channel. A join
/// asked again, as by a game ended before it wrote what follows the answer, is answered the same channel and counts
/// nobody twice.
TEST(SqliteDatabase, AJoinAskedAgainIsAnsweredTheSameChannelAndCountsThePlayerOnce) {
    platform::ScratchFolder folder;
    const std::string counts = "w_5/channel_state";
    ASSERT_TRUE(Write(SqliteClient(folder.path).Db(), counts, R"([{"user": 3}, {"user": 1}])"));
    const struct {
        const char* player;
        int asked;
        const char* channel;
        const char* after;
    } joins[] = {
        {"ada", 0, "2", R"([{"user": 3}, {"user": 2, "members": ["ada"]}])"},
        {"ada", 0, "2", R"([{"user": 3}, {"user": 2, "members": ["ada"]}])"},
        {"ada", 1, "2", R"([{"user": 3}, {"user": 2, "members": ["ada"]}])"},
        {"bo", 2, "2", R"([{"user": 3}, {"user": 3, "members": ["ada", "bo"]}])"},
        {"cy", 2, "3", R"([{"user": 3}, {"user": 3, "members": ["ada", "bo"]}, {"user": 1, "members": ["cy"]}])"},
        {"bo", 3, "2", R"([{"user": 3}, {"user": 3, "members": ["ada", "bo"]}, {"user": 1, "members": ["cy"]}])"},
    };
    for (const auto& [player, asked, channel, after] : joins) {
        SqliteClient game(folder.path);
        game.database.JoinsAs([player = std::string(player)] { return player; });
        const DatabaseResult joined = Await<DatabaseResult>(game.Db(), &Database::JoinChannel, counts, asked, 3);
        EXPECT_EQ(joined.error, std::nullopt) << player;
        EXPECT_EQ(joined.json, channel) << player << " asking for " << asked;
        EXPECT_EQ(Read(game.Db(), counts), json::parse(after)) << player << " asking for " << asked;
    }
}

/// Players of one machine's database who ask for no channel are spread over the channels with room at random: of
/// forty, each of the two that a week starts with takes some.
TEST(SqliteDatabase, PlayersAskingForNoChannelAreSpreadOverThoseWithRoom) {
    platform::ScratchFolder folder;
    SqliteClient game(folder.path);
    std::set<std::string> chosen;
    for (int player = 0; player < 40; ++player) {
        game.database.JoinsAs([player] { return "player" + std::to_string(player); });
        chosen.insert(Await<DatabaseResult>(game.Db(), &Database::JoinChannel, "w_5/channel_state", 0, 100).json);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"1", "2"}));
}

/// Two games on one machine raise the same counter at once, each through its own connection and process.
TEST(SqliteDatabase, TransactionsOfTwoProcessesAtOnceLoseNoChange) {
    constexpr int kRaises = 150;
    platform::ScratchFolder folder;
    ASSERT_TRUE(Write(SqliteClient(folder.path).Db(), "count", "0"));
    const auto raise = [&] {
        SqliteClient client(folder.path);
        test::Answers<DatabaseResult> answers;
        for (int i = 0; i < kRaises; ++i) client.Db().Transact("count", Increment, answers.Callback());
        int failures = 0;
        for (int i = 0; i < kRaises; ++i) failures += answers.Next().error.has_value();
        return failures;
    };
    const pid_t child = fork();
    if (child == 0) _exit(raise());
    EXPECT_EQ(raise(), 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read(SqliteClient(folder.path).Db(), "count"), 2 * kRaises);
}

constexpr int kKeys = 37;

Changes CommitNumber(int number) {
    Changes changes;
    for (int key = 0; key < kKeys; ++key) {
        changes.push_back(
            {fmt::format("k{}", key), json{{"n", number}, {"pad", std::string(500 + number % 7 * 300, 'x')}}.dump()});
    }
    return changes;
}

[[noreturn]] void CommitForEver(const std::filesystem::path& folder, int first, int acknowledgements) {
    SqliteClient client(folder);
    for (int number = first; Update(client.Db(), "u", CommitNumber(number)); ++number) {
        if (write(acknowledgements, &number, sizeof number) < 0) break;
    }
    _exit(1);
}

/// Gives the last commit that the process acknowledged, or `stored` if there was none.
int KillWhileSaving(const std::filesystem::path& folder, int stored, bool waitForFirst, int microseconds) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) CommitForEver(folder, stored + 1, ends[1]);
    close(ends[1]);
    int acknowledged = stored;
    if (waitForFirst) {
        EXPECT_GT(read(ends[0], &acknowledged, sizeof acknowledged), 0);
    }
    usleep(microseconds);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(ends[0], &acknowledged, sizeof acknowledged) > 0) continue;
    close(ends[0]);
    return acknowledged;
}

TEST(SqliteDatabase, KilledWhileSavingItReopensWithTheLastAcknowledgedCommitOrTheNext) {
    platform::ScratchFolder folder;
    std::mt19937 random(7);
    int stored = 0;
    ASSERT_TRUE(Update(SqliteClient(folder.path).Db(), "u", CommitNumber(stored)));
    for (int round = 0; round < 200; ++round) {
        // One round in five may also strike while the file is being opened.
        const int acknowledged = KillWhileSaving(folder.path, stored, round % 5 != 0, random() % 15'000);
        const json record = Read(SqliteClient(folder.path).Db(), "u");
        stored = record["k0"]["n"];
        ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1) << stored << " after " << acknowledged;
        ASSERT_EQ(record.size(), size_t{kKeys});
        for (const json& value : record) ASSERT_EQ(value["n"], stored);
    }
}

/// The save of a new player's first record, or of a later one, cut at each step of its writes and of the close that
/// follows, by a kill or by a power cut: the next start reads the whole record saved before or the whole new one, and
/// the new one wherever its save was acknowledged, with no damage to repair.
TEST(SqliteDatabase, ASaveCutAtAnyStepOfItsWritesLeavesTheRecordWholeAndKeepsWhatWasAcknowledged) {
    using Failure = test::FragileDisk::Failure;
    for (const Failure failure : {Failure::Killed, Failure::PowerCut}) {
        for (const bool first : {true, false}) {
            bool failed = true;
            for (int step = 1; failed; ++step) {
                SCOPED_TRACE(fmt::format("{} at step {} of {} save",
                                         failure == Failure::Killed ? "killed" : "power cut", step,
                                         first ? "the first" : "a later"));
                platform::ScratchFolder folder;
                if (!first) {
                    ASSERT_TRUE(Update(SqliteClient(folder.path).Db(), "u", CommitNumber(1)));
                }
                bool acknowledged = false;
                {
                    const test::FragileDisk disk(step, failure);
                    {
                        SqliteClient client(folder.path);
                        acknowledged = Update(client.Db(), "u", CommitNumber(2));
                    }
                    failed = disk.Failed();
                }
                const DatabaseResult found = TryRead(SqliteClient(folder.path).Db(), "u");
                ASSERT_EQ(found.error, std::nullopt);
                const json record = json::parse(found.json);
                // A first save that failed may have left nothing.
                if (first && !acknowledged && record.is_null()) continue;
                ASSERT_EQ(record.size(), size_t{kKeys});
                const int saved = record["k0"]["n"];
                for (const json& value : record) ASSERT_EQ(value["n"], saved);
                EXPECT_TRUE(saved == 2 || (saved == 1 && !first && !acknowledged))
                    << saved << " acknowledged " << acknowledged;
            }
        }
    }
}

TEST(SqliteDatabase, AFullDiskFailsTheUpdateAndKeepsTheOldValue) {
    platform::ScratchFolder folder;
    SqliteClient client(folder.path);
    Update(client.Db(), "u", CommitNumber(1));
    EXPECT_FALSE((test::FullDisk(), Update(client.Db(), "u", CommitNumber(2))));
    EXPECT_EQ(Read(client.Db(), "u/k5/n"), 1);
    EXPECT_TRUE(Update(client.Db(), "u", CommitNumber(2)));
}

/// A throwaway cluster that cannot be made says why, in the words of the tools that failed: on a machine whose disk
/// had filled, each test that needed one failed naming only the command, and the folder with the logs was gone.
TEST(TestServer, OneThatCannotBeMadeSaysWhy) {
    try {
        const test::FullDisk full;
        test::TestServer::Own();
        FAIL() << "a cluster was made with no room for its files";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("File too large"));
    }
}

TEST(SqliteDatabase, ADamagedFileFailsReadsIsLeftAloneAndWorksAgainOnceRestored) {
    platform::ScratchFolder folder;
    Update(SqliteClient(folder.path).Db(), "u", CommitNumber(1));
    const std::string sound = *ReadFileIfPresent(folder / "db");
    const std::string damages[] = {"not a database at all, only some text", sound.substr(0, sound.size() / 2),
                                   std::string(sound).replace(2 * 4096, 4096, 4096, '\0'), ""};
    for (const std::string& damaged : damages) {
        WriteFileAtomically(folder / "db", damaged);
        SqliteClient client(folder.path);
        EXPECT_TRUE(TryRead(client.Db(), "u").error);
        EXPECT_FALSE(Write(client.Db(), "u/k0", "1"));
        EXPECT_TRUE(ReadFileIfPresent(folder / "db") == damaged);
        WriteFileAtomically(folder / "db", sound);
        EXPECT_EQ(Read(client.Db(), "u/k0/n"), 1);
    }
    WriteFileAtomically(folder / "db", std::string(sound).replace(sound.rfind("\"n\":1"), 5, "\"n\":9"));
    EXPECT_TRUE(TryRead(SqliteClient(folder.path).Db(), "u").error) << "one changed digit";
}

/// A folder removed under an open database: the next write puts the record back whole where it was, and what follows
/// is on that file, for another connection to read and for a run killed before it closes.
TEST(SqliteDatabase, AFolderRemovedUnderItGetsTheRecordBackAndWhatFollowsLandsThere) {
    platform::ScratchFolder folder;
    const std::filesystem::path inner = folder / "data";
    std::filesystem::create_directory(inner);
    SqliteClient client(inner);
    EXPECT_TRUE(Write(client.Db(), "u/a", "1"));
    std::filesystem::remove_all(inner);
    EXPECT_TRUE(Write(client.Db(), "u/b", "2"));
    EXPECT_TRUE(Write(client.Db(), "u/c", "3"));
    EXPECT_EQ(Read(SqliteClient(inner).Db(), "u"), json({{"a", 1}, {"b", 2}, {"c", 3}}));
}

/// An empty file is a new one where it never held the table, as where the run that made it was killed first; and a file
/// that the player moved away is made afresh.
TEST(SqliteDatabase, AnEmptyFileThatNeverHeldARecordAndAMissingOneAreMadeAfresh) {
    platform::ScratchFolder folder;
    WriteFileAtomically(folder / "db", "");
    EXPECT_TRUE(Write(SqliteClient(folder.path).Db(), "u", "1"));
    std::filesystem::rename(folder / "db", folder / "moved");
    SqliteClient client(folder.path);
    EXPECT_EQ(Read(client.Db(), "u"), nullptr);
    EXPECT_TRUE(Write(client.Db(), "u", "2"));
}

/// The schema upgraded under a connection that prepared a call: a function whose rows changed shape fails the old plan,
/// and the connection plans the call again rather than failing it for the rest of its life.
TEST(PgConnection, APreparedCallOfAFunctionWhoseRowsChangedIsPlannedAgain) {
    const auto database = test::TestServer::Shared().NewDatabase();
    PgConnection admin(test::TestServer::Shared().AdminAddress(database.name));
    admin.Run("CREATE FUNCTION public.shaped() RETURNS TABLE (a int) LANGUAGE sql AS 'SELECT 1'");
    PgConnection connection(test::TestServer::Shared().AdminAddress(database.name));
    using Rows = std::vector<PgConnection::Row>;
    EXPECT_EQ(connection.RunPrepared("SELECT * FROM public.shaped()"), Rows({{"1"}}));
    admin.Run("DROP FUNCTION public.shaped()");
    admin.Run("CREATE FUNCTION public.shaped() RETURNS TABLE (a int, b text) LANGUAGE sql AS $$SELECT 2, 'two'$$");
    EXPECT_EQ(connection.RunPrepared("SELECT * FROM public.shaped()"), Rows({{"2", "two"}}));
    EXPECT_EQ(connection.RunPrepared("SELECT * FROM public.shaped()"), Rows({{"2", "two"}}));
}

}  // namespace
}  // namespace bf::platform
