/*
 * Checks what a patrol pays, how its pile and sweeps are claimed, and what the lobby icon shows.
 * The first test pins the rate arithmetic with literal numbers; nearly all the others start a
 * player at chapter 1, stage 8, move the clock or write the archive's fields, tap through screens
 * by path and compare balances or shown text. Expected gold comes from the patrol's own current
 * rates, so those tests check the hours paid for and not a fixed sum.
 */
#include <climits>

#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/widgets/NotiObject.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/events/PassScreenTest.h"
#include "ui/events/patrol/PatrolRewards.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace {

using Patrol = PassScreenTest;

BattleConfig::AutoRewardItem Rate(Enums::ItemIndex kind, int count, int minutes, int factor = 0) {
    return {{kind, count, factor}, minutes};
}

// Takes the first entry of the yield as gold, so the current rates must list gold first and the
// hours must be long enough to yield some.
int GoldFor(double hours) { return patrol::Yield(patrol::CurrentRates(), TimeSpan::FromHours(hours)).at(0).cnt; }

TEST(PatrolRates, OnlyWholePeriodsPayAndFactorsAreKept) {
    using enum Enums::ItemIndex;
    // At 20.9 minutes the seven-minute rate has two whole periods behind it and pays 2 * 3 = 6,
    // with its factor of 2 carried over. The periods of 0 and -4 minutes pay nothing, and the
    // 21-minute one is just short, so it gives no entry at all instead of one with a count of
    // zero.
    const patrol::Rates rates{Rate(Skill_Exp, 3, 7, 2), Rate(Gold, 5, 0), Rate(Gold, 5, -4), Rate(Energy, 1, 21)};
    EXPECT_EQ(patrol::Yield(rates, TimeSpan::FromMinutes(20.9)), (RewardList{{Skill_Exp, 6, 2}}));
    // An hour holds twelve periods of five minutes, and 12 * 10 = 120. A period of zero must give
    // 0 and not divide by it.
    EXPECT_EQ(patrol::PerHour(Rate(Gold, 10, 5)), 120);
    EXPECT_EQ(patrol::PerHour(Rate(Gold, 10, 0)), 0);
}

TEST_F(Patrol, PaysOnceForTheTimeAwayUpToItsCap) {
    Start({.chapter = 1, .stage = 8, .prepare = [] { PlayerDataArchive::Instance()->GetPatrol(); }});
    for (const auto& [hoursAway, hoursPaid] : {std::pair{3, 3}, {20, 8}}) {
        Skip(hoursAway * 3600);
        // Read after the skip and just before the claim, so that the difference holds this round's
        // payment alone.
        const int gold = Balance(Item::Gold);
        Go("patrol");
        Go("PatrolUIController/receive");
        // The second tap must add nothing: the balance below allows for one payment.
        DoubleTap("PatrolClaimUIController/claim");
        Settle();
        EXPECT_EQ(Balance(Item::Gold), gold + GoldFor(hoursPaid));
        EXPECT_FALSE(IsTappable("PatrolUIController/receive"));
        Go("PatrolUIController/close");
    }
}

// The pile's clock counts the whole time away up to its eight hours and then stands at them; a clock set back behind
// the last collection piles nothing, leaves nothing to claim and counts again from then.
TEST_F(Patrol, TheClockStandsAtEightHoursAndAClockBehindTheLastCollectionPilesNothing) {
    Start({1, 8});
    // The running clocks leave out the last digit of the seconds, since time passes between
    // setting the collection and reading the label: "07:59:0" accepts 07:59:00 to 07:59:09. The
    // capped clock stands still and is given in full.
    const std::tuple<TimeSpan, std::string, bool> awayShownAndClaimable[] = {
        {TimeSpan::FromMinutes(7 * 60 + 59), "07:59:0", true},
        {TimeSpan::FromHours(9), "08:00:00", true},
        {TimeSpan::FromHours(-1), "00:00:0", false},
    };
    for (const auto& [away, shown, claimable] : awayShownAndClaimable) {
        // A negative time away puts the last collection ahead of the clock, here by one hour.
        PlayerDataArchive::Instance()->LastReceivePatrolAutoSweepTime = calendar::Now() - away;
        Go("patrol");
        EXPECT_THAT(Text("PatrolUIController/value#3"), testing::StartsWith(shown));
        EXPECT_EQ(IsTappable("PatrolUIController/receive"), claimable) << shown;
        if (claimable) {
            EXPECT_EQ(Text("PatrolUIController/rewards/reward/value"),
                      std::to_string(GoldFor(std::min(away.TotalHours(), 8.0))));
        }
        Go("PatrolUIController/close");
    }
}

// The lobby's patrol icon marks nothing while no sweep is left, even as its bubble says that the pile is full; it shows
// a red dot while the free first sweep waits, and the mark of an ad once it has been taken.
TEST_F(Patrol, TheIconsMarkTellsWhetherASweepIsLeftAndWhetherItTakesAnAd) {
    enum Mark { None, Dot, Ad };
    struct Case {
        int sweepsLeft;
        bool isFreeSweepTaken;
        int hoursAway;
        Mark mark;
    };
    Start({1, 8});
    const auto icon = MainMenuUIController::Instance()->patrolIcon;
    const Ref<NotiObject> badge = icon->GetNode().GetInChildren<NotiObject>();
    const std::string full = LocalizationManager::Instance()->GetText("main_icon_patrol_full");
    // The full pile comes once with no mark and once with the ad's, and the dot comes with an
    // empty pile, so the mark cannot simply follow the bubble.
    for (const auto& [sweepsLeft, isFreeSweepTaken, hoursAway, mark] :
         {Case{0, false, 9, None}, {2, false, 0, Dot}, {2, true, 9, Ad}}) {
        const auto player = PlayerDataArchive::Instance();
        player->PatrolAutoSweepCount = sweepsLeft;
        // The flag is true once the free sweep has been taken, not while it is still on offer.
        player->IsFirstPatrolFree = isFreeSweepTaken;
        player->LastReceivePatrolAutoSweepTime = calendar::Now() - TimeSpan::FromHours(hoursAway);
        icon->RefreshUI();
        Wait(1.5);
        const std::string what = fmt::format("{} left, free one taken: {}", sweepsLeft, isFreeSweepTaken);
        EXPECT_EQ(Shows(full), hoursAway >= 8) << what;
        EXPECT_EQ(badge->GetNode().IsActiveSelf(), mark != None) << what;
        // With the badge itself off, the flags of the objects inside it tell nothing about what is
        // seen.
        if (mark == None) continue;
        EXPECT_EQ(badge->redDotObject->IsActiveSelf(), mark == Dot) << what;
        EXPECT_EQ(badge->exclamationMarkObject->IsActiveSelf(), mark == Ad) << what;
    }
}

TEST_F(Patrol, TheFirstSweepIsFreeAndTwoMoreADayTakeAnAd) {
    Start({1, 8});
    const int gold = Balance(Item::Gold);
    Go("patrol");
    Go("PatrolUIController/sweep");
    DoubleTap("PatrolSweepUIController/free");
    Settle();
    for (int sweep = 0; sweep < 2; ++sweep) {
        Go("PatrolSweepUIController/ad");
        FinishAd();
        Settle();
    }
    // The free sweep and both ads are used up by now, so these taps must bring nothing. The total
    // stays at three sweeps of four hours' gold each.
    DoubleTap("PatrolSweepUIController/ad");
    Settle();
    EXPECT_EQ(Balance(Item::Gold), gold + 3 * GoldFor(4));
}

TEST_F(Patrol, ASweepPopupLeftOpenOverMidnightOffersTheDaysNewSweeps) {
    Start({1, 8});
    Go("patrol");
    Go("PatrolUIController/sweep");
    Go("PatrolSweepUIController/free");
    for (int sweep = 0; sweep < 2; ++sweep) {
        Go("PatrolSweepUIController/ad");
        FinishAd();
        Settle();
    }
    EXPECT_FALSE(IsTappable("PatrolSweepUIController/ad"));

    // Goes to one minute past midnight: from 22:00 that is 7200 + 60 seconds. The popup stays open
    // throughout, so it has to pick up the new day by itself.
    Skip((calendar::Now().Date().AddDays(1) - calendar::Now()).TotalSeconds() + 60);
    Wait(1);
    ASSERT_EQ(PlayerDataArchive::Instance()->PatrolAutoSweepCount, BFR::Constants::AutoSweepMaxCount);
    // Both places take the same argument, so a maximum of 3 would read "3/3".
    EXPECT_TRUE(Shows(fmt::format("{0}/{0}", BFR::Constants::AutoSweepMaxCount)));
    const int gold = Balance(Item::Gold);
    Go("PatrolSweepUIController/ad");
    FinishAd();
    Settle();
    EXPECT_EQ(Balance(Item::Gold), gold + GoldFor(4));
}

// A player who holds as much gold as the record can takes no sweep that would bring more: neither the first, free one
// nor a day's ad goes for it.
TEST_F(Patrol, NoSweepIsSpentOnGoldThatThePlayerCannotHoldAnyMoreOf) {
    // A case with a single tap starts on a screen opened directly, while the others reach theirs
    // through the patrol. The last tap names the case in a failure.
    const struct {
        bool isFreeSweepUsed;
        std::vector<const char*> taps;
    } cases[] = {
        {false, {"patrol", "PatrolUIController/sweep", "PatrolSweepUIController/free"}},
        {true, {"patrol", "PatrolUIController/sweep", "PatrolSweepUIController/ad"}},
        {true, {"AutoSweepUIController/sweep"}},
    };
    for (const auto& [isFreeSweepUsed, taps] : cases) {
        SCOPED_TRACE(taps.back());
        const auto useFreeSweep = [isFreeSweepUsed] {
            if (isFreeSweepUsed) PlayerDataArchive::Instance()->SetIsFirstPatrolFree();
        };
        Start({.chapter = 1,
               .stage = 8,
               .balances = {{Item::Gold, INT_MAX}, {Item::Noads_Ticket, 3}},
               .prepare = useFreeSweep});
        const int sweeps = PlayerDataArchive::Instance()->PatrolAutoSweepCount;
        if (taps.size() == 1) OpenScreen("AutoSweepUIController");
        for (const char* tap : taps) Go(tap);
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        // The refusal has to come before an ad is shown, not after the player has watched it.
        EXPECT_FALSE(IsOpen("HouseAdSheet"));
        Settle();
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        // The counts are read after a relaunch, from an instance fetched anew, so they show what
        // was kept and not just what the screen left in memory.
        Relaunch();
        const auto player = PlayerDataArchive::Instance();
        EXPECT_EQ(player->PatrolAutoSweepCount, sweeps);
        EXPECT_EQ(player->IsFirstPatrolFree, isFreeSweepUsed);
        EXPECT_EQ(Balance(Item::Noads_Ticket), 3);
    }
}

// Nor does the pile that the patrol stacked go to a player who holds as much gold as the record can: it stays, whole,
// for when there is room, where the gold that did not fit was lost with the trait points beside it and the pile began
// again from nothing.
TEST_F(Patrol, NoPileIsClaimedForGoldThatThePlayerCannotHoldAnyMoreOf) {
    const std::vector<const char*> claims[] = {
        {"patrol", "PatrolUIController/receive", "PatrolClaimUIController/claim"},
        {"AutoSweepUIController/receive"},
    };
    for (const auto& taps : claims) {
        SCOPED_TRACE(taps.back());
        Start({.chapter = 1, .stage = 8, .balances = {{Item::Gold, INT_MAX}}, .prepare = [] {
                   PlayerDataArchive::Instance()->GetPatrol();
               }});
        // Three hours is below the cap of eight, so there is a pile to claim and its clock is
        // still running.
        Skip(3 * 3600);
        const DateTime collected = PlayerDataArchive::Instance()->LastReceivePatrolAutoSweepTime;
        const int traitPoints = Balance(Item::TraitPoint);
        if (taps.size() == 1) OpenScreen("AutoSweepUIController");
        for (const char* tap : taps) Go(tap);
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        Settle();
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        // Runs before and after the relaunch and reads the archive afresh each time. An unchanged
        // collection time means that the pile is still whole, and unchanged trait points mean that
        // no part of it was paid out.
        const auto expectPileKept = [&] {
            EXPECT_EQ(PlayerDataArchive::Instance()->LastReceivePatrolAutoSweepTime, collected);
            EXPECT_EQ(Balance(Item::Gold), INT_MAX);
            EXPECT_EQ(Balance(Item::TraitPoint), traitPoints);
        };
        expectPileKept();
        Relaunch();
        expectPileKept();
    }
}

TEST_F(Patrol, PooledCardsBecomeACardThatThePlayerOwns) {
    Start({1, 8});
    const RewardList granted = patrol::Grant({{Item::Card, 4}}, "patrol_rewards");
    // Four pooled cards come back as one entry, whose factor names the card drawn. The assertion
    // also keeps the next line from indexing an empty list.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_TRUE(CardDataArchive::Instance()->CardDict.contains(granted[0].factor));
}

}  // namespace

}  // namespace bf
