/*
 * Plays the step-by-step lessons of the lobby and of a battle the way a player would, touching
 * wherever a lesson asks, and checks which phases took a touch, on which phase the script came to
 * rest and what it left behind. The fixture starts a script and follows it frame by frame, noting
 * for each phase the seconds until it asked. Those notes are then held against one table of stated
 * timings, so a script has to be followed before its timings can be checked. Lessons that stop
 * halfway, end paused or stay marked as running are followed without the combined check, which
 * demands a finished lesson and an unpaused game.
 */
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/SpecialStageManager.h"
#include "battle/flow/scenery/AdCrow.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "config/battle/BattleConfig.h"
#include "data/castle/CastleDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/AchievementDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Driver.h"
#include "drive/Hand.h"
#include "drive/openers/Openers.h"
#include "engine/render/Screen.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/lobby/tutorial_scripts/BattleScripts.h"
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"

namespace bf {
namespace {

using Phases = std::vector<int>;
using enum Enums::ItemIndex;

/// The seconds from the touch that ends one step, or from the start, until the next step asks for a touch: the hand's
/// or the bubble's delay, after the step's own waits. Each row is checked where its script is run.
struct Timing {
    // Compared with the ClassName of the script that ran, so it has to repeat the spelling of the
    // class letter by letter, TutorialSpeicalStage_RescueInjured included. A row whose name
    // matches no script is passed over in silence and checks nothing.
    std::string_view script;
    int phase;
    double seconds;
};
// A row obliges every run that is checked with ExpectTimings to have asked at that phase; a
// touched phase without a row is not timed. So 2703 has no row: the first run of
// TutorialUnitUpgrade does not ask there, and a row would fail it.
constexpr Timing kTimings[] = {
    {"TutorialAchievement", 1501, 0.5},
    {"TutorialAchievement", 1502, 1},
    {"TutorialCard", 401, 0.5},
    {"TutorialCard", 402, 1},
    {"TutorialCard", 407, 1},
    {"TutorialCastleUpgrade", 1601, 0.5},
    {"TutorialCastleUpgrade", 1602, 1},
    {"TutorialDungeon", 601, 0.5},
    {"TutorialDungeon", 602, 1.1},
    {"TutorialDungeon", 603, 1.1},
    {"TutorialFirstFailed", 801, 0.5},
    {"TutorialFirstFailed", 802, 1},
    {"TutorialFirstFailed", 806, 1},
    {"TutorialHardStage", 1801, 0.5},
    {"TutorialHeroExplain", 1301, 0},
    {"TutorialHeroExplain", 1302, 0.5},
    {"TutorialHeroExplain", 1303, 0.6},
    {"TutorialHeroExplain", 1304, 1.1},
    {"TutorialHeroExplain", 1305, 1},
    {"TutorialHeroExplain", 1306, 0.5},
    {"TutorialHeroExplain", 1307, 0.5},
    {"TutorialHeroUnlock", 1101, 0},
    {"TutorialHeroUnlock", 1102, 0},
    {"TutorialHeroUnlock", 1103, 0},
    {"TutorialTrait", 501, 0.5},
    {"TutorialTrait", 503, 1},
    {"TutorialUnitPromotion", 2501, 0},
    {"TutorialUnitPromotion", 2502, 0},
    {"TutorialUnitUpgrade", 2704, 0.5},
    {"TutorialUnitUpgrade", 2705, 0.5},
    {"TutorialChargeMeat", 301, 6},
    {"TutorialChargeMeat", 302, 0},
    {"TutorialFreeAdCrow", 1, 0},
    {"TutorialFreeSpeedUp", 1401, 0},
    {"TutorialFreeSpeedUp", 1402, 0},
    {"TutorialGameStart", 1, 0},
    {"TutorialGetBonusMeat", 901, 0},
    {"TutorialGetBonusMeat", 902, 0},
    {"TutorialGetGoldChoice", 2601, 0},
    {"TutorialGetGoldChoice", 2603, 0},
    {"TutorialGetGoldChoice", 2604, 0},
    {"TutorialGetSpecialChoice", 2401, 0},
    {"TutorialGetSpecialChoice", 2403, 2},
    {"TutorialHeroUsed", 1201, 0.5},
    {"TutorialSelectChoice", 201, 1},
    {"TutorialSelectChoice", 202, 0},
    {"TutorialSpecialStage_CannonFortress", 1901, 0.5},
    {"TutorialSpecialStage_ChaseThief", 2201, 0.5},
    {"TutorialSpecialStage_ChaseThief", 2202, 0.5},
    {"TutorialSpecialStage_HeroAppearance", 2001, 0.5},
    {"TutorialSpecialStage_Smog", 2301, 0},
    {"TutorialSpecialStage_Smog", 2302, 0},
    {"TutorialSpeicalStage_RescueInjured", 2101, 0.5},
    {"TutorialSpeicalStage_RescueInjured", 2102, 0.5},
    {"TutorialUnitSummon", 101, 0},
    {"TutorialUnitSummon", 102, 4.5},
};

// The scene has to hold a Script by now, since the result is dereferenced without a look. Call it
// after the lobby or the battle has been entered.
template <class Script>
Script& Find() {
    return *scene::Find<Script>();
}

// Reads one flag shared by all lessons, so it tells that some lesson is running, not which. The
// welcome scripts leave it set after their last touch.
bool IsTaught() { return TutorialManager::Instance()->IsTutorialPlay(); }
bool IsPaused() { return BrackenfellManager::Instance()->isGamePause(); }

// GoogleTest builds a new fixture for each test, so the noted times and the place to touch start
// afresh in each, while several runs within one test share them.
class StepScripts : public GameTest {
protected:
    void EnterLobby(int stage = 12) {
        StartAt({.chapter = 1, .stage = stage, .balances = {{Gold, 9000}}, .ownsEverything = true, .prepare = [] {
                     for (const auto& [id, card] : CardDataArchive::Instance()->CardDict)
                         CardDataArchive::Instance()->AddCard(id, 20);
                 }});
        Wait(1);
    }

    void EnterBattle(int stage = 12) {
        EnterLobby();
        StartBattle({Enums::StageDifficulty::Normal, 1, stage});
        // Each poll first answers a choice that may be open, and the battle counts as begun once
        // there is none left, nothing pauses it and an enemy stands. A script started here thus
        // begins in a running game, and a pause found afterwards is the script's own.
        ASSERT_TRUE(WaitUntil([this] {
            return !AnswerChoice() && !IsPaused() && !UnitManager::Instance()->GetTotalEnemyList().empty();
        }));
    }

    /// For a control that no screen of the game has.
    script::Target StandIn(Action onPress = {}) {
        // The target captures the button, so each call of it describes the same one. A caller may
        // move the node that one call returns, and later calls see it moved.
        const Ref<Button> button = kit::Layer(scene::Root(), "StandIn").Button("standIn", "text_ok");
        button->OnClick.Add(button, std::move(onPress));
        return [button] { return TutorialInfo{button->GetNode(), button}; };
    }

    /// A guide's hand may show in a battle too, and is no part of the script.
    static bool HasHand() {
        const auto hand = FindHand();
        return hand && hand->isTutorial;
    }

    /// The hand, the bubble or the hint shows.
    static bool IsAsking() {
        return HasHand() || IsVisible("TutorialUIController/speech/text") || Shows("Tap to continue");
    }

    /// A touch would reach the hand or the panel, once the hole has closed in on its target. A step that opens a popup
    /// of its own leaves the overlay's panel hidden.
    static bool IsListening() {
        if (HasHand()) return IsTappable("TutorialUIController/hand");
        return !IsVisible("TutorialUIController/anywhere") || IsTappable("TutorialUIController/anywhere");
    }

    /// The bubble or the hint lies over the part of the screen that the step shows.
    static bool IsOnFocus(std::string_view part) {
        const Node& overlay = TutorialUIController::Instance()->GetNode();
        // Both paths have to exist in the overlay, as the nodes are used unchecked. A hole or a
        // text that is inactive covers nothing, so the overlap counts only while both are active.
        const auto hole = overlay.Find("bgImage/focus"), shown = overlay.Find(part);
        return hole->IsActiveInHierarchy() && shown->IsActiveInHierarchy() &&
               !hole->WorldRect().Intersection(shown->WorldRect()).IsEmpty();
    }

    /// Touches where the script asks until it ends or asks for nothing more. Gives the phases that took a touch, and
    /// notes how long each of them took to ask.
    Phases Follow(StepScript& script) {
        // Needed because each touch sets the time back to zero: a popup that never closes would
        // keep the loop's time limit from ever being reached. After the first touch and 30
        // retries, the next request at the same phase is reported as a failure.
        constexpr int kMostRetries = 30;
        Phases tapped;
        double since = 0;
        int retries = 0;
        // The limit has to stay above the longest wait in kTimings, the 6 seconds before phase
        // 301. A script that pauses for a call from elsewhere, as TutorialGetGoldChoice does after
        // 2601, leaves the loop through this limit with IsTaught still true.
        while (IsTaught() && since < 8) {
            Frames(1);
            since += kFrame;
            if (!IsAsking()) continue;
            EXPECT_TRUE(WaitUntil(IsListening, 1)) << script.Phase;
            // Read before the touch, which may move the script on to another phase.
            const int phase = script.Phase;
            // The time is the one at which the request appeared; the wait for the hole to close is
            // not added to it. As emplace keeps an existing entry, the first time noted for a
            // phase stands, whatever retries or further runs in the same test follow.
            waited[ClassName(script)].emplace(phase, since);
            EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << phase;
            EXPECT_FALSE(IsOnFocus("bgImage/speech")) << phase;
            EXPECT_FALSE(IsOnFocus("bgImage/text_tap_to_continue")) << phase;
            // A popup may take a few touches before it closes; a hand takes each.
            const bool isRetry = !tapped.empty() && tapped.back() == phase && !HasHand();
            retries = isRetry ? retries + 1 : 0;
            if (retries > kMostRetries) {
                ADD_FAILURE() << "phase " << phase << " takes no touch";
                break;
            }
            if (HasHand()) {
                FollowHand(*this);
            } else {
                Tap(anywhere);
            }
            // A popup that needs three touches gives its phase once, while a hand gives it once
            // per touch: the three taps of the meat lesson come out as 304, 304, 304.
            if (!isRetry) tapped.push_back(phase);
            since = 0;
        }
        return tapped;
    }

    /// Where a step that takes a touch anywhere is touched, in the window's pixels.
    Vec2 anywhere{270, 60};

    // Nothing runs between the start and the count in Follow, so the time noted for the first
    // phase is measured from the start.
    template <class Script>
    Phases Run() {
        Find<Script>().StartTutorial();
        return Follow(Find<Script>());
    }

    // For scripts that finish by themselves and let the game go on. The list names touched phases
    // only, and lastPhase is where the script rests afterwards, which need not be the next number:
    // TutorialFreeSpeedUp is last touched at 1402 and rests on 1404.
    template <class Script>
    void ExpectRun(const Phases& tapped, int lastPhase) {
        SCOPED_TRACE(ClassName(Find<Script>()));
        EXPECT_EQ(Run<Script>(), tapped);
        EXPECT_EQ(Find<Script>().Phase, lastPhase);
        EXPECT_FALSE(IsTaught() || IsPaused());
        ExpectTimings(Find<Script>());
    }

    /// Starts the meat lesson in a battle, counting the presses of the slot that it points at.
    TutorialChargeMeat& StartMeatCounting(int& presses) {
        EnterBattle();
        auto& meat = Find<TutorialChargeMeat>();
        // Added beside the button's own handlers and before the lesson starts, so no press is
        // missed. The handler keeps a reference to the caller's counter, which therefore has to
        // live as long as the button can be pressed.
        meat.summonHobbit().button->OnClick.Add(meat.summonHobbit().button, [&presses] { ++presses; });
        meat.StartTutorial();
        return meat;
    }

    /// The stated timings of a script that has run, to a few frames.
    void ExpectTimings(const StepScript& script) {
        const std::string name = ClassName(script);
        for (const Timing& row : kTimings) {
            if (row.script != name) continue;
            const auto seconds = waited[name].find(row.phase);
            // A missing phase ends the check of this script here, before the missing entry would
            // be read.
            ASSERT_NE(seconds, waited[name].end()) << name << " never asked at " << row.phase;
            // Follow runs one frame before it looks, so even an immediate request is noted as one
            // kFrame. A row of 0 therefore passes when the request comes within the first three
            // frames.
            EXPECT_NEAR(seconds->second, row.seconds, 3.5 * kFrame) << name << " " << row.phase;
        }
    }

    // Seconds by class name and then by phase, filled by Follow and read by ExpectTimings.
    std::map<std::string, std::map<int, double>> waited;
};

TEST_F(StepScripts, LobbyScriptsLeadThroughTheirScreens) {
    EnterLobby();
    ExpectRun<TutorialHeroUnlock>({1101, 1102, 1103}, 1104);
    ExpectRun<TutorialUnitPromotion>({2501, 2502}, 2503);
    ExpectRun<TutorialHardStage>({1801}, 1802);
    EXPECT_TRUE(IsOpen("ChapterSelectUIController"));
    Back();
    // The gap between 501 and 503 is part of the check: a 502 among the touched phases would mean
    // that the script had stopped there for a touch.
    ExpectRun<TutorialTrait>({501, 503}, 504);
    EXPECT_TRUE(IsVisible("details/effect"));
    ExpectRun<TutorialHeroExplain>({1301, 1302, 1303, 1304, 1305, 1306, 1307}, 1308);
    EXPECT_TRUE(IsOpen("HeroInfoUIController_New"));
}

// In a window wider than the screen, the dimmed margins beside it are the lesson's too: a touch there goes on.
TEST_F(StepScripts, ATouchOnTheMarginBesideTheScreenGoesOn) {
    Screen::FitToWindow(1280, 720);
    anywhere = {40, 360};
    ASSERT_LT(Screen::FromPixel(anywhere).x, 0);
    EnterLobby();
    ExpectRun<TutorialHeroExplain>({1301, 1302, 1303, 1304, 1305, 1306, 1307}, 1308);
    // Puts the default window size back, because other tests touch at pixels that are meant for
    // it, such as {270, 60}.
    Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
}

TEST_F(StepScripts, TheUnitUpgradeScriptLevelsTheArcherAndReportsItsSteps) {
    EnterLobby();
    EXPECT_TRUE(TutorialUnitUpgrade::IsTutorialPlayable());
    // Drops the events recorded so far, so that the four counted below come from this run, as many
    // as the phases it was touched at.
    TakeEvents();
    ExpectRun<TutorialUnitUpgrade>({2701, 2702, 2704, 2705}, 2706);
    EXPECT_EQ(CardDataArchive::Instance()->FindByUnit(2)->level.Value(), 1);
    EXPECT_EQ(TakeEvents("TrackTutorialStep").size(), 4u);

    // Started again while the army screen stands on its heroes, it first leads back to the units.
    WaitForSaves();
    while (IsOpen("UnitInfoUIController_New")) Back();
    TapWhenReady("UnitHeroUIController/heroTab");
    // 2703 appears in this run alone: it is the step that leads from the heroes back to the units.
    ExpectRun<TutorialUnitUpgrade>({2701, 2702, 2703, 2704, 2705}, 2706);
    EXPECT_EQ(CardDataArchive::Instance()->FindByUnit(2)->level.Value(), 2);
}

TEST_F(StepScripts, TheCastleScriptGrantsTheStoneThatItSpends) {
    EnterLobby();
    OpenScreen("EnhanceUIController");
    ExpectRun<TutorialCastleUpgrade>({1601, 1602, 1603}, 1604);
    EXPECT_EQ(CastleDataArchive::Instance()->CastleData.hp_lv, 1);
    EXPECT_EQ(WalletDataArchive::Of(Stone).Value(), 90);
    // The balance shows only what is left after granting and spending. Counting the income events
    // shows that there was a single grant.
    int grants = 0;
    for (const Json& event : TakeEvents("TrackEvent")) {
        if (event.at("name") == "stone_income") {
            EXPECT_EQ(event.at("extra1"), "tutorial_reward");
            ++grants;
        }
    }
    EXPECT_EQ(grants, 1);
}

// Offline, the stone that the castle script grants waits in its step for the save; the retry saves it, the upgrade
// step follows, and the stone has been granted once.
TEST_F(StepScripts, TheCastleScriptShowsTheUpgradeOnlyOnceItsGrantIsSaved) {
    EnterLobby();
    OpenScreen("EnhanceUIController");
    auto& castle = Find<TutorialCastleUpgrade>();
    TakeEvents();
    SetReachable(false);
    castle.StartTutorial();
    // Steps through the first two phases one by one instead of calling Follow, because the test
    // has to look at the script while it is held up after 1602.
    for (int phase = 1601; phase <= 1602; ++phase) {
        ASSERT_TRUE(WaitUntil(HasHand)) << phase;
        FollowHand(*this);
    }
    WaitForPanel("NetworkErrorUIController");
    // Leaves the script time in which it could go on too early. Still standing on 1602 without a
    // hand, it is waiting for the save.
    Wait(3);
    EXPECT_EQ(castle.Phase, 1602);
    EXPECT_FALSE(HasHand());

    SetReachable(true);
    TapWhenReady("NetworkErrorUIController/retry");
    ASSERT_TRUE(WaitUntil(HasHand));
    EXPECT_EQ(castle.Phase, 1603);
    FollowHand(*this);
    EXPECT_TRUE(WaitUntil([] { return !IsTaught(); }));
    // The same level and the same balance as in the run with a connection, so the retry has not
    // granted the stone a second time.
    EXPECT_EQ(CastleDataArchive::Instance()->CastleData.hp_lv, 1);
    EXPECT_EQ(WalletDataArchive::Of(Stone).Value(), 90);
}

TEST_F(StepScripts, TheSummonScriptsEndWithoutTheirButtonAndGoOnWithOne) {
    EnterLobby();
    // Run instead of ExpectRun, because the script ends after 401 here and the rows for 402 and
    // 407 would be reported as never asked.
    EXPECT_EQ(Run<TutorialCard>(), Phases{401});
    EXPECT_EQ(Find<TutorialCard>().Phase, 408);
    EXPECT_FALSE(IsTaught() || TutorialUIController::Instance()->IsOpen());

    Find<TutorialCard>().summon10Info = Find<TutorialFirstFailed>().summon1Info =
        StandIn([] { SummonResultUIController::Instance()->SetOnUI(std::vector{1}); });
    ExpectRun<TutorialCard>({401, 402, 404, 406, 407}, 408);
    WaitForSaves();
    Back();
    ExpectRun<TutorialFirstFailed>({801, 802, 803, 805, 806}, 807);
}

TEST_F(StepScripts, AHandThatWouldPointOutsideTheWindowEndsTheScriptInsteadOfHoldingEveryTap) {
    EnterLobby();
    const script::Target farAway = StandIn();
    // Moves the button itself, so the script, which asks its own copy of the target later, finds
    // it below the window.
    farAway().focusAnchor->SetPosition({0, -1000});
    Find<TutorialCard>().summon10Info = farAway;
    EXPECT_EQ(Run<TutorialCard>(), Phases{401});
    EXPECT_FALSE(IsTaught() || TutorialUIController::Instance()->IsOpen());
    // The tap on a tab shows that the overlay no longer holds back touches once the script has
    // ended.
    TapWhenReady("BottomTabUIController/shop");
    EXPECT_TRUE(IsOpen("ShopUIController"));
}

TEST_F(StepScripts, TheStarPassScriptClaimsTheFirstFreeReward) {
    // The lobby keeps the star pass for players from before the new onboarding.
    StartAt({.chapter = 1, .stage = 12, .prepare = [] {
                 PlayerDataArchive::Instance()->download_version = "1.12.0";
                 PurchaseDataArchive::Instance()->PurchaseDict.at(Enums::ProductType::PremiumAchievement).BuyPackage();
             }});
    Wait(1);
    // Taken before the run, but it points into the archive, so the check at the end reads the
    // entry as the script has left it.
    const auto& firstStep =
        AchievementDataArchive::Instance()->AchievementDict.at(Enums::StageDifficulty::Normal).begin();
    ExpectRun<TutorialAchievement>({1501, 1502}, 1503);
    WaitForSaves();
    EXPECT_TRUE(IsOpen("AchievementUIController"));
    EXPECT_TRUE(firstStep->second.isFree_received);
}

TEST_F(StepScripts, TheDungeonScriptEntersTheDungeonItIsToldOf) {
    EnterLobby();
    auto& dungeon = Find<TutorialDungeon>();
    dungeon.StartTutorial();
    EXPECT_FALSE(IsTaught()) << "it needs to know which";

    using enum Enums::Dungeon;
    using Mode = Enums::GameMode;
    // Each round starts the same script again with another dungeon, and passes only if the deploy
    // screen opens with the game mode that belongs to it.
    for (const auto& [told, entered] :
         {std::pair{Boss, Mode::BossMode}, {Conqueror, Mode::ConquerorMode}, {Raid, Mode::GoldRushMode}}) {
        SCOPED_TRACE(EnumName(told));
        dungeon.StartTutorial(told);
        // StartTutorial needs an argument that Run does not pass, hence Follow directly. The extra
        // parentheses keep the macro from splitting the list at its commas.
        EXPECT_EQ(Follow(dungeon), (Phases{601, 602, 603}));
        EXPECT_EQ(dungeon.Phase, 604);
        ExpectTimings(dungeon);
        WaitForPanel("DeployUIController");
        EXPECT_EQ(GameModeManager::Instance()->CurrentModeController()->Mode, entered);
        Back();
        Back();
    }
}

TEST_F(StepScripts, BattleScriptsPauseExplainAndResume) {
    EnterBattle();
    const auto& wallet = WalletDataArchive::Of(Noads_Ticket);
    // A copy of the number, while wallet refers to the live balance. The later comparisons need
    // the value from before the scripts.
    const int ticketsBefore = wallet.Value();
    ExpectRun<TutorialFreeSpeedUp>({1401, 1402}, 1404);
    EXPECT_EQ(wallet.Value(), ticketsBefore) << "the ticket that flies to the speed-up button is none of the player's";
    EXPECT_TRUE(PlayerDataArchive::Instance()->IsSpeedUpOn);
    ExpectRun<TutorialHeroUsed>({1201}, 1202);
    ExpectRun<TutorialSpecialStage_HeroAppearance>({2001}, 2002);
    ExpectRun<TutorialSpecialStage_Smog>({2301, 2302}, 2303);
    ExpectRun<TutorialSpeicalStage_RescueInjured>({2101, 2102}, 2103);

    // The crow has to be in flight before its lesson starts, because the lesson asks for a touch
    // on it.
    AdCrow::Instance()->Fly(60);
    Wait(1);
    TakeEvents();
    ExpectRun<TutorialFreeAdCrow>({1}, 3);
    EXPECT_FALSE(IsOpen("HouseAdSheet")) << "the granted ticket pays";
    // One ticket, the tutorial's, and spent on the crow's ad.
    const Json events = TakeEvents();
    std::vector<std::string> tickets;
    for (const Json& event : events) {
        // Events without a name count as empty and are passed over, as are those of other kinds,
        // so the list holds the ticket's comings and goings alone.
        if (event.value("name", "").starts_with("skip_ad_"))
            tickets.push_back(fmt::format("{} {} {}", event.at("name").get<std::string>(),
                                          event.at("param1").get<int>(), event.at("extra1").get<std::string>()));
    }
    // ElementsAre checks the order and the number too: one ticket comes in, then one goes out,
    // which is why the balance below is unchanged.
    EXPECT_THAT(tickets, testing::ElementsAre("skip_ad_income 1 tutorial", "skip_ad_outcome 1 use_noads_ticket"));
    EXPECT_EQ(wallet.Value(), ticketsBefore);
}

TEST_F(StepScripts, TheBonusMeatScriptOpensTheBoostOnceItShows) {
    EnterBattle();
    // The boost shows only some way into the battle, so this waits up to 120 seconds and answers
    // the choices that come up meanwhile, which would otherwise hold the battle up.
    ASSERT_TRUE(WaitUntil([this] { return !AnswerChoice() && IsTappable("boost"); }, 120));
    auto& meat = Find<TutorialGetBonusMeat>();
    meat.StartTutorial();
    EXPECT_EQ(Follow(meat), (Phases{901, 902}));
    EXPECT_EQ(meat.Phase, 903);
    ExpectTimings(meat);
    EXPECT_FALSE(IsTaught());
    EXPECT_TRUE(IsOpen("ReduceCooltimeAdsUIController"));
}

TEST_F(StepScripts, TheSpecialStageScriptsPointAtTheirStagesObjects) {
    EnterBattle(9);
    // A stage's battle shows no cannon gauge, which only the conqueror's dungeon has: the script ends on the cannon.
    ExpectRun<TutorialSpecialStage_CannonFortress>({1901}, 1903);

    StartBattle({Enums::StageDifficulty::Normal, 1, 17});
    ASSERT_TRUE(WaitUntil([] {
        // Looked up anew in each poll, as neither the manager nor the thief need be there yet. The
        // script is started only once the thief is active, since it points at him.
        const auto stage = scene::Find<SpecialStageManager>(true);
        return stage && stage->GetThief() && stage->GetThief()->IsActiveInHierarchy();
    }));
    ExpectRun<TutorialSpecialStage_ChaseThief>({2201, 2202}, 2203);
}

TEST_F(StepScripts, TheMeatScriptWaitsInGameTimeAndTakesThreeTaps) {
    int presses = 0;
    auto& meat = StartMeatCounting(presses);
    // 303 passes without a touch. The three entries of 304 match the three presses counted at the
    // slot.
    EXPECT_EQ(Follow(meat), (Phases{301, 302, 304, 304, 304}));
    ExpectTimings(meat);
    EXPECT_EQ(presses, 3);
    EXPECT_FALSE(IsTaught() || IsPaused());
}

// The slot's cooldown hangs below its card; a newcomer who taps the slot there, where the hand asks for its three taps,
// summons as one who taps the card.
TEST_F(StepScripts, TheMeatScriptTakesTheTapsOnTheCooldownBelowItsSlot) {
    int presses = 0;
    auto& meat = StartMeatCounting(presses);
    // Five touches are enough, at 301, at 302 and three times at 304. The bound of eight ends the
    // loop if taps go astray, and the count of presses then fails.
    for (int touch = 0; touch < 8 && IsTaught(); ++touch) {
        ASSERT_TRUE(WaitUntil([] { return IsAsking() && IsListening(); }, 10)) << meat.Phase;
        const Rect cooldown = Item("MainBattleUIController/bgImage/army/slot/active/face/value").rect;
        // Aims a quarter of the height above the lower edge of the cooldown: with min.y at 100 and
        // a height of 40, that is y = 110. Tap takes window pixels, hence the conversion. Steps
        // without a hand are touched at the usual place.
        Tap(HasHand() ? Screen::ToPixel({cooldown.Center().x, cooldown.min.y + cooldown.Height() / 4}) : Vec2{270, 60});
        // Gives the script time to react, so that the next round does not judge it by the state
        // before the tap.
        Frames(2);
    }
    EXPECT_EQ(presses, 3);
    EXPECT_FALSE(IsTaught() || IsPaused());
}

TEST_F(StepScripts, TheChoiceScriptsWaitToBeContinuedAndLeaveTheGamePaused) {
    EnterLobby();
    StartBattle({Enums::StageDifficulty::Normal, 1, 12});
    WaitForPanel("ChoiceUIController_AB");
    // Run instead of ExpectRun, which would fail on the pause that these scripts leave in place
    // for the open choice.
    EXPECT_EQ(Run<TutorialSelectChoice>(), (Phases{201, 202}));
    ExpectTimings(Find<TutorialSelectChoice>());
    EXPECT_TRUE(IsPaused() && !IsTaught());

    // The state between the two halves of a choice lesson: still marked as running and paused, but
    // with the overlay closed, so that the choice itself can be used.
    const auto waitsPausedWithoutOverlay = [] {
        return IsPaused() && IsTaught() && !TutorialUIController::Instance()->IsOpen();
    };
    EXPECT_EQ(Run<TutorialGetGoldChoice>(), Phases{2601});
    EXPECT_TRUE(waitsPausedWithoutOverlay());
    // Stands for the event in the game that lets the lesson go on. Its timings are checked only
    // after the second half, because 2603 and 2604 have not asked before.
    Find<TutorialGetGoldChoice>().NextPhaseShowGoldChoice();
    EXPECT_EQ(Follow(Find<TutorialGetGoldChoice>()), (Phases{2603, 2604}));
    ExpectTimings(Find<TutorialGetGoldChoice>());
    EXPECT_TRUE(IsPaused() && !IsTaught());

    auto& special = Find<TutorialGetSpecialChoice>();
    special.StartTutorial();
    Frames(1);
    EXPECT_TRUE(Shows("Take 4 choices"));
    // The touched phases are not compared here. ExpectTimings below still demands that 2401 asked,
    // since it has a row.
    Follow(special);
    EXPECT_TRUE(waitsPausedWithoutOverlay());
    special.GetNextPhase();
    EXPECT_EQ(Follow(special), Phases{2403});
    ExpectTimings(special);
    EXPECT_TRUE(IsPaused() && !IsTaught());
}

TEST_F(StepScripts, TheWelcomeScriptsStayMarkedUntilTheBattleEnds) {
    EnterBattle();
    // Both scripts leave IsTaught set, so Follow returns only after its 8 quiet seconds, and
    // ExpectRun, which wants the flag cleared, would fail.
    EXPECT_EQ(Run<TutorialUnitSummon>(), (Phases{101, 102}));
    EXPECT_EQ(Run<TutorialGameStart>(), Phases{1});
    ExpectTimings(Find<TutorialUnitSummon>());
    ExpectTimings(Find<TutorialGameStart>());
    EXPECT_TRUE(IsTaught());

    Find<TutorialChargeMeat>().StartTutorial();
    EndBattle(true);
    // Longer than the 6 seconds after which the meat lesson would ask at 301. That it still stands
    // on 300 shows that the end of the battle stopped it and did not merely come before its first
    // request.
    Wait(7);
    EXPECT_FALSE(IsTaught());
    EXPECT_EQ(Find<TutorialChargeMeat>().Phase, 300);
}

}  // namespace
}  // namespace bf
