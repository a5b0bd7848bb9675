/*
 * Drives a launched game across UTC boundaries and checks what each one resets: daily, weekly,
 * monthly and yearly state, shop slots, season passes, roulette tokens and timed benefits. A story
 * launches at a fixed moment, uses things up through the singleton archives, moves the clock and
 * compares the archives with what should be left. The move runs through one fixture method that
 * either plays on or relaunches, so the same expectations hold for an open and a closed game.
 * Archives are fetched again after each move, because a relaunch may replace the objects behind
 * them. Several stories move the clock backwards, as when a device clock that ran ahead is put
 * right.
 */
#include "data/time/Calendar.h"

#include "config/passes/SeasonPassConfig.h"
#include "config/passes/SeasonPassTypeConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "core/Constants.h"
#include "data/FeatureTest.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::ProductType;
using Enums::PurchaseType;

// Weeks start on Monday, and the days before a year's first Monday still belong to the last week
// of the year before. 2026 opens on a Thursday, so Sunday 4 January is in week 52 and Monday the
// 5th starts week 1. 2024 opens on a Monday and has 53 of them, so 1 January 2025 falls in week
// 53.
TEST(Calendar, WeekOneIsTheFirstFullWeekOfTheYear) {
    // The first pair is spelled out to fix the element type; the braced ones after it are
    // converted to that type.
    for (auto [date, week] : {std::pair("2026-01-04", 52),
                              {"2026-01-05", 1},
                              {"2026-01-11T23:59:59", 1},
                              {"2024-01-01", 1},
                              {"2025-01-01", 53}}) {
        EXPECT_EQ(calendar::WeekOfYear(DateTime::Parse(date)), week) << date;
    }
}

// The two independent conditions under which each story is repeated: the device's time zone, and
// whether the game is running while time passes.
struct Circumstances {
    // Becomes the last part of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // A POSIX zone string, whose sign counts westwards: KST-9 is nine hours ahead of Greenwich and
    // HST10 ten hours behind it.
    const char* timeZone;
    bool isClosedMeanwhile;
};

/// Each story runs with the game open and with it closed, east and west of Greenwich. It uses something up, checks that
/// it stays used until the boundary and returns there, then uses it again to see that it does not return twice.
class Resets : public FeatureTest, public testing::WithParamInterface<Circumstances> {
protected:
    // Set before the story's Launch, so that the first reading of the clock already happens in the
    // zone under test.
    void SetUp() override { UseTimeZone(GetParam().timeZone); }

    // The single way a story moves time, forwards or back. References into an archive taken before
    // the call should not be used after it, since the relaunching branch starts the game anew.
    void PassTo(Moment time) {
        if (GetParam().isClosedMeanwhile) return Relaunch(time);
        PlayUntil(time);
    }

    // Picks a product by its kind rather than by name, so the stories don't depend on a particular
    // item. The result is used directly, so the table must hold at least one product of the kind
    // asked for.
    static ProductType FirstProduct(PurchaseType type) {
        return FindIf(PurchaseConfig::ProductDict, [&](const auto& row) { return row.second.purchase_type == type; })
            ->first;
    }
    static bool Owns(ProductType product) { return PurchaseDataArchive::Instance()->IsPurchased(product); }
    // Looks the record up on each call, which keeps it valid across a relaunch; returning a
    // reference lets a story spend tickets on the live record.
    static auto& GoldRush() { return DungeonDataArchive::Instance()->DungeonDict.at(Enums::Dungeon::GoldRush); }
    // The daily quest enum indexes both families here, just as AdvanceBoth takes it to move the
    // daily and the weekly quest together.
    static int Victories(Enums::ChallengeType family) {
        return QuestBoard::Of(family).Quests.at(ToInt(Enums::DailyChallengeType::Victory)).progress;
    }

    static Ref<PlayerDataArchive> Player() { return PlayerDataArchive::Instance(); }
    /// What the patrol has gathered, in its hours.
    static TimeSpan PatrolTime() { return calendar::Now() - Player()->LastReceivePatrolAutoSweepTime; }

    // Stands for the player opening the shop. Slots and tickets are rolled here if the archive is
    // not initialized, so an expectation that reads the shop through this method also triggers a
    // roll that is due.
    static Ref<DailyShopDataArchive> OpenShop() {
        const auto shop = DailyShopDataArchive::Instance();
        if (!shop->isDailyShopInitialized) {
            shop->RefreshDailyShop_Slot();
            shop->RefreshDailyShop_Ticket();
        }
        return shop;
    }
};

// Days turn at midnight UTC, not at local midnight. Between 00:00Z and 23:59Z on 11 June, Honolulu
// passes its midnight at 10:00Z and Seoul at 15:00Z, yet what was used up has to stay used up.
TEST_P(Resets, Midnight) {
    Launch("2026-06-10T20:00:00Z");
    const ProductType daily = FirstProduct(PurchaseType::Daily);
    const auto useUp = [&] {
        Buy(daily);
        // Adding the negated count brings the tickets to exactly zero, whatever the day's
        // allowance was.
        GoldRush().AddFreeTicket(-GoldRush().free_ticket, "test");
        OpenShop()->AdsTicket.SetValue(0);
        OpenShop()->RefreshSlot();
        // Also advances the weekly victory quest, which this story leaves unchecked.
        QuestBoard::AdvanceBoth(Enums::DailyChallengeType::Victory, 1);
    };
    // The day number counts days on which the game ran, and the daily level, the login calendar
    // and the weekly attendance quest must agree on it. The dates stay between Wednesday 10 and
    // Saturday 13 June, so the weekly quests' Sunday turn never clears the attendance count.
    const auto expectDay = [&](int day, bool isUsedUp) {
        // Adds the game's current time to a failure, which tells apart the calls that share these
        // lines.
        SCOPED_TRACE(calendar::Now().ToIso());
        EXPECT_EQ(Owns(daily), isUsedUp);
        EXPECT_EQ(GoldRush().free_ticket, isUsedUp ? 0 : 2);
        EXPECT_EQ(OpenShop()->AdsTicket.Value(), isUsedUp ? 0 : 3);
        EXPECT_EQ(Victories(Enums::ChallengeType::Daily), isUsedUp ? 1 : 0);
        EXPECT_EQ(DailyChallengeDataArchive::Instance()->Level, day);
        EXPECT_EQ(AttendanceChallengeDataArchive::Instance()->AttendanceDays, day);
        EXPECT_EQ(
            WeeklyChallengeDataArchive::Instance()->Quests.at(ToInt(Enums::WeeklyChallengeType::Attendance)).progress,
            day);
    };

    useUp();
    PassTo("2026-06-10T23:59:00Z");
    expectDay(1, true);
    PassTo("2026-06-11T00:00:00Z");
    expectDay(2, false);
    useUp();
    PassTo("2026-06-11T23:59:00Z");
    expectDay(2, true);
    // This pass crosses two midnights, but the count goes from 2 to 3: the return adds one day,
    // and the skipped 12th is not made up for.
    PassTo("2026-06-13T12:00:00Z");
    expectDay(3, false);
}

/// A player who opens the game each day and leaves before playing, the game ending with nothing committed since it
/// opened, has each of those days counted by the login calendar and by the week's attendance quest.
TEST_P(Resets, EveryDayOnWhichTheGameRunsCountsAlsoWhenItEndsBeforeAnyPlay) {
    // The launch day and the two days in the loop make three, all before Sunday 14 June, when the
    // weekly quests would start over.
    Launch("2026-06-10T09:00:00Z");
    for (const char* day : {"2026-06-11T09:00:00Z", "2026-06-12T09:00:00Z"}) {
        if (GetParam().isClosedMeanwhile) {
            RelaunchWithoutSaving(day);
        } else {
            PlayUntil(day);
        }
        // Runs in both circumstances and drops whatever was not yet committed, so a day survives
        // only if the game commits it on opening or at the turn of the day itself.
        RelaunchWithoutSaving();
    }
    EXPECT_EQ(AttendanceChallengeDataArchive::Instance()->AttendanceDays, 3);
    EXPECT_EQ(WeeklyChallengeDataArchive::Instance()->Quests.at(ToInt(Enums::WeeklyChallengeType::Attendance)).progress,
              3);
}

// The shop's slots roll three times a day, at 00:00, 08:00 and 16:00 UTC. For each roll a slot is
// bought, seen sold one minute before and seen on sale again at the exact hour.
TEST_P(Resets, ShopHours) {
    Launch("2026-06-10T07:00:00Z");
    const auto isSoldOut = [] { return OpenShop()->DailyShopDict.at(1).is_buy; };
    for (auto [before, roll] : {std::pair("2026-06-10T07:59:00Z", "2026-06-10T08:00:00Z"),
                                {"2026-06-10T15:59:00Z", "2026-06-10T16:00:00Z"},
                                {"2026-06-10T23:59:00Z", "2026-06-11T00:00:00Z"}}) {
        // Bought anew in each round, so a slot that stayed open from the previous roll cannot
        // satisfy the check before the next one.
        OpenShop()->DailyShopDict.at(1).BuyProduct();
        PassTo(before);
        EXPECT_TRUE(isSoldOut()) << before;
        PassTo(roll);
        EXPECT_FALSE(isSoldOut()) << roll;
    }
}

// The two weekly cycles turn a day apart: quests at 00:00Z on Sunday 14 June, products at 00:00Z
// on Monday the 15th. Between them the quest level is already 2 while the weekly product still
// counts as bought.
TEST_P(Resets, QuestsOnSundayAndProductsOnMonday) {
    Launch("2026-06-10T09:00:00Z");
    const ProductType weekly = FirstProduct(PurchaseType::Weekly);
    const auto state = [&] {
        // Reads level, victories and ownership together, so each comparison also shows that the
        // cycle whose turn it is not was left alone.
        return std::tuple(WeeklyChallengeDataArchive::Instance()->Level, Victories(Enums::ChallengeType::Weekly),
                          Owns(weekly));
    };
    Buy(weekly);
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::Victory, 1);
    PassTo("2026-06-13T23:59:00Z");
    EXPECT_EQ(state(), std::tuple(1, 1, true));
    PassTo("2026-06-14T00:00:00Z");
    EXPECT_EQ(state(), std::tuple(2, 0, true));
    // Progress made on Sunday must outlive Monday's product turn, hence the 1 expected there
    // beside the product that is on sale again.
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::Victory, 1);
    PassTo("2026-06-15T00:00:00Z");
    EXPECT_EQ(state(), std::tuple(2, 1, false));
    Buy(weekly);
    PassTo("2026-06-20T23:59:00Z");
    EXPECT_EQ(state(), std::tuple(2, 1, true));

    // The same week number, a year on.
    PassTo("2027-06-15T09:00:00Z");
    // Counting from each year's first Monday, 20 June 2026 and 15 June 2027 are both in week 24,
    // so comparing week numbers alone would miss the turn. The level rises by one, to 3, although
    // about a year of Sundays went by.
    EXPECT_EQ(state(), std::tuple(3, 0, false));
}

// The card album starts over on the first of a month at 00:00Z. The last round goes from January
// 2027 to January 2028, where the month number is unchanged and only the year tells the two apart.
TEST_P(Resets, MonthAndYear) {
    Launch("2026-11-20T09:00:00Z");
    const auto& album = []() -> auto& { return CollectionDataArchive::Instance()->Collection; };
    for (auto [before, turn] : {std::pair("2026-11-30T23:59:00Z", "2026-12-01T00:00:00Z"),
                                {"2026-12-31T23:59:00Z", "2027-01-01T00:00:00Z"},
                                {"2027-01-31T23:59:00Z", "2028-01-01T00:00:00Z"}}) {
        SCOPED_TRACE(turn);
        // Clears the flag left by the album's start, so that finding it set after the turn proves
        // a new start.
        CollectionDataArchive::Instance()->SetNewSeasonOff();
        CollectionDataArchive::Instance()->AddEpicCoin(7);
        CollectionDataArchive::Instance()->GetCard(album().book.front().second.card.front().first);
        PassTo(before);
        EXPECT_FALSE(album().is_new_season);
        EXPECT_EQ(album().epic_coin, 7);
        EXPECT_EQ(CollectionDataArchive::Instance()->GetCardCount(), 1);
        PassTo(turn);
        EXPECT_TRUE(album().is_new_season);
        EXPECT_EQ(album().epic_coin, 0);
        EXPECT_EQ(CollectionDataArchive::Instance()->GetCardCount(), 0);
        // A new album ends one month after the turn that began it, so the one dealt on 1 December
        // 2026 ends on 1 January 2027.
        EXPECT_EQ(CollectionDataArchive::Instance()->SeasonEndDate, DateTime::Parse(turn).AddMonths(1));
    }
}

/// An album reached while the device's clock ran ahead, by a month or by a year and a month, goes on once the clock is
/// put right, through its own month, rather than dealing this month's album again, whose rewards were taken already.
TEST_P(Resets, ADeviceClockPutRightAfterRunningAheadKeepsTheAlbumItReachedThroughItsOwnMonth) {
    // The moments of one run in the order they are passed: the clock ahead, put right, the last
    // minute of the reached album's month, and the turn that ends it.
    struct Case {
        const char* ahead;
        const char* putRight;
        const char* lastMinute;
        const char* turn;
    };
    Launch("2026-06-10T09:00:00Z");
    const auto& album = []() -> auto& { return CollectionDataArchive::Instance()->Collection; };
    // The second run continues from 1 August 2026, where the first one ended. It reaches
    // September's album in 2027, and after the correction that album has to end on 1 October 2026,
    // the end of September in the year the clock now shows.
    for (const Case& run :
         {Case{"2026-07-10T09:00:00Z", "2026-06-12T09:00:00Z", "2026-07-31T23:59:00Z", "2026-08-01"},
          Case{"2027-09-10T09:00:00Z", "2026-08-12T09:00:00Z", "2026-09-30T23:59:00Z", "2026-10-01"}}) {
        SCOPED_TRACE(run.ahead);
        PassTo(run.ahead);
        // Kept by value, to be compared with the season found after the clock has moved back.
        const int reached = album().current_season;
        CollectionDataArchive::Instance()->SetNewSeasonOff();
        CollectionDataArchive::Instance()->AddEpicCoin(7);
        CollectionDataArchive::Instance()->GetCard(album().book.front().second.card.front().first);

        for (const char* later : {run.putRight, run.lastMinute}) {
            SCOPED_TRACE(later);
            PassTo(later);
            EXPECT_EQ(album().current_season, reached);
            EXPECT_FALSE(album().is_new_season);
            EXPECT_EQ(album().epic_coin, 7);
            EXPECT_EQ(CollectionDataArchive::Instance()->GetCardCount(), 1);
            EXPECT_EQ(CollectionDataArchive::Instance()->SeasonEndDate, Moment(run.turn));
        }
        PassTo(run.turn);
        EXPECT_TRUE(album().is_new_season);
        EXPECT_EQ(album().epic_coin, 0);
        EXPECT_EQ(CollectionDataArchive::Instance()->GetCardCount(), 0);
    }
}

// 1 January 2027 is a Friday and still belongs to the week begun on Monday 28 December, so the
// purchase lasts until Monday 4 January and the change of year alone must not end it.
TEST_P(Resets, AWeeklyProductOutlastsNewYearsDay) {
    Launch("2026-12-29T09:00:00Z");
    const ProductType weekly = FirstProduct(PurchaseType::Weekly);
    Buy(weekly);
    PassTo("2027-01-03T23:59:00Z");
    EXPECT_TRUE(Owns(weekly));
    PassTo("2027-01-04T00:00:00Z");
    EXPECT_FALSE(Owns(weekly));
}

// Bought on 17 June with the clock a week ahead. After the correction to the 10th, the daily
// product is sold again from the 11th and the weekly one from Monday the 15th, not after the 17th
// or on the 22nd, as the purchase dates would have it.
TEST_P(Resets, ADeviceClockPutRightAfterAWeekAheadSellsTheDaysOffersAgainOnlyAtTheirNextTurn) {
    Launch("2026-06-17T09:00:00Z");
    const ProductType daily = FirstProduct(PurchaseType::Daily);
    const ProductType weekly = FirstProduct(PurchaseType::Weekly);
    Buy(daily);
    Buy(weekly);

    PassTo("2026-06-10T10:00:00Z");
    EXPECT_TRUE(Owns(daily));
    EXPECT_TRUE(Owns(weekly));
    PassTo("2026-06-10T23:59:00Z");
    EXPECT_TRUE(Owns(daily));
    PassTo("2026-06-11T00:00:00Z");
    EXPECT_FALSE(Owns(daily));
    EXPECT_TRUE(Owns(weekly));
    PassTo("2026-06-14T23:59:00Z");
    EXPECT_TRUE(Owns(weekly));
    PassTo("2026-06-15T00:00:00Z");
    EXPECT_FALSE(Owns(weekly));
}

// Going back from 17 to 10 June is a change of date but must not pass for a new day: nothing is
// refilled and the login count stays at 1 until midnight.
TEST_P(Resets, ADeviceClockPutRightAfterAWeekAheadRefillsTheDayAtItsNextMidnight) {
    Launch("2026-06-17T09:00:00Z");
    const auto useUp = [&] {
        GoldRush().AddFreeTicket(-GoldRush().free_ticket, "test");
        OpenShop()->AdsTicket.SetValue(0);
        QuestBoard::AdvanceBoth(Enums::DailyChallengeType::Victory, 1);
        while (Player()->PatrolAutoSweepCount > 0) Player()->UsePatrolAutoSweep();
        Player()->GetCardAdsCount = Player()->normalDropBoxAdsCount = 1;
        // Collecting the patrol stamps the collection time with the clock that is ahead, which
        // sets up the patrol check further down.
        Player()->GetPatrol();
    };
    const auto expectUsedUp = [&](bool isUsedUp, int days) {
        SCOPED_TRACE(calendar::Now().ToIso());
        EXPECT_EQ(GoldRush().free_ticket, isUsedUp ? 0 : 2);
        EXPECT_EQ(OpenShop()->AdsTicket.Value(), isUsedUp ? 0 : 3);
        EXPECT_EQ(Victories(Enums::ChallengeType::Daily), isUsedUp ? 1 : 0);
        EXPECT_EQ(AttendanceChallengeDataArchive::Instance()->AttendanceDays, days);
        EXPECT_EQ(Player()->PatrolAutoSweepCount, isUsedUp ? 0 : BFR::Constants::AutoSweepMaxCount);
        EXPECT_EQ(Player()->GetCardAdsCount, isUsedUp ? 1 : 0);
        EXPECT_EQ(Player()->normalDropBoxAdsCount, isUsedUp ? 1 : 0);
    };
    useUp();
    PassTo("2026-06-10T10:00:00Z");
    expectUsedUp(true, 1);
    PassTo("2026-06-10T12:00:00Z");
    // The patrol was last collected on 17 June, so a stamp left untouched would put the gathered
    // time at almost minus seven days. Two hours after the correction, at least two hours must
    // have gathered.
    EXPECT_GE(PatrolTime().TotalHours(), 2);
    PassTo("2026-06-10T23:59:00Z");
    expectUsedUp(true, 1);
    PassTo("2026-06-11T00:00:00Z");
    expectUsedUp(false, 2);
}

// Bought on 10 June at 09:00Z, the membership ends on 10 July at 09:00Z, seen from a minute on
// either side. It still covers the refill at midnight on 10 July, but not the one on the 11th.
TEST_P(Resets, VipAddsADungeonTicketForThirtyDays) {
    Launch("2026-06-10T09:00:00Z");
    Buy(ProductType::Monthly_Vip);
    // Returns what each dungeon held and empties it, so that the next call shows what was refilled
    // since. The order is that of the dungeon table.
    const auto spendTickets = [] {
        std::vector<int> tickets;
        for (auto& [dungeon, record] : DungeonDataArchive::Instance()->DungeonDict) {
            tickets.push_back(record.free_ticket);
            record.AddFreeTicket(-record.free_ticket, "test");
        }
        return tickets;
    };
    spendTickets();
    PassTo("2026-07-10T08:59:00Z");
    // The first three dungeons get one ticket above their usual two and the fourth gets none. The
    // amounts are one day's worth, not a sum over the thirty days passed.
    EXPECT_THAT(spendTickets(), testing::ElementsAre(3, 3, 3, 2));
    PassTo("2026-07-10T09:01:00Z");
    EXPECT_FALSE(Owns(ProductType::Monthly_Vip));
    PassTo("2026-07-11T00:00:00Z");
    EXPECT_THAT(spendTickets(), testing::ElementsAre(2, 2, 2, 2));
}

TEST_P(Resets, ANewPassCyclePaysWhatWasEarnedOnceAndStartsAfresh) {
    Launch("2026-06-10T09:00:00Z");
    // The type, the schedule and the steps are copies, so the rewards and the deadline compared
    // later are those of the cycle that was current at launch.
    const auto type = SeasonPassDataArchive::Instance()->CurrentSeasonPassType;
    const auto schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(type);
    const auto steps = SeasonPassConfig::SeasonPassDict.at(type);
    Buy(ProductType(schedule.pass_1_purchase_id));
    // Starting from zero points, the threshold of step 2 is reached exactly. With the normal
    // reward of step 1 taken, three rewards are left: the epic one of step 1 and both of step 2.
    SeasonPassDataArchive::Instance()->AddDailySeasonPassPoint(steps.at(2).step_point);
    SeasonPassDataArchive::Instance()->GetSeasonPassDict(type)->at(1).ReceiveReward(
        type, Enums::SeasonPassRewardType::Normal);

    PassTo(schedule.SeasonPassDeadLineDateTime.AddMinutes(-1));
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GetSeasonPassStep(type), 2);
    PassTo(schedule.SeasonPassDeadLineDateTime);
    EXPECT_THAT(SeasonPassDataArchive::Instance()->unreceivedReward,
                testing::UnorderedElementsAreArray(ItemConfig::ArrangeRewardList(
                    RewardList{steps.at(1).epic_reward, steps.at(2).normal_reward, steps.at(2).epic_reward})));
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GetSeasonPassPoint(type), 0);
    // The gold track keeps its points across the turn, while the points of the ended pass go back
    // to zero.
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GoldSeasonPassPoint, steps.at(2).step_point);
    EXPECT_FALSE(Owns(ProductType(schedule.pass_1_purchase_id)));

    // Points earned in the new cycle show that the following relaunch neither clears them nor pays
    // the old rewards a second time.
    SeasonPassDataArchive::Instance()->AddDailySeasonPassPoint(5);
    Relaunch();
    EXPECT_THAT(SeasonPassDataArchive::Instance()->unreceivedReward, testing::IsEmpty());
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GetSeasonPassPoint(type), 5);
}

// The rotation may turn without changing the unit, so each of four turns is checked for both
// outcomes: the token is free again exactly when the unit differs.
TEST_P(Resets, TheFreeTokenReturnsOnlyWithAnotherRouletteUnit) {
    Launch("2026-06-10T09:00:00Z");
    int changes = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const auto before = RouletteDataArchive::Instance()->RouletteData.CurrentRouletteType;
        RouletteDataArchive::Instance()->GetFreeToken();
        // The reset time is read anew in each round, since it moves on with every turn.
        PassTo(RouletteConfig::resetTime);
        const auto& after = RouletteDataArchive::Instance()->RouletteData;
        EXPECT_EQ(after.CurrentRouletteType,
                  RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType).roulette_type);
        EXPECT_EQ(after.GetFreeTokenCount == 0, after.CurrentRouletteType != before);
        changes += after.CurrentRouletteType != before;
    }
    // Without at least one change of unit, the comparison in the loop would have held without
    // seeing a token returned.
    EXPECT_GT(changes, 0);
}

/// What a player began while the device's clock ran a year ahead (a membership, a time without ads, a unit's offer, the
/// promotion offer) ends its own span after the clock was put right, whether the game stayed open meanwhile or not,
/// and not a year later.
TEST_P(Resets, ADeviceClockPutRightAfterRunningAheadEndsWhatWasBegunThenAfterItsOwnSpan) {
    // One timed benefit: how long it lasts, and a check that asks the live archives whether it is
    // still running.
    struct Case {
        const char* name;
        TimeSpan lasts;
        std::function<bool()> isRunning;
    };
    constexpr int kUnit = 19;
    const auto purchases = [] { return PurchaseDataArchive::Instance(); };
    const auto hours = [](ProductType product) {
        return TimeSpan::FromHours(PurchaseConfig::ProductDict.at(product).time_limit);
    };
    Launch("2027-06-10T09:00:00Z");
    std::vector<Case> cases{
        {"membership", BFR::Constants::VIP_Days, [] { return Owns(ProductType::Monthly_Vip); }},
        {"five days without ads", BFR::Constants::Reward_No_Ads_Days,
         [] { return Owns(ProductType::Reward_NoAds_5d); }},
        {"the seven days' day without ads", TimeSpan::FromSeconds(SevenDaysQuestDataArchive::NoAdsCoreRewardDuration),
         [] { return Player()->IsTemporaryNoAds; }},
        {"unit offer", hours(ProductType::LvUp_Unit_19_1),
         [&] { return purchases()->GetUnitUpgradePackage(kUnit) == ProductType::LvUp_Unit_19_1; }},
        {"promotion offer", TimeSpan::FromDays(PlayerDataArchive::PromotionOfferDays),
         [] { return Player()->PromotionPackageExpiredTime > calendar::Now(); }},
    };
    // The checks walk forward in time from the correction, so shorter spans come first; otherwise
    // the clock would already be past the end of a span still to be checked.
    std::ranges::sort(cases, {}, &Case::lasts);

    Buy(ProductType::Monthly_Vip);
    Buy(ProductType::Reward_NoAds_5d);
    Player()->SetTemporaryNoAds();
    ItemConfig::ReceiveReward(Enums::ItemIndex::Unit, kUnit, "test");
    purchases()->AddUpgradePackage(ProductType::LvUp_Unit_19_1);
    CardDataArchive::Instance()->FindByUnit(2)->level.SetValue(15);
    Player()->SetPromotionPackageExpiredTime();

    const DateTime putRight = Moment("2026-06-10T09:00:00Z");
    PassTo(putRight);
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        // Each span is counted from the corrected time. For the membership, which lasts thirty
        // days, that means running on 10 July 2026 at 08:59Z and ended at 09:01Z.
        PassTo(putRight + run.lasts - TimeSpan::FromMinutes(1));
        EXPECT_TRUE(run.isRunning());
        PassTo(putRight + run.lasts + TimeSpan::FromMinutes(1));
        EXPECT_FALSE(run.isRunning());
    }
}

/// The free token taken while the clock ran ahead into another roulette unit stays taken once the clock is put right,
/// until the rotation's next turn brings another unit again.
TEST_P(Resets, ADeviceClockPutRightAfterRunningAheadGivesTheFreeTokenAgainOnlyAtTheRotationsNextTurn) {
    Launch("2026-06-10T09:00:00Z");
    // Read afresh after each pass: a relaunch builds the roulette's record anew.
    const auto& roulette = []() -> auto& { return RouletteDataArchive::Instance()->RouletteData; };
    const auto unitNow = roulette().CurrentRouletteType;
    // The first turn after launch, kept by value because the configured reset time moves on as the
    // loop below passes turns.
    const DateTime turn = RouletteConfig::resetTime;
    while (roulette().CurrentRouletteType == unitNow) PassTo(RouletteConfig::resetTime);
    RouletteDataArchive::Instance()->GetFreeToken();

    PassTo(turn.AddHours(-1));
    EXPECT_EQ(RouletteDataArchive::Instance()->RouletteData.GetFreeTokenCount, RouletteConfig::FreeTokenCount);
    // Once the clock is back before the first turn, the rotation has to announce that turn again
    // instead of the later one it had reached.
    EXPECT_EQ(RouletteConfig::resetTime, turn);
    PassTo(turn);
    EXPECT_NE(RouletteDataArchive::Instance()->RouletteData.CurrentRouletteType, unitNow);
    EXPECT_EQ(RouletteDataArchive::Instance()->RouletteData.GetFreeTokenCount, 0);
}

// Two zones, each with the game open and closed. The prefix is left empty, so the names read like
// Resets.Midnight/LiveInSeoul.
INSTANTIATE_TEST_SUITE_P(, Resets,
                         testing::Values(Circumstances{"LiveInSeoul", "KST-9", false},
                                         Circumstances{"ClosedInSeoul", "KST-9", true},
                                         Circumstances{"LiveInHonolulu", "HST10", false},
                                         Circumstances{"ClosedInHonolulu", "HST10", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bf
