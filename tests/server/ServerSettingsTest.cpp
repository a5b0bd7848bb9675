#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"
#include "server/ServerSettings.h"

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

/// What the server says of the settings file that holds the text, as it refuses to start with it.
std::string RefusalOf(const fs::path& file, const std::string& text) {
    platform::WriteFileAtomically(file, text);
    try {
        ServerSettings::Load(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    ADD_FAILURE() << "taken";
    return "";
}

/// An operator's slips in the settings file: each is refused at start with the entry and what is wrong with it, where a
/// port past 65535, a negative size or a fraction was cast into some other number that the server then ran with.
TEST(GameServerSettings, AMistakenSettingIsRefusedNamingWhatIsWrong) {
    const platform::ScratchFolder folder;
    const fs::path file = folder / "server.json";
    const std::string url = R"("database_url": "postgresql://brackenfell_server@127.0.0.1/brackenfell")";
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {"", "is empty"},
        {" \n", "is empty"},
        {"{" + url + ",", "is not JSON: parse error at line 1, column"},
        {"[1]", "not a JSON object"},
        {"{}", "\"database_url\" is missing"},
        {"{" + url + R"(, "prot": 8790})", "unknown setting \"prot\""},
        {"{" + url + R"(, "port": "8790"})", "\"port\" has the wrong type"},
        {"{" + url + R"(, "port": 70000})", "\"port\" is 70000, where it must be a whole number from 0 to 65535"},
        {"{" + url + R"(, "port": -1})", "\"port\" is -1, where"},
        {"{" + url + R"(, "port": 8790.5})", "\"port\" is 8790.5, where"},
        {"{" + url + R"(, "threads": 100000})", "\"threads\" is 100000, where it must be a whole number from 1 to"},
        {"{" + url + R"(, "database_connections": 0})", "\"database_connections\" is 0, where"},
        {"{" + url + R"(, "limits": {"outbox_bytes": -1}})", "\"outbox_bytes\" is -1, where"},
        {"{" + url + R"(, "limits": {"connections_per_address": 0}})", "\"connections_per_address\" is 0, where"},
        {"{" + url + R"(, "limits": {"requests_per_second": -5}})", "\"requests_per_second\" must be above 0"},
        {"{" + url + R"(, "limits": {"idle_secs": 60}})", "unknown limit \"idle_secs\""},
    };
    for (const auto& [text, said] : cases) {
        const std::string refusal = RefusalOf(file, text);
        EXPECT_NE(refusal.find(file.string() + ": " + said), std::string::npos) << refusal;
    }
    EXPECT_THROW(ServerSettings::Load(folder / "absent.json"), std::runtime_error);

    platform::WriteFileAtomically(
        file, "{" + url + R"(, "port": 0, "limits": {"accounts_per_address_per_hour": 0, "outbox_bytes": 1}})");
    const ServerSettings closed = ServerSettings::Load(file);
    EXPECT_EQ(closed.port, 0);
    EXPECT_EQ(closed.limits.accountsPerAddressPerHour, 0) << "a group that takes no new players";
}

/// The settings file holds the database's password, and the message that a broken file stops the server with goes to
/// its log: it says where the file breaks without quoting what stands there.
TEST(GameServerSettings, ASettingsFileThatIsNotJsonIsRefusedWithoutQuotingThePassword) {
    const platform::ScratchFolder folder;
    const fs::path file = folder / "server.json";
    const std::string url =
        R"("database_url": "postgresql://brackenfell_server:oak-Tree-77@db1.example.org/brackenfell)";
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {"{" + url + "}\n", "line 2, column 0"},
        {"{" + url + "\t\"}",
         "line 1, column 90: syntax error while parsing value - invalid string: control character U+0009"},
        {"{" + url + "\\q\"}", "forbidden character after backslash"},
        {"{" + url, "invalid string: missing closing quote"},
    };
    for (const auto& [text, said] : cases) {
        const std::string refusal = RefusalOf(file, text);
        EXPECT_NE(refusal.find(file.string() + ": is not JSON: parse error at "), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(said), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("oak-Tree-77"), std::string::npos) << refusal;
    }
}

/// A game server whose settings it cannot serve with ends at once, saying why, before it takes any game: a database
/// that refuses its password or does not exist, an address that is none, a port that another program holds. Before,
/// a wrong password or database gave a server that listened and told every game that it could not be served. A
/// database that is down may come back, and is waited for: the server starts, saying that it cannot reach it.
TEST(GameServerSettings, AServerThatCannotServeEndsAtStartSayingWhy) {
    test::TestGameServer running;
    test::TestGameServer server;
    const nlohmann::json good = nlohmann::json::parse(platform::ReadFileIfPresent(server.SettingsFile()).value());
    const std::string address = good["database_url"];
    const auto at = address.rfind('@'), slash = address.rfind('/');
    const struct {
        const char* name;
        nlohmann::json change;
        std::string said;
    } cases[] = {
        {"a wrong password",
         {{"database_url", "postgresql://" + server.Db().serverRole + ":wrong" + address.substr(at)}},
         "password authentication failed"},
        {"no such database",
         {{"database_url", address.substr(0, slash) + "/no_such_world"}},
         "\"no_such_world\" does not exist"},
        {"an address that is none",
         {{"database_url", "brackenfell on the database machine"}},
         "is no database address"},
        {"a listening address that is none", {{"listen", "nowhere"}}, "\"listen\" is not an IP address: \"nowhere\""},
        {"a port in use",
         {{"port", running.Port()}},
         "cannot listen on 127.0.0.1:" + std::to_string(running.Port()) + ": Address already in use"},
    };
    for (const auto& [name, change, said] : cases) {
        SCOPED_TRACE(name);
        server.Stop();
        nlohmann::json settings = good;
        settings.update(change);
        platform::WriteFileAtomically(server.SettingsFile(), settings.dump());
        const size_t logged = server.Log().size();
        EXPECT_THROW(server.Start(), std::runtime_error) << "it started";
        const std::string log = server.Log().substr(logged);
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_EQ(log.find("listening on port"), std::string::npos) << log;
        EXPECT_EQ(log.find("wrong"), std::string::npos) << "the password stays out of the log: " << log;
    }
    server.Stop();
    nlohmann::json down = good;
    down["database_url"] = "postgresql://nobody:x@127.0.0.1:1/brackenfell";
    platform::WriteFileAtomically(server.SettingsFile(), down.dump());
    const size_t logged = server.Log().size();
    server.Start();
    EXPECT_NE(server.Log().find("the database of \"database_url\" cannot be reached", logged), std::string::npos)
        << server.Log().substr(logged);

    server.Stop();
    platform::WriteFileAtomically(server.SettingsFile(), good.dump());
    server.Start();
}

}  // namespace
}  // namespace bf::server
