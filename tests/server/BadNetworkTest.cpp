#include <gtest/gtest.h>

#include <chrono>

#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using namespace std::chrono_literals;

/// A player on a train: a game whose line to the game server is slow.
struct BadNetwork : testing::Test {
    test::TestGameServer server;
    test::CuttingRelay line{server.Port()};
};

/// The line takes three seconds each way, and a few tenths more now and then, while the player's connection is quiet,
/// as during a battle. The game pings its server, whose answer takes six seconds and more; the save made meanwhile goes
/// over the connection it had, without a network error. Taken for lost, the connection could not have been made again
/// in a call's time on that line.
TEST_F(BadNetwork, AQuietConnectionOnASlowLineIsKeptAndTheNextSaveGoesThrough) {
    TestGame game(line.Url());
    ASSERT_EQ(game.Write(game.Record() + "/player", R"({"coin": 100})"), std::nullopt);
    line.Delay(3s, 300ms);
    ASSERT_TRUE(line.AwaitPings(1)) << "the game never pinged its quiet server";
    EXPECT_EQ(game.Write(game.Record() + "/player", R"({"coin": 250})"), std::nullopt);
    EXPECT_EQ(line.Connections(), 1);
}

}  // namespace
}  // namespace bf::platform
