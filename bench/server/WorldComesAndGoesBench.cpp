#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <utility>

#include "drive/Backstage.h"
#include "drive/Driver.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"
#include "server/ProcessFigures.h"
#include "support/record/Json.h"

namespace bf::bench {
namespace {

/// An evening in a shared world whose game server goes away after each battle, as an operator's restart or a dropped
/// line takes it, for longer than the game's calls wait, and comes back: the game finds it again by itself and plays
/// on, and a save cut off on its way is retried from the game's popup. What the game holds should not grow with the
/// times it has lost the world: its memory, descriptors and threads are read after the 10th round and the last.
void PlayWhileTheWorldComesAndGoes(benchmark::State& state) {
    constexpr int kWarmUp = 10;
    constexpr double kAwaySeconds = 20, kBackSeconds = 20;
    test::TestGameServer server;
    const platform::ScratchFolder folder;
    platform::WriteFileAtomically(folder / "settings.json", Json{{"server_url", server.Url()}}.dump());
    DriverOptions options;
    options.dataFolder = folder.path;
    Driver driver(options);
    driver.StartAt({.chapter = 3, .stage = 5, .likeTheBot = true});
    int played = 0;
    ProcessFigures early;
    for (auto _ : state) {
        driver.StartBattle({.chapter_id = 1, .stage_id = 5 + played % kWarmUp});
        driver.PlayBattle();
        driver.LeaveResult();
        Backstage::ForgetEvents();
        server.Stop();
        driver.Wait(kAwaySeconds);
        server.Start();
        driver.Wait(kBackSeconds);
        // A save that the server's going cut off is told of, and the player retries it.
        if (driver.TapIfReachable("NetworkErrorUIController/retry")) driver.Wait(kBackSeconds);
        if (++played == kWarmUp) early = FiguresOf(getpid());
    }
    driver.WaitForSaves();
    const ProcessFigures late = FiguresOf(getpid());
    for (const auto& [moment, figures] : {std::pair{"early", early}, std::pair{"late", late}}) {
        state.counters[fmt::format("{}_mb", moment)] = figures.residentMb;
        state.counters[fmt::format("{}_descriptors", moment)] = figures.descriptors;
        state.counters[fmt::format("{}_threads", moment)] = figures.threads;
    }
}
BENCHMARK(PlayWhileTheWorldComesAndGoes)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf::bench
