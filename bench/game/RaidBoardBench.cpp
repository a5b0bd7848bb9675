#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "data/cloud/DataSnapshot.h"
#include "data/cloud/SharedNode.h"
#include "data/ranking/RankingDataArchive.h"
#include "drive/Backstage.h"
#include "drive/Driver.h"
#include "drive/view/ScreenReader.h"
#include "platform/database/Database.h"
#include "server/GameFolder.h"
#include "support/record/Json.h"

namespace bf {
namespace {

constexpr int kChannelSize = 2000;

/// A channel as full as a week allows, each entry with a whole team, as other players' games write them.
Json FullChannel() {
    Json channel = Json::object();
    for (int player = 0; player < kChannelSize; ++player) {
        RankingDataArchive::ResponseData entry{.nickname = fmt::format("Player {}", player),
                                               .score = 1000.0 + player * 37 % 5000,
                                               .hero = {{.idx = 1 + player % 6, .lv = 1 + player % 30}},
                                               .profile = {{101, 201, 301, 1000}}};
        for (int slot = 0; slot < 5; ++slot) entry.hero_2.push_back({.idx = 1 + (player + slot) % 6, .lv = 3});
        for (int slot = 0; slot < 6; ++slot) entry.unit.push_back({.idx = 1 + (player + slot) % 20, .lv = 5});
        channel[fmt::format("u{:05}", player)] = ToJson(entry);
    }
    return channel;
}

/// Taps, runs frames until the panel is open and answers how long that took, the frames' own work included.
double MillisecondsUntilOpen(Driver& driver, std::string_view button, std::string_view panel) {
    const auto start = std::chrono::steady_clock::now();
    driver.Tap(button);
    for (int frame = 0; frame < 600 && !ScreenReader::IsOpen(panel); ++frame) driver.Frames(1);
    driver.Frames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The raid's hub loading a full channel at its first opening, then the board drawing it; undrawn. The database's
/// work, which a game does on its worker thread, is inside the first figure. Each entry is a node of its own, as each
/// player writes theirs.
void OpenAFullRaidBoard(benchmark::State& state, bench::Backend backend) {
    const bench::GameFolder folder(backend);
    Driver driver(folder.Options());
    std::vector<platform::DatabaseChange> entries;
    const Json channel = FullChannel();
    for (const auto& [user, entry] : channel.items()) entries.push_back({user, entry.dump()});
    double loading = 0, opening = 0;
    for (auto _ : state) {
        state.PauseTiming();
        driver.StartAt({.chapter = 1, .stage = 15});
        const std::string week = fmt::format("ranking/ranking_live/w_{}", RankingDataArchive::GetWeekIndex());
        Backstage::DbSet(week + "/channel_state",
                         Json::array({{{"user", kChannelSize - 1}}, {{"user", kChannelSize - 1}}}));
        for (const int index : {1, 2}) Backstage::DbUpdate(fmt::format("{}/c_{}", week, index), entries);
        state.ResumeTiming();

        loading += MillisecondsUntilOpen(driver, "MainMenuUIController/raid", "PVE_DungeonEnterPopupUIController");
        driver.Wait(1);
        opening +=
            MillisecondsUntilOpen(driver, "PVE_DungeonEnterPopupUIController/ranking", "PVE_RankBoardUIController");
    }
    state.counters["loading_ms"] = loading / static_cast<double>(state.iterations());
    state.counters["opening_ms"] = opening / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(OpenAFullRaidBoard, File, bench::Backend::File)->Iterations(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(OpenAFullRaidBoard, Server, bench::Backend::Server)->Iterations(5)->Unit(benchmark::kSecond);

/// What loading a full channel asks of each thread: the worker parses the text that the database answers, and the
/// main thread reads the entries out of it, ranks them and lets the parsed text go.
void RankAFullChannel(benchmark::State& state) {
    Driver driver;
    driver.StartAt({.chapter = 1, .stage = 15});
    const std::string text = FullChannel().dump();
    double parsing = 0, ranking = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto node = std::make_unique<DataSnapshot>(text);
        const auto parsed = std::chrono::steady_clock::now();
        RankingDataArchive::Instance()->SetData(
            shared_node::ReadChildren<RankingDataArchive::ResponseData>(node->Value()));
        node.reset();
        ranking += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - parsed).count();
        parsing += std::chrono::duration<double, std::milli>(parsed - start).count();
    }
    state.counters["worker_ms"] = parsing / static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = ranking / static_cast<double>(state.iterations());
}
BENCHMARK(RankAFullChannel)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
