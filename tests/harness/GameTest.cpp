#include "harness/GameTest.h"

#include <fmt/format.h>

#include "support/log/Log.h"

namespace bf {
namespace {

DriverOptions InFolder(DriverOptions options, const std::filesystem::path& folder) {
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

void GameTest::TearDown() {
    ShutDown();
    for (const std::string& error : log::TakeErrors()) ADD_FAILURE() << "The game logged: " << error;
}

}  // namespace bf
