#include <benchmark/benchmark.h>

#include "config/GameConfig.h"
#include "data/time/ServerTimeManager.h"
#include "data/time/TimeEventManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/publisher/TessalineGameConfig.h"

namespace bf {
namespace {

/// From the file to the filled tables. The budget is 100 ms.
void LoadDesignDocument(benchmark::State& state) {
    scene::LoadNow("clock", [](Node& root) {
        root.AddChild().Add<ServerTimeManager>();
        root.AddChild().Add<TimeEventManager>();
    });
    for (auto _ : state) GameConfig::InitConfig(GameConfig::PackagedDocument(), TessalineGameConfig{});
    scene::Shutdown();
}
BENCHMARK(LoadDesignDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
