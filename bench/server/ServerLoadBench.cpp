#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <random>
#include <thread>

#include "platform/database/PgConnection.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/TestServer.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using platform::DatabaseChange;
using platform::DatabaseResult;
using platform::ServerCaller;
using platform::ServerDatabase;
using Clock = std::chrono::steady_clock;

constexpr int kSaves = 10;
constexpr int kRecordKeys = 37;
/// About a late record's size, 170 kB, spread over its keys.
constexpr size_t kKeyBytes = 4600;
constexpr int kChannelCapacity = 50;
const std::string kWeek = "ranking/ranking_live/w_1";

DatabaseResult Await(const std::function<void(platform::Database::Callback)>& operation) {
    const auto answered = std::make_shared<std::promise<DatabaseResult>>();
    operation([answered](DatabaseResult result) { answered->set_value(std::move(result)); });
    return answered->get_future().get();
}

/// A week's join as a game makes it: into a random channel with room, or a new one when all are full.
std::string Join(const std::string& current, float roll, int& joined) {
    Json channels = ParseJson(current);
    if (!channels.is_array()) channels = Json::array({{{"user", 0}}, {{"user", 0}}});
    std::vector<int> open;
    for (int index = 0; index < static_cast<int>(channels.size()); ++index)
        if (channels[index].value("user", 0) < kChannelCapacity) open.push_back(index);
    if (open.empty()) {
        channels.push_back({{"user", 0}});
        open.push_back(static_cast<int>(channels.size()) - 1);
    }
    const int index = open[std::min<int>(static_cast<int>(open.size()) - 1, static_cast<int>(roll * open.size()))];
    channels[index]["user"] = channels[index].value("user", 0) + 1;
    joined = index + 1;
    return channels.dump();
}

/// One simulated game: signs up, and after a while of its own within the spread, saves its whole record, joins the
/// week, scores, then saves one key at a time. Answers how long each save took, in milliseconds.
std::vector<double> Play(const std::string& address, int seed, std::chrono::milliseconds spread) {
    ServerCaller caller;
    ServerDatabase database(address, platform::MakeWebSocketTransport(""), [&caller] { return caller; });
    std::promise<void> signedUp;
    database.Call({{"op", "create_user"}}, [&](auto error, const Json& answer) {
        if (!error) caller = {answer.at("user"), answer.at("secret")};
        signedUp.set_value();
    });
    signedUp.get_future().wait();
    if (caller.userId.empty()) throw std::runtime_error("a player could not sign up");
    std::mt19937 random(seed);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int64_t>(0, spread.count())(random)));
    const std::string record = "user_data_live/" + caller.userId;
    std::vector<double> saves;
    const auto save = [&](std::vector<DatabaseChange> changes) {
        const auto start = Clock::now();
        if (const auto error = Await([&](auto done) { database.Update(record, changes, done); }).error)
            throw std::runtime_error("a save: " + *error);
        saves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };

    std::vector<DatabaseChange> whole;
    for (int key = 0; key < kRecordKeys; ++key)
        whole.push_back({fmt::format("key{}", key), Json{{"text", std::string(kKeyBytes, 'a' + key % 26)}}.dump()});
    save(std::move(whole));

    int channel = 0;
    const float roll = std::uniform_real_distribution<float>(0, 1)(random);
    const auto joined = Await([&](auto done) {
        database.Transact(
            kWeek + "/channel_state", [&](const std::string& now) { return Join(now, roll, channel); }, done);
    });
    if (joined.error) throw std::runtime_error("the join: " + *joined.error);
    const auto scored = Await([&](auto done) {
        database.Write(fmt::format("{}/c_{}/{}", kWeek, channel, caller.userId), Json{{"score", seed}}.dump(), done);
    });
    if (scored.error) throw std::runtime_error("the score: " + *scored.error);

    for (int step = 1; step <= kSaves; ++step) save({{"player", Json{{"saves", step}}.dump()}});
    return saves;
}

/// Many players at once (the first argument) on one database through one game server, or through several behind one
/// nginx address (the second), each game with a connection of its own, all of them signed up and connected at once and
/// playing over the spread (the third, in milliseconds). All come from one address, so the servers'
/// limits of one address are lifted. After them, every player must be counted once in one channel, with their board
/// entry there, and hold their last save.
void PlayersAtOnce(benchmark::State& state) {
    test::TestServer& server = test::TestServer::Shared();
    const int kPlayers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const test::TestServer::Database database = server.NewDatabase();
        platform::PgConnection(database.operatorAddress)
            .Run("SELECT api.update(NULL, NULL, 'ranking/ranking_live/channel_limit', $1)",
                 {"[[\"\", " + std::to_string(kChannelCapacity) + "]]"});
        std::vector<std::unique_ptr<test::TestGameServer>> gameServers;
        std::vector<const test::TestGameServer*> behindProxy;
        for (int index = 0; index < state.range(1); ++index) {
            gameServers.push_back(std::make_unique<test::TestGameServer>(
                database, R"({"database_connections": 8, "limits": {"connections_per_address": 100000,
                    "accounts_per_address_per_hour": 100000, "turns_per_address": 100000}})"));
            behindProxy.push_back(gameServers.back().get());
        }
        const std::unique_ptr<test::TestProxy> proxy =
            behindProxy.size() > 1 ? std::make_unique<test::TestProxy>(behindProxy) : nullptr;
        const std::string url = proxy ? proxy->Url() : gameServers[0]->Url();
        std::mutex gathering;
        std::vector<double> saves, oneKeySaves;
        std::vector<std::string> failures;
        std::vector<std::thread> players;
        const auto start = Clock::now();
        for (int player = 0; player < kPlayers; ++player) {
            players.emplace_back([&, player] {
                try {
                    std::vector<double> own = Play(url, player, std::chrono::milliseconds(state.range(2)));
                    std::lock_guard lock(gathering);
                    saves.insert(saves.end(), own.begin(), own.end());
                    oneKeySaves.insert(oneKeySaves.end(), own.begin() + 1, own.end());
                } catch (const std::exception& error) {
                    std::lock_guard lock(gathering);
                    failures.emplace_back(error.what());
                }
            });
        }
        for (std::thread& player : players) player.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!failures.empty()) {
            state.SkipWithError(fmt::format("{} games failed, the first: {}", failures.size(), failures[0]).c_str());
            return;
        }

        const auto count = [&](const std::string& sql) { return std::stoi(server.AdminQuery(database.name, sql)); };
        const int counted = count(
            "SELECT coalesce(sum((channel.value ->> 'user')::int), 0) FROM tree.nodes, jsonb_each(value) AS channel "
            "WHERE path = '/" +
            kWeek + "/channel_state'");
        const int members = count("SELECT count(DISTINCT user_id) FROM tree.channel_members");
        const int entries = count(
            "SELECT count(*) FROM tree.channel_members m JOIN tree.nodes n ON n.path = '/' || m.week_path || '/c_' || "
            "m.channel || '/' || m.user_id");
        const int lastSaves = count(
            "SELECT count(*) FROM tree.nodes WHERE path LIKE '/user_data_live/%/player' AND value ->> 'saves' = '" +
            std::to_string(kSaves) + "'");
        if (counted != kPlayers || members != kPlayers || entries != kPlayers || lastSaves != kPlayers ||
            static_cast<int>(saves.size()) != kPlayers * (kSaves + 1)) {
            state.SkipWithError(fmt::format("lost: counted {}, members {}, entries {}, last saves {}, saves {}",
                                            counted, members, entries, lastSaves, saves.size())
                                    .c_str());
            return;
        }
        std::ranges::sort(saves);
        std::ranges::sort(oneKeySaves);
        state.counters["players"] = kPlayers;
        state.counters["saves_per_second"] = static_cast<double>(saves.size()) / seconds;
        state.counters["save_p50_ms"] = saves[saves.size() / 2];
        state.counters["save_p99_ms"] = saves[saves.size() * 99 / 100];
        state.counters["one_key_save_p99_ms"] = oneKeySaves[oneKeySaves.size() * 99 / 100];
    }
}
BENCHMARK(PlayersAtOnce)
    ->ArgNames({"players", "game_servers", "spread_ms"})
    ->Args({200, 1, 0})
    ->Args({2000, 2, 30'000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bf
