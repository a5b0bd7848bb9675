#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "platform/database/TestServer.h"
#include "server/TestGame.h"

namespace bf::platform {
namespace {

using nlohmann::json;
using test::Await;
using Game = TestGame;

/// Two game servers on one database, behind one nginx address.
struct TwoServers : testing::Test {
    test::TestServer::Database database = test::TestServer::Shared().NewDatabase();
    test::TestGameServer first{database}, second{database};
};

TEST_F(TwoServers, AChangeMadeThroughOneReachesASubscriberOfTheOther) {
    Game writer(first.Url());
    Game watcher(second.Url(), writer.caller);
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(writer.Record() + "/mail_data", heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");
    ASSERT_EQ(writer.Write(writer.Record() + "/mail_data/read", "[3]"), std::nullopt);
    EXPECT_EQ(json::parse(heard.Next(std::chrono::seconds(10)).json), json({{"read", {3}}}));
}

/// A week's join is told of only once it is on disk, apart from its write: a game watching the week's channels through
/// the other server still hears each join, with what it wrote.
TEST_F(TwoServers, AJoinThroughOneReachesAWatcherOfTheWeekOnTheOther) {
    const std::string channels = "ranking/ranking_live/w_9/channel_state";
    Game watcher(second.Url());
    test::Answers<DatabaseResult> heard;
    watcher.database.Subscribe(channels, heard.Callback());
    EXPECT_EQ(heard.Next().json, "null");
    for (const json& joined :
         {json::array({{{"user", 1}}, {{"user", 0}}}), json::array({{{"user", 1}}, {{"user", 1}}})}) {
        Game joiner(first.Url());
        const DatabaseResult result = Await<DatabaseResult>(joiner.database, &Database::Transact, channels,
                                                            [&](const std::string&) { return joined.dump(); });
        ASSERT_EQ(result.error, std::nullopt);
        EXPECT_EQ(json::parse(heard.Next(std::chrono::seconds(10)).json), joined);
    }
}

/// The game server that a game speaks to ends, killed; the game goes on through the other without a failed call, and
/// loses nothing that either acknowledged.
TEST_F(TwoServers, AGameMovedFromOneToTheOtherGoesOn) {
    test::TestProxy proxy({&first, &second});
    Game game(proxy.Url());
    ASSERT_EQ(game.Write(game.Record() + "/a", "1"), std::nullopt);
    first.Stop(SIGKILL);
    EXPECT_EQ(game.Write(game.Record() + "/b", "2"), std::nullopt);
    first.Start();
    second.Stop(SIGKILL);
    EXPECT_EQ(game.Write(game.Record() + "/c", "3"), std::nullopt);
    EXPECT_EQ(game.Read(game.Record()), json({{"a", 1}, {"b", 2}, {"c", 3}}));
}

}  // namespace
}  // namespace bf::platform
