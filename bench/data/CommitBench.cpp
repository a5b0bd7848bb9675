#include <benchmark/benchmark.h>

#include <chrono>

#include "config/battle/BattleConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/record/SaveKeys.h"
#include "drive/Driver.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// The main thread's share of a commit: the checks, building the records, and handing them to the database's worker.
void Commit(benchmark::State& state, const std::vector<std::string>& keys) {
    Driver driver;
    driver.Launch();
    const int lastChapter = BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).Keys().back();
    driver.StartAt({.chapter = lastChapter, .stage = 10, .ownsEverything = true, .cardLevel = 20});
    for (auto _ : state) {
        BFNetworkManager::PrepareForSave(keys);
        const auto start = std::chrono::steady_clock::now();
        BFNetworkManager::Instance()->PostDataArchive(Owner::Process(), nullptr);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        driver.WaitForSaves();
    }
    state.counters["record_bytes"] = static_cast<double>(driver.DbGet("user_data_live/$user").dump().size());
}

BENCHMARK_CAPTURE(Commit, AllKeys, AllSaveKeys())->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, Player, {"player"})->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, Stages, {"stage"})->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
