#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "drive/Driver.h"
#include "harness/Command.h"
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

// A run killed while it wrote a file left the draft of it, one with a session secret in it; the next run that writes
// the file takes the drafts away, and leaves the player's own copies.
TEST(DataFolder, KeepsNoDraftThatAKilledRunLeftOnceItWritesTheFileAgain) {
    const platform::ScratchFolder home;
    const fs::path folder = home / "brackenfell";
    fs::create_directory(folder);
    const char* drafts[] = {"preferences.json.fBOQTx", "sign_in.json.Q7xLm2"};
    for (const char* draft : drafts) std::ofstream(folder / draft) << R"({"secret": "kept by a killed run"})";
    std::ofstream(folder / "preferences.json.bak") << "{}";
    Driver game({.dataFolder = folder});
    game.Launch();
    const auto files = Files(folder);
    ASSERT_TRUE(files.contains("preferences.json") && files.contains("sign_in.json"));
    for (const char* draft : drafts) EXPECT_FALSE(files.contains(draft)) << draft;
    EXPECT_TRUE(files.contains("preferences.json.bak"));
}

// A player's folder holds files that other users left there, already closed to everyone else: the game, which may not
// change their mode, starts all the same.
TEST(DataFolder, StartsBesideFilesOfOtherUsersThatAreClosedAlready) {
    const passwd* player = getpwnam("postgres");
    if (getuid() != 0 || !player) GTEST_SKIP() << "it takes root to give files to other users";
    const platform::ScratchFolder home;
    fs::permissions(home.path, static_cast<fs::perms>(0755));
    const fs::path folder = home / "brackenfell";
    fs::create_directory(folder);
    fs::permissions(folder, static_cast<fs::perms>(0700));
    ASSERT_EQ(chown(folder.c_str(), player->pw_uid, player->pw_gid), 0);
    for (const auto& [name, owner] : {std::pair{"root.txt", 0U}, {"nobody.txt", 65534U}}) {
        std::ofstream(folder / name) << "not the game's";
        fs::permissions(folder / name, static_cast<fs::perms>(0600));
        ASSERT_EQ(chown((folder / name).c_str(), owner, owner), 0);
    }
    const auto result = RunBuiltProgram(fmt::format(
        "echo state | runuser -u postgres -- \"$(command -v brackenfell-drive)\" --data {}", folder.string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, testing::HasSubstr(R"("ok":true)"));
}

// A player who may not enter the data folder, or make it, is told which folder it is and why, in the system's words for
// the reason, and the game stops before it writes anything.
TEST(DataFolder, ThatThePlayerMayNotOpenOrMakeStopsTheGameNamingTheFolderAndTheReason) {
    if (getuid() != 0 || !getpwnam("postgres")) GTEST_SKIP() << "it takes root to play as another user";
    const platform::ScratchFolder home;
    fs::permissions(home.path, static_cast<fs::perms>(0755));
    const fs::path closed = home / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, static_cast<fs::perms>(0700));
    for (const auto& [folder, told] :
         {std::pair{closed, "cannot use the folder"}, {closed / "brackenfell", "cannot make the folder"}}) {
        const auto result = RunBuiltProgram(fmt::format(
            "echo state | runuser -u postgres -- \"$(command -v brackenfell-drive)\" --data {}", folder.string()));
        EXPECT_NE(result.exitCode, 0) << folder;
        EXPECT_THAT(result.output, testing::HasSubstr(fmt::format("{} {}: Permission denied", told, folder.string())));
    }
    EXPECT_TRUE(fs::is_empty(closed));
}

// The data folder is a link to a drive that is not mounted: the game says where the link leads and that it is missing,
// and makes nothing there, where a new player would stand in for the record once the drive is back.
TEST(DataFolder, ThatLeadsNowhereStopsTheGameSayingWhereItLeads) {
    const platform::ScratchFolder home;
    const fs::path drive = home / "drive", link = home / "brackenfell";
    fs::create_directory_symlink(drive / "brackenfell", link);
    const auto result =
        RunBuiltProgram(fmt::format("echo state | \"$(command -v brackenfell-drive)\" --data {}", link.string()));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.output, testing::HasSubstr(fmt::format("the folder {} leads to {}, which is missing",
                                                              link.string(), (drive / "brackenfell").string())));
    EXPECT_FALSE(fs::exists(drive));
}

// The game is started with its output closed, as some launchers and a shell's `>&-` do. Its answers and its log go
// nowhere, and nothing of them into the data folder, whose lock took the number of the closed stream: the record is
// kept as on any start.
TEST(DataFolder, TakesNothingOfWhatTheGameWritesToStreamsItWasStartedWithout) {
    for (const char* closed : {">&-", "2>&-", ">&- 2>&-"}) {
        SCOPED_TRACE(closed);
        const platform::ScratchFolder folder;
        const auto result = RunBuiltProgram(
            fmt::format("printf 'progress 1-3\\nwait 1\\nstate\\n' | brackenfell-drive --data {} --seed 1 {}",
                        folder.path.string(), closed));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(fs::file_size(folder / "game.lock"), 0u);
        EXPECT_TRUE(fs::exists(folder / "database.sqlite"));
    }
}

}  // namespace
}  // namespace bf
