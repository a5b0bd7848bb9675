#include "server/NewPlayers.h"

#include <gtest/gtest.h>

#include <string>

namespace bf::server {
namespace {

using namespace std::chrono_literals;

// A server that runs for months meets each address that made a player once, and remembers it only for its hour.
TEST(NewPlayers, AnAddressMakesAFewAnHourAndIsForgottenAnHourAfterItsLast) {
    NewPlayers::Clock::time_point now{};
    NewPlayers players(3, [&] { return now; });

    for (int made = 0; made < 3; ++made) EXPECT_TRUE(players.Take("10.0.0.1"));
    EXPECT_FALSE(players.Take("10.0.0.1"));
    // One that was not made after all gives its place back.
    EXPECT_TRUE(players.Take("10.0.0.2"));
    players.GiveBack("10.0.0.2");
    EXPECT_EQ(players.Addresses(), 1);

    now += 40min;
    for (int address = 0; address < 1000; ++address) EXPECT_TRUE(players.Take("10.1." + std::to_string(address)));
    EXPECT_FALSE(players.Take("10.0.0.1"));
    EXPECT_EQ(players.Addresses(), 1001);

    // The first address's hour is over: it may make its players again, and the thousand are still counted.
    now += 21min;
    EXPECT_TRUE(players.Take("10.0.0.1"));
    EXPECT_EQ(players.Addresses(), 1001);

    // An hour after each made its player, none is remembered but the one that made one since.
    now += 40min;
    EXPECT_EQ(players.Addresses(), 1);
    now += 21min;
    EXPECT_EQ(players.Addresses(), 0);
}

}  // namespace
}  // namespace bf::server
