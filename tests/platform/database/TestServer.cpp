#include "platform/database/TestServer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/database/PgConnection.h"

namespace bf::test {
namespace {

/// Runs a command of the shell and answers the last line it printed. Throws when it fails.
std::string LastLine(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command + "\n" + output);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output.substr(output.rfind('\n') + 1);
}

/// The address with another database in place of the one it names.
std::string WithDatabase(const std::string& address, const std::string& database) {
    return address.substr(0, address.rfind('/') + 1) + database;
}

std::string WithUser(const std::string& address, const std::string& user, const std::string& password) {
    const size_t start = address.find("://") + 3;
    return address.substr(0, start) + user + ":" + password + address.substr(address.find('@'));
}

std::string RandomName() {
    const std::vector<uint8_t> bytes = platform::SecureRandomBytes(16);
    return platform::Sha256Hex(std::string(bytes.begin(), bytes.end())).substr(0, 12);
}

}  // namespace

TestServer& TestServer::Shared() {
    static const std::unique_ptr<TestServer> shared = [] {
        const char* given = getenv("BRACKENFELL_TEST_SERVER");
        return std::unique_ptr<TestServer>(given && *given ? new TestServer(given) : new TestServer());
    }();
    return *shared;
}

std::unique_ptr<TestServer> TestServer::Own() { return std::unique_ptr<TestServer>(new TestServer()); }

TestServer::TestServer(std::string address) : adminAddress(std::move(address)) {}

TestServer::TestServer() : folder(std::make_unique<platform::ScratchFolder>()) {
    // The server runs as an unprivileged user, who must be able to reach the folder.
    std::filesystem::permissions(folder->path, std::filesystem::perms::all);
    LastLine(fmt::format("{} local {}/cluster 2>/dev/null", BF_SERVER_TOOL, folder->path.string()));
    adminAddress = *platform::ReadFileIfPresent(folder->path / "cluster" / "admin_url");
    while (adminAddress.back() == '\n') adminAddress.pop_back();
    // Should this process die before its destructors run, a watcher stops the cluster all the same.
    LastLine(
        fmt::format("setsid sh -c 'while kill -0 {} 2>/dev/null; do sleep 1; done; {} stop {}/cluster; rm -rf {}' "
                    ">/dev/null 2>&1 < /dev/null &",
                    getpid(), BF_SERVER_TOOL, folder->path.string(), folder->path.string()));
}

TestServer::~TestServer() {
    if (!folder) return;
    try {
        Stop();
    } catch (const std::exception& error) {
        fprintf(stderr, "%s\n", error.what());
    }
}

void TestServer::Stop() { LastLine(fmt::format("{} stop {}/cluster", BF_SERVER_TOOL, folder->path.string())); }

namespace {

/// The command of the server's own tools, run as the cluster's owner.
std::string AsOwner(const std::string& tool) {
    return (getuid() == 0 ? "runuser -u postgres -- /usr/lib/postgresql/15/bin/" : "/usr/lib/postgresql/15/bin/") +
           tool;
}

}  // namespace

void TestServer::Crash() {
    LastLine(
        fmt::format("{} -D {}/cluster/data -m immediate -w stop >/dev/null", AsOwner("pg_ctl"), folder->path.string()));
}

void TestServer::Start() {
    const std::string data = (folder->path / "cluster" / "data").string();
    LastLine(fmt::format("{} -D {} -l {}/cluster/server.log -w start >/dev/null", AsOwner("pg_ctl"), data,
                         folder->path.string()));
}

std::string TestServer::SetUpAgain(const std::string& database) const {
    return LastLine(fmt::format("{} init '{}' 2>/dev/null", BF_SERVER_TOOL, AdminAddress(database)));
}

std::string TestServer::AdminAddress(const std::string& database) const { return WithDatabase(adminAddress, database); }

std::string TestServer::AdminQuery(const std::string& database, const std::string& sql) const {
    platform::PgConnection connection(AdminAddress(database));
    const auto rows = connection.Run(sql);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0].value_or("");
}

/// A copy of the database that the cluster was set up with, with an operator of its own, so that no password of the
/// cluster's is needed. A copy leaves out who may connect, which is given again as the set-up gives it.
TestServer::Database TestServer::NewDatabase() {
    static std::atomic<int> made = 0;
    const std::string name = fmt::format("test_{}_{}_{}", getpid(), made++, RandomName());
    const std::string template_ = adminAddress.substr(adminAddress.rfind('/') + 1);
    AdminQuery("postgres", fmt::format("CREATE DATABASE {} TEMPLATE {}", name, template_));
    const std::string operatorName = "op_" + name;
    const std::string password = RandomName();
    AdminQuery(name,
               fmt::format("CREATE ROLE {} LOGIN PASSWORD '{}' IN ROLE brackenfell_operator", operatorName, password));
    AdminQuery(name, fmt::format("REVOKE ALL ON DATABASE {} FROM PUBLIC", name));
    AdminQuery(name, fmt::format("GRANT CONNECT ON DATABASE {} TO brackenfell_player, brackenfell_operator, {}", name,
                                 operatorName));
    AdminQuery(name, fmt::format("GRANT CREATE ON DATABASE {} TO brackenfell_owner", name));
    Database database{name};
    database.playerAddress = WithUser(AdminAddress(name), "brackenfell_player",
                                      AdminQuery(name, "SELECT password FROM public.players_password"));
    database.operatorAddress = WithUser(AdminAddress(name), operatorName, password);
    return database;
}

}  // namespace bf::test
