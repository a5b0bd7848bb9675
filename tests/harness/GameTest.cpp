/*
 * Polls the running game until a panel or control is ready, looks through the texts on show for
 * ones that spill or lack glyphs, and turns logged errors into test failures.
 */
#include "harness/GameTest.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/Label.h"
#include "support/log/Log.h"

namespace bf {
namespace {

DriverOptions InFolder(DriverOptions options, const std::filesystem::path& folder) {
    // A folder already named in the options wins over the scratch one.
    if (options.dataFolder.empty()) options.dataFolder = folder;
    return options;
}

}  // namespace

GameTest::GameTest(DriverOptions options) : Driver(InFolder(std::move(options), dataFolder.path)) {}

void GameTest::WaitForPanel(std::string_view panelClass, double timeoutSeconds) {
    if (WaitUntil([&] { return IsOpen(panelClass); }, timeoutSeconds)) return;
    throw std::runtime_error(fmt::format("{} did not open; open are: {}", panelClass, fmt::join(Panels(), ", ")));
}

void GameTest::TapWhenReady(std::string_view path, double timeoutSeconds) {
    constexpr double kLookEvery = 0.1;  // seconds
    // Running out of time only ends the loop; the tap is tried all the same.
    for (double waited = 0; waited < timeoutSeconds && !IsTappable(path); waited += kLookEvery) Wait(kLookEvery);
    Tap(path);
}

std::vector<std::string> GameTest::OverflowingTexts() {
    std::vector<std::string> paths;
    for (const UiItem& item : Items()) {
        if (item.overflow) paths.push_back(item.path + ": " + item.text);
    }
    return paths;
}

std::map<std::string, int> GameTest::BoxesIn(std::string_view text) {
    std::map<std::string, int> boxes;
    for (const UiItem& item : Items()) {
        const Ref<Label> label = item.node->Get<Label>();
        if (item.text != text || !label) continue;
        const auto glyphs = label->Lines().Glyphs();
        // Overflow or an empty glyph list gives -1 before anything is counted; otherwise glyphs of
        // index 0 count, so indices 5, 0, 9 give 1.
        boxes[item.path] =
            item.overflow || glyphs.empty()
                ? -1
                : static_cast<int>(std::ranges::count_if(glyphs, [](const auto& g) { return g.index == 0; }));
    }
    return boxes;
}

void GameTest::TearDown() {
    // Shutting down first lets errors logged on the way out count too.
    ShutDown();
    for (const std::string& error : log::TakeErrors()) ADD_FAILURE() << "The game logged: " << error;
}

}  // namespace bf
