#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/Vorbis.h"
#include "platform/Files.h"
#include "support/content/ContentPath.h"

namespace bf {
namespace {

/// What playing every baked clip once would cost if the clips were Ogg Vorbis, against reading the WAV files: the
/// figure that decides which the desktop plays.
void LoadEveryClip(benchmark::State& state, const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath("audio"))) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    const bool vorbis = std::string_view(extension) == ".ogg";
    size_t samples = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            const std::string bytes = *platform::ReadFileIfPresent(file);
            samples += vorbis ? audio::vorbis::Decode(bytes).size() : bytes.size() / 2;
        }
    }
    benchmark::DoNotOptimize(samples);
    state.counters["clips"] = static_cast<double>(files.size());
}
BENCHMARK_CAPTURE(LoadEveryClip, Wav, ".wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadEveryClip, Ogg, ".ogg")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
