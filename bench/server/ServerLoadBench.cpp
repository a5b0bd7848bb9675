#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "platform/database/PgConnection.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "server/GamesOnOneLoop.h"
#include "server/ProcessFigures.h"
#include "server/ServerSettings.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

namespace beast = boost::beast;

using platform::DatabaseChange;
using platform::DatabaseResult;
using platform::ServerCaller;
using platform::ServerDatabase;
using Clock = std::chrono::steady_clock;
using bench::FiguresOf;
using bench::ProcessFigures;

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

/// A game's own connection to a game server, with a player of its own who has just signed up.
struct SignedUp {
    /// A player who comes back, on a connection of its own.
    SignedUp(const std::string& address, ServerCaller returning)
        : caller(std::move(returning)),
          database(address, platform::MakeWebSocketTransport(""), [this] { return caller; }) {}
    explicit SignedUp(const std::string& address)
        : database(address, platform::MakeWebSocketTransport(""), [this] { return caller; }) {
        std::promise<std::optional<std::string>> signedUp;
        database.Call({{"op", "create_user"}}, [&](auto error, const Json& answer) {
            if (!error) caller = {answer.at("user"), answer.at("secret")};
            signedUp.set_value(error);
        });
        if (const auto error = signedUp.get_future().get())
            throw std::runtime_error("a player could not sign up: " + *error);
    }
    std::string Record() const { return "user_data_live/" + caller.userId; }
    /// Answers how long the save, the game's `index`th (from 0, the whole record), took until it was answered, in
    /// milliseconds.
    double Save(std::vector<DatabaseChange> changes, size_t index) {
        const auto start = Clock::now();
        const auto error = Await([&](auto done) { database.Update(Record(), changes, done); }).error;
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (error) throw std::runtime_error(fmt::format("save {}, after {:.0f} ms: {}", index, took, *error));
        return took;
    }

    ServerCaller caller;
    ServerDatabase database;
};

/// One simulated game: signs up, and after a while of its own within the spread, saves its whole record, joins the
/// week, scores, then saves one key at a time. Answers how long each save took, in milliseconds.
std::vector<double> Play(const std::string& address, int seed, std::chrono::milliseconds spread) {
    SignedUp game(address);
    std::mt19937 random(seed);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int64_t>(0, spread.count())(random)));
    ServerDatabase& database = game.database;
    const ServerCaller& caller = game.caller;
    std::vector<double> saves;
    const auto save = [&](std::vector<DatabaseChange> changes) {
        saves.push_back(game.Save(std::move(changes), saves.size()));
    };

    std::vector<DatabaseChange> whole;
    for (int key = 0; key < kRecordKeys; ++key)
        whole.push_back({fmt::format("key{}", key), Json{{"text", std::string(kKeyBytes, 'a' + key % 26)}}.dump()});
    save(std::move(whole));

    const auto joinStart = Clock::now();
    const auto joined =
        Await([&](auto done) { database.JoinChannel(kWeek + "/channel_state", 0, kChannelCapacity, done); });
    const double joinMs = std::chrono::duration<double, std::milli>(Clock::now() - joinStart).count();
    if (joined.error) throw std::runtime_error(fmt::format("the join, after {:.0f} ms: {}", joinMs, *joined.error));
    const int channel = std::stoi(joined.json);
    const auto scored = Await([&](auto done) {
        database.Write(fmt::format("{}/c_{}/{}", kWeek, channel, caller.userId), Json{{"score", seed}}.dump(), done);
    });
    if (scored.error) throw std::runtime_error("the score: " + *scored.error);

    for (int step = 1; step <= kSaves; ++step) save({{"player", Json{{"saves", step}}.dump()}});
    return saves;
}

/// Runs each game's play on a thread of its own, all at once. Answers each game's saves, in milliseconds, or else the
/// failures.
struct Played {
    Played() = default;
    explicit Played(bench::GamesOnOneLoop::Results results)
        : saves(std::move(results.saves)), failures(std::move(results.failures)) {}

    std::vector<std::vector<double>> saves;
    std::vector<std::string> failures;

    std::vector<double> AllSorted(size_t skipFirst = 0) const {
        std::vector<double> all;
        for (const auto& own : saves) all.insert(all.end(), own.begin() + std::min(skipFirst, own.size()), own.end());
        std::ranges::sort(all);
        return all;
    }
    /// Skips the benchmark unless every game went through.
    bool Succeeded(benchmark::State& state) const {
        if (failures.empty()) return true;
        // By what failed: the words before the first comma or colon.
        std::map<std::string, int> kinds;
        for (const std::string& failure : failures) ++kinds[failure.substr(0, failure.find_first_of(",:"))];
        std::string counted;
        for (const auto& [kind, count] : kinds)
            counted += fmt::format("{}{}: {}", counted.empty() ? "" : "; ", kind, count);
        state.SkipWithError(
            fmt::format("{} games failed ({}), the first: {}", failures.size(), counted, failures[0]).c_str());
        return false;
    }
};
Played EachOnItsThread(int games, const std::function<std::vector<double>(int game)>& play) {
    Played played;
    played.saves.resize(games);
    std::mutex gathering;
    std::vector<std::thread> threads;
    for (int game = 0; game < games; ++game) {
        threads.emplace_back([&, game] {
            try {
                played.saves[game] = play(game);
            } catch (const std::exception& error) {
                std::lock_guard lock(gathering);
                played.failures.emplace_back(error.what());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return played;
}

/// The game servers for a benchmark on a fresh database of the test server, with the limits of one address lifted,
/// since all the games come from one (its bytes a second too: a thousand games' first saves through one game server
/// waited up to 7 s for their address's share, and every other message of that address behind them), and those of a
/// connection's requests a second, since a game that saves again as soon as it is answered asks more often than a
/// player. A week's channels hold few players, so that a week opens many of them.
struct World {
    /// Each game server with a pool of so many connections, each taking at most so many saves into one transaction, by
    /// default the game server's own.
    explicit World(int gameServers, int connections = server::ServerSettings().databaseConnections,
                   int savesPerCommit = server::ServerSettings().savesPerCommit) {
        platform::PgConnection(database.operatorAddress)
            .Run("SELECT api.update(NULL, NULL, 'ranking/ranking_live/channel_limit', $1)",
                 {"[[\"\", " + std::to_string(kChannelCapacity) + "]]"});
        for (int index = 0; index < gameServers; ++index) {
            servers.push_back(std::make_unique<test::TestGameServer>(
                database,
                fmt::format(
                    R"({{"database_connections": {}, "saves_per_commit": {}, "limits": {{"connections_per_address": 100000,
                    "accounts_per_address_per_hour": 100000, "turns_per_address": 100000, "address_bytes_per_second": 1073741824,
                    "requests_per_second": 100000, "request_burst": 100000}}}})",
                    connections, savesPerCommit)));
            behindProxy.push_back(servers.back().get());
        }
        if (behindProxy.size() > 1) proxy = std::make_unique<test::TestProxy>(behindProxy);
    }
    std::string Url() const { return proxy ? proxy->Url() : servers[0]->Url(); }
    std::string Query(const std::string& sql) const {
        return test::TestServer::Shared().AdminQuery(database.name, sql);
    }
    int Count(const std::string& sql) const { return std::stoi(Query(sql)); }
    /// How many players hold the save of this step as their last.
    int LastSavesOf(int step) const {
        return Count(
            "SELECT count(*) FROM tree.nodes WHERE path LIKE '/user_data_live/%/player' AND value ->> 'saves' = '" +
            std::to_string(step) + "'");
    }

    test::TestServer::Database database = test::TestServer::Shared().NewDatabase();
    std::vector<std::unique_ptr<test::TestGameServer>> servers;
    std::vector<const test::TestGameServer*> behindProxy;
    std::unique_ptr<test::TestProxy> proxy;
};

/// Many players at once (the first argument) on one database through one game server, or through several behind one
/// nginx address (the second), each game with a connection of its own, all of them signed up and connected at once and
/// playing over the spread (the third, in milliseconds). All come from one address, so the servers'
/// limits of one address are lifted. After them, every player must be counted once in one channel, with their board
/// entry there, and hold their last save.
void PlayersAtOnce(benchmark::State& state) {
    const int kPlayers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const World world(static_cast<int>(state.range(1)));
        const std::string url = world.Url();
        const auto start = Clock::now();
        const Played played = EachOnItsThread(
            kPlayers, [&](int player) { return Play(url, player, std::chrono::milliseconds(state.range(2))); });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!played.Succeeded(state)) return;
        const std::vector<double> saves = played.AllSorted(), oneKeySaves = played.AllSorted(1);

        const auto count = [&](const std::string& sql) { return world.Count(sql); };
        const int counted = count(
            "SELECT coalesce(sum((channel.value ->> 'user')::int), 0) FROM tree.nodes, jsonb_each(value) AS channel "
            "WHERE path = '/" +
            kWeek + "/channel_state'");
        const int members = count("SELECT count(DISTINCT user_id) FROM tree.channel_members");
        const int entries = count(
            "SELECT count(*) FROM tree.channel_members m JOIN tree.nodes n ON n.path = '/' || m.week_path || '/c_' || "
            "m.channel || '/' || m.user_id");
        const int lastSaves = world.LastSavesOf(kSaves);
        if (counted != kPlayers || members != kPlayers || entries != kPlayers || lastSaves != kPlayers ||
            static_cast<int>(saves.size()) != kPlayers * (kSaves + 1)) {
            state.SkipWithError(fmt::format("lost: counted {}, members {}, entries {}, last saves {}, saves {}",
                                            counted, members, entries, lastSaves, saves.size())
                                    .c_str());
            return;
        }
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

/// The flushes a second of the disk under the test server's cluster, by PostgreSQL's own measure: one 8 kB write and
/// fdatasync, as the log's flush does, for a second.
double FlushesPerSecond() {
    const std::string folder = test::TestServer::Shared().AdminQuery("postgres", "SHOW data_directory");
    const std::string command = fmt::format("{}/usr/lib/postgresql/15/bin/pg_test_fsync -s 1 -f {}/flush_test 2>&1",
                                            getuid() == 0 ? "runuser -u postgres -- " : "", folder);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run pg_test_fsync");
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    for (const auto line : Split(output, '\n'))
        if (line.find("fdatasync") != std::string_view::npos && line.find("ops/sec") != std::string_view::npos)
            return std::stod(std::string(line.substr(line.find("fdatasync") + 9)));
    throw std::runtime_error("pg_test_fsync said: " + output);
}

/// Games (the first argument) on one game server with a pool of so many connections (the second), each taking at most
/// so many saves into one transaction (the third), each game saving one small key again as soon as its last save is
/// answered, for ten seconds: what the game server and the database can take.
/// Beside it, the disk's flushes a second in the same run: the saves exceed them only as far as commits share their
/// flushes.
void SavesAtFullSpeed(benchmark::State& state) {
    const int kGames = static_cast<int>(state.range(0));
    constexpr auto kDuration = std::chrono::seconds(10);
    for (auto _ : state) {
        World world(1, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
        bench::GamesOnOneLoop games(world.Url(), kGames);
        if (const auto failed = games.SignUpFailure()) return state.SkipWithError(failed->c_str());
        const auto syncs = [&] { return std::stod(world.Query("SELECT wal_sync FROM pg_stat_wal")); };
        const double syncsBefore = syncs();
        const auto end = Clock::now() + kDuration;
        const Played played = Played(games.Play([&](int, int, Clock::time_point answered) {
            return answered < end ? std::optional(answered) : std::nullopt;
        }));
        const double seconds = std::chrono::duration<double>(kDuration).count();
        const double walSyncs = syncs() - syncsBefore;
        if (!played.Succeeded(state)) return;
        int stored = 0;
        std::set<size_t> lastSteps;
        for (const std::vector<double>& own : played.saves) lastSteps.insert(own.size());
        for (const size_t step : lastSteps) stored += world.LastSavesOf(static_cast<int>(step));
        if (stored != kGames) {
            state.SkipWithError(fmt::format("lost: {} of {} last saves stored", stored, kGames).c_str());
            return;
        }
        const std::vector<double> saves = played.AllSorted();
        const double flushes = FlushesPerSecond();
        state.counters["saves_per_second"] = static_cast<double>(saves.size()) / seconds;
        state.counters["flushes_per_second"] = flushes;
        state.counters["saves_per_flush"] = static_cast<double>(saves.size()) / seconds / flushes;
        state.counters["saves_per_log_sync"] = static_cast<double>(saves.size()) / walSyncs;
        state.counters["save_p50_ms"] = saves[saves.size() / 2];
        state.counters["save_p99_ms"] = saves[saves.size() * 99 / 100];
    }
}
BENCHMARK(SavesAtFullSpeed)
    ->ArgNames({"games", "connections", "saves_per_commit"})
    ->Args({200, 8, 16})
    ->Args({400, 8, 32})
    ->Args({600, 8, 32})
    ->Args({200, 32, 16})
    ->Args({200, 32, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// Games (the first argument) saving one small key each at full speed, as `SavesAtFullSpeed`, on a disk whose every
/// flush of the log takes so many milliseconds more (the second; PostgreSQL's `commit_delay` holds the log's flush
/// that long with its lock, one at a time, as a slow disk does: at 20 ms, 50 flushes a second, the slowest of
/// `pg_test_fsync`'s figures from a busy network disk), and beside them one game reading its own record every 20 ms:
/// how long a read waits while the saves queue for the disk, against the same reads with nobody saving.
void ReadsBesideSavesOnASlowDisk(benchmark::State& state) {
    const int kGames = static_cast<int>(state.range(0));
    const int flushMs = static_cast<int>(state.range(1));
    constexpr auto kDuration = std::chrono::seconds(10);
    for (auto _ : state) {
        World world(1);
        world.Query(fmt::format("ALTER DATABASE {} SET commit_delay = {}", world.database.name, flushMs * 1000));
        world.Query(fmt::format("ALTER DATABASE {} SET commit_siblings = 0", world.database.name));
        // Its pool's connections take the database's settings as they connect.
        world.servers[0]->Stop();
        world.servers[0]->Start();
        SignedUp reader(world.Url());
        reader.Save({{"player", Json{{"saves", 0}}.dump()}}, 0);
        const auto readFor = [&](Clock::time_point until) {
            std::vector<double> reads;
            while (Clock::now() < until) {
                const auto start = Clock::now();
                const auto read = Await([&](auto done) { reader.database.Read(reader.Record(), done); });
                if (read.error) throw std::runtime_error("a read: " + *read.error);
                reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::ranges::sort(reads);
            return reads;
        };
        const std::vector<double> alone = readFor(Clock::now() + std::chrono::seconds(3));
        bench::GamesOnOneLoop games(world.Url(), kGames);
        if (const auto failed = games.SignUpFailure()) return state.SkipWithError(failed->c_str());
        const auto end = Clock::now() + kDuration;
        std::vector<double> beside;
        std::thread reading([&] {
            // The saves are under way by then.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            beside = readFor(end - std::chrono::seconds(1));
        });
        const Played played = Played(games.Play([&](int, int, Clock::time_point answered) {
            return answered < end ? std::optional(answered) : std::nullopt;
        }));
        reading.join();
        if (!played.Succeeded(state)) return;
        const std::vector<double> saves = played.AllSorted();
        state.counters["saves_per_second"] =
            static_cast<double>(saves.size()) / std::chrono::duration<double>(kDuration).count();
        state.counters["save_p50_ms"] = saves[saves.size() / 2];
        state.counters["save_p99_ms"] = saves[saves.size() * 99 / 100];
        state.counters["read_alone_p50_ms"] = alone[alone.size() / 2];
        state.counters["read_alone_p99_ms"] = alone[alone.size() * 99 / 100];
        state.counters["read_p50_ms"] = beside[beside.size() / 2];
        state.counters["read_p99_ms"] = beside[beside.size() * 99 / 100];
        state.counters["read_max_ms"] = beside.back();
    }
}
BENCHMARK(ReadsBesideSavesOnASlowDisk)
    ->ArgNames({"games", "flush_ms"})
    ->Args({400, 0})
    ->Args({400, 20})
    ->Args({2000, 20})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// Games (the first argument) all connected to one game server at once, with a pool of so many connections (the
/// second), each saving one small key every ten seconds from a moment of its own, three times.
void ConnectedGames(benchmark::State& state) {
    const int kGames = static_cast<int>(state.range(0));
    constexpr int kRounds = 3;
    // In milliseconds, so that the games' moments spread evenly over the interval rather than falling on whole seconds.
    constexpr std::chrono::milliseconds kInterval = std::chrono::seconds(10);
    for (auto _ : state) {
        World world(1, static_cast<int>(state.range(1)));
        bench::GamesOnOneLoop games(world.Url(), kGames);
        if (const auto failed = games.SignUpFailure()) return state.SkipWithError(failed->c_str());
        const auto start = Clock::now();
        const Played played = Played(games.Play([&](int game, int step, Clock::time_point) {
            return step <= kRounds ? std::optional(start + kInterval * game / kGames + kInterval * (step - 1))
                                   : std::nullopt;
        }));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!played.Succeeded(state)) return;
        if (const int stored = world.LastSavesOf(kRounds); stored != kGames) {
            state.SkipWithError(fmt::format("lost: {} of {} last saves stored", stored, kGames).c_str());
            return;
        }
        const std::vector<double> saves = played.AllSorted();
        state.counters["saves_per_second"] = static_cast<double>(saves.size()) / seconds;
        state.counters["save_p50_ms"] = saves[saves.size() / 2];
        state.counters["save_p99_ms"] = saves[saves.size() * 99 / 100];
    }
}
BENCHMARK(ConnectedGames)
    ->ArgNames({"games", "connections"})
    ->Args({5000, 8})
    ->Args({5000, 32})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// A connection of a player's own that speaks the protocol by hand, signed in as the player: for what no game sends,
/// and for the notices of changes as they come.
class RawConnection {
public:
    RawConnection(int port, const ServerCaller& player) : ws(context) {
        beast::get_lowest_layer(ws).connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
        ws.handshake("127.0.0.1", "/");
        const Json hello = {{"op", "hello"},
                            {"version", platform::server_protocol::kVersion},
                            {"user", player.userId},
                            {"secret", player.secret}};
        if (!Ask(hello).value("ok", false)) throw std::runtime_error("a player's own connection could not sign in");
    }
    /// Sends the request and answers its answer, passing over notices; {"kind": "closed"} once the connection has
    /// ended.
    Json Ask(Json request) {
        request["id"] = next++;
        return AskText(request.dump());
    }
    /// The same for a text as it stands.
    Json AskText(const std::string& text) {
        beast::error_code error;
        ws.write(boost::asio::buffer(text), error);
        while (!error) {
            const Json message = Take(error);
            if (!error && !message.contains("changed")) return message;
        }
        return Json{{"kind", "closed"}};
    }
    /// Waits for the next notice of a change; false once the connection has ended.
    bool AwaitChange() {
        beast::error_code error;
        while (!error)
            if (Take(error).contains("changed")) return true;
        return false;
    }

private:
    Json Take(beast::error_code& error) {
        beast::flat_buffer buffer;
        ws.read(buffer, error);
        return error ? Json() : Json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
    }

    boost::asio::io_context context;
    beast::websocket::stream<beast::tcp_stream> ws;
    uint64_t next = 1;
};

/// Signs a connection of its own in as the player and sends deep texts, each as large as a request may be, as fast as
/// the server answers them, until `flooding` ends. Counts the answers that refused a text for its depth.
void FloodWithDeepTexts(int port, const ServerCaller& player, const std::atomic<bool>& flooding,
                        std::atomic<int>& refused) {
    RawConnection connection(port, player);
    const std::string deep(platform::server_protocol::kMaxRequestBytes - 16, '[');
    while (flooding) {
        const std::string kind = connection.AskText(deep).value("kind", "");
        if (kind == "closed") return;
        if (kind == platform::server_protocol::kInvalid) ++refused;
    }
}

/// One game saving a small key ten times a second while so many other connections (the argument) send deep texts as
/// fast as the game server answers them: how long its saves take beside them, and how many texts were refused.
void SavesBesideAFloodOfDeepTexts(benchmark::State& state) {
    const int kFlooders = static_cast<int>(state.range(0));
    constexpr int kFloodSaves = 30;
    for (auto _ : state) {
        World world(1);
        SignedUp game(world.Url());
        std::vector<std::unique_ptr<SignedUp>> flooders;
        for (int index = 0; index < kFlooders; ++index) flooders.push_back(std::make_unique<SignedUp>(world.Url()));
        std::atomic<bool> flooding = true;
        std::atomic<int> refused = 0;
        std::vector<std::thread> threads;
        for (const auto& flooder : flooders)
            threads.emplace_back([&, caller = flooder->caller] {
                FloodWithDeepTexts(world.servers[0]->Port(), caller, flooding, refused);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto start = Clock::now();
        std::vector<double> saves;
        for (int save = 0; save < kFloodSaves; ++save) {
            saves.push_back(game.Save({{"gold", std::to_string(save)}}, save));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        flooding = false;
        for (std::thread& thread : threads) thread.join();
        std::ranges::sort(saves);
        state.counters["save_p50_ms"] = saves[saves.size() / 2];
        state.counters["save_slowest_ms"] = saves.back();
        state.counters["refused_per_second"] = refused / seconds;
    }
}
BENCHMARK(SavesBesideAFloodOfDeepTexts)
    ->ArgNames({"flooders"})
    ->Arg(0)
    ->Arg(10)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// Thirty connections of ten players, three of each: four save 190 paths of their player's record at once, as fast as
/// they are answered, and the others watch 64 paths of it each, which no save touches. Meanwhile another game saves a
/// key that a connection of its own watches, 20 times: how long from each save's answer until its notice, beside them
/// (the argument 1) or alone (0).
void NoticesBesideManyWatchedPaths(benchmark::State& state) {
    const bool crowded = state.range(0) != 0;
    constexpr int kPlayers = 10, kSaving = 4, kWatched = 64, kSavedAtOnce = 190, kNotices = 20;
    for (auto _ : state) {
        World world(1);
        const int port = world.servers[0]->Port();
        std::vector<std::unique_ptr<SignedUp>> players;
        std::vector<std::unique_ptr<RawConnection>> connections;
        std::vector<std::string> records;
        for (int player = 0; crowded && player < kPlayers; ++player) {
            const SignedUp& owner = *players.emplace_back(std::make_unique<SignedUp>(world.Url()));
            for (int connection = 0; connection < 3; ++connection) {
                connections.push_back(std::make_unique<RawConnection>(port, owner.caller));
                records.push_back(owner.Record());
            }
        }
        for (size_t connection = kSaving; connection < connections.size(); ++connection)
            for (int path = 0; path < kWatched; ++path)
                if (!connections[connection]
                         ->Ask({{"op", "subscribe"}, {"path", fmt::format("{}/watched{}", records[connection], path)}})
                         .value("ok", false))
                    return state.SkipWithError("a watcher could not subscribe");
        std::atomic<bool> flooding = true;
        std::vector<std::thread> savers;
        for (size_t connection = 0; connection < std::min<size_t>(kSaving, connections.size()); ++connection)
            savers.emplace_back([&, connection] {
                Json changes = Json::array();
                for (int path = 0; path < kSavedAtOnce; ++path) changes.push_back({fmt::format("p{}", path), 0});
                for (int save = 1; flooding; ++save) {
                    changes[0][1] = save;
                    connections[connection]->Ask(
                        {{"op", "update"}, {"path", records[connection]}, {"changes", changes}});
                }
            });
        std::this_thread::sleep_for(std::chrono::seconds(4));

        const SignedUp game(world.Url());
        RawConnection watching(port, game.caller), saving(port, game.caller);
        std::vector<double> notices;
        const char* failed = nullptr;
        if (!watching.Ask({{"op", "subscribe"}, {"path", game.Record() + "/gold"}}).value("ok", false))
            failed = "the game could not subscribe";
        for (int save = 1; !failed && save <= kNotices; ++save) {
            if (!saving
                     .Ask({{"op", "update"},
                           {"path", game.Record()},
                           {"changes", Json::array({Json::array({"gold", save})})}})
                     .value("ok", false)) {
                failed = "the game's save failed";
                break;
            }
            const auto saved = Clock::now();
            if (!watching.AwaitChange()) failed = "the game's watching connection ended";
            notices.push_back(std::chrono::duration<double, std::milli>(Clock::now() - saved).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        flooding = false;
        for (std::thread& saver : savers) saver.join();
        if (failed) return state.SkipWithError(failed);
        std::ranges::sort(notices);
        state.counters["notice_p50_ms"] = notices[notices.size() / 2];
        state.counters["notice_slowest_ms"] = notices.back();
    }
}
BENCHMARK(NoticesBesideManyWatchedPaths)
    ->ArgNames({"crowded"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// Connections that a stranger opens and closes again, one after another as fast as the game server takes them, beside
/// so many (the argument) that have opened their WebSocket and stay idle, as a crowd's do.
void ConnectionsBesideIdleOnes(benchmark::State& state) {
    namespace asio = boost::asio;
    const int kIdle = static_cast<int>(state.range(0));
    constexpr auto kChurning = std::chrono::seconds(3);
    for (auto _ : state) {
        World world(1);
        const asio::ip::tcp::endpoint server(
            asio::ip::make_address("127.0.0.1"),
            static_cast<uint16_t>(std::stoi(world.Url().substr(world.Url().rfind(':') + 1))));
        asio::io_context context;
        std::vector<std::unique_ptr<beast::websocket::stream<beast::tcp_stream>>> idle;
        for (int connection = 0; connection < kIdle; ++connection) {
            idle.push_back(std::make_unique<beast::websocket::stream<beast::tcp_stream>>(context));
            beast::get_lowest_layer(*idle.back()).connect(server);
            idle.back()->handshake("127.0.0.1", "/");
        }
        int churned = 0;
        const auto start = Clock::now();
        while (Clock::now() - start < kChurning) {
            asio::ip::tcp::socket socket(context);
            socket.connect(server);
            ++churned;
        }
        state.counters["churned_per_second"] = churned / std::chrono::duration<double>(Clock::now() - start).count();
    }
}
BENCHMARK(ConnectionsBesideIdleOnes)
    ->ArgName("idle")
    ->DenseRange(0, 8000, 8000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

/// One visit of a player, as a game's session is: it connects, watches its mail, reads its record, saves a few keys,
/// and leaves. Throws when a call fails.
void Visit(SignedUp& game, int visit) {
    ServerDatabase& database = game.database;
    std::promise<void> heard;
    bool told = false;
    const auto watching = database.Subscribe(game.Record() + "/mail", [&](const DatabaseResult&) {
        if (!std::exchange(told, true)) heard.set_value();
    });
    heard.get_future().wait();
    if (const auto read = Await([&](auto done) { database.Read(game.Record(), done); }); read.error)
        throw std::runtime_error("the read: " + *read.error);
    for (int save = 0; save < 3; ++save)
        game.Save({{"player", Json{{"visit", visit}, {"save", save}}.dump()},
                   {"wallet", Json{{"gold", visit * 10 + save}}.dump()}},
                  save);
    database.Unsubscribe(watching);
    database.WaitUntilIdle();
}

/// Players (the first argument) at once, for so many seconds (the second), each coming and going: a visit signs in a
/// player, one in four of them new, reads, watches and saves, and leaves, and the next visit comes at once. What
/// the game server holds should follow the players there are, not the visits made: its memory after the first
/// quarter of the run and at its end, its descriptors and threads, and the database's connections, once everybody has
/// left, beside what it held before anybody came; and what each visit adds to its log and to the database.
void PlayersComingAndGoing(benchmark::State& state) {
    const int kPlayers = static_cast<int>(state.range(0));
    const auto kDuration = std::chrono::seconds(state.range(1));
    for (auto _ : state) {
        World world(1);
        const test::TestGameServer& server = *world.servers[0];
        const std::string url = world.Url();
        const auto connections = [&] {
            return world.Count("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()");
        };
        const auto databaseMb = [&] {
            return std::stod(world.Query("SELECT pg_database_size(current_database())")) / 1e6;
        };
        const ProcessFigures before = FiguresOf(server.Pid());
        const int connectionsBefore = connections();
        const double databaseBefore = databaseMb();
        const size_t logBefore = server.Log().size();

        // Players between their visits: one comes back only once its last visit has ended, as a game is played
        // on one device at a time.
        std::mutex known;
        std::deque<ServerCaller> away;
        int playersMade = 0;
        std::atomic<int> visits = 0;
        std::vector<std::string> failures;
        const auto start = Clock::now(), end = start + kDuration;
        std::vector<std::thread> threads;
        for (int player = 0; player < kPlayers; ++player) {
            threads.emplace_back([&, player] {
                try {
                    for (int visit = player; Clock::now() < end; ++visit) {
                        std::optional<ServerCaller> returning;
                        {
                            std::lock_guard lock(known);
                            if (visit % 4 != 0 && !away.empty()) {
                                returning = std::move(away.front());
                                away.pop_front();
                            }
                        }
                        auto game =
                            returning ? std::make_unique<SignedUp>(url, *returning) : std::make_unique<SignedUp>(url);
                        Visit(*game, visit);
                        const ServerCaller leaving = game->caller;
                        game.reset();
                        std::lock_guard lock(known);
                        playersMade += returning ? 0 : 1;
                        away.push_back(leaving);
                        ++visits;
                    }
                } catch (const std::exception& error) {
                    std::lock_guard lock(known);
                    failures.emplace_back(error.what());
                }
            });
        }
        std::this_thread::sleep_for(kDuration / 4);
        const ProcessFigures warm = FiguresOf(server.Pid());
        ProcessFigures busiest = warm;
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const ProcessFigures now = FiguresOf(server.Pid());
            busiest.descriptors = std::max(busiest.descriptors, now.descriptors);
            busiest.threads = std::max(busiest.threads, now.threads);
        }
        for (std::thread& thread : threads) thread.join();
        const ProcessFigures last = FiguresOf(server.Pid());
        if (!failures.empty())
            return state.SkipWithError(
                fmt::format("{} players failed, the first: {}", failures.size(), failures[0]).c_str());
        // The server notices a connection's end after the game has gone.
        ProcessFigures left = last;
        int connectionsLeft = connections();
        for (int look = 0; look < 50 && left.descriptors > before.descriptors; ++look) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            left = FiguresOf(server.Pid());
            connectionsLeft = connections();
        }
        const double made = visits;
        state.counters["visits_per_second"] = made / std::chrono::duration<double>(kDuration).count();
        state.counters["players_made"] = playersMade;
        state.counters["memory_mb_warm"] = warm.residentMb;
        state.counters["memory_mb_end"] = last.residentMb;
        state.counters["descriptors_before"] = before.descriptors;
        state.counters["descriptors_busiest"] = busiest.descriptors;
        state.counters["descriptors_left"] = left.descriptors;
        state.counters["threads_before"] = before.threads;
        state.counters["threads_busiest"] = busiest.threads;
        state.counters["threads_left"] = left.threads;
        state.counters["database_connections_before"] = connectionsBefore;
        state.counters["database_connections_left"] = connectionsLeft;
        state.counters["database_kb_per_visit"] = (databaseMb() - databaseBefore) * 1000 / made;
        state.counters["log_bytes_per_visit"] = static_cast<double>(server.Log().size() - logBefore) / made;
    }
}
BENCHMARK(PlayersComingAndGoing)
    ->ArgNames({"players", "seconds"})
    ->Args({200, 60})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bf
