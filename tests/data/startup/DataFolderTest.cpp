#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

#include "drive/Driver.h"
#include "platform/ScratchFolder.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

/// As `ls` shows it: "600".
std::string Mode(const fs::path& path) { return fmt::format("{:o}", static_cast<int>(fs::status(path).permissions())); }

/// Every file of the folder with its mode, by name.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = Mode(entry);
    return files;
}

TEST(DataFolder, IsThePlayersAloneFromTheFirstRunAndIsTightenedWhereAnOlderGameLeftItOpen) {
    const platform::ScratchFolder home;
    const fs::path folder = home / "brackenfell";
    Driver game({.dataFolder = folder});
    game.Launch();
    EXPECT_EQ(Mode(folder), "700");
    const auto files = Files(folder);
    for (const char* kept : {"database.sqlite", "database.sqlite-wal", "database.sqlite-shm", "preferences.json",
                             "analytics.jsonl", "sign_in.json"})
        EXPECT_TRUE(files.contains(kept)) << kept;
    for (const auto& [name, mode] : files) EXPECT_EQ(mode, "600") << name;

    game.ShutDown();
    // As an older game, or a player's umask, left them.
    fs::permissions(folder, static_cast<fs::perms>(0755));
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry, static_cast<fs::perms>(0644));
    game.Restart();
    game.Wait(3);
    EXPECT_EQ(Mode(folder), "700");
    for (const auto& [name, mode] : Files(folder)) EXPECT_EQ(mode, "600") << name;
}

}  // namespace
}  // namespace bf
