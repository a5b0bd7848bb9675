/*
 * Exercises the choices that a battle offers its player: what a draw may hold, how popups queue
 * and pause the battle, what an ad adds to them, and how cards, stars and the overview show what
 * was taken. Tests of the draws ask the static choice table directly and sample its randomness
 * many times, while tests of the popups tap named paths and wait. Both meet in the battle's choice
 * state, where GetChoice records a taking that later draws, stars and the overview follow. Many
 * tests rewrite rows of the config tables, which has to happen before the draw or popup that those
 * rows steer.
 */
#include <set>

#include "battle/flow/BattleTest.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/choices/StarController.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/units/UnitConfig.h"
#include "core/localization/LocalizedTMP.h"
#include "core/sound/SfxController.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutItem.h"
#include "ui/stand_ins/HouseAdSheet.h"

namespace bf {
namespace {

using Enums::ChoiceTier;
using Kind = Enums::NewChoiceType;
using Table = NewChoiceConfig_AB;

// Ids as the choice rows' require_unit_id and the unit table use them. Skills are numbered
// separately, so one number can mean both a unit and a skill.
constexpr int kHalfling = 1;
constexpr int kArcher = 2;
constexpr int kGrunt = 1001;

class BattleChoices : public BattleTest {
protected:
    // The bare start puts the battle's opening choice aside, so each test begins at choice level 1
    // with nothing taken and no popup queued, and can compare exact counts.
    void SetUp() override {
        StartAt({1, 5});
        StartBare(Normal(1, 6));
    }

    // Returned by value, so a list kept from before a reroll can still be compared with the one
    // after it.
    static std::vector<int> Offered() { return ChoiceUIController_AB::Instance()->Choices(); }

    /// The tiers of all that many draws offer for one unit.
    static std::set<ChoiceTier> TiersOfferedFor(int unitId) {
        // Draws are random, so a tier missing from the set is only very unlikely to be on offer,
        // not proven absent; 200 draws of three options make up to 600 samples. The draws take
        // nothing, which leaves the unit's count of upgrades as it was.
        std::set<ChoiceTier> tiers;
        for (int draw = 0; draw < 200; ++draw) {
            for (const int id : Table::GetRandomChoice(20, 3)) {
                const Row& row = Table::Get(id);
                // The unit id alone would not do, because a skill's row can carry the same number.
                if (row.IsForUnit() && row.require_unit_id == unitId) tiers.insert(row.choice_tier);
            }
        }
        return tiers;
    }
};

// With 10 needed at each level, 25.009 experience passes two levels: the choice level goes from 1
// to 3, two popups wait and 5 remains. The odd 0.009 does not survive in the stored value, or the
// comparison with 5 would fail.
TEST_F(BattleChoices, OneKillCanQueueSeveralPopupsWhichOpenInTurn) {
    for (auto& [level, row] : NeedXpLvConfig::XpDict) row.need_xp = 10;
    UnitConfig::UnitDict.at(kGrunt).acquire_exp = 25.009f;
    Choices().EXP.SetValue(0);
    Choices().AddExp(kGrunt);
    EXPECT_EQ(Choices().ChoiceLevel.Value(), 3);
    EXPECT_FLOAT_EQ(Choices().EXP.Value(), 5);
    EXPECT_EQ(Flow().openCount(), 2);

    // Each popup must hold the battle paused, outlast the back key and accept a single card. The
    // wait gives the taken popup time to close and the queued one time to follow, which is why the
    // pause ends only after the second.
    for (size_t taken = 1; taken <= 2; ++taken) {
        WaitForChoice();
        EXPECT_TRUE(IsPaused());
        Back();
        Tap("ChoiceUIController_AB/card");
        EXPECT_FALSE(IsTappable("ChoiceUIController_AB/card#2"));
        Wait(1);
        EXPECT_EQ(Choices().ChoiceList.size(), taken);
    }
    EXPECT_FALSE(IsPaused());

    // A level this high must still get a requirement. Since all rows were set to 10, the check
    // does not depend on which of them answers.
    Choices().ChoiceLevel.SetValue(100000);
    EXPECT_EQ(Choices().GetNextExp(), 10);
}

// Three levels' worth of experience, 30 at 10 each, leaves three popups queued when the battle
// ends. The popup is reached through a single instance that both battles use, so both the queue
// and the open state are checked again after the second start.
TEST_F(BattleChoices, PopupsQueuedAsTheBattleEndsNeverOpenAndTheNextBattleStartsWithOnlyItsOwn) {
    for (auto& [level, row] : NeedXpLvConfig::XpDict) row.need_xp = 10;
    UnitConfig::UnitDict.at(kGrunt).acquire_exp = 30;
    Choices().EXP.SetValue(0);
    Choices().AddExp(kGrunt);
    ASSERT_EQ(Flow().openCount(), 3);
    EndBattle(true);
    Wait(3);
    EXPECT_EQ(Flow().openCount(), 0);
    EXPECT_FALSE(ChoiceUIController_AB::Instance()->IsOpen());

    StartBare(Normal(1, 6));
    EXPECT_EQ(Flow().openCount(), 0) << "only the opening choice, which has been put aside";
    Wait(3);
    EXPECT_FALSE(ChoiceUIController_AB::Instance()->IsOpen());
}

TEST_F(BattleChoices, AUnitGetsThreeUpgradesThenAnEpicTwiceOverAndThenNothing) {
    // Counts the battle's one Rare option as already given, so that the sets below can be exactly
    // Normal or exactly Epic.
    Choices().rareChoiceCount = 1;
    const int attack = ChoiceFor(kHalfling, Kind::Atk_Up);
    UnlockUnit(kHalfling);
    // Each round takes three ordinary upgrades and then one Epic option, so the unit ends with six
    // and two. The tiers are read before each taking, which also shows that no Epic comes up too
    // early and no ordinary one while the Epic is due.
    for (const Kind special : {Kind::Special_Choice_1, Kind::Special_Choice_2}) {
        for (int upgrade = 0; upgrade < 3; ++upgrade) {
            EXPECT_EQ(TiersOfferedFor(kHalfling), std::set{ChoiceTier::Normal});
            Choices().GetChoice(attack);
        }
        EXPECT_EQ(TiersOfferedFor(kHalfling), std::set{ChoiceTier::Epic});
        Choices().GetChoice(ChoiceFor(kHalfling, special, Table::kUnitChoice, ChoiceTier::Epic));
    }
    EXPECT_TRUE(TiersOfferedFor(kHalfling).empty());
    // At least six times the factor, as the two Epic options taken may add attack as well. The
    // second check shows that the gain stays with the unit that was upgraded.
    EXPECT_GE(Choices().GetStat(Enums::StatType::Atk, kHalfling), 6 * Table::Get(attack).factor_1.factor);
    EXPECT_EQ(Choices().GetStat(Enums::StatType::Atk, 2), 0);
}

// An Epic option taken out of turn counts as an upgrade itself. GetChoice takes an id directly, so
// the option need not have been drawn first.
TEST_F(BattleChoices, AUnitWhoseFirstEpicCameEarlyMeetsItsSecondAtTheThirdUpgradeOrFromTheSeventh) {
    Choices().rareChoiceCount = 1;
    UnlockUnit(kHalfling);
    Choices().GetChoice(ChoiceFor(kHalfling, Kind::Special_Choice_1, Table::kUnitChoice, ChoiceTier::Epic));
    const int attack = ChoiceFor(kHalfling, Kind::Atk_Up);
    // Upgrades taken, the Epic one among them, and whether a second Epic one is offered then.
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {6, false}, {7, true}};
    // Starts at 1 for the Epic option already taken and carries on from case to case, so the
    // wanted numbers must rise. For 3 the loop takes two attack upgrades, for 7 six in all. The
    // second Epic is left untaken at 3, which is how the case of 4 can show the offer lapsing
    // again.
    int upgrades = 1;
    for (const auto& [wanted, isEpicOffered] : cases) {
        for (; upgrades < wanted; ++upgrades) Choices().GetChoice(attack);
        EXPECT_EQ(TiersOfferedFor(kHalfling).contains(ChoiceTier::Epic), isEpicOffered) << wanted << " upgrades";
    }
}

// Before any unit is unlocked a draw holds only unlocks of units. After that, no option may repeat
// within a draw, and units' options must belong to the deck.
TEST_F(BattleChoices, DrawsKeepToTheDeckNeverRepeatAndOfferOneRareInTheFirstSlot) {
    const auto& deck = PlayerDataArchive::Instance()->Data_1_13.stage_deck;
    for (const int id : Table::GetRandomChoice(1, 3))
        EXPECT_TRUE(Table::Get(id).IsUnlock() && Table::Get(id).IsForUnit());
    UnlockUnit(deck.front());

    int rares = 0;
    for (int draw = 0; draw < 300; ++draw) {
        // Twenty draws at each level, from level 1 for the first to level 15 for the last, so that
        // the range covers levels both below and from the one where a Rare option is due.
        const int level = 1 + draw / 20;
        const std::vector<int> options = Table::GetRandomChoice(level, 3);
        EXPECT_EQ(std::set(options.begin(), options.end()).size(), 3u);
        for (const int id : options) {
            const Row& row = Table::Get(id);
            // Skills' options pass here whatever their number, since the deck lists units and
            // their numbers could coincide.
            EXPECT_TRUE(!row.IsForUnit() || Contains(deck, row.require_unit_id));
            if (row.choice_tier != ChoiceTier::Rare) continue;
            ++rares;
            EXPECT_EQ(id, options.front());
            EXPECT_GE(level, Choices().rareDefinitelyLevel);
        }
    }
    // One over all 300 draws, not one for each. Nothing is taken in between, so the limit has to
    // be counted when a Rare option is drawn, not when it is picked.
    EXPECT_EQ(rares, 1);
}

// A composition with a skill slot that nothing fills gives way to units only, for the whole draw; with too few units'
// options the list is short rather than repeated.
TEST_F(BattleChoices, ADrawThatCannotFillASkillSlotOffersUnitsOnlyAndFewerWhenFewQualify) {
    UnlockUnit(kHalfling);
    for (auto& [id, row] : Table::ChoiceAllDict) {
        if (!row.IsForUnit()) row.weight = 0;
    }
    // Without a weighted composition that asks for a skill, the draws below would never reach the
    // case under test and would pass for nothing.
    ASSERT_TRUE(std::ranges::any_of(Table::CompositionDict, [](const auto& entry) {
        return entry.second.weight > 0 && Contains(entry.second.composition, Table::kSkillChoice);
    }));
    for (int draw = 0; draw < 50; ++draw) {
        const std::vector<int> options = Table::GetRandomChoice(5, 3);
        EXPECT_EQ(options.size(), 3u);
        for (const int id : options) EXPECT_TRUE(Table::Get(id).IsForUnit()) << id;
    }

    // Only one row keeps a weight, so three options are asked for and one comes back.
    const int attack = ChoiceFor(kHalfling, Kind::Atk_Up);
    for (auto& [id, row] : Table::ChoiceAllDict) {
        if (id != attack) row.weight = 0;
    }
    EXPECT_THAT(Table::GetRandomChoice(5, 3), testing::ElementsAre(attack));
}

// A skill's taken upgrades are counted under its plain number, which its options never look up: they never wait for an
// Epic one as a unit's do after three.
TEST_F(BattleChoices, ASkillsUpgradesStayOfferedWhereAUnitsWouldWaitForAnEpicOne) {
    UnlockUnit(kHalfling);
    UnlockSkill(Enums::Skill::Meteor);
    const int upgrade = ChoiceFor(static_cast<int>(Enums::Skill::Meteor), Kind::Skill_Upgrade, Table::kSkillChoice);
    for (int taken = 0; taken < 3; ++taken) Choices().GetChoice(upgrade);
    // If three takings used the upgrade up, its absence from the draws would have nothing to do
    // with waiting for an Epic option.
    ASSERT_LT(3, Table::Get(upgrade).max_count);
    bool isOffered = false;
    // Stops at the first draw that holds the upgrade; only a failure goes through all 200.
    for (int draw = 0; draw < 200 && !isOffered; ++draw) isOffered = Contains(Table::GetRandomChoice(5, 3), upgrade);
    EXPECT_TRUE(isOffered);
}

// Once a unit's Epic options are due, one of them drawn takes the others out of the rest of that draw.
TEST_F(BattleChoices, OneDrawHoldsOneEpicOptionOfAUnitAtMost) {
    UnlockUnit(kHalfling);
    for (int upgrade = 0; upgrade < 3; ++upgrade) Choices().GetChoice(ChoiceFor(kHalfling, Kind::Atk_Up));
    int epicDraws = 0;
    for (int draw = 0; draw < 100; ++draw) {
        const auto options = Table::GetRandomChoice(5, 3);
        const auto epics = std::ranges::count_if(options, [](int id) {
            return Table::Get(id).require_unit_id == kHalfling && Table::Get(id).choice_tier == ChoiceTier::Epic;
        });
        EXPECT_LE(epics, 1);
        epicDraws += epics;
    }
    // The limit of one means something only if Epic options did turn up.
    EXPECT_GT(epicDraws, 0);
}

// Two rules of the draw that depend on the battle's state: the game mode bars a kind of option,
// and a bonus adds to the weight of one unit's options. The mode is set back to normal before the
// weights are compared.
TEST_F(BattleChoices, TheGoldRushOffersNoHpAndTheFavouredUnitWeighsFourHundredMore) {
    UnlockUnit(kHalfling);
    GameModeManager::Instance()->ChangeGameMode(Enums::GameMode::GoldRushMode);
    for (int draw = 0; draw < 100; ++draw) {
        for (const int id : Table::GetRandomChoice(5, 3)) EXPECT_NE(Table::Get(id).choice_type, Kind::Hp_Up) << id;
    }

    // Weights of 2 and 402: an added 400 makes the two even, a factor of 400 would not.
    GameModeManager::Instance()->ChangeGameMode(Enums::GameMode::NormalMode);
    UnlockUnit(kArcher);
    const int favoured = ChoiceFor(kHalfling, Kind::Atk_Up), other = ChoiceFor(kArcher, Kind::Atk_Up);
    // All other rows drop to 0, leaving two candidates for the single slot.
    for (auto& [id, row] : Table::ChoiceAllDict) row.weight = id == favoured ? 2 : id == other ? 402 : 0;
    Choices().IsBonusWeight = true;
    Choices().BonusWeightUnitId = kHalfling;
    int favouredDraws = 0;
    constexpr int kDraws = 2000;
    for (int draw = 0; draw < kDraws; ++draw) favouredDraws += Table::GetRandomChoice(5, 1).front() == favoured;
    // Even odds give 1000 of 2000, with 100 allowed either way, more than four standard
    // deviations. Multiplying would weigh 800 against 402 and give about 1331, and no bonus at all
    // about 10, so both fall well outside.
    EXPECT_NEAR(favouredDraws, kDraws / 2, kDraws * 0.05);
}

// With no weight left in the table, a level-up must neither show an empty popup nor leave the
// battle paused or a place in the queue taken.
TEST_F(BattleChoices, WithEveryOptionUsedUpTheBattleGoesOn) {
    for (auto& [id, row] : Table::ChoiceAllDict) row.weight = 0;
    Choices().GetNextChoice();
    Wait(1.5);
    EXPECT_EQ(Flow().openCount(), 0);
    EXPECT_FALSE(IsOpen("ChoiceUIController_AB"));
    EXPECT_FALSE(IsPaused());

    // The boss's popup does open with nothing to give. It still has to be played through, a card
    // and then the ok button, and records no choice.
    Choices().GetBossChoice();
    TapWhenReady("ChoiceUIController_AB_Boss/card");
    Wait(0.6);
    TapIfReachable("ChoiceUIController_AB_Boss/card");
    TapWhenReady("ChoiceUIController_AB_Boss/ok");
    EXPECT_TRUE(Choices().ChoiceList.empty());
    EXPECT_FALSE(IsPaused());
}

// An ad closed early changes neither the options nor the count; one watched to its end does. The
// reward follows a save, so the saves are awaited before the result is read.
TEST_F(BattleChoices, ARerollAndTakingAllEachCostAWatchedAd) {
    Choices().GetNextChoice();
    WaitForChoice();
    const std::vector<int> first = Offered();
    Tap("ChoiceUIController_AB/reroll");
    CloseAd();
    EXPECT_EQ(Offered(), first);
    EXPECT_EQ(Choices().rerollCount, 0);

    TapWhenReady("ChoiceUIController_AB/reroll");
    FinishAd();
    WaitForSaves();
    EXPECT_EQ(Choices().rerollCount, 1);
    EXPECT_FALSE(IsTappable("ChoiceUIController_AB/reroll"));

    const std::vector<int> second = Offered();
    TapWhenReady("ChoiceUIController_AB/getAll");
    FinishAd();
    WaitForSaves();
    Wait(0.5);
    // All the options are taken in the order in which they were offered, and they are those of the
    // second list, after the reroll.
    EXPECT_EQ(Choices().ChoiceList, second);
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(IsOpen("LoadingPopup"));
}

// A player with the free reroll's trait sees it, one of one, in place of the ad's until it is used; then the ad's,
// three of three. An ad's reroll or take-all leaves once its battle has used it up, and take-all while it is switched
// off.
TEST_F(BattleChoices, TheFreeRerollStandsInForTheAdsUntilUsedAndEachAdOfferLeavesWhenUsedUpOrSwitchedOff) {
    /// What the two buttons count, or "hidden".
    const auto offers = [](std::string_view first, std::string_view second) {
        std::string shown;
        for (const auto button : {first, second}) {
            const std::string path = fmt::format("ChoiceUIController_AB/{}", button);
            // The count is read only from a visible button, so a free reroll showing beside a
            // hidden ad's button gives "1/1 hidden".
            shown += (shown.empty() ? "" : " ") + (IsVisible(path) ? Text(path + "/left") : "hidden");
        }
        return shown;
    };
    // Opens a fresh popup, in which the counts and switches set since the last one show. An open
    // popup is closed first, or the new choice would have to wait behind it.
    const auto next = [this] {
        if (IsOpen("ChoiceUIController_AB")) ChoiceUIController_AB::Instance()->CloseUI();
        Wait(0.5);
        Choices().GetNextChoice();
        WaitForChoice();
    };
    Flow().IsRerollAds = Flow().IsGetAllAds = true;
    Choices().isFreeReroll = true;
    next();
    EXPECT_EQ(offers("freeReroll", "reroll"), "1/1 hidden");
    Tap("ChoiceUIController_AB/freeReroll");
    Wait(0.3);
    EXPECT_EQ(offers("freeReroll", "reroll"), "hidden hidden") << "one a popup";
    next();
    // The free reroll is not charged to the ad's count, which still stands at its full three.
    EXPECT_EQ(offers("freeReroll", "reroll"), "hidden 3/3");

    struct Case {
        int rerolls, getAlls;
        bool getAllSwitchedOn;
        const char *reroll, *getAll;
    };
    // The buttons show what is left: 2 of 3 rerolls used leaves "1/3", 1 of 2 take-alls "1/2". At
    // the limit a button disappears instead of showing 0, and the switched-off take-all does so
    // with none used.
    for (const auto& [rerolls, getAlls, getAllSwitchedOn, reroll, getAll] :
         {Case{2, 1, true, "1/3", "1/2"}, {3, 2, true, "hidden", "hidden"}, {0, 0, false, "3/3", "hidden"}}) {
        Choices().rerollCount = rerolls;
        Choices().getAllCount = getAlls;
        Flow().IsGetAllAds = getAllSwitchedOn;
        next();
        EXPECT_EQ(offers("reroll", "getAll"), fmt::format("{} {}", reroll, getAll))
            << rerolls << " rerolls, " << getAlls << " take-alls";
    }
}

// The raid's fourth opening choice counts itself among the five; a level-up of its own counts nothing.
TEST_F(BattleChoices, ABonusChoiceCountsItselfAmongTheFiveAndALevelUpShowsNoCount) {
    // The last argument is the number of the bonus choice, shown as it is: 4 gives "4/5". The
    // level-up below goes through GetNextChoice instead.
    ChoiceUIController_AB::Instance()->SetOnUI(Choices().ChoiceLevel.Value(), {}, false, 4);
    WaitForChoice();
    EXPECT_TRUE(Shows("Bonus choice 4/5"));
    ChoiceUIController_AB::Instance()->CloseUI();
    Wait(0.5);
    Choices().GetNextChoice();
    WaitForChoice();
    EXPECT_FALSE(Shows("Bonus choice"));
}

// The reward of an ad waits for a save, and while that is pending or has failed the popup must
// take no touch. Otherwise a card picked in between could come on top of the reward.
TEST_F(BattleChoices, NoCardCanBePickedBetweenAWatchedAdAndItsReward) {
    Choices().GetNextChoice();
    WaitForChoice();
    const std::vector<int> offered = Offered();
    Tap("ChoiceUIController_AB/getAll");
    // Set before the ad ends, so that the very save on which the reward depends fails. The retry
    // then needs writing to work again, and must give the whole offer once.
    failWrites = true;
    FinishAd();
    ASSERT_TRUE(Choices().ChoiceList.empty());
    EXPECT_TRUE(IsVisible("ChoiceUIController_AB/touchBlock"));
    WaitForPanel("NetworkErrorUIController");
    failWrites = false;
    TapWhenReady("NetworkErrorUIController/retry");
    WaitForSaves();
    EXPECT_EQ(Choices().ChoiceList, offered);
}

TEST_F(BattleChoices, ARareOptionWithoutAnOrdinaryTwinIsShownAsItIs) {
    UnlockUnit(kHalfling);
    for (auto& [id, row] : Table::ChoiceAllDict) {
        // Above level 20, which the test sets below, so ordinary options are out of reach. Unlocks
        // keep their level.
        if (row.choice_tier == ChoiceTier::Normal && !row.IsUnlock()) row.min_lv = 999;
    }
    Choices().ChoiceLevel.SetValue(20);
    Choices().GetNextChoice();
    const auto popup = ChoiceUIController_AB::Instance();
    ASSERT_TRUE(WaitUntil([&] { return popup->IsOpen(); }));
    const int rare = Offered().front();
    ASSERT_EQ(Table::Get(rare).choice_tier, ChoiceTier::Rare);
    // The card must carry the Rare option's own id, not an ordinary one's, and picking it must
    // record that same id.
    EXPECT_EQ(popup->GetChoiceItem(rare)->choice_id(), rare);
    TapWhenReady("ChoiceUIController_AB/card");
    EXPECT_EQ(Choices().ChoiceList.back(), rare);
}

// Taking a card is what frees the ok button; a second card costs an ad, and the third then stays
// shut.
TEST_F(BattleChoices, TheBossPopupGivesOneCardForFreeAndOneForAnAd) {
    // Drains the events recorded so far, so that the count below covers this popup alone.
    TakeEvents();
    Choices().GetBossChoice();
    WaitForPanel("ChoiceUIController_AB_Boss");
    Wait(1);
    EXPECT_FALSE(IsTappable("ChoiceUIController_AB_Boss/ok"));
    Tap("ChoiceUIController_AB_Boss/card#2");
    Wait(0.5);
    // Tapping the taken card again must not add a second choice.
    TapIfReachable("ChoiceUIController_AB_Boss/card#2");
    EXPECT_EQ(Choices().ChoiceList.size(), 1u);

    EXPECT_EQ(TakeEvents("trackRewardedOffer").size(), 1u) << "one offer for the two cards left";
    Tap("ChoiceUIController_AB_Boss/card#3");
    // The ad's buttons click; once it has been watched, the back key closes it without a sound of its own.
    const AudioSource& click = *SfxController::Instance()->Sfx_Button_Normal();
    // Long enough for the ad to count as watched and for the click of its opening to fade. The
    // silence checked next is what ties the later click to the card turning.
    Wait(HouseAdSheet::kRewardSeconds + 1);
    EXPECT_FALSE(click.IsPlaying());
    Back();
    EXPECT_TRUE(click.IsPlaying()) << "the card that the ad paid for turns with a click";
    EXPECT_EQ(Choices().ChoiceList.size(), 2u);
    EXPECT_FALSE(IsTappable("ChoiceUIController_AB_Boss/card#1"));
    TapWhenReady("ChoiceUIController_AB_Boss/ok");
    EXPECT_FALSE(IsPaused());
    // Options from a boss leave the choice level alone, even with two of them taken.
    EXPECT_EQ(Choices().ChoiceLevel.Value(), 1);
}

// Without the remote switch for a bonus card the free one is all; a Rare option turned up asks for an interstitial ad
// as the popup closes.
TEST_F(BattleChoices, WithoutTheBonusSwitchTheBossPopupGivesOneCardAndARareOneEndsInAnInterstitial) {
    StartAt({1, 12});
    StartBare(Normal(1, 13));
    Flow().IsBonusChoiceAds = false;
    // Rare options need an unlocked unit to belong to. The unlock is itself recorded as a choice,
    // so the list below holds two entries after one card.
    UnlockUnit(PlayerDataArchive::Instance()->Data_1_13.stage_deck.front());
    for (auto& [id, row] : Table::ChoiceAllDict) {
        if (row.choice_tier != ChoiceTier::Rare) row.weight = 0;
    }
    // The battle is still at a low choice level, so both level limits on Rare options have to go
    // before one can be drawn.
    Table::ChoiceTierWeightDict.at(ChoiceTier::Rare).min_level = 0;
    Choices().rareDefinitelyLevel = 0;
    TakeEvents();

    Choices().GetBossChoice();
    WaitForPanel("ChoiceUIController_AB_Boss");
    Wait(1);
    Tap("ChoiceUIController_AB_Boss/card#2");
    Wait(0.5);
    ASSERT_EQ(Choices().ChoiceList.size(), 2u);
    EXPECT_EQ(Table::Get(Choices().ChoiceList.back()).choice_tier, ChoiceTier::Rare);
    for (const auto& card : scene::Root().GetAllInChildren<BossChoiceItem>()) {
        EXPECT_FALSE(card->isAdsOn());
    }
    EXPECT_FALSE(IsTappable("ChoiceUIController_AB_Boss/card#1"));
    EXPECT_FALSE(IsTappable("ChoiceUIController_AB_Boss/card#3"));
    EXPECT_TRUE(TakeEvents("trackRewardedOffer").empty());

    TapWhenReady("ChoiceUIController_AB_Boss/ok");
    Wait(0.5);
    EXPECT_EQ(TakeEvents("TrackInterstitialOffer").size(), 1u);
}

// Two takings for the first unit and one for the second make three cards. Tapping a unit narrows
// the list to its cards, an empty third slot leaves the filter as it is, and tapping the chosen
// unit again lifts it.
TEST_F(BattleChoices, TheOverviewListsUpgradesAndNarrowsThemToTheTappedUnit) {
    UnlockUnit(1);
    UnlockUnit(2);
    for (const int unitId : {1, 1, 2}) Choices().GetChoice(ChoiceFor(unitId, Kind::Atk_Up));
    const auto cardsAfterTapping = [&](std::string_view path) {
        TapWhenReady(path);
        Wait(0.5);
        return scene::Root().GetAllInChildren<ChoiceItem>().size();
    };
    EXPECT_EQ(cardsAfterTapping("MainBattleUIController/overview"), 3u);
    EXPECT_EQ(cardsAfterTapping("SelectedChoiceOverviewUIController/unit#1"), 2u);
    EXPECT_EQ(cardsAfterTapping("SelectedChoiceOverviewUIController/unit#2"), 1u);
    EXPECT_EQ(cardsAfterTapping("SelectedChoiceOverviewUIController/unit#3"), 1u);
    EXPECT_EQ(cardsAfterTapping("SelectedChoiceOverviewUIController/unit#2"), 3u);
    EXPECT_FALSE(IsTappable("SelectedChoiceOverviewUIController/card"));
}

// The archer's unit id is the Freeze's number, so only the kind of the choice keeps his upgrade out of the Freeze's
// list. A battle that the player had paused before looking stays paused after.
TEST_F(BattleChoices, TheOverviewListsEveryTakingButNoUnlockAndASkillsListHoldsNoUnitChoice) {
    constexpr int kFreeze = static_cast<int>(Enums::Skill::Freeze);
    ASSERT_EQ(kFreeze, kArcher);
    UnlockUnit(kHalfling);
    UnlockUnit(kArcher);
    UnlockSkill(Enums::Skill::Freeze);
    const int halflingAttack = ChoiceFor(kHalfling, Kind::Atk_Up);
    const int archerAttack = ChoiceFor(kArcher, Kind::Atk_Up);
    const int freezeUpgrade = ChoiceFor(kFreeze, Kind::Skill_Upgrade, Table::kSkillChoice);
    // Taken in mixed order and one of them twice, so the list must keep the order of taking and
    // must not merge repeats.
    for (const int id : {halflingAttack, archerAttack, halflingAttack, freezeUpgrade}) Choices().GetChoice(id);
    const auto listed = [] {
        std::vector<int> ids;
        for (const auto& card : scene::Root().GetAllInChildren<ChoiceItem>()) ids.push_back(card->choice_id());
        return ids;
    };

    // Pausing first tells a battle that the player stopped from one that the overview stops;
    // closing the overview must lift only its own pause.
    BrackenfellManager::Instance()->IsGamePause(true);
    TapWhenReady("MainBattleUIController/overview");
    Wait(0.5);
    EXPECT_THAT(listed(), testing::ElementsAre(halflingAttack, archerAttack, halflingAttack, freezeUpgrade));
    Tap("SelectedChoiceOverviewUIController/skill");
    Wait(0.5);
    EXPECT_THAT(listed(), testing::ElementsAre(freezeUpgrade));
    Tap("SelectedChoiceOverviewUIController/unit#2");
    Wait(0.5);
    EXPECT_THAT(listed(), testing::ElementsAre(archerAttack)) << "the filter moves to the archer at once";
    Tap("SelectedChoiceOverviewUIController/close");
    Wait(0.5);
    EXPECT_TRUE(IsPaused());
}

// Each Epic star uses up three upgrades: 5 with one Epic leaves two ordinary stars, "Enn".
// Ordinary stars end at three, and after two Epic ones none follow, though 9 less 6 would leave
// three.
TEST_F(BattleChoices, AnEpicStarStandsForThreeNormalOnes) {
    const auto stars = scene::Instantiate(scene::Root(), StarController::Build, 40.f);
    const std::tuple<int, int, std::string> cases[] = {{0, 0, ""},  {2, 0, "nn"},  {4, 0, "nnn"},
                                                       {3, 1, "E"}, {5, 1, "Enn"}, {9, 2, "EE"}};
    for (const auto& [normal, epic, expected] : cases) {
        stars->SetCustom(normal, epic);
        std::string shown;
        for (const auto& star : stars->GetNode().GetAllInChildren<StarObject>())
            shown += star->starType() == StarObject::StarType::Epic ? 'E' : 'n';
        EXPECT_EQ(shown, expected);
    }
}

// The preview depends on what is taken. After three upgrades the next star is Epic and replaces
// them, "e". With an early Epic, the first three upgrades lie under its star, so the next one
// previews nothing until there are three: 2 and 1 give "E", 3 and 1 give "En".
TEST_F(BattleChoices, ACardPreviewsTheStarItsChoiceAddsAndNoneWhereAnEarlyEpicHoldsItsPlace) {
    const auto stars = scene::Instantiate(scene::Root(), StarController::Build, 40.f);
    const int attack = ChoiceFor(kHalfling, Kind::Atk_Up);
    const int epic = ChoiceFor(kHalfling, Kind::Special_Choice_1, Table::kUnitChoice, ChoiceTier::Epic);
    // Filled stars are upper case, the previewed one lower case.
    const std::tuple<int, int, std::string> cases[] = {{0, 0, "n"}, {2, 0, "NNn"}, {3, 0, "e"},    {0, 1, "E"},
                                                       {2, 1, "E"}, {3, 1, "En"},  {5, 1, "ENNn"}, {6, 1, "Ee"}};
    for (const auto& [upgrades, epics, expected] : cases) {
        // Clears the counts of the case before, so that each starts from none. The star row itself
        // is reused, so AddTwinkleStar has to replace what it showed.
        Choices().ChoiceDict.clear();
        for (int i = 0; i < upgrades; ++i) Choices().GetChoice(attack);
        for (int i = 0; i < epics; ++i) Choices().GetChoice(epic);
        stars->AddTwinkleStar(Table::kUnitChoice, kHalfling);
        std::string shown;
        for (const auto& star : stars->GetNode().GetAllInChildren<StarObject>()) {
            const bool isEpic = star->starType() == StarObject::StarType::Epic;
            shown += star->IsFilled() ? (isEpic ? 'E' : 'N') : (isEpic ? 'e' : 'n');
        }
        EXPECT_EQ(shown, expected) << upgrades << " upgrades and " << epics << " epic choices";
    }
}

// What a card says of each row: its numbers as percentages before a "%", signed after a "<s>", rounded half up and
// truncated below zero; a healer's attack is its healing; an unlock shows its cooldown and no stars.
TEST_F(BattleChoices, ACardWritesItsNumbersAsItsTextAsks) {
    Choices().GetNextChoice();
    WaitForChoice();
    const auto card = ChoiceUIController_AB::Instance()->GetChoiceItem(Offered().front());
    const int priest = UnitConfig::GetUnitId(Enums::UnitType::Priest, false);
    using Stat = Enums::StatType;
    // Text type 1 fills the effect line alone and type 0 the stat and its value; strings left out
    // of a case are empty and must show as such.
    struct Case {
        Kind kind;
        int unitId;
        int textType;
        Table::ChoiceStat first, second;
        std::string effect, stat, value;
    };
    // 0.125 is exact in binary, so 12.5 percent is a true half: it becomes 13, and its negative
    // -12. The 2 hits and the +2 per summon stay plain numbers, as no "%" follows them.
    const std::vector<Case> cases = {
        {Kind::Special_Choice_3, kHalfling, 1, {Stat::Atk, 2}, {}, "A shield absorbs the first 2 hits"},
        {Kind::Special_Choice_1, 3, 1, {Stat::Atk, 0.125f}, {}, "Damage taken 13%"},
        {Kind::Special_Choice_1, 3, 1, {Stat::Atk, -0.125f}, {}, "Damage taken -12%"},
        {Kind::Unit_Product_Count_Up, kHalfling, 1, {Stat::Atk, 2}, {Stat::Atk, 0.1f}, "+2 per summon, attack +10%"},
        {Kind::Unit_Product_Count_Up, kHalfling, 1, {Stat::Atk, 1}, {Stat::Hp, -0.125f}, "+1 per summon, HP -12%"},
        {Kind::Atk_Up, kHalfling, 0, {Stat::Atk, 0.1f}, {}, "", "Attack", "+10%"},
        {Kind::Atk_Up, priest, 0, {Stat::Atk, 0.125f}, {}, "", "Healing", "+13%"},
        {Kind::Hp_Up, kHalfling, 0, {Stat::Hp, -0.125f}, {}, "", "HP", "-12%"},
        {Kind::Choice_Unlock, kHalfling, 1, {}, {}, "Unlock"},
    };
    // The first node of that name below the card: the effect's own "value" comes before the cooldown's.
    const std::function<const Node*(const Node&, std::string_view)> below = [&](const Node& node,
                                                                                std::string_view name) {
        // Searches depth first, each child before its own children and its whole branch before the
        // next sibling, and gives null when nothing matches. Callers dereference the result, so
        // the name must exist on the card.
        const Node* found = nullptr;
        for (const auto& child : node.ChildNodes()) {
            found = child->name == name ? child.get() : below(*child, name);
            if (found) break;
        }
        return found;
    };
    const auto shown = [&](const char* name) {
        // The same card serves all cases, so a hidden label may still hold an earlier row's text;
        // it counts as empty.
        const Node& label = *below(card->GetNode(), name);
        return label.IsActiveInHierarchy() ? label.Get<Label>()->Text() : "";
    };
    int id = 900000;
    for (const auto& [kind, unitId, textType, first, second, effect, stat, value] : cases) {
        Table::ChoiceAllDict.Set(++id, {.choice_id = id,
                                        .composition = Table::kUnitChoice,
                                        .choice_type = kind,
                                        .require_unit_id = unitId,
                                        .text_type = textType,
                                        .choice_tier = ChoiceTier::Normal,
                                        .factor_1 = first,
                                        .factor_2 = second});
        // The card is given an id alone, so its row has to be in the table by now. Its stars are
        // set by a call of their own.
        card->SetChoice(id);
        card->SetStarObject(id);
        const std::string context = fmt::format("{} of unit {}", EnumName(kind), unitId);
        EXPECT_EQ(shown("effect"), effect) << context;
        EXPECT_EQ(shown("stat"), stat) << context;
        EXPECT_EQ(shown("value"), value) << context;
        const bool isUnlock = kind == Kind::Choice_Unlock;
        EXPECT_EQ(below(card->GetNode(), "cooldown")->IsActiveInHierarchy(), isUnlock) << context;
        EXPECT_EQ(card->StarObject()->IsActiveInHierarchy(), !isUnlock) << context;
    }
}

// Goes through the whole table once in each language, on a card taken from an open popup.
TEST_F(BattleChoices, EveryCardHasAFinishedTextInEveryLanguage) {
    Choices().GetNextChoice();
    WaitForChoice();
    const auto card = ChoiceUIController_AB::Instance()->GetChoiceItem(Offered().front());
    const auto texts = LocalizationManager::Instance();
    for (int language = 0; language < static_cast<int>(LocalizationManager::LanguageType::Count); ++language) {
        texts->ChangeLanguage(static_cast<LocalizationManager::LanguageType>(language));
        for (const auto& [id, row] : Table::ChoiceAllDict) {
            card->SetChoice(id);
            // The text has just changed, so the layout must be rebuilt before the lines can be
            // measured for overflow.
            RebuildLayout(card->GetNode());
            for (const auto& label : card->GetNode().GetAllInChildren<Label>()) {
                // The fallback text is looked up anew after each change of language, as it may
                // differ too.
                EXPECT_NE(label->Text(), texts->GetText("nodata")) << id;
                // Any one of these characters marks a text left unfinished; a sign mark such as
                // "<s>" that was not replaced is caught by its "<".
                EXPECT_EQ(label->Text().find_first_of("*@#<"), std::string::npos) << id << label->Text();
                EXPECT_FALSE(label->Lines().Overflows()) << id << label->Text();
            }
        }
    }
}

}  // namespace
}  // namespace bf
