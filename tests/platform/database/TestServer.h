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
        std::string playerAddress;
        std::string operatorAddress;
    };
    Database NewDatabase();

    /// Runs the set-up on the database again and answers the players' address that it prints.
    std::string SetUpAgain(const std::string& database) const;

    std::string AdminAddress(const std::string& database) const;
    /// Runs SQL as the administrator and answers the first column of the first row, or "".
    std::string AdminQuery(const std::string& database, const std::string& sql) const;

    void Stop();
    /// Ends the server at once, as a crash or a power cut would: its next start recovers from its log.
    void Crash();
    void Start();

private:
    explicit TestServer(std::string adminAddress);
    TestServer();

    std::unique_ptr<platform::ScratchFolder> folder;
    std::string adminAddress;
    std::string operatorPassword;
};

}  // namespace bf::test
