#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/database/TestServer.h"

namespace bf::server {
namespace {

namespace fs = std::filesystem;

/// The settings file holds the database's password. A game server whose file others than its owner may read or change
/// says so in its log at start, naming the file, and starts all the same; one whose file is its owner's alone says
/// nothing of it.
TEST(GameServerSettings, AFileOthersMayReadIsWarnedOfAtStart) {
    test::TestGameServer server;
    const struct {
        fs::perms mode;
        const char* warning;
    } cases[] = {
        {fs::perms::owner_read | fs::perms::owner_write, nullptr},
        {fs::perms::owner_read, nullptr},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
         "permissions 0640 let others than its "
         "owner read it"},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
         "permissions 0644 let others than its owner read it"},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write,
         "permissions 0602 let others than its owner change it"},
    };
    for (const auto& [mode, warning] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        server.Stop();
        fs::permissions(server.SettingsFile(), mode);
        const size_t logged = server.Log().size();
        server.Start();
        const std::string log = server.Log().substr(logged);
        if (!warning) {
            EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
            continue;
        }
        EXPECT_NE(log.find("WARNING: " + server.SettingsFile().string() + " holds the database's password"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(warning), std::string::npos) << log;
        EXPECT_NE(log.find("chmod 600 " + server.SettingsFile().string()), std::string::npos) << log;
        EXPECT_NE(log.find("listening on port"), std::string::npos) << "it starts all the same";
    }
    fs::permissions(server.SettingsFile(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace bf::server
