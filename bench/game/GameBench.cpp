#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "drive/Driver.h"
#include "drive/openers/Openers.h"
#include "engine/time/Time.h"
#include "game/ThreeYears.h"

namespace bf {
namespace {

const Progress kVeteran{.chapter = 3, .stage = 5, .ownsEverything = true, .cardLevel = 4};

double MillisecondsOf(const Action& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ResidentMegabytes() {
    constexpr double kPagesPerMegabyte = 256;
    double size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident / kPagesPerMegabyte;
}

/// From nothing to the first drawn frame, the graphics context and writing the picture included.
void FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        driver.Frames(1);
        driver.Shot("/dev/null");
    }
}
BENCHMARK(FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The whole start-up of a returning player, undrawn: design data, record and the building of the game scene.
void StartUpToTheLobby(benchmark::State& state, const Progress& progress) {
    Driver driver;
    for (auto _ : state) {
        state.PauseTiming();
        driver.Restart();
        WriteProgress(progress);
        state.ResumeTiming();
        driver.Launch();
    }
}
BENCHMARK_CAPTURE(StartUpToTheLobby, Veteran, kVeteran)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUpToTheLobby, ThreeYears, bench::ThreeYearsOfPlay())
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// The first opening of each screen, with the frame that lays it out; undrawn. The label names those over a frame.
void OpenEveryScreen(benchmark::State& state, const Progress& progress) {
    Driver driver;
    driver.StartAt(progress);
    std::vector<double> times;
    std::string slow;
    for (auto _ : state) {
        for (const std::string& name : ScreenNames()) {
            driver.StartAt(progress);
            const Action open = OpenerOf(name);
            times.push_back(MillisecondsOf([&] {
                open();
                driver.Frames(1);
            }));
            if (times.back() > Driver::kFrame * 1000) slow += fmt::format("{} {:.0f} ms; ", name, times.back());
        }
    }
    std::ranges::sort(times);
    state.counters["screens"] = static_cast<double>(times.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["slowest_ms"] = times.back();
    state.SetLabel(slow);
}
BENCHMARK_CAPTURE(OpenEveryScreen, Veteran, kVeteran)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(OpenEveryScreen, ThreeYears, bench::ThreeYearsOfPlay())->Iterations(1)->Unit(benchmark::kSecond);

/// Battles played by taps from start to result. Memory is read after the 10th, the 50th and the last: the unit pools
/// grow to the largest crowd of each kind yet met, which takes a few dozen battles. The driver keeps every analytics
/// call until someone looks, which the game itself does not, so they are dropped after each battle.
void PlayBattles(benchmark::State& state) {
    constexpr int kWarmUp = 10, kMiddle = 50;
    Driver driver;
    driver.StartAt(kVeteran);
    const double start = Time::RealElapsed();
    int played = 0;
    for (auto _ : state) {
        driver.StartBattle({.chapter_id = 1, .stage_id = 5 + played % kWarmUp});
        driver.PlayBattle();
        driver.LeaveResult();
        Backstage::ForgetEvents();
        if (++played == kWarmUp) state.counters["early_mb"] = ResidentMegabytes();
        if (played == kMiddle) state.counters["middle_mb"] = ResidentMegabytes();
    }
    state.counters["late_mb"] = ResidentMegabytes();
    state.counters["game_seconds"] = {Time::RealElapsed() - start, benchmark::Counter::kIsRate};
}
BENCHMARK(PlayBattles)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
