#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/scenery/AdCrow.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/BattleConfig.h"
#include "data/castle/CastleDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Hand.h"
#include "drive/openers/Openers.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/tutorial_scripts/BattleScripts.h"
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"

namespace bf {
namespace {

using Phases = std::vector<int>;
using enum Enums::ItemIndex;

template <class Script>
Script& Find() {
    return *scene::Find<Script>();
}

bool IsTaught() { return TutorialManager::Instance()->IsTutorialPlay(); }
bool IsPaused() { return BrackenfellManager::Instance()->isGamePause(); }

class StepScripts : public GameTest {
protected:
    void EnterLobby() {
        StartAt({.chapter = 1, .stage = 12, .balances = {{Gold, 9000}}, .ownsEverything = true, .prepare = [] {
                     for (const auto& [id, card] : CardDataArchive::Instance()->CardDict)
                         CardDataArchive::Instance()->AddCard(id, 20);
                 }});
        Wait(1);
    }

    void EnterBattle(int stage = 12) {
        EnterLobby();
        StartBattle({Enums::StageDifficulty::Normal, 1, stage});
        ASSERT_TRUE(WaitUntil([this] {
            return !AnswerChoice() && !IsPaused() && !UnitManager::Instance()->GetTotalEnemyList().empty();
        }));
    }

    /// For a control or an object that this scene lacks.
    script::Target StandIn(Action onPress = {}) {
        const Ref<Button> button = kit::Layer(scene::Root(), "StandIn").Button("standIn", "text_ok");
        button->OnClick.Add(button, std::move(onPress));
        return [button] { return TutorialInfo{button->GetNode(), button}; };
    }

    /// Taps where the script asks until it ends or has nothing more to ask. Gives the phases that took a tap.
    Phases Follow(StepScript& script) {
        Phases tapped;
        for (int idle = 0; idle < 16 && IsTaught(); ++idle) {
            Wait(0.5);
            const int phase = script.Phase;
            const bool isAsking = FindHand()
                                      ? FindHand()->isTutorial && IsTappable("TutorialUIController/hand")
                                      : IsVisible("TutorialUIController/speech/text") || Shows("Tap to continue");
            if (!isAsking) continue;
            EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << phase;
            if (!FollowHand(*this)) Tap(Vec2{270, 60});
            tapped.push_back(phase);
            idle = 0;
        }
        return tapped;
    }

    template <class Script>
    Phases Run() {
        Find<Script>().StartTutorial();
        return Follow(Find<Script>());
    }

    template <class Script>
    void ExpectRun(const Phases& tapped, int lastPhase) {
        SCOPED_TRACE(ClassName(Find<Script>()));
        EXPECT_EQ(Run<Script>(), tapped);
        EXPECT_EQ(Find<Script>().Phase, lastPhase);
        EXPECT_FALSE(IsTaught() || IsPaused());
    }
};

TEST_F(StepScripts, LobbyScriptsLeadThroughTheirScreens) {
    EnterLobby();
    ExpectRun<TutorialHeroUnlock>({1101, 1102, 1103}, 1104);
    ExpectRun<TutorialUnitPromotion>({2501, 2502}, 2503);
    ExpectRun<TutorialHardStage>({1801}, 1802);
    EXPECT_TRUE(IsOpen("ChapterSelectUIController"));
    Back();
    ExpectRun<TutorialTrait>({501, 503}, 504);
    EXPECT_TRUE(IsVisible("details/effect"));
    ExpectRun<TutorialHeroExplain>({1301, 1302, 1303, 1304, 1305, 1306, 1307}, 1308);
    EXPECT_TRUE(IsOpen("HeroInfoUIController_New"));
}

TEST_F(StepScripts, TheUnitUpgradeScriptLevelsTheArcherAndReportsItsSteps) {
    EnterLobby();
    EXPECT_TRUE(TutorialUnitUpgrade::IsTutorialPlayable());
    TakeEvents();
    ExpectRun<TutorialUnitUpgrade>({2701, 2702, 2704, 2705}, 2706);
    EXPECT_EQ(CardDataArchive::Instance()->FindByUnit(2)->level.Value(), 1);
    EXPECT_EQ(TakeEvents("TrackTutorialStep").size(), 4u);
}

TEST_F(StepScripts, TheCastleScriptGrantsTheStoneThatItSpends) {
    EnterLobby();
    OpenScreen("EnhanceUIController");
    ExpectRun<TutorialCastleUpgrade>({1601, 1602, 1603}, 1604);
    EXPECT_EQ(CastleDataArchive::Instance()->CastleData.hp_lv, 1);
    EXPECT_EQ(WalletDataArchive::Of(Stone).Value(), 90);
}

TEST_F(StepScripts, TheSummonScriptsEndWithoutTheirButtonAndGoOnWithOne) {
    EnterLobby();
    ExpectRun<TutorialCard>({401}, 408);

    Find<TutorialCard>().summon10Info = Find<TutorialFirstFailed>().summon1Info =
        StandIn([] { SummonResultUIController::Instance()->SetOnUI(std::vector{1}); });
    ExpectRun<TutorialCard>({401, 402, 404, 406, 407}, 408);
    WaitForSaves();
    Back();
    ExpectRun<TutorialFirstFailed>({801, 802, 803, 805, 806}, 807);
}

TEST_F(StepScripts, TheDungeonAndStarPassScriptsPressEachTargetOnce) {
    EnterLobby();
    int presses = 0;
    auto& achievement = Find<TutorialAchievement>();
    achievement.achievementInfo = achievement.freeRewardInfo = StandIn([&] { ++presses; });
    ExpectRun<TutorialAchievement>({1501, 1502}, 1503);
    EXPECT_EQ(presses, 2);

    auto& dungeon = Find<TutorialDungeon>();
    dungeon.enterBossDungeonInfo = dungeon.playInfo = achievement.freeRewardInfo;
    dungeon.StartTutorial();
    EXPECT_FALSE(IsTaught());
    dungeon.StartTutorial(Enums::Dungeon::Boss);
    EXPECT_EQ(Follow(dungeon), (Phases{601, 602, 603}));
    EXPECT_EQ(presses, 4);
}

TEST_F(StepScripts, BattleScriptsPauseExplainAndResume) {
    EnterBattle();
    Find<TutorialSpecialStage_CannonFortress>().focusCannonTransform =
        Find<TutorialSpecialStage_CannonFortress>().cannonGauge =
            Find<TutorialSpecialStage_ChaseThief>().focusThiefTransform =
                Find<TutorialSpeicalStage_RescueInjured>().focusInjuredTransform =
                    Find<TutorialGetBonusMeat>().bonusMeatInfo = StandIn();
    ExpectRun<TutorialFreeSpeedUp>({1401, 1402}, 1404);
    ExpectRun<TutorialGetBonusMeat>({901, 902}, 903);
    ExpectRun<TutorialHeroUsed>({1201}, 1202);
    ExpectRun<TutorialSpecialStage_CannonFortress>({1901, 1902}, 1903);
    ExpectRun<TutorialSpecialStage_ChaseThief>({2201, 2202}, 2203);
    ExpectRun<TutorialSpecialStage_HeroAppearance>({2001}, 2002);
    ExpectRun<TutorialSpecialStage_Smog>({2301, 2302}, 2303);
    ExpectRun<TutorialSpeicalStage_RescueInjured>({2101, 2102}, 2103);

    AdCrow::Instance()->Fly(60);
    Wait(1);
    TakeEvents();
    ExpectRun<TutorialFreeAdCrow>({1}, 3);
    EXPECT_FALSE(IsOpen("HouseAdSheet")) << "the granted ticket pays";
}

TEST_F(StepScripts, TheMeatScriptWaitsInGameTimeAndTakesThreeTaps) {
    EnterBattle();
    int presses = 0;
    auto& meat = Find<TutorialChargeMeat>();
    meat.focusUnitTransform = meat.summonHobbit = StandIn([&] { ++presses; });
    const float start = GameManager::Instance()->InGameTImer.Value();
    meat.StartTutorial();
    ASSERT_TRUE(WaitUntil([&] {
        AnswerChoice();
        return meat.Phase == 301;
    }));
    EXPECT_NEAR(GameManager::Instance()->InGameTImer.Value() - start, 5.5, 0.1);
    EXPECT_EQ(Follow(meat), (Phases{301, 302, 304, 304, 304}));
    EXPECT_EQ(presses, 3);
    EXPECT_FALSE(IsTaught() || IsPaused());
}

TEST_F(StepScripts, TheChoiceScriptsWaitToBeContinuedAndLeaveTheGamePaused) {
    EnterLobby();
    StartBattle({Enums::StageDifficulty::Normal, 1, 12});
    WaitForPanel("ChoiceUIController_AB");
    EXPECT_EQ(Run<TutorialSelectChoice>(), (Phases{201, 202}));

    EXPECT_EQ(Run<TutorialGetGoldChoice>(), Phases{2601});
    Find<TutorialGetGoldChoice>().NextPhaseShowGoldChoice();
    EXPECT_EQ(Follow(Find<TutorialGetGoldChoice>()), (Phases{2603, 2604}));

    auto& special = Find<TutorialGetSpecialChoice>();
    special.StartTutorial();
    Frames(1);
    EXPECT_TRUE(Shows("Take 4 choices"));
    Follow(special);
    special.GetNextPhase();
    Wait(1.9);
    EXPECT_FALSE(Shows("Take the special choice"));
    EXPECT_EQ(Follow(special), Phases{2403});
    EXPECT_TRUE(IsPaused() && !IsTaught());
}

TEST_F(StepScripts, TheWelcomeScriptsStayMarkedUntilTheBattleEnds) {
    EnterBattle();
    Find<TutorialUnitSummon>().focusUnitTransform = StandIn();
    EXPECT_EQ(Run<TutorialUnitSummon>(), (Phases{101, 102}));
    EXPECT_EQ(Run<TutorialGameStart>(), Phases{1});
    EXPECT_TRUE(IsTaught());

    Find<TutorialChargeMeat>().StartTutorial();
    EndBattle(true);
    Wait(7);
    EXPECT_FALSE(IsTaught());
    EXPECT_EQ(Find<TutorialChargeMeat>().Phase, 300);
}

}  // namespace
}  // namespace bf
