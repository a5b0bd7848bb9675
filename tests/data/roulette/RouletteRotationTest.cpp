#include "config/rewards/RouletteConfig.h"

#include "data/FeatureTest.h"

namespace bf {
namespace {

using RouletteRotation = FeatureTest;
using Enums::DropType;

/// Roulette 14 runs for a day, 15 never and 16 for two days. Each one's jackpot is its number times ten.
void StartRotationAt(const std::string& origin, int hoursOf15 = 0) {
    const auto row = [&](int dropType, int hours) {
        return RouletteConfig::ResponseRoulette{
            DropType(dropType), Enums::RouletteType(dropType < 16 ? 1 : 2), 0, 15, 0, 0, origin, hours, dropType * 10};
    };
    RouletteConfig::SetConfig({row(16, 48), row(15, hoursOf15), row(14, 24)});
}

auto Offered() {
    return std::tuple(ToInt(RouletteConfig::CurrentRouletteDropType), RouletteConfig::CurrentJackpotDropIndex_1,
                      RouletteConfig::CurrentJackpotDropIndex_2, RouletteConfig::resetTime);
}

TEST_F(RouletteRotation, GoesRoundItsSlotsFromTheOriginAndRestsBeforeIt) {
    Launch("2026-06-10T06:00:00Z");
    StartRotationAt("2026-06-09 00:00:00");
    EXPECT_EQ(Offered(), std::tuple(16, 160, 150, DateTime(2026, 6, 12)));
    PlayUntil("2026-06-12T00:00:00Z");
    EXPECT_EQ(Offered(), std::tuple(14, 140, 150, DateTime(2026, 6, 13)));

    StartRotationAt("2030-01-01 00:00:00");
    EXPECT_EQ(Offered(), std::tuple(14, 140, 150, DateTime::Min()));
}

TEST_F(RouletteRotation, ANegativeLengthTakesNoSlotButShortensTheCycle) {
    // Fifty hours in, the cycle of 24 + 48 - 24 hours has begun again two hours ago.
    Launch("2026-06-11T02:00:00Z");
    StartRotationAt("2026-06-09 00:00:00", -24);
    EXPECT_EQ(Offered(), std::tuple(14, 140, 150, DateTime(2026, 6, 12)));
}

/// A roulette listed twice keeps its first row: here its day-long slot, and not the second row's, which takes none.
TEST_F(RouletteRotation, ARouletteListedTwiceKeepsItsFirstRow) {
    Launch("2026-06-09T01:00:00Z");
    const auto row = [](int dropType, int hours, int jackpot) {
        return RouletteConfig::ResponseRoulette{
            DropType(dropType), Enums::RouletteType(1), 0, 15, 0, 0, "2026-06-09 00:00:00", hours, jackpot};
    };
    RouletteConfig::SetConfig({row(14, 24, 140), row(15, 24, 150), row(14, 0, 999)});
    EXPECT_EQ(Offered(), std::tuple(14, 140, 150, DateTime(2026, 6, 10)));
}

}  // namespace
}  // namespace bf
