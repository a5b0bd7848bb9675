#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "harness/Command.h"
#include "platform/ScratchFolder.h"
#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

/// The game server inherits the shell of the operator who starts it, and libpq reads its variables for whatever the
/// database's address leaves unsaid.
struct InTheShell {
    InTheShell(const char* variable, const char* value) : variable(variable) { setenv(variable, value, 1); }
    ~InTheShell() { unsetenv(variable); }
    InTheShell(const InTheShell&) = delete;
    InTheShell& operator=(const InTheShell&) = delete;
    const char* variable;
};

// An operator whose shell asks libpq for the encoding of their terminal starts the game server there. The games'
// texts are UTF-8 whatever that terminal shows: a name with letters beyond ASCII is stored as the player wrote it,
// so that the other servers of the world, and the operator's tools, read it so too.
TEST(OperatorEnvironment, AClientEncodingOfTheShellLeavesThePlayersTextsAsWritten) {
    const std::string name = "Ünal Işık 名前";
    for (const char* encoding : {"LATIN1", "WIN1251", "SJIS"}) {
        SCOPED_TRACE(encoding);
        auto database = test::TestServer::Shared().NewDatabase();
        std::optional<test::TestGameServer> server;
        {
            const InTheShell shell("PGCLIENTENCODING", encoding);
            server.emplace(database);
        }
        TestGame player(server->Url());
        ASSERT_EQ(player.Write(player.Record() + "/player", nlohmann::json({{"nickname", name}}).dump()), std::nullopt);
        EXPECT_EQ(test::TestServer::Shared().AdminQuery(
                      database.name,
                      "SELECT value->>'nickname' FROM tree.nodes WHERE path = '/" + player.Record() + "/player'"),
                  name);
        EXPECT_EQ(player.Read(player.Record() + "/player/nickname"), name);
    }
}

// The operator's own cluster, made in a shell of a Latin-1 locale, makes its databases so too. The set-up refuses such
// a database, naming its encoding and how to make one that holds every name, and sets nothing up in it: set up, it took
// every player's saves until one named themselves in a letter that Latin-1 lacks, and refused all of theirs from then.
TEST(OperatorEnvironment, ASetUpRefusesADatabaseThatCannotHoldEveryName) {
    // A cluster of its own, which goes with its database: a drop of a database holds its transaction open over a
    // checkpoint of the whole cluster, which on a busy machine took most of a minute, and the feed of every game server
    // that starts one meanwhile on that cluster waits for the drop to end.
    const auto cluster = test::TestServer::Own();
    const std::string name = "latin";
    cluster->AdminQuery(
        "postgres", "CREATE DATABASE " + name + " ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
    std::string told;
    try {
        told = "set up: " + test::ServerTool("init '" + cluster->AdminAddress(name) + "'");
    } catch (const std::runtime_error& failure) {
        told = failure.what();
    }
    EXPECT_THAT(told, testing::HasSubstr("the database holds its texts in LATIN1"));
    EXPECT_THAT(told, testing::HasSubstr("createdb -E UTF8"));
    EXPECT_EQ(cluster->AdminQuery(name, "SELECT count(*) FROM pg_namespace WHERE nspname = 'tree'"), "0");
}

// An operator's shell of a Latin-1 or an EUC-JP locale, and an administrator's password with a letter beyond ASCII,
// percent-encoded in the address as UTF-8: the tool reaches the database with it, as libpq and psql would, where it
// gave libpq the password in the locale's bytes and the database refused it.
TEST(OperatorEnvironment, TheToolSignsInWithAPasswordBeyondAsciiInAnyLocale) {
    const platform::ScratchFolder locales;
    const std::pair<const char*, const char*> shells[] = {{"fr_FR", "ISO-8859-1"}, {"ja_JP", "EUC-JP"}};
    for (const auto& [source, charset] : shells)
        if (RunBuiltProgram(fmt::format("localedef -i {0} -f {1} {2}/{0}.{1}", source, charset, locales.path.string()))
                .exitCode > 1)
            GTEST_SKIP() << "the locale " << source << "." << charset
                         << " cannot be made here: install Debian's locales";
    const auto& cluster = test::TestServer::Shared();
    const std::string role = fmt::format("umlaut_{}", getpid());
    cluster.AdminQuery("postgres", "CREATE ROLE " + role + " LOGIN SUPERUSER PASSWORD 'Pässwort'");
    std::string address = cluster.AdminAddress(test::TestServer::Shared().NewDatabase().name);
    const size_t login = address.find("//") + 2;
    address.replace(login, address.find('@') - login, role + ":P%C3%A4sswort");
    for (const auto& [source, charset] : shells) {
        const std::string locale = fmt::format("{}.{}", source, charset);
        SCOPED_TRACE(locale);
        const InTheShell path("LOCPATH", locales.path.c_str()), shell("LC_ALL", locale.c_str());
        EXPECT_NO_THROW(test::ServerTool("devices '" + address + "' nobody"));
    }
    cluster.AdminQuery("postgres", "DROP ROLE " + role);
}

}  // namespace
}  // namespace bf::platform
