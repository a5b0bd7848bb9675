#include <gtest/gtest.h>

#include <chrono>
#include <functional>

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

/// How the player's connection is lost on the slow line.
struct Drop {
    const char* name;
    std::function<void(BadNetwork&)> drop;
};

const Drop kDrops[] = {
    // The line fails just as the save's answer comes back: the game connects again within the save.
    {"AsTheSavesAnswerComes", [](BadNetwork& network) { network.line.CutAfterRequest(R"("coin":250)"); }},
    // The game server restarted while the player was in a battle: the save finds the connection gone.
    {"WhileQuiet",
     [](BadNetwork& network) {
         network.server.Stop();
         network.server.Start();
     }},
};

struct DroppedOnASlowLine : BadNetwork, testing::WithParamInterface<Drop> {};

/// On a line of three seconds each way, a new connection takes three round trips before the save can go (the upgrade,
/// the hello, the save itself): the save waits for them, as each is answered in turn, and goes through without a
/// network error, on the new connection.
TEST_P(DroppedOnASlowLine, TheSaveConnectsAgainAndGoesThrough) {
    TestGame game(line.Url());
    ASSERT_EQ(game.Write(game.Record() + "/player", R"({"coin": 100})"), std::nullopt);
    line.Delay(3s, 300ms);
    GetParam().drop(*this);
    EXPECT_EQ(game.Write(game.Record() + "/player", R"({"coin": 250})"), std::nullopt);
    EXPECT_EQ(line.Connections(), 2);
    EXPECT_EQ(game.Write(game.Record() + "/player/gem", "3"), std::nullopt) << "on the connection made again";
    EXPECT_EQ(line.Connections(), 2);
    line.Delay(0ms);
    EXPECT_EQ(game.Read(game.Record() + "/player"), nlohmann::json({{"coin", 250}, {"gem", 3}}));
}

INSTANTIATE_TEST_SUITE_P(BadNetwork, DroppedOnASlowLine, testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bf::platform
