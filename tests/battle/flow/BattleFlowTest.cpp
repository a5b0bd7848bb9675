#include "battle/flow/BattleTest.h"
#include "battle/flow/modes/NormalMode.h"
#include "battle/flow/modes/SpecialStageManager.h"
#include "battle/flow/scenery/BackgroundController.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "config/battle/BattleConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/sound/SfxController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "services/publisher/Tessaline.h"
#include "support/record/Json.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {
namespace {

using Enums::StageType;
using testing::ElementsAre;

int Gold() { return WalletDataArchive::Of(Enums::ItemIndex::Gold).Value(); }
StageDataArchive& Stages() { return *StageDataArchive::Instance(); }

class BattleFlow : public BattleTest {
protected:
    /// Where every unit stands and how hurt it is, and what has been chosen.
    static std::string Snapshot() {
        std::string text = fmt::format("{} {} {}", Mode().myFortress->Hp.Value(), Mode().enemyFortress->Hp.Value(),
                                       fmt::join(Choices().ChoiceList, ","));
        for (const bool isEnemy : {false, true}) {
            for (const auto& unit : Roster().Side(isEnemy)) {
                const Vec2 at = unit->GetNode().Position();
                text += fmt::format("\n{} {} {} {}", unit->UnitId, at.x, at.y, unit->stat->Hp.Value());
            }
        }
        return text;
    }
};

TEST_F(BattleFlow, ANewPlayerSeesTheIntroWinsTheFirstStageAndReachesTheLobby) {
    Launch();
    WaitForPanel("IntroAnimationUIController");
    TapWhenReady("IntroAnimationUIController/skip");
    WaitForChoice();
    EXPECT_THAT(ChoiceUIController_AB::Instance()->Choices(), ElementsAre(414, 415, 416));
    EXPECT_FALSE(IsVisible("MainBattleUIController/pause"));
    const int energy = WalletDataArchive::Of(Enums::ItemIndex::Energy).Value();
    const int gold = Gold();

    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(Mode().IsVictory());
    WaitForPanel("StagePlayRewardUIController");
    LeaveResult();
    EXPECT_EQ(Flow().CurrentGameState(), State::Main);
    EXPECT_EQ(Flow().CurrentStage(), Normal(1, 2));
    EXPECT_GT(Gold(), gold);
    EXPECT_GE(WalletDataArchive::Of(Enums::ItemIndex::Energy).Value(), energy);

    WaitForSaves();
    const int rewarded = Gold();
    Restart();
    Launch();
    EXPECT_EQ(Flow().CurrentGameState(), State::Main);
    EXPECT_EQ(Gold(), rewarded);
}

TEST_F(BattleFlow, TheFirstStageWaitsUntilTheIntrosEndIsSaved) {
    const auto takeSteps = [] {
        std::vector<std::string> steps;
        for (const Json& event : TakeEvents("TrackTutorialStep")) steps.push_back(event.at("step"));
        return steps;
    };
    Launch();
    WaitForPanel("IntroAnimationUIController");
    SetReachable(false);
    TapWhenReady("IntroAnimationUIController/skip");
    WaitForPanel("NetworkErrorUIController");
    Wait(5);
    EXPECT_TRUE(IsOpen("IntroAnimationUIController"));
    EXPECT_FALSE(IsOpen("ChoiceUIController_AB"));
    EXPECT_NE(Flow().CurrentGameState(), State::Play);
    // The cinematic's end is reported as it ends, though the save of it is still being retried.
    EXPECT_THAT(takeSteps(), ElementsAre("010_open_scene_start", "020_open_scene_skip", "030_open_scene_end"));

    SetReachable(true);
    TapWhenReady("NetworkErrorUIController/retry");
    WaitForChoice();
    EXPECT_FALSE(IsOpen("IntroAnimationUIController"));
    EXPECT_THAT(takeSteps(), testing::Not(testing::Contains("030_open_scene_end"))) << "reported once";
}

TEST_F(BattleFlow, LosingTheFirstStagePaysAndReplaysIt) {
    StartAt({1, 0});
    const int gold = Gold();
    EndBattle(false);
    LeaveResult();
    EXPECT_EQ(Flow().CurrentGameState(), State::Play);
    EXPECT_EQ(Flow().CurrentStage(), Normal(1, 1));
    EXPECT_GT(Gold(), gold);
    EXPECT_EQ(PlayerDataArchive::Instance()->DefeatCountBefore2Stage, 1);
}

// The first stage pays each of a new player's first three defeats on it; the retry after the third leaves the next
// attempt without pay, and it replays all the same.
TEST_F(BattleFlow, TheFirstStageStopsPayingItsDefeatsAfterTheThird) {
    StartAt({1, 0});
    for (const bool pays : {true, true, true, false}) {
        SCOPED_TRACE(PlayerDataArchive::Instance()->DefeatCountBefore2Stage + 1);
        const int gold = Gold();
        EndBattle(false);
        LeaveResult();
        EXPECT_EQ(Gold() > gold, pays);
        EXPECT_EQ(Flow().CurrentGameState(), State::Play);
        EXPECT_EQ(Flow().CurrentStage(), Normal(1, 1));
    }
}

TEST_F(BattleFlow, AnUndefendedCastleFallsAndTheDefeatStillBringsTheFirstHero) {
    StartAt({1, 1});
    StartBare(Normal(1, 2));
    ASSERT_TRUE(WaitUntil(
        [] {
            ChoiceUIController_AB::Instance()->CloseUI();
            return !GameManager::IsPlaying();
        },
        600));
    EXPECT_FALSE(Mode().IsVictory());
    // The other fortress falling to a late missile changes nothing.
    Mode().EndMode(true);
    LeaveResult();
    EXPECT_TRUE(Stages().IsStagePlayed(Normal(1, 2)));
    EXPECT_FALSE(Stages().IsStageClear(Normal(1, 2)));
    EXPECT_TRUE(HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Knight));
}

TEST_F(BattleFlow, WinningAClearedStageAgainPaysNothing) {
    StartAt({1, 4});
    StartBattle(Normal(1, 2));
    const int gold = Gold();
    EndBattle(true);
    ASSERT_TRUE(WaitUntil([] { return Flow().CurrentGameState() == State::Main; }, 6));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Flow().CurrentStage(), Normal(1, 5));
}

/// With no stage left to clear, the last one won again pays its repeat reward on a popup of its own.
TEST_F(BattleFlow, WinningTheLastStageAgainPaysItsRepeatReward) {
    StartAt({1, 1});
    const Stage last = BattleConfig::NormalMaxStage;
    StartAt({last.chapter_id, last.stage_id});
    StartBattle(last);
    const auto reward = Stages().GetStageData(last)->GetRepetitionReward(1);
    ASSERT_EQ(reward.front().Kind(), Enums::ItemIndex::Gold);
    const int gold = Gold();
    EndBattle(true);
    WaitForPanel("InstantRewardUIController");
    EXPECT_FALSE(IsOpen("StagePlayRewardUIController"));
    EXPECT_EQ(Gold(), gold + reward.front().cnt);
    LeaveResult();
    EXPECT_EQ(Flow().CurrentGameState(), State::Main);
}

/// A cleared stage lost again still pays its repeat reward, and any stage ended after the second one brings the first
/// hero to a player who lacks him.
TEST_F(BattleFlow, LosingAClearedStagePaysItsRepeatRewardAndBringsTheFirstHero) {
    StartAt({1, 4});
    HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight).is_unlocked = false;
    StartBattle(Normal(1, 3));
    const auto reward = Stages().GetStageData(Normal(1, 3))->GetRepetitionReward(1);
    ASSERT_EQ(reward.front().Kind(), Enums::ItemIndex::Gold);
    const int gold = Gold();
    EndBattle(false);
    WaitForPanel("InstantRewardUIController");
    EXPECT_EQ(Gold(), gold + reward.front().cnt);
    EXPECT_TRUE(HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Knight));
}

/// The level numbers that the analytics send count a stage's first clear, in its own difficulty, and the defeats on
/// the first two stages count on their own. A stage won again pays nothing, a Hard one as much as a Normal one.
TEST_F(BattleFlow, APlayerCountsEachFirstClearAndEachDefeatOnTheFirstTwoStages) {
    StartAt({1, 0});
    const Stage hard{Enums::StageDifficulty::Hard, 1, 1};
    const auto player = PlayerDataArchive::Instance();
    const int hardCount = player->HardLevelCount;
    const auto counts = [&] {
        return std::tuple(player->LevelCountDict.at(Enums::GameMode::NormalMode).level_count,
                          player->HardLevelCount - hardCount, player->DefeatCountBefore2Stage);
    };
    const struct {
        Stage stage;
        bool isVictory;
        std::tuple<int, int, int> counts;
        bool paysNothing;
    } battles[] = {
        {Normal(1, 2), false, {1, 0, 1}, false}, {Normal(1, 2), false, {1, 0, 2}, false},
        {Normal(1, 1), false, {1, 0, 3}, false}, {Normal(1, 1), true, {2, 0, 3}, false},
        {Normal(1, 1), true, {2, 0, 3}, true},   {Normal(1, 3), false, {2, 0, 3}, false},
        {hard, true, {2, 1, 3}, false},          {hard, true, {2, 1, 3}, true},
    };
    for (const auto& [stage, isVictory, after, paysNothing] : battles) {
        SCOPED_TRACE(fmt::format("{} {}-{} {}", ToInt(stage.difficulty), stage.chapter_id, stage.stage_id,
                                 isVictory ? "won" : "lost"));
        StartBattle(stage);
        const int gold = Gold();
        EndBattle(isVictory);
        LeaveResult();
        EXPECT_EQ(counts(), after);
        if (paysNothing) {
            EXPECT_EQ(Gold(), gold);
        }
    }
}

/// A victory whose save has not gone through once the fortress has fallen waits behind the loading popup.
TEST_F(BattleFlow, AVictoryWhoseSaveIsSlowWaitsBehindTheLoadingPopup) {
    StartAt({1, 4});
    TapWhenReady("MainMenuUIController/play");
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    unansweredWritesBelow = "user_data_live/";
    EndBattle(true);
    Wait(6);
    EXPECT_THAT(Panels(), ElementsAre("LoadingPopup"));
}

/// The window closed on the reward of a lost stage keeps the reward and the stage played, which opens the raid.
TEST_F(BattleFlow, ADefeatsRewardOnScreenIsKeptThoughTheGameEndsThere) {
    StartAt({1, 14});
    TapWhenReady("MainMenuUIController/play");
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    const auto reward = Stages().GetStageData(Normal(1, 15))->GetRepetitionReward(1);
    ASSERT_EQ(reward.front().Kind(), Enums::ItemIndex::Gold);
    const int gold = Gold();
    EndBattle(false);
    WaitForPanel("InstantRewardUIController");
    Wait(1);
    ASSERT_TRUE(IsOpen("InstantRewardUIController"));
    Restart();
    Launch();
    EXPECT_EQ(Gold(), gold + reward.front().cnt);
    EXPECT_TRUE(Stages().IsStagePlayed(Normal(1, 15)));
}

/// The window closed on a stage won for the first time keeps its clear reward, as the fortress falls as much as on
/// the result's screen, as it keeps a defeat's.
TEST_F(BattleFlow, AVictorysClearRewardIsKeptThoughTheGameEndsAsTheFortressFallsOrOnTheResult) {
    for (const bool onResult : {false, true}) {
        SCOPED_TRACE(onResult ? "on the result" : "as the fortress falls");
        StartAt({1, 4});
        TapWhenReady("MainMenuUIController/play");
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
        const Stage stage = Flow().CurrentStage();
        ASSERT_FALSE(Stages().IsStageClear(stage));
        const RewardList reward = BattleConfig::GetStage(stage).clear_reward_item_idx;
        ASSERT_EQ(reward.front().Kind(), Enums::ItemIndex::Gold);
        const int gold = Gold();
        EndBattle(true);
        if (onResult) {
            WaitForPanel("StagePlayRewardUIController");
            Wait(1);
        } else {
            Wait(1);
            ASSERT_FALSE(IsOpen("StagePlayRewardUIController"));
        }
        Restart();
        Launch();
        EXPECT_EQ(Gold(), gold + reward.front().cnt);
        EXPECT_TRUE(Stages().IsStageClear(stage));
        EXPECT_TRUE(Stages().GetStageData(stage)->ReceiveOneTimeReward().empty()) << "paid twice";
    }
}

TEST_F(BattleFlow, GivingUpRecordsNothingAndTheNextBattleInheritsNothing) {
    StartAt({.chapter = 1, .stage = 5, .ownsEverything = true});
    StartBattle(Normal(1, 6));
    PlayBattle(30);
    UnlockSkill(Enums::Skill::Freeze);
    Flow().GrantTimerBoost();
    ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(), IsTappable("MainBattleUIController/pause"); }));
    Choices().GetNextChoice();
    TakeEvents();
    Tap("MainBattleUIController/pause");
    TapWhenReady("PauseUIController/exit");
    TapWhenReady("ExitUIController/exit");
    Wait(1);
    EXPECT_EQ(TakeEvents("TrackLevelFailed"), Json::array()) << "a battle given up is no defeat";
    EXPECT_EQ(Flow().CurrentGameState(), State::Main);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Stages().IsStagePlayed(Normal(1, 6)));
    EXPECT_TRUE(BrackenfellManager::Instance()->BgCont->IsDay());

    // As a late kill would.
    Choices().GetBossChoice();
    StartBattle(Normal(1, 6));
    EXPECT_EQ(Flow().openCount(), 1);
    EXPECT_EQ(Choices().ChoiceLevel.Value(), 1);
    EXPECT_EQ(Choices().EXP.Value(), 0);
    EXPECT_TRUE(Choices().ChoiceList.empty());
    EXPECT_TRUE(Flow().UnlockedUnits.empty());
    EXPECT_TRUE(Roster().GetTotalMyUnitList().empty());
    EXPECT_FALSE(Hud().GetSkillButton(Enums::Skill::Freeze));
    EXPECT_FALSE(Flow().timerBoostActive());
    EXPECT_EQ(Flow().timerBoostAdsCount(), 0);
    EXPECT_LT(Flow().InGameTImer.Value(), 0.1f);
    EXPECT_EQ(Mode().enemyFortress->Hp.Value(), Mode().enemyFortress->MaxHp);
}

// The end of a battle, won or lost, lists the options picked in that battle alone, in the order they were picked and in
// the words of the stage action that each pick sent.
TEST_F(BattleFlow, ABattlesEndListsTheOptionsPickedInItInTheirOrder) {
    StartAt({.chapter = 1, .stage = 5, .ownsEverything = true});
    for (const auto& [isVictory, ending] : {std::pair{true, "TrackLevelCompleted"}, {false, "TrackLevelFailed"}}) {
        SCOPED_TRACE(ending);
        StartBattle(Normal(1, 6));
        WaitForChoice();
        TakeEvents();
        ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(), IsTappable("MainBattleUIController/pause"); }));
        for (const auto kind : {Enums::NewChoiceType::Hp_Up, Enums::NewChoiceType::Atk_Up})
            Choices().GetChoice(ChoiceFor(1, kind));
        std::vector<std::string> picked;
        for (const Json& action : TakeEvents("stage_action")) {
            const std::string tag = action.at("tag");
            if (tag.find("factor1") != std::string::npos) picked.push_back(tag);
        }
        ASSERT_EQ(picked.size(), 3u);
        EXPECT_THAT(picked[1], testing::StartsWith("Hp_Up, factor1 : "));

        EndBattle(isVictory);
        const Json ends = TakeEvents(ending);
        ASSERT_EQ(ends.size(), 1u);
        const Json payload = ParseJson(ends[0].at("extra1").get<std::string>());
        std::vector<std::string> listed;
        for (const Json& choice : payload.at("level_choices")) listed.push_back(choice.at("name"));
        EXPECT_EQ(listed, picked);
        LeaveResult();
    }
}

TEST_F(BattleFlow, TheSameSeedAndTapsGiveTheSameBattle) {
    const auto play = [&] {
        StartAt({.chapter = 1, .stage = 5, .ownsEverything = true});
        StartBattle(Normal(1, 6));
        PlayBattle(60);
        return Snapshot();
    };
    // The very first launch has a consent popup to tap, which would make its input differ.
    Launch();
    const std::string first = play();
    EXPECT_FALSE(Roster().unitList.empty());
    EXPECT_EQ(play(), first);
}

TEST_F(BattleFlow, TheSpeedUpHoldsOnlyDuringPlayAndNeverLiftsAPause) {
    StartAt({1, 3});
    StartBare(Normal(1, 4));
    Tap("speedOff");
    EXPECT_EQ(Time::Scale(), 1.5f);
    Tap("MainBattleUIController/overview");
    PlayerDataArchive::Instance()->SetOnOffSpeedUp(true);
    EXPECT_EQ(Time::Scale(), 0);
    TapWhenReady("SelectedChoiceOverviewUIController/close");
    EXPECT_EQ(Time::Scale(), 1.5f);
    EndBattle(true);
    EXPECT_EQ(Time::Scale(), 1);
    StartBare(Normal(1, 5));
    EXPECT_EQ(Time::Scale(), 1.5f) << "the next battle";
}

// The seconds into the battle that its analytics tell are those of the clock: a minute of pause or of the game put
// away is a minute later.
TEST_F(BattleFlow, TheSecondsOfAStageActionCountTheTimeAPausedOrAwayBattleStoodStill) {
    const auto reportedSecond = [this] {
        TakeEvents();
        Mode().SetStageAction("used_ads");
        const Json actions = TakeEvents("stage_action");
        EXPECT_EQ(actions.size(), 1u);
        return actions.empty() ? -1 : actions[0].at("param1").get<int>();
    };
    const std::pair<const char*, std::function<void()>> minutes[] = {
        {"paused",
         [this] {
             BrackenfellManager::Instance()->IsGamePause(true);
             Wait(60);
             BrackenfellManager::Instance()->IsGamePause(false);
         }},
        {"away", [this] { Skip(60); }},
    };
    StartWithoutWaves();
    for (const auto& [how, aMinute] : minutes) {
        Wait(2);
        const int before = reportedSecond();
        aMinute();
        Wait(2);
        EXPECT_NEAR(reportedSecond() - before, 62, 1) << how;
    }
}

TEST_F(BattleFlow, AModeThatIsLeftStopsItsClockAndIsSetUpAgainWhenItComesBack) {
    StartWithoutWaves();
    Wait(2);
    auto& modes = *GameModeManager::Instance();
    const Ref<GameMode> normal = modes.CurrentModeController();
    const int counted = normal->realTimer();
    EXPECT_GE(counted, 1);

    modes.ChangeGameMode(Enums::GameMode::GoldRushMode);
    EXPECT_EQ(modes.CurrentModeController()->Mode, Enums::GameMode::GoldRushMode);
    EXPECT_FALSE(normal->GetNode().IsActiveSelf());
    Wait(3);
    EXPECT_EQ(normal->realTimer(), counted) << "its clock ended as it was left";

    modes.ChangeGameMode(Enums::GameMode::NormalMode);
    EXPECT_EQ(modes.CurrentModeController(), normal);
    EXPECT_TRUE(normal->GetNode().IsActiveSelf());
    EXPECT_FALSE(normal->IsVictory());
    Wait(2);
    EXPECT_EQ(normal->realTimer(), counted) << "a clock starts only with a battle";
}

TEST_F(BattleFlow, MalformedRemoteSwitchesAreIgnored) {
    StartAt({1, 1});
    auto& remote = const_cast<TessalineGameConfig&>(Tessaline::gameConfig());
    remote.raid_ban_unit_list = R"(["3", "giant", "7"])";
    remote.purchase_select_control = "{not json";
    remote.reward_ads_control =
        R"([{"reward_ads_id": "select_all", "show_ads": 0}, {"reward_ads_id": "other", "show_ads": 0}])";
    Flow().SetPollenRemoteControl();
    EXPECT_THAT(Flow().RaidBanUnitIdList, ElementsAre(3, 7));
    EXPECT_FALSE(Flow().IsGetAllAds);
    EXPECT_TRUE(Flow().IsRerollAds);
}

// A returning player whose stage deck has thinned to two units finds the first three units they own in it, even if they
// chose those two; a deck of three stays as it was. Of the retired purchases the no-ads one turns into the membership,
// to the day it would have ended, and permanent no-ads; only without it does the speed-up turn into the membership and
// switch the speed-up on.
TEST_F(BattleFlow, TheStartUpRefillsAThinDeckAndTurnsTheRetiredPurchasesIntoTheirSuccessors) {
    using Enums::ProductType;
    const auto product = [](ProductType type) -> auto& {
        return PurchaseDataArchive::Instance()->PurchaseDict.at(type);
    };
    const DateTime noAdsEnd{2026, 3, 20, 0, 0, 0, DateTime::Zone::Utc};
    const DateTime speedEnd{2026, 3, 25, 0, 0, 0, DateTime::Zone::Utc};
    const struct {
        const char* name;
        std::vector<int> deck;
        bool ownsNoAds;
    } cases[] = {{"two units and both purchases", {7, 5}, true}, {"three units and the speed-up", {7, 5, 2}, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        StartAt({.chapter = 1, .stage = 8, .ownsEverything = true, .prepare = [&] {
                     PlayerDataArchive::Instance()->Data_1_13.stage_deck = row.deck;
                     if (row.ownsNoAds)
                         product(ProductType::No_Ads) = {ProductType::No_Ads, {}, {}, {}, noAdsEnd, {}, 1};
                     product(ProductType::Speed) = {ProductType::Speed, {}, {}, {}, speedEnd, {}, 1};
                 }});
        std::vector<int> firstOwned;
        for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
            if (unit.is_unlocked && firstOwned.size() < 3) firstOwned.push_back(unit.unit_id);
        }
        EXPECT_EQ(PlayerDataArchive::Instance()->Data_1_13.stage_deck, row.deck.size() < 3 ? firstOwned : row.deck);

        const auto& membership = product(ProductType::Monthly_Vip);
        EXPECT_EQ(membership.curr_buy_cnt, 1);
        EXPECT_EQ(membership.purchase_end_date, row.ownsNoAds ? noAdsEnd : speedEnd);
        EXPECT_EQ(product(ProductType::Permanent_NoAds).curr_buy_cnt, row.ownsNoAds ? 1 : 0);
        EXPECT_EQ(product(ProductType::No_Ads).curr_buy_cnt, 0);
        EXPECT_EQ(product(ProductType::Speed).curr_buy_cnt, row.ownsNoAds ? 1 : 0);
        EXPECT_EQ(PlayerDataArchive::Instance()->IsSpeedUpOn, !row.ownsNoAds);
    }
}

// A unit's first level-up offer waiting to pop up stays queued when another unit's first level-up offer comes, unless
// that unit's type ranks higher; any other offer takes its place.
TEST_F(BattleFlow, AQueuedFirstLevelUpOfferGivesWayOnlyToAHigherUnitsOrToAnotherKind) {
    namespace Constants = BFR::Constants;
    StartAt({.chapter = 1, .stage = 8});
    std::vector<int> units{7, 28};
    std::ranges::sort(units, {}, UnitConfig::GetUnitType);
    ASSERT_LT(UnitConfig::GetUnitType(units[0]), UnitConfig::GetUnitType(units[1]));
    const auto lower = Constants::GetLevelUpPackage(units[0], true);
    const auto higher = Constants::GetLevelUpPackage(units[1], true);
    const auto secondOfHigher = Constants::GetLevelUpPackage(units[1], false);
    const auto promotion = Constants::GetPromotionPackage(units[1], true);
    const struct {
        Enums::ProductType queued, offered, kept;
    } cases[] = {
        {higher, lower, higher},
        {higher, higher, higher},
        {lower, higher, higher},
        {higher, secondOfHigher, secondOfHigher},
        {secondOfHigher, lower, lower},
        {higher, promotion, promotion},
        {Enums::ProductType::None, lower, lower},
    };
    for (const auto& row : cases) {
        Flow().AutoPopupUpgradePackage = row.queued;
        Flow().SetAutoPopupUpgradePackage(row.offered);
        EXPECT_EQ(Flow().AutoPopupUpgradePackage, row.kept)
            << EnumName(row.queued) << " then " << EnumName(row.offered);
    }
}

TEST_F(BattleFlow, TheCameraZoomsInOnBothFortressesAndComesBackFromAShake) {
    StartAt({1, 3});
    const auto camera = Camera::Main();
    StartBare(Normal(1, 4));
    const float zoomedIn = camera->orthographicSize;
    Wait(5);
    EXPECT_NEAR(zoomedIn, 1.3f * camera->orthographicSize, 0.01f);
    EXPECT_TRUE(camera->View().Contains(Mode().myFortress->GetBarricadePoint()));
    EXPECT_TRUE(camera->View().Contains(Mode().enemyFortress->GetBarricadePoint()));

    CameraController::Instance()->Shake(0.2f);
    CameraController::Instance()->Shake(0.2f);
    EXPECT_NE(camera->GetNode().Position().x, 0);
    Frames(3);
    EXPECT_EQ(camera->GetNode().Position(), (Vec2{0, 1}));

    // Turned to a tablet's shape, the camera rests at another size, and the next zoom starts from 1.3 times that.
    const float phone = camera->orthographicSize;
    Screen::FitToWindow(768, 1024);
    const float tablet = camera->orthographicSize;
    EXPECT_GT(std::abs(tablet - phone), 0.5f);
    CameraController::Instance()->ZoomInAction(false);
    EXPECT_NEAR(camera->orthographicSize, 1.3f * tablet, 0.01f);
    Wait(5);
    EXPECT_NEAR(camera->orthographicSize, tablet, 0.01f);
    Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
}

/// The first three stages open on the field already close; later ones and the other difficulty zoom in as they start.
/// Every battle but the very first ends under the result's top bar.
TEST_F(BattleFlow, TheFirstThreeStagesOpenClosedInAndOnlyTheFirstEndsWithoutTheResultsTopBar) {
    struct Case {
        Stage stage;
        bool isZoomedAtOnce;
        bool hasResultBar;
    };
    const Case cases[] = {
        {Normal(1, 1), true, false},
        {Normal(1, 3), true, true},
        {Normal(1, 4), false, true},
        {{Enums::StageDifficulty::Hard, 1, 2}, false, true},
    };
    StartAt({.chapter = 2, .stage = 5, .ownsEverything = true});
    const auto camera = Camera::Main();
    for (const Case& row : cases) {
        SCOPED_TRACE(fmt::format("{}-{}", row.stage.chapter_id, row.stage.stage_id));
        StartBare(row.stage);
        const float opening = camera->orthographicSize;
        Wait(5);
        EXPECT_NEAR(opening, (row.isZoomedAtOnce ? 1 : 1.3f) * camera->orthographicSize, 0.01f);
        EndBattle(false);
        ASSERT_TRUE(WaitUntil([] { return Flow().CurrentGameState() == Enums::GameState::End; }));
        EXPECT_EQ(TopUIController::Instance()->CurrentState() == TopUIController::TopState::StageResult,
                  row.hasResultBar);
        LeaveResult();
    }
}

TEST_F(BattleFlow, AChaptersLandscapeFallsToNightAndADayShownAtOnceEndsAChangeUnderWay) {
    StartAt({5, 1});
    StartBare(Normal(5, 2));
    auto& background = *BrackenfellManager::Instance()->BgCont;
    ASSERT_TRUE(WaitUntil([&] { return !background.IsDay(); }, 3));
    EXPECT_TRUE(background.IsChanging());
    EXPECT_TRUE(background.bgSkeleton->IsPlaying("day_to_night_3")) << "chapters 5 and 6 share the third landscape";

    background.ChangeNightToDay(false);
    EXPECT_TRUE(background.bgSkeleton->IsPlaying("night_to_day_3"));
    background.ChangeDayImmediately(false);
    EXPECT_FALSE(background.IsChanging());
    EXPECT_FALSE(background.IsDay());
    Wait(11);
    EXPECT_FALSE(background.IsChanging());
    EXPECT_FALSE(background.IsDay());
    Flow().Surrend();
}

class SpecialStage : public BattleTest, public testing::WithParamInterface<StageType> {
protected:
    static const BattleConfig::Battle& FirstOfItsKind() {
        for (const auto& [index, battle] : BattleConfig::StageIndexDict) {
            if (battle.stage_type == GetParam()) return battle;
        }
        throw std::runtime_error("no stage is of this kind");
    }
};

TEST_P(SpecialStage, IsLostWithoutAnArmyAndWonWithAStrongOne) {
    StartAt({.chapter = 2, .stage = 20, .ownsEverything = true, .cardLevel = 9});
    const Stage stage = FirstOfItsKind().ToStage();
    StartBare(stage);
    // Reinforcements can win on their own, so this castle is brought to the brink first.
    if (GetParam() == StageType::HeroAppearance) Mode().myFortress->SetDamage(Mode().myFortress->MaxHp);
    ASSERT_TRUE(WaitUntil(
        [] {
            ChoiceUIController_AB::Instance()->CloseUI();
            return !GameManager::IsPlaying();
        },
        600));
    EXPECT_FALSE(Mode().IsVictory());
    LeaveResult();

    StartBattle(stage);
    EXPECT_GT(Mode().enemyFortress->MaxHp, 0);
    EXPECT_EQ(Mode().enemyFortress->MaxHp, FirstOfItsKind().castle.hp);
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(Mode().IsVictory());
}

INSTANTIATE_TEST_SUITE_P(Each, SpecialStage,
                         testing::Values(StageType::CannonFortress, StageType::HeroAppearance, StageType::RescueInjured,
                                         StageType::ChaseThief),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(BattleFlow, ReinforcementsAllArriveWithinThreeSecondsOfTheirTime) {
    StartAt({1, 3});
    StartBare(Normal(1, 4));
    BattleConfig::Battle battle = BattleConfig::GetStage(Normal(1, 4));
    battle.stage_type = StageType::HeroAppearance;
    battle.stage_type_value = {1, 3, 1, 45};
    GameModeManager::Instance()->GetNormalModeController()->specialStageManager->Initialized(battle);
    Wait(0.9);
    EXPECT_TRUE(Roster().unitList.empty());
    ASSERT_TRUE(WaitUntil([] { return !Roster().unitList.empty(); }, 0.2));
    EXPECT_EQ(Roster().unitList.size(), 4u);
    EXPECT_TRUE(SfxController::Instance()->Sfx_Hero_Coming_1()->IsPlaying()) << "each arrival is heard";
    EXPECT_FALSE(SfxController::Instance()->Sfx_Hero_Appear()->IsPlaying()) << "that is a hero's own entrance";
    ASSERT_TRUE(WaitUntil(
        [] {
            ChoiceUIController_AB::Instance()->CloseUI();
            return Roster().unitList.size() == 45;
        },
        3));
    EXPECT_FLOAT_EQ(Roster().unitList.front()->stat->BaseHp, 5 * UnitConfig::UnitDict.at(3).hp);
    Flow().Surrend();
}

// 40 come two at a time 0.15 s apart and 21 one at a time 1/7 s apart. A card at level 0 with a promotion adds only the
// promotion: to attack that of the stage's promotion level, to HP that of the card's. Once the battle is over the rest
// of the column stays away.
TEST_F(BattleFlow, ReinforcementsComeInColumnsByTheirNumberAndNoneAfterTheBattle) {
    StartAt({1, 3});
    StartBare(Normal(1, 4));
    auto& stages = *GameModeManager::Instance()->GetNormalModeController()->specialStageManager;
    BattleConfig::Battle battle = BattleConfig::GetStage(Normal(1, 4));
    battle.stage_type = StageType::HeroAppearance;
    CardDataArchive::Instance()->FindByUnit(3)->promotion_level.SetValue(1);
    const auto& unit = UnitConfig::UnitDict.at(3);
    const auto waitGameSeconds = [&](double seconds) {
        const double until = Time::Elapsed() + seconds;
        ASSERT_TRUE(WaitUntil(
            [&] {
                ChoiceUIController_AB::Instance()->CloseUI();
                return Time::Elapsed() >= until;
            },
            10));
    };

    struct Column {
        int count;
        size_t perCall;
        double interval;
    };
    for (const auto& [count, perCall, interval] : {Column{40, 2, 0.15}, Column{21, 1, 1.0 / 7}}) {
        Roster().ClearUnits(false);
        battle.stage_type_value = {1, 3, 2, count};
        stages.Initialized(battle);
        ASSERT_TRUE(WaitUntil([] { return !Roster().unitList.empty(); }, 1.2)) << count;
        EXPECT_EQ(Roster().unitList.size(), perCall) << count;
        waitGameSeconds(10.5 * interval);
        EXPECT_EQ(Roster().unitList.size(), 11 * perCall) << count;

        const Status& stat = *Roster().unitList.front()->stat;
        EXPECT_FLOAT_EQ(stat.BaseAtk, 5 * unit.atk * (1 + PromotionConfig::GetPromotionAtk(unit.unit_tier, 2)));
        EXPECT_FLOAT_EQ(stat.BaseHp, 5 * unit.hp * (1 + PromotionConfig::GetPromotionHp(unit.unit_tier, 1)));
    }
    Mode().myFortress->SetDamage(Mode().myFortress->MaxHp);
    ASSERT_TRUE(WaitUntil([] { return !GameManager::IsPlaying(); }, 2));
    const size_t atTheEnd = Roster().unitList.size();
    Wait(3);
    EXPECT_EQ(Roster().unitList.size(), atTheEnd);
}

}  // namespace
}  // namespace bf
