#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
TEST(OperatorShell, AClientEncodingOfTheShellLeavesThePlayersTextsAsWritten) {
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

}  // namespace
}  // namespace bf::platform
