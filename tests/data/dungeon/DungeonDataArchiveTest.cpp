/*
 * Spends, exchanges and refills dungeon tickets in a launched game, moving the clock over midnight
 * to bring on the daily refill. The later tests hand raw records to SetData instead and check that
 * levels, dungeon indexes and play counts out of range are repaired as they are taken in.
 */
#include "data/dungeon/DungeonDataArchive.h"

#include "config/dungeons/DungeonGoldConfig.h"
#include "data/FeatureTest.h"
#include "data/time/Calendar.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Dungeons = FeatureTest;
using Enums::Dungeon;

TEST_F(Dungeons, TicketsAreSpentExchangedAndNeverOverdrawn) {
    Launch();
    const auto archive = DungeonDataArchive::Instance();
    EXPECT_FALSE(archive->AvailableDungeon(Dungeon::GoldRush));
    ClearStagesUpTo(1, 5);
    EXPECT_TRUE(archive->AvailableDungeon(Dungeon::GoldRush));

    auto& gold = archive->DungeonDict.at(Dungeon::GoldRush);
    gold.EnterDungeon(2, calendar::Now());
    gold.Sweep();
    // The first sweep takes the last of the two tickets, so the second sweep and the entry to
    // level 3 are refused, and a refused entry leaves last_level at 2.
    gold.Sweep();
    gold.EnterDungeon(3, calendar::Now());
    EXPECT_EQ(std::pair(gold.free_ticket, gold.last_level), std::pair(0, 2));
    EXPECT_FALSE(archive->AvailableDungeon(Dungeon::GoldRush));
    // Two ads tickets become two free ones; the third exchange has nothing to draw on.
    for (int i = 0; i < 3; ++i) gold.ExchangeAdsTicket();
    EXPECT_EQ(std::pair(gold.free_ticket, gold.ads_ticket), std::pair(2, 0));

    gold.AddFreeTicket(3, "test");
    PlayUntil(calendar::NextMidnight());
    // The refill tops up to two and takes nothing away: five free tickets stay five, while the
    // spent ads tickets return to two.
    EXPECT_EQ(std::pair(gold.free_ticket, gold.ads_ticket), std::pair(5, 2));
}

TEST_F(Dungeons, ANewPlayerHasTwoOfEachTicketAndEachDayIsRefilledOnceHoweverOftenTheGameStarts) {
    Launch("2026-06-10T09:00:00Z");
    const auto archive = DungeonDataArchive::Instance();
    EXPECT_EQ(archive->LastTicketRefillAt, calendar::Today());
    ASSERT_EQ(archive->DungeonDict.size(), 4);
    for (const auto& [dungeon, record] : archive->DungeonDict) {
        EXPECT_EQ(std::tuple(record.free_ticket, record.ads_ticket, record.last_level, record.best_level),
                  std::tuple(2, 2, 1, 0))
            << EnumName(dungeon);
    }

    // Only the gold rush offers next the level last entered.
    auto& conqueror = DungeonDataArchive::Of(Dungeon::Conqueror);
    conqueror.EnterDungeon(4, calendar::Now());
    EXPECT_EQ(std::pair(conqueror.free_ticket, conqueror.last_level), std::pair(1, 1));

    // The refill goes by the calendar day, not by launches or hours passed: none at 23:59 on the
    // same day, one two minutes later, past midnight.
    Relaunch("2026-06-10T23:59:00Z");
    EXPECT_EQ(DungeonDataArchive::Of(Dungeon::Conqueror).free_ticket, 1);
    Relaunch("2026-06-11T00:01:00Z");
    EXPECT_EQ(DungeonDataArchive::Of(Dungeon::Conqueror).free_ticket, 2);
    EXPECT_EQ(DungeonDataArchive::Instance()->LastTicketRefillAt, calendar::Today());
}

TEST_F(Dungeons, StoredLevelsAreBroughtInsideTheTable) {
    Launch();
    const int max = DungeonGoldConfig::MaxLevel;
    // A best level past the top brings both levels to the top. Otherwise the last level may be at
    // most one above the best: with best 2, a last level of 5 becomes 3, while 2 under a best of 4
    // stands.
    struct Case {
        int last, best, repairedLast, repairedBest;
    };
    // A last level past the top resets the dungeon before a best level past it is considered.
    for (const Case& row :
         {Case{max + 1, max, 1, 0}, {max + 11, max + 10, 1, 0}, {3, max + 5, max, max}, {5, 2, 3, 2}, {2, 4, 2, 4}}) {
        // Index 9 belongs to no dungeon and is dropped, while the dungeons absent from the list
        // still get a record, which keeps the size at 4.
        DungeonDataArchive::Instance()->SetData(
            {{.dungeon_idx = 0, .last_level = row.last, .best_level = row.best}, {.dungeon_idx = 9}},
            calendar::Today());
        const auto& gold = DungeonDataArchive::Instance()->DungeonDict.at(Dungeon::GoldRush);
        EXPECT_EQ(std::pair(gold.last_level, gold.best_level), std::pair(row.repairedLast, row.repairedBest))
            << row.last;
        EXPECT_EQ(DungeonDataArchive::Instance()->DungeonDict.size(), 4);
    }
}

/// A play count that a damaged or edited record holds out of range counts on within what the game writes, from none to
/// the largest count, where a count at the largest wrapped round to below zero.
TEST_F(Dungeons, AStoredPlayCountCountsOnWithinRange) {
    Launch();
    // A negative count is taken as zero, so -5 gives 1 and not -4.
    for (const auto& [stored, counted] : {std::pair(kLargestCount, kLargestCount), {-5, 1}, {7, 8}}) {
        DungeonDataArchive::Instance()->SetData({{.dungeon_idx = 0, .play_count = stored}}, calendar::Today());
        auto& gold = DungeonDataArchive::Instance()->DungeonDict.at(Dungeon::GoldRush);
        gold.AddPlayCount();
        EXPECT_EQ(gold.play_count, counted) << stored;
    }
}

}  // namespace
}  // namespace bf
