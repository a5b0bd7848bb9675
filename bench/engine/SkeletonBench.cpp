#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {
namespace {

/// One frame of a crowd that fights and is not drawn.
void AdvanceTwoHundredSkeletons(benchmark::State& state) {
    for (int index = 0; index < 200; ++index) {
        auto& view = scene::Root().AddChild().Add<SkeletonRenderer>();
        view.SetData("unit_3");
        view.Play("attack", true);
        view.SetTrackTime(static_cast<float>(index) / 200);
        view.OnEvent.Add(view, [] { benchmark::ClobberMemory(); });
    }
    for (auto _ : state) scene::RunFrame(1.f / 60);
    scene::Shutdown();
}
BENCHMARK(AdvanceTwoHundredSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf
