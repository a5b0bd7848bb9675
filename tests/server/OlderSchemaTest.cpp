#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;

/// An operator who starts a new game server before `tools/server init` has upgraded the world: the functions that the
/// server calls are not yet there, as in a world set up by an older version. Its players are told that the server is
/// unavailable, never that their account is played on another device, whose only way on is a new player that leaves
/// the record behind for good; once the world is set up again, each goes on with the record they had.
TEST(OlderSchema, PlayersOfAWorldNotYetUpgradedWaitForItAndKeepTheirRecord) {
    test::TestServer& cluster = test::TestServer::Shared();
    const test::TestServer::Database database = cluster.NewDatabase();
    test::TestGameServer server(database);
    TestGame player(server.Url());
    ASSERT_EQ(player.Write(player.Record() + "/player/coin", "5630"), std::nullopt);

    // The hello of a device, as this server asks it, is a function that an older world lacked.
    cluster.AdminQuery(database.name, "DROP FUNCTION api.sign_in_device(text, text)");
    TestGame again(server.Url(), player.caller);
    EXPECT_EQ(again.Read(again.Record() + "/player/coin").get<std::string>().rfind("failed: ", 0), 0u);
    EXPECT_FALSE(again.database.DeviceRefused());

    cluster.SetUpAgain(database.name);
    TestGame upgraded(server.Url(), player.caller);
    EXPECT_EQ(upgraded.Read(upgraded.Record() + "/player/coin"), json(5630));
    EXPECT_FALSE(upgraded.database.DeviceRefused());
    EXPECT_NE(server.Log().find("older than this game server"), std::string::npos) << server.Log();
}

}  // namespace
}  // namespace bf::platform
