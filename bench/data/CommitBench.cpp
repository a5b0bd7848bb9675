/*
 * Measures how long saving a player's record takes, for different sets of save keys, both backends
 * and two sizes of record. Each run launches a game in its own folder, brings the player to the
 * wanted progress, and then repeats the same cycle: name the keys, post the archive, wait for the
 * answer.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "config/battle/BattleConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/record/SaveKeys.h"
#include "drive/Driver.h"
#include "game/ThreeYears.h"
#include "server/GameFolder.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// A late player's commits, each timed twice: the main thread's share (the checks, building the records, and handing
/// them to the database's worker) and the time until the database has made it durable and answered. With
/// `threeYears`, the largest record that a player reaches.
void Commit(benchmark::State& state, bench::Backend backend, const std::vector<std::string>& keys,
            bool threeYears = false) {
    const bench::GameFolder folder(backend);
    Driver driver(folder.Options());
    driver.Launch();
    // The late player stands in the last chapter of the stage table, so this follows the table
    // when chapters are added.
    const int lastChapter = BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).Keys().back();
    driver.StartAt(threeYears ? bench::ThreeYearsOfPlay()
                              : Progress{.chapter = lastChapter, .stage = 10, .ownsEverything = true, .cardLevel = 20});
    // Saves begun by reaching that progress must finish first, or the first iteration would pay
    // for them.
    driver.WaitForSaves();
    double answered = 0;
    for (auto _ : state) {
        BFNetworkManager::PrepareForSave(keys);
        const auto start = std::chrono::steady_clock::now();
        BFNetworkManager::Instance()->PostDataArchive(Owner::Process(), nullptr);
        // Taken before the wait, so the benchmark's own time covers only the posting call.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        driver.WaitForSaves();
        // Counts from the same start, so it includes the posting as well as the wait.
        answered += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["answered_ms"] = answered / static_cast<double>(state.iterations());
    state.counters["record_bytes"] = static_cast<double>(driver.DbGet("user_data_live/$user").dump().size());
}

using bench::Backend;
// Manual time makes the benchmark report what SetIterationTime was given; otherwise the
// preparation and the wait for the database would be counted too.
BENCHMARK_CAPTURE(Commit, AllKeys, Backend::File, AllSaveKeys())
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, Player, Backend::File, {"player"})
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, Stages, Backend::File, {"stage"})
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, ServerAllKeys, Backend::Server, AllSaveKeys())
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, ServerPlayer, Backend::Server, {"player"})
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
// The trailing true swaps the late player for the three-year record, with the same keys as
// AllKeys.
BENCHMARK_CAPTURE(Commit, ThreeYearsAllKeys, Backend::File, AllSaveKeys(), true)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, ThreeYearsServerAllKeys, Backend::Server, AllSaveKeys(), true)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
