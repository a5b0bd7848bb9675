#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ScratchFolder.h"

namespace bf::test {

/// A PostgreSQL cluster for the tests and benchmarks that need a server: the one whose administrator's address the
/// environment variable BRACKENFELL_TEST_SERVER gives (`./check` starts it), or else one of this process's own,
/// started at first use and stopped when the process ends. Each test gets a copy of the cluster's database, which
/// must therefore hold no game data.
class TestServer {
public:
    /// The shared cluster of the run.
    static TestServer& Shared();
    /// A cluster of the caller's own, which it may stop and start.
    static std::unique_ptr<TestServer> Own();
    ~TestServer();

    /// A fresh database with the game's schema, roles and rules.
    struct Database {
        std::string name;
        /// The game server's own role.
        std::string serverAddress;
        std::string operatorAddress;
    };
    Database NewDatabase();

    /// Runs the set-up on the database again and answers the game server's database address that it prints.
    std::string SetUpAgain(const std::string& database) const;

    std::string AdminAddress(const std::string& database) const;
    /// Runs SQL as the administrator and answers the first column of the first row, or "".
    std::string AdminQuery(const std::string& database, const std::string& sql) const;

    void Stop();
    /// Ends the server at once, as a crash or a power cut would: its next start recovers from its log.
    void Crash();
    void Start();
    /// Stops the server and all its processes where they are, as a machine that hangs would, until `Resume`.
    void Pause();
    void Resume();

private:
    explicit TestServer(std::string adminAddress);
    TestServer();

    std::unique_ptr<platform::ScratchFolder> folder;
    std::string adminAddress;
    std::string operatorPassword;
};

/// Runs tools/server with the arguments, with the game server of this build, and answers the last line it printed.
/// Throws, with what it printed, when it fails.
std::string ServerTool(const std::string& arguments);

/// Should this process die before its destructors run, a watcher stops the world of tools/server local all the same,
/// and removes the folder.
void StopWhenThisProcessEnds(const std::filesystem::path& world, const std::filesystem::path& folder);

/// Sends the signal to the PostgreSQL cluster whose data folder is given: its main process and each process it started.
void SignalCluster(const std::filesystem::path& data, int signal);

/// A game server of the test's own on one database, on 127.0.0.1 and a free port, stopped at the end.
class TestGameServer {
public:
    /// `settings` is a JSON object of settings in place of the defaults.
    explicit TestGameServer(TestServer::Database database, const std::string& settings = "{}");
    /// A game server on a fresh database of the shared cluster.
    TestGameServer();
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    /// The `server_url` of the games.
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }
    const TestServer::Database& Db() const { return database; }

    /// Starts it again, on the same port.
    void Start();
    /// Stops it with the given signal and waits for its end.
    void Stop(int signal = 15);
    void Pause();
    void Resume();

private:
    TestServer::Database database;
    platform::ScratchFolder folder;
    int port = 0;
    int pid = 0;
};

/// Debian's nginx as one address in front of several game servers, as docs/server.md sets it up, on 127.0.0.1 and a
/// free port. A game server that refuses connections is passed over.
class TestProxy {
public:
    explicit TestProxy(const std::vector<const TestGameServer*>& servers);
    ~TestProxy();
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }

private:
    platform::ScratchFolder folder;
    int port = 0;
    int pid = 0;
};

}  // namespace bf::test
