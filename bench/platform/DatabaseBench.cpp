/*
 * Times a durable one-key update in a small and a large SQLite file, and the delay until one
 * connection hears of another's write. Client turns the asynchronous Update into a blocking call,
 * so each timed pass covers the whole round trip through its worker.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <future>
#include <semaphore>

#include "platform/Worker.h"
#include "platform/database/SqliteDatabase.h"

namespace bf::platform {
namespace {

const std::string kValue = '"' + std::string(3000, 'x') + '"';

struct ScratchFile {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("brackenfell-bench-{}", getpid());
    ~ScratchFile() { std::filesystem::remove(path); }
};

struct Client {
    explicit Client(const ScratchFile& file) : database(file.path, worker) {}
    ~Client() { worker.Finish(); }

    void Update(std::vector<DatabaseChange> changes) {
        // Shared with the callback, so that the promise outlives this function if set_value is
        // still returning when the wait ends.
        const auto done = std::make_shared<std::promise<void>>();
        database.Update("", std::move(changes), [done](const DatabaseResult&) { done->set_value(); });
        done->get_future().wait();
    }

    // Declared before the database, which is built with it and destroyed ahead of it.
    Worker worker{1};
    SqliteDatabase database;
};

/// One key made durable in a database that holds this many others.
void DurableUpdate(benchmark::State& state) {
    ScratchFile file;
    Client client(file);
    std::vector<DatabaseChange> others;
    for (int key = 0; key < state.range(0); ++key) others.push_back({fmt::format("users/u{}/player", key), kValue});
    client.Update(std::move(others));
    for (auto _ : state) client.Update({{"users/u0/player", kValue}});
}

/// From another connection's write until a subscription hears of it.
void SubscriptionDelay(benchmark::State& state) {
    std::counting_semaphore<> heard(0);
    ScratchFile file;
    Client listener(file), writer(file);
    listener.database.Subscribe("news", [&](const DatabaseResult&) { heard.release(); });
    // Takes the call that comes before any write, so that the loop's acquires match its own
    // writes.
    heard.acquire();
    int edition = 0;
    for (auto _ : state) {
        writer.Update({{"news", std::to_string(++edition)}});
        heard.acquire();
    }
}

BENCHMARK(DurableUpdate)->Arg(10)->Arg(10'000)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SubscriptionDelay)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf::platform
