/*
 * Drives the dungeons as a player would, by taps that lead from the bottom tab through the entry
 * and the deployment into a battle, and from the result back out, or by a sweep that goes from the
 * entry straight to the result. Each test first starts a player, then shapes that player's dungeon
 * records directly, and compares tickets, best level and wealth before and after. Tests on
 * EachDungeon run for the gold rush, the conqueror and the boss alike, while those on DungeonPlay
 * choose their dungeons themselves. Where a rule hangs on the clock, the test skips to midnight or
 * waits out a deadline instead of changing the result.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>
#include <numeric>

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/BossMode.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/scenery/BackgroundController.h"
#include "battle/units/roster/UnitManager.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "core/rewards/RewardItem.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "ui/events/dungeons/DungeonEnterUIController.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/events/dungeons/DungeonResultUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::Dungeon;
using Enums::ItemIndex;

// The steps shared by the dungeon tests. The helpers read the running game's singletons, so a test
// calls StartAt before any of them.
class DungeonPlay : public GameTest {
protected:
    // Hands out the archive's own record by reference, so a test that assigns best_level or
    // free_ticket changes what the running game sees.
    static DungeonDataArchive::ResponseDungeonData& RecordOf(Dungeon dungeon) {
        return DungeonDataArchive::Of(dungeon);
    }
    static GameMode& Mode() { return *GameModeManager::Instance()->CurrentModeController(); }
    static BackgroundController& Background() { return *BrackenfellManager::Instance()->BgCont; }

    /// How much the player has of what the dungeon pays.
    static int Wealth(Dungeon dungeon) {
        // The boss pays pieces of several heroes rather than one balance, so its wealth is the sum
        // over all heroes; the other dungeons pay a single kind that can be looked up.
        if (dungeon != Dungeon::Boss) return purchase::Balance(DungeonOffer::Of(dungeon).rewardKind);
        int pieces = 0;
        for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) pieces += hero.piece;
        return pieces;
    }

    // Adds up the counts of the items in a level's full reward, whatever they are, so that the
    // boss's pieces compare with the total that Wealth gives for them.
    static int FullReward(Dungeon dungeon, int level) {
        int sum = 0;
        for (const ItemCount& item : DungeonOffer::Of(dungeon).fullReward(level)) sum += item.cnt;
        return sum;
    }

    // Works from the lobby as well as with the dungeon tab already showing, as the tab is tapped
    // only when it is not open. The slots are numbered from one, so the dungeon with value 0 is
    // entered by enter#1.
    void OpenEntry(Dungeon dungeon) {
        if (!IsOpen("DungeonTabUIController")) TapWhenReady("BottomTabUIController/dungeon");
        TapWhenReady(fmt::format("DungeonTabUIController/enter#{}", ToInt(dungeon) + 1));
    }

    // Returns once the battle is running. A failed ASSERT leaves only this helper, which must
    // return void for it, and the calling test carries on.
    void Enter(Dungeon dungeon) {
        OpenEntry(dungeon);
        TapWhenReady("DungeonEnterUIController/enter");
        TapWhenReady("DeployUIController/battle");
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    }

    // Serves the result of a battle and of a sweep alike. The tests read balances, records and the
    // background right after it, so the wait has to outlast what the tap sets off.
    void Receive() {
        TapWhenReady("DungeonResultUIController/receive");
        Wait(4);
    }
};

// Runs a test once for each dungeon listed at the instantiation below, which the test reads with
// GetParam.
class EachDungeon : public DungeonPlay, public testing::WithParamInterface<Dungeon> {};

TEST_P(EachDungeon, IsGivenUpLostWonAndSwept) {
    const Dungeon dungeon = GetParam();
    StartAt({.chapter = 1, .stage = 10, .ownsEverything = true, .cardLevel = 8});
    // With this one the player holds 3 tickets. Giving up spends none, and the defeat, the victory
    // and the sweep spend one each: 3, 2, 1, 0.
    RecordOf(dungeon).AddFreeTicket(1, "test");
    int wealth = Wealth(dungeon);

    Enter(dungeon);
    PlayBattle(4);
    // Each dungeon has a landscape of its own, whatever chapter the player has reached; its night has fallen by now.
    const int landscape = dungeon == Dungeon::GoldRush ? 4 : dungeon == Dungeon::Conqueror ? 2 : 3;
    EXPECT_TRUE(Background().bgSkeleton->IsPlaying(fmt::format("day_to_night_{}", landscape)));
    Back();
    TapWhenReady("DungeonExitUIController/exit");
    Wait(1);
    EXPECT_EQ(RecordOf(dungeon).free_ticket, 3);
    EXPECT_EQ(Wealth(dungeon), wealth);

    // A defeat pays too, and offers to double it with the ad of a won battle; a sweep has an ad of its own.
    const std::string adKind = dungeon == Dungeon::GoldRush    ? "gold"
                               : dungeon == Dungeon::Conqueror ? "trait"
                                                               : "heroshard";
    const auto offeredAds = [this] {
        std::vector<std::string> placements;
        for (const Json& offer : TakeEvents("trackRewardedOffer")) placements.push_back(offer.at("placement"));
        return placements;
    };
    Enter(dungeon);
    // Called only to take the offers reported so far, so that the check after the battle sees the
    // result's offer alone; ElementsAre would fail on any extra one.
    offeredAds();
    // Felling the player's own fortress loses the battle at once.
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("DungeonResultUIController");
    EXPECT_TRUE(Shows("Defeat"));
    EXPECT_THAT(offeredAds(), testing::ElementsAre(fmt::format("ad_rewarded_{}_dungeon_double", adKind)));
    Receive();
    EXPECT_EQ(RecordOf(dungeon).free_ticket, 2);
    EXPECT_EQ(RecordOf(dungeon).best_level, 0);
    // A defeat on the first level pays something, but less than the level's full reward, and
    // leaves the best level at 0.
    EXPECT_GT(Wealth(dungeon), wealth);
    EXPECT_LT(Wealth(dungeon), wealth + FullReward(dungeon, 1));

    // Measured anew, since the defeat paid an amount that the test does not know exactly.
    wealth = Wealth(dungeon);
    Enter(dungeon);
    ASSERT_TRUE(PlayBattle());
    ASSERT_TRUE(Mode().IsVictory());
    Receive();
    // The boss dungeon lets the victory's dawn run on behind the lobby; the others show the day at once.
    EXPECT_TRUE(Background().IsDay());
    EXPECT_EQ(Background().IsChanging(), dungeon == Dungeon::Boss);
    EXPECT_EQ(RecordOf(dungeon).best_level, 1);
    EXPECT_EQ(Wealth(dungeon), wealth + FullReward(dungeon, 1));

    OpenEntry(dungeon);
    offeredAds();
    TapWhenReady("DungeonEnterUIController/sweep");
    WaitForPanel("DungeonResultUIController");
    EXPECT_THAT(offeredAds(), testing::ElementsAre(fmt::format("ad_rewarded_{}_dungeon_sweep", adKind)));
    TapWhenReady("DungeonResultUIController/double");
    FinishAd();
    Wait(4);
    // Counted from before the victory: one full reward for winning level 1 and two for sweeping
    // it, the second of them from the ad.
    EXPECT_EQ(Wealth(dungeon), wealth + 3 * FullReward(dungeon, 1));
    EXPECT_FALSE(IsTappable(fmt::format("DungeonTabUIController/enter#{}", ToInt(dungeon) + 1)));

    // The same values after a restart show that they were saved and not merely held in memory.
    Restart();
    Launch();
    EXPECT_EQ(RecordOf(dungeon).free_ticket, 0);
    EXPECT_EQ(RecordOf(dungeon).best_level, 1);
    EXPECT_EQ(Wealth(dungeon), wealth + 3 * FullReward(dungeon, 1));
}

/// Each level pays its own row, won and swept alike, and the next entry offers the level after it.
TEST_P(EachDungeon, ALaterLevelIsWonAndSweptForItsOwnReward) {
    const Dungeon dungeon = GetParam();
    constexpr int kLevel = 5;
    StartAt({.chapter = 2, .stage = 5, .ownsEverything = true, .cardLevel = 8});
    // With level 4 as the best, the entry offers level 5. Winning it moves the offer to level 6,
    // while the sweep goes on paying level 5.
    RecordOf(dungeon).best_level = kLevel - 1;
    const int wealth = Wealth(dungeon);

    Enter(dungeon);
    ASSERT_TRUE(PlayBattle());
    ASSERT_TRUE(Mode().IsVictory());
    Receive();
    EXPECT_EQ(RecordOf(dungeon).best_level, kLevel);
    EXPECT_EQ(Wealth(dungeon), wealth + FullReward(dungeon, kLevel));
    // Guards the checks around it: if levels 5 and 6 paid the same, the sweep's reward could not
    // tell which of the two was swept.
    EXPECT_NE(FullReward(dungeon, kLevel), FullReward(dungeon, kLevel + 1));

    OpenEntry(dungeon);
    EXPECT_TRUE(Shows(fmt::format("Lv. {}", kLevel + 1)));
    if (dungeon == Dungeon::Boss) {
        const auto& pieces = DungeonBossConfig::BossDict.at(kLevel + 1).reward_distribute;
        EXPECT_EQ(Text("DungeonEnterUIController/rewards/reward/value"),
                  fmt::format("X{}", std::accumulate(pieces.begin(), pieces.end(), 0)))
            << "the boss's pieces read as a multiple";
    }
    TapWhenReady("DungeonEnterUIController/sweep");
    Receive();
    EXPECT_EQ(Wealth(dungeon), wealth + 2 * FullReward(dungeon, kLevel));
    // The day's two tickets went to the victory and the sweep.
    EXPECT_EQ(RecordOf(dungeon).free_ticket, 0);
}

/// The dungeon's own play count rises with a victory beyond the best level won, and not with a defeat, nor with a
/// victory on a level already won, as the last level of a finished dungeon is.
TEST_P(EachDungeon, OnlyAVictoryBeyondTheBestLevelCountsALevelOfItsMode) {
    const Dungeon dungeon = GetParam();
    StartAt({.chapter = 1, .stage = 10, .ownsEverything = true});
    // Three battles are played to their end, more than the day's two tickets would pay for.
    RecordOf(dungeon).AddFreeTicket(3, "test");
    // Relies on GameMode listing these dungeons in the same order as Dungeon, one place later.
    const auto mode = static_cast<Enums::GameMode>(ToInt(dungeon) + 1);
    const auto levelCount = [&] { return PlayerDataArchive::Instance()->LevelCountDict.at(mode).level_count; };
    const int counted = levelCount();
    // Plays one battle to the given end. A bestLevelMeanwhile other than 0 is written into the
    // record only after the battle has begun, so the level being played counts as won already by
    // the time the battle ends.
    const auto play = [&](bool isVictory, int bestLevelMeanwhile) {
        Enter(dungeon);
        if (bestLevelMeanwhile) RecordOf(dungeon).best_level = bestLevelMeanwhile;
        EndBattle(isVictory);
        Receive();
    };

    play(false, 0);
    EXPECT_EQ(levelCount(), counted);
    play(true, 0);
    EXPECT_EQ(levelCount(), counted + 1);
    EXPECT_EQ(RecordOf(dungeon).best_level, 1);
    // The best level is 1, so this battle is on level 2. The record is raised to 2 while it runs,
    // so the victory lies no longer beyond the best level, and neither the count nor the best
    // level moves.
    play(true, 2);
    EXPECT_EQ(levelCount(), counted + 1);
    EXPECT_EQ(RecordOf(dungeon).best_level, 2);
}

/// A player who has won the last level enters it again and sweeps the one below it, as the entry below any other level
/// sweeps the level before; a quick second tap on the last ticket sweeps nothing more.
TEST_P(EachDungeon, AFinishedDungeonSweepsTheLevelBelowItsLastOnceOnItsLastTicket) {
    const Dungeon dungeon = GetParam();
    StartAt({1, 10});
    const int lastLevel = *DungeonOffer::Of(dungeon).maxLevel;
    RecordOf(dungeon).best_level = lastLevel;
    RecordOf(dungeon).free_ticket = 1;
    const int wealth = Wealth(dungeon);
    OpenEntry(dungeon);
    // There is no level after the last, so the entry offers the last one again rather than the
    // best level plus one.
    EXPECT_EQ(Text("DungeonEnterUIController/level"), std::to_string(lastLevel));
    for (const auto& button : DungeonEnterUIController::Instance()->GetNode().GetAllInChildren<Button>()) {
        if (button->GetNode().name != "sweep") continue;
        // Both clicks go straight to the button with no frame between them, so the second arrives
        // before the screen has had time to change. One ticket and one reward must be all that
        // they move.
        button->OnClick();
        button->OnClick();
    }
    WaitForPanel("DungeonResultUIController");
    EXPECT_THAT(Text("DungeonResultUIController/level"), testing::EndsWith(fmt::format(" Lv. {}", lastLevel - 1)));
    Receive();
    EXPECT_EQ(Wealth(dungeon), wealth + FullReward(dungeon, lastLevel - 1));
    EXPECT_EQ(RecordOf(dungeon).free_ticket, 0);
}

// The last argument names each run after its dungeon, so a failure tells which one it was. gtest
// needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dungeons, EachDungeon, testing::Values(Dungeon::GoldRush, Dungeon::Conqueror, Dungeon::Boss),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(DungeonPlay, AHoardOfTicketsReadsShortOnTheirPillsAndStillOpensTheDungeon) {
    StartAt({.chapter = 10, .stage = 20, .likeTheBot = true});
    // Four digits are shown whole and larger counts are shortened to three figures, cut off rather
    // than rounded: 2,147,483,647 reads 2.14B, not 2.15B. The tab adds the daily amount after the
    // slash, the entry does not.
    const struct {
        int tickets;
        const char* onTab;
        const char* onEntry;
    } hoards[] = {{9'999, "9999/2", "9999"}, {12'345, "12.3K/2", "12.3K"}, {2'147'483'647, "2.14B/2", "2.14B"}};
    for (const auto& [tickets, onTab, onEntry] : hoards) {
        // Adds only the difference to what the record holds, which brings it to the exact hoard
        // without passing the largest int: from 12,345 the last round adds 2,147,471,302.
        for (const Dungeon dungeon : {Dungeon::GoldRush, Dungeon::Conqueror, Dungeon::Boss})
            RecordOf(dungeon).AddFreeTicket(tickets - RecordOf(dungeon).free_ticket, "test");
        TapWhenReady("BottomTabUIController/dungeon");
        Wait(1);
        for (const char* slot : {"tickets/value", "tickets/value#2", "tickets/value#3"})
            EXPECT_EQ(Text(fmt::format("DungeonTabUIController/{}", slot)), onTab) << tickets;
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << tickets;
        OpenEntry(Dungeon::GoldRush);
        Wait(1);
        EXPECT_EQ(Text("DungeonEnterUIController/tickets/value"), onEntry);
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << tickets;
        EXPECT_TRUE(Item("DungeonEnterUIController/enter").tappable);
        // Leaves the entry and then the tab, so that the next round opens both again with the new
        // count.
        Back();
        TapWhenReady("BottomTabUIController/battle");
    }
}

/// A slot without a ticket cannot be entered, and its count out of the day's tickets follows the membership that adds
/// one, also when the membership ends while the tab is open.
TEST_F(DungeonPlay, ASlotWithoutATicketIsShutAndItsDailyTicketsFollowAMembershipThatEndsWhileItShows) {
    StartAt({1, 10});
    // The membership runs out five seconds from now. The first check comes while it still holds
    // and reads 0/3, and the second comes after it has ended and reads 0/2.
    PurchaseDataArchive::Instance()
        ->PurchaseDict.at(Enums::ProductType::Monthly_Vip)
        .BuyPackage(calendar::Now().AddSeconds(5));
    // Taking away exactly what the record holds leaves 0, whatever number of tickets the player
    // started with.
    for (const Dungeon dungeon : {Dungeon::GoldRush, Dungeon::Conqueror, Dungeon::Boss})
        RecordOf(dungeon).AddFreeTicket(-RecordOf(dungeon).free_ticket, "test");
    TapWhenReady("BottomTabUIController/dungeon");
    Wait(1.5);
    const auto expectSlots = [&](const char* tickets) {
        for (const char* slot : {"", "#2", "#3"}) {
            EXPECT_EQ(Text(fmt::format("DungeonTabUIController/tickets/value{}", slot)), tickets);
            EXPECT_FALSE(IsTappable(fmt::format("DungeonTabUIController/enter{}", slot)));
        }
    };
    expectSlots("0/3");
    Wait(5);
    expectSlots("0/2");
}

TEST_F(DungeonPlay, TheGoldRushIsLostASecondAfterItsClockReadsZero) {
    StartAt({1, 5});
    // Sends the player to the last level, which one this early in the game does not win before the
    // time is up.
    RecordOf(Dungeon::GoldRush).best_level = DungeonGoldConfig::MaxLevel - 1;
    Enter(Dungeon::GoldRush);
    EXPECT_TRUE(Shows("02:00"));
    // PlayBattle tells only that the battle came to its end; whether it was won is asked of the
    // mode.
    ASSERT_TRUE(PlayBattle());
    EXPECT_FALSE(Mode().IsVictory());
    // The timer counts up, so the two minutes that the clock showed and the one second after them
    // make 121.
    EXPECT_NEAR(GameManager::Instance()->InGameTImer.Value(), 121, 0.5);
}

/// A record damaged or edited below zero, as the game never writes it: the dungeon opens at its first level with no
/// ticket owed, and the day's refill brings its tickets as to any player who has spent them.
TEST_F(DungeonPlay, ARecordStoredBelowZeroOpensAtTheFirstLevelWithNoTicketOwed) {
    StartAt({1, 10});
    // The game's own saves must be through before the record is edited, or a late one could write
    // over the values set here.
    WaitForSaves();
    for (const char* field : {"best_level", "last_level", "free_ticket", "ads_ticket"})
        DbSet(fmt::format("user_data_live/$user/dungeon/0/{}", field), -5);
    Restart();
    Launch();
    TapWhenReady("BottomTabUIController/dungeon");
    Wait(1);
    EXPECT_EQ(Text("DungeonTabUIController/level"), "Lv. 1");
    EXPECT_EQ(Text("DungeonTabUIController/tickets/value"), "0/2");
    EXPECT_EQ(RecordOf(Dungeon::GoldRush).ads_ticket, 0);

    // Lands a minute past midnight, clear of the moment of the refill itself.
    Skip((calendar::NextMidnight() - calendar::Now()).TotalSeconds() + 60);
    Wait(1);
    // The refill starts from 0 and not from the stored -5, so the full daily amount is there.
    EXPECT_EQ(Text("DungeonTabUIController/tickets/value"), "2/2");
    OpenEntry(Dungeon::GoldRush);
    Wait(1);
    EXPECT_EQ(Text("DungeonEnterUIController/level"), "1");
    EXPECT_EQ(Text("DungeonEnterUIController/rewards/reward/value"),
              std::to_string(DungeonGoldConfig::dungeonGoldDict.at(1).reward_gold));
    // No level has been won, so there is none below the offered one to sweep.
    EXPECT_FALSE(IsTappable("DungeonEnterUIController/sweep"));
}

/// A sweep whose reward the player cannot hold any more of says so and keeps the ticket, as a purchase keeps its price.
TEST_F(DungeonPlay, ASweepOfWhatThePlayerCannotHoldAnyMoreOfKeepsItsTicket) {
    for (const Dungeon dungeon : {Dungeon::GoldRush, Dungeon::Conqueror}) {
        SCOPED_TRACE(EnumName(dungeon));
        const ItemIndex kind = DungeonOffer::Of(dungeon).rewardKind;
        // Starts a new player for each dungeon, already holding the largest count of what it pays,
        // so that any reward would go past it.
        StartAt({.chapter = 10, .stage = 20, .balances = {{kind, INT_MAX}}});
        RecordOf(dungeon).best_level = 5;
        const int tickets = RecordOf(dungeon).free_ticket;
        OpenEntry(dungeon);
        TapWhenReady("DungeonEnterUIController/sweep");
        Wait(0.6);
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        EXPECT_FALSE(IsOpen("DungeonResultUIController"));
        EXPECT_EQ(RecordOf(dungeon).free_ticket, tickets);
        EXPECT_EQ(Wealth(dungeon), INT_MAX);
    }
}

TEST_F(DungeonPlay, AnEntryLeftOpenOverMidnightCountsTheNewDaysTickets) {
    StartAt({1, 5});
    RecordOf(Dungeon::GoldRush).best_level = 1;
    OpenEntry(Dungeon::GoldRush);
    // Spends one of the two tickets, so that the refill at midnight has something to change on the
    // open entry.
    TapWhenReady("DungeonEnterUIController/sweep");
    Receive();
    OpenEntry(Dungeon::GoldRush);
    Wait(1);
    EXPECT_EQ(Text("DungeonEnterUIController/tickets/value"), "1");

    Skip((calendar::Now().Date().AddDays(1) - calendar::Now()).TotalSeconds() + 60);
    Wait(1);
    ASSERT_EQ(RecordOf(Dungeon::GoldRush).free_ticket, 2);
    EXPECT_EQ(Text("DungeonEnterUIController/tickets/value"), "2");
}

/// A battle begun before midnight and ended after it spends the ticket of the day it began on: the new day's tickets
/// stay whole, and those above the daily amount still pay for it.
TEST_F(DungeonPlay, ABattleAcrossMidnightSpendsATicketOfTheDayItBeganOn) {
    for (const int tickets : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("{} tickets before midnight", tickets));
        StartAt({1, 5});
        RecordOf(Dungeon::GoldRush).free_ticket = tickets;
        // Stops 20 seconds before midnight. The battle begins in what is left of the day, and the
        // 30 seconds played then carry it into the next one.
        Skip((calendar::NextMidnight() - calendar::Now()).TotalSeconds() - 20);
        Enter(Dungeon::GoldRush);
        PlayBattle(30);
        ASSERT_TRUE(GameManager::IsPlaying());
        // Entering has spent nothing yet, and midnight raises the count to 2 but never lowers it:
        // 1, 2 and 3 tickets become 2, 2 and 3.
        ASSERT_EQ(RecordOf(Dungeon::GoldRush).free_ticket, std::max(tickets, 2)) << "refilled during the battle";
        Mode().enemyFortress->SetDamage(1e9);
        Receive();
        // The battle's ticket comes off the old day's count before the refill is reckoned: 1 and 2
        // tickets both end at the new day's full 2, and 3 end at 2 because the extra one paid.
        EXPECT_EQ(RecordOf(Dungeon::GoldRush).free_ticket, std::max(tickets - 1, 2));

        Restart();
        Launch();
        EXPECT_EQ(RecordOf(Dungeon::GoldRush).free_ticket, std::max(tickets - 1, 2));
    }
}

/// Whether the red dot somewhere below the node is on, also while another tab hides it.
bool ShowsDot(const Node& node) {
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.Child(index);
        // Asks for the dot's own switch, because its state in the hierarchy would read as off
        // under a hidden parent. The search goes down through every child until it finds a lit
        // dot.
        if ((child.name == "redDot" && child.IsActiveSelf()) || ShowsDot(child)) return true;
    }
    return false;
}

TEST_F(DungeonPlay, TheTabAndRaidDotsLastWhileAFreeTicketDoesAndReturnAtMidnight) {
    StartAt({1, 15});
    // One level won in each dungeon lets all their tickets be spent by sweeping, without a battle.
    for (const Dungeon dungeon : {Dungeon::GoldRush, Dungeon::Conqueror, Dungeon::Boss})
        RecordOf(dungeon).best_level = 1;
    const Node* tab = nullptr;
    for (const auto& button : BottomTabUIController::Instance()->GetNode().GetAllInChildren<Button>()) {
        if (button->GetNode().name == "dungeon") tab = &button->GetNode();
    }
    ASSERT_TRUE(tab);
    const Node& raid = MainMenuUIController::Instance()->GetRaidButton()->GetNode();
    EXPECT_TRUE(ShowsDot(*tab));
    EXPECT_TRUE(ShowsDot(raid));

    for (const Dungeon dungeon : {Dungeon::GoldRush, Dungeon::Conqueror, Dungeon::Boss}) {
        // Tickets for this dungeon and those after it are still unspent, so the tab's dot has to
        // be on at each turn of the loop.
        EXPECT_TRUE(ShowsDot(*tab)) << EnumName(dungeon);
        while (RecordOf(dungeon).free_ticket > 0) {
            OpenEntry(dungeon);
            TapWhenReady("DungeonEnterUIController/sweep");
            Receive();
        }
    }
    EXPECT_FALSE(ShowsDot(*tab));
    // The raid's own tickets are untouched by the three dungeons, so its dot stays until they are
    // taken away below.
    EXPECT_TRUE(ShowsDot(raid));

    RecordOf(Dungeon::Raid).AddFreeTicket(-RecordOf(Dungeon::Raid).free_ticket, "test");
    EXPECT_FALSE(ShowsDot(raid));

    Skip((calendar::Now().Date().AddDays(1) - calendar::Now()).TotalSeconds() + 60);
    Wait(1);
    EXPECT_TRUE(ShowsDot(*tab));
    EXPECT_TRUE(ShowsDot(raid));
}

TEST_F(DungeonPlay, OneBlowPastTwoThresholdsCallsTwoWavesAndTheFortressEndsNothing) {
    StartAt({1, 10});
    Enter(Dungeon::Boss);
    PlayBattle(4);
    const auto& level = DungeonBossConfig::BossDict.at(1);
    int waveSize = 0;
    for (const ItemCount& pack : level.wave_unit) waveSize += pack.cnt;
    // Counted before the blow, so that the enemies already standing are not taken for part of the
    // waves.
    const int enemies = Count(UnitManager::Instance()->enemyList);

    const auto boss = GameModeManager::Instance()->GetBossModeController()->boss;
    // Takes a boss at full health to one hundredth below the second threshold. With a threshold of
    // 0.4 the blow is 0.61 of the maximum and leaves 0.39, so both thresholds are passed at once.
    boss->SetDamage(boss->stat->MaxHp * (1.01 - level.additional_wave_per_hp.at(1)));
    // In the gold rush the same blow to the enemy fortress wins the battle; here the battle must
    // go on.
    Mode().enemyFortress->SetDamage(1e9);
    // Clears the player's units, which could otherwise kill enemies before they are counted. The
    // enemies stay, as the expected sum includes them.
    UnitManager::Instance()->ClearUnits(false);
    Wait(1.2);
    EXPECT_EQ(Count(UnitManager::Instance()->enemyList), enemies + 2 * waveSize);
    EXPECT_TRUE(GameManager::IsPlaying());
}

/// The boss's strength is left whole: each share of the level's pieces still pays one, each to another hero, and the
/// result shows the very pieces that were granted, not a second draw.
TEST_F(DungeonPlay, ABossLeftUntouchedPaysAPieceForEachShareToAnotherHeroAsTheResultShows) {
    StartAt({.chapter = 1, .stage = 10, .ownsEverything = true});
    std::map<int, int> piecesBefore;
    for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) piecesBefore[ToInt(type)] = hero.piece;

    Enter(Dungeon::Boss);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("DungeonResultUIController");
    std::map<int, int> granted;
    for (const auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) {
        // Heroes who gained nothing are left out, so the size of the map is the number of heroes
        // who were paid.
        if (const int gained = hero.piece - piecesBefore[ToInt(type)]) granted[ToInt(type)] = gained;
    }
    std::map<int, int> shown;
    for (const auto& cell : DungeonResultUIController::Instance()->GetNode().GetAllInChildren<RewardItem>()) {
        EXPECT_EQ(cell->itemData.Kind(), ItemIndex::Hero_Piece);
        // Keyed by hero, like the granted pieces. Cells for the same hero are added together, so
        // the two maps can be compared however the result lays them out.
        shown[cell->itemData.factor] += cell->itemData.cnt;
    }
    const size_t shares = DungeonBossConfig::BossDict.at(1).reward_distribute.size();
    EXPECT_EQ(granted.size(), shares);
    // As many heroes as there are shares, with one piece each, means that no hero received two
    // shares.
    EXPECT_THAT(granted, testing::Each(testing::Pair(testing::_, 1)));
    EXPECT_EQ(shown, granted);
}

/// The boss's HP crosses its thresholds down, up again and down once more: each crossing down calls its wave.
TEST_F(DungeonPlay, ABossHealedAboveAThresholdCallsItsWaveAgainWhenItFallsPastIt) {
    StartAt({1, 10});
    Enter(Dungeon::Boss);
    PlayBattle(4);
    const auto& level = DungeonBossConfig::BossDict.at(1);
    ASSERT_GE(level.additional_wave_per_hp.size(), 2u);
    const double upper = level.additional_wave_per_hp.at(0), lower = level.additional_wave_per_hp.at(1);
    int waveSize = 0;
    for (const ItemCount& pack : level.wave_unit) waveSize += pack.cnt;
    const auto boss = GameModeManager::Instance()->GetBossModeController()->boss;
    // Sets the health outright instead of dealing damage, so that it can go up as well as down.
    const auto healthAt = [&](double ratio) { boss->stat->Hp.SetValue(boss->stat->MaxHp * ratio); };
    // Moves the boss's health to the ratio and returns how many whole waves came of it. The
    // player's units are cleared first, so that no kill hides an arrival, and the wait leaves time
    // for the wave to appear.
    const auto wavesCalledBy = [&](double ratio) {
        UnitManager::Instance()->ClearUnits(false);
        Wait(0.1);
        const int before = Count(UnitManager::Instance()->enemyList);
        healthAt(ratio);
        Wait(1.2);
        return (Count(UnitManager::Instance()->enemyList) - before) / waveSize;
    };
    // Starts just above the upper threshold. If that were 0.7, the health would go 0.75, 0.65,
    // 0.75, 0.65 and call 1, 0 and 1 waves.
    healthAt(upper + 0.05);
    EXPECT_EQ(wavesCalledBy(upper - 0.05), 1);
    EXPECT_EQ(wavesCalledBy(upper + 0.05), 0);
    EXPECT_EQ(wavesCalledBy(upper - 0.05), 1);
    // Confirms that the dips stayed above the lower threshold, so each wave counted belongs to the
    // upper one.
    EXPECT_GT(upper - 0.05, lower);
}

}  // namespace
}  // namespace bf
