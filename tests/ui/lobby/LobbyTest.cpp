#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/ExitUIController.h"
#include "core/rewards/RewardItem.h"
#include "core/sound/SfxController.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "drive/view/ScreenView.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "harness/ClocksTurnedBack.h"
#include "harness/GameTest.h"
#include "ui/events/dungeons/DungeonTabUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/main_menu/ChapterSelectUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/stage/PauseUIController.h"
#include "ui/lobby/stage/StageInfoUIController.h"
#include "ui/lobby/stage/StagePlayRewardUIController.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"
#include "ui/lobby/widgets/SpGaugeController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/traits/UpgradeUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::GameState;
using Enums::ItemIndex;
using Tab = BottomTabUIController::Tab;
using TopState = TopUIController::TopState;

class Lobby : public GameTest {
protected:
    using GameTest::GameTest;

    static int Balance(ItemIndex kind) { return WalletDataArchive::Of(kind).Value(); }
    static GameState State() { return GameManager::Instance()->CurrentGameState(); }
    static const Stage& CurrentStage() { return GameManager::Instance()->CurrentStage(); }

    void PressPlay(std::string_view button = "MainMenuUIController/play") {
        TapWhenReady(button);
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    }

    void Lose() {
        PressPlay();
        ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(); }));
        Wait(1);
        EndBattle(false);
        ASSERT_TRUE(WaitUntil([] { return IsOpen("DeathTipUIcontroller") || State() == GameState::Main; }));
        Wait(0.5);
    }

    static std::vector<std::string> Counters() {
        std::vector<std::string> shown;
        for (const char* name : {"gold", "energy", "diamond", "adsTicket"}) {
            if (IsVisible(std::string("TopUIController/") + name)) shown.push_back(name);
        }
        return shown;
    }
};

TEST_F(Lobby, TenStagesLoopByTapsAndSurviveARestart) {
    StartAt({.chapter = 1, .stage = 1, .balances = {{ItemIndex::Energy, 200}}, .cardLevel = 9});
    int gold = Balance(ItemIndex::Gold);
    for (int stage = 2; stage <= 11; ++stage) {
        ASSERT_EQ(CurrentStage().stage_id, stage);
        const int energy = Balance(ItemIndex::Energy);
        PressPlay();
        EXPECT_EQ(Balance(ItemIndex::Energy), energy - 3);
        EXPECT_FALSE(IsVisible("BottomTabUIController/battle"));
        if (!PlayBattle(10)) EndBattle(true);
        LeaveResult();
        EXPECT_GT(Balance(ItemIndex::Gold), gold);
        gold = Balance(ItemIndex::Gold);
    }
    WaitForSaves();
    const int energy = Balance(ItemIndex::Energy);
    const auto deck = PlayerDataArchive::Instance()->Data_1_13.stage_deck;

    Restart();
    Launch();
    Wait(1);
    EXPECT_TRUE(Shows("Stage 12"));
    EXPECT_EQ(Text("TopUIController/gold/value"), std::to_string(gold));
    EXPECT_EQ(Balance(ItemIndex::Energy), energy);
    EXPECT_EQ(PlayerDataArchive::Instance()->Data_1_13.stage_deck, deck);
}

// The settings' developer buttons show only while developer functions are allowed and shown, and the top bar's button
// that hides the screen for captures only while marketing is allowed as well; each change shows at once.
TEST_F(Lobby, DeveloperAndMarketingButtonsShowOnlyWhileTheirSwitchesAllow) {
    const struct {
        bool isCheatable, isMarketingCheat, isCheatShow, showsDeveloper, showsMarketing;
    } cases[] = {
        {false, false, true, false, false}, {true, false, true, true, false},  {true, true, true, true, true},
        {true, true, false, false, false},  {false, true, true, false, false},
    };
    StartAt({.chapter = 1, .stage = 4});
    OpenScreen("SettingPopupUIController");
    Wait(1);
    const auto cheats = CheatManager::Instance();
    for (const auto& row : cases) {
        SCOPED_TRACE(
            fmt::format("allowed {}, marketing {}, shown {}", row.isCheatable, row.isMarketingCheat, row.isCheatShow));
        cheats->IsCheatable.SetValue(row.isCheatable);
        cheats->IsMarketingCheat.SetValue(row.isMarketingCheat);
        cheats->IsCheatShow.SetValue(row.isCheatShow);
        EXPECT_EQ(IsVisible("SettingPopupUIController/Gold"), row.showsDeveloper);
        EXPECT_EQ(IsVisible("TopUIController/hideUI"), row.showsMarketing);
    }
}

TEST_F(Lobby, PlayNeedsEnergyAndStartsOnlyOnceItsCostIsSaved) {
    StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 2}}});
    TapWhenReady("MainMenuUIController/play");
    WaitForPanel("EnergyRefillUIController");
    EXPECT_EQ(Balance(ItemIndex::Energy), 2);
    Back();

    WalletDataArchive::Of(ItemIndex::Energy).Add(1, "test");
    PressPlay();
    EXPECT_EQ(Balance(ItemIndex::Energy), 0);
    Restart();
    Launch();
    EXPECT_EQ(Balance(ItemIndex::Energy), 0);
}

// A stage won before pays its repeat reward after the battle, twice over to a monthly VIP: the Play button fixes it.
TEST_F(Lobby, AStagePlayedAgainPaysItsRepeatRewardTwiceOverToAVip) {
    for (const bool isVip : {false, true}) {
        SCOPED_TRACE(isVip ? "a VIP" : "no VIP");
        StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 10}}, .prepare = [&] {
                     if (isVip)
                         PurchaseDataArchive::Instance()->PurchaseDict.at(Enums::ProductType::Monthly_Vip).BuyPackage();
                 }});
        const Stage again{Enums::StageDifficulty::Normal, 1, 3};
        GameManager::Instance()->SetCurrentStage(again);
        MainMenuUIController::Instance()->RefreshUI();
        if (isVip) {
            WaitForPanel("VIPDailyReawrdUIController", 5);
            TapWhenReady("VIPDailyReawrdUIController/ok");
            WaitForSaves();
            Wait(1);
        }
        const auto reward = StageDataArchive::Instance()->GetStageData(again)->GetRepetitionReward(1);
        ASSERT_EQ(reward.front().Kind(), ItemIndex::Gold);
        const int gold = Balance(ItemIndex::Gold);
        PressPlay();
        EndBattle(false);
        WaitForPanel("InstantRewardUIController");
        EXPECT_EQ(Balance(ItemIndex::Gold), gold + reward.front().cnt * (isVip ? 2 : 1));
    }
}

// A double tap that a slow phone gathers into one frame: the second tap comes once the first has put up the loading
// cover, as it would a frame later, and the battle is paid for once.
TEST_F(Lobby, PlayTappedTwiceWithinOneFrameStartsOneBattleForOneCost) {
    for (const float frame : {1 / 60.f, 0.2f}) {
        StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 10}}});
        SetFrameSeconds(frame);
        ASSERT_TRUE(WaitUntil([] { return IsTappable("MainMenuUIController/play"); }));
        const Vec2 play = Item("MainMenuUIController/play").tapPoint;
        for (int tap = 0; tap < 2; ++tap) {
            Input::PostPointerDown(play);
            Input::PostPointerUp(play);
        }
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying)) << frame;
        Wait(1);
        EXPECT_EQ(Balance(ItemIndex::Energy), 10 - BFR::Constants::energy_per_stage_enter) << frame;
    }
}

TEST_F(Lobby, BarsOpenUpWithProgress) {
    StartAt({1, 1});
    Wait(1);
    EXPECT_THAT(Counters(), testing::ElementsAre("gold", "energy"));
    Tap("BottomTabUIController/dungeon");
    Wait(0.3);
    EXPECT_TRUE(Shows("1-5"));
    EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), Tab::Battle);

    StartAt({1, 5});
    Wait(1);
    EXPECT_THAT(Counters(), testing::SizeIs(4));
    Tap("BottomTabUIController/dungeon");
    EXPECT_FALSE(IsOpen("MainMenuUIController"));
    TapWhenReady("BottomTabUIController/battle");
    EXPECT_TRUE(IsOpen("MainMenuUIController"));

    const auto top = TopUIController::Instance();
    top->SetTopUI(TopState::AllOff);
    EXPECT_THAT(Counters(), testing::IsEmpty());
    top->SetPreviousState();
    EXPECT_THAT(Counters(), testing::SizeIs(4));
    top->SetEnergyRefillRemainTime(TimeSpan::FromSeconds(75));
    EXPECT_TRUE(Shows("01:15"));
}

// In a battle and on its result no counter answers a tap. The bar remembers one state back: two popups that hide it,
// one over the other, leave it hidden once both have closed.
TEST_F(Lobby, TheCountersAnswerOnlyOutsideABattleAndTheBarRemembersOneStateBack) {
    StartAt({1, 5});
    const auto top = TopUIController::Instance();
    Wait(1);
    top->SetTopUI(TopState::AllOff);
    top->SetTopUI(TopState::AllOff);
    top->SetPreviousState();
    top->SetPreviousState();
    EXPECT_THAT(Counters(), testing::IsEmpty());
    top->SetTopUI(TopState::Main);
    top->SetEnergyRefillRemainTime(TimeSpan::FromSeconds(75));
    top->SetEnergyRefillRemainTime(TimeSpan());
    EXPECT_FALSE(Shows("01:15"));
    EXPECT_TRUE(IsTappable("TopUIController/gold"));

    const auto expectNoCounterAnswers = [] {
        for (const char* counter : {"gold", "adsTicket"}) {
            EXPECT_FALSE(IsTappable(std::string("TopUIController/") + counter)) << counter;
        }
    };
    PressPlay();
    Wait(1);
    expectNoCounterAnswers();
    EndBattle(true);
    ASSERT_TRUE(WaitUntil([] { return State() == GameState::End; }));
    Wait(1);
    expectNoCounterAnswers();
}

TEST_F(Lobby, ARichPlayersCountersFitTheirPillsBesideTheMenu) {
    StartAt({.chapter = 6,
             .stage = 5,
             .balances = {{ItemIndex::Gold, 2'500'000},
                          {ItemIndex::Diamond, 99'999},
                          {ItemIndex::Noads_Ticket, 125},
                          {ItemIndex::Normal_Currency, 99'999},
                          {ItemIndex::Rare_Currency, 99'999},
                          {ItemIndex::Epic_Currency, 99'999}}});
    const auto lookAtTheBar = [&](std::string_view screen) {
        Wait(1);
        for (const std::string& path : OverflowingTexts()) {
            EXPECT_FALSE(path.starts_with("TopUIController")) << path;
        }
        std::vector<Rect> figures;
        for (const char* name :
             {"gold", "energy", "diamond", "adsTicket", "normalCurrency", "rareCurrency", "epicCurrency"}) {
            const std::string path = std::string("TopUIController/") + name + "/value";
            if (IsVisible(path)) figures.push_back(Item(path).rect);
        }
        std::ranges::sort(figures, {}, [](const Rect& figure) { return figure.min.x; });
        EXPECT_EQ(figures.size(), 4u) << screen;
        const float menu = Item("TopUIController/menu/open").rect.min.x;
        for (size_t figure = 0; figure < figures.size(); ++figure) {
            EXPECT_LE(figures[figure].max.x, menu) << screen;
            if (figure > 0) {
                EXPECT_LE(figures[figure - 1].max.x, figures[figure].min.x) << screen;
            }
        }
    };
    lookAtTheBar("lobby");
    TapWhenReady("BottomTabUIController/units");
    lookAtTheBar("units");
}

TEST_F(Lobby, ALongTimePlayersHoardReadsShortInItsPillAndNeverMoreThanItHolds) {
    StartAt({.chapter = 10,
             .stage = 20,
             .balances = {{ItemIndex::Gold, 2'147'483'647},
                          {ItemIndex::Energy, 250},
                          {ItemIndex::Diamond, 999'999},
                          {ItemIndex::Noads_Ticket, 999'999},
                          {ItemIndex::Silver_key, 1'239'999}}});
    Wait(1);
    EXPECT_EQ(Text("TopUIController/gold/value"), "2.14B");
    EXPECT_EQ(Text("TopUIController/energy/value"), "250");
    EXPECT_EQ(Text("TopUIController/diamond/value"), "999K");
    EXPECT_EQ(Text("TopUIController/adsTicket/value"), "999K");
    EXPECT_EQ(OverflowingTexts(), std::vector<std::string>());

    TapWhenReady("BottomTabUIController/shop");
    Wait(1);
    EXPECT_EQ(Text("ShopNormalTabUIController/normal_box/key/value"), "1.2M/1");
    EXPECT_EQ(OverflowingTexts(), std::vector<std::string>());
}

// A new player who has won the first stage but has not yet been shown the shop sees its tab locked, and a tap opens it
// all the same, since the tap asks only for the stage. A tap on the tab that is selected neither clicks nor changes.
TEST_F(Lobby, TheShopsTabOpensForATapOnceTheFirstStageIsWonThoughItLooksLockedUntilItIsShown) {
    StartAt({.chapter = 1, .stage = 1, .prepare = [] {
                 PlayerDataArchive::Instance()->Data_1_13.is_shop_content_open = false;
             }});
    Wait(1);
    const auto bar = BottomTabUIController::Instance();
    EXPECT_EQ(bar->shopTab->State(), TabInfoUI::TabState::Lock);
    // Beneath the popup that shows the shop.
    bar->TapTab(Tab::Shop);
    Wait(0.5);
    EXPECT_EQ(bar->CurrentTab(), Tab::Shop);
    EXPECT_TRUE(IsOpen("ShopUIController"));

    const auto click = SfxController::Instance()->Sfx_Button_Normal();
    click->Stop();
    bar->TapTab(Tab::Shop);
    Wait(0.5);
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(IsOpen("ShopUIController"));
}

// In the shop the bar holds gold, diamonds, tickets and diamond keys: each clicks when tapped, the keys though they
// lead nowhere.
TEST_F(Lobby, EveryCounterOfTheShopsBarClicksWhenTapped) {
    StartAt({1, 5});
    TapWhenReady("BottomTabUIController/shop");
    const auto click = SfxController::Instance()->Sfx_Button_Normal();
    for (const char* counter : {"gold", "diamond", "adsTicket", "diamondKey"}) {
        Wait(1);
        ASSERT_EQ(TopUIController::Instance()->CurrentState(), TopState::ShopTab) << counter;
        click->Stop();
        Tap(std::string("TopUIController/") + counter);
        EXPECT_TRUE(click->IsPlaying()) << counter;
    }
}

TEST_F(Lobby, EachTabOpensTheScreenThatTheBarNamesAndClosesTheOthers) {
    using Bar = BottomTabUIController;
    const std::pair<const char*, Ref<PanelController> (*)()> tabs[] = {
        {"shop", []() -> Ref<PanelController> { return Bar::ShopUI(); }},
        {"units", []() -> Ref<PanelController> { return Bar::untiHeroUI(); }},
        {"enhance", []() -> Ref<PanelController> { return Bar::UpgradeUI(); }},
        {"dungeon", []() -> Ref<PanelController> { return Bar::DungeonTabUI(); }},
        {"battle", []() -> Ref<PanelController> { return MainMenuUIController::Instance(); }},
    };
    StartAt({1, 6});
    for (const auto& [tapped, opened] : tabs) {
        TapWhenReady(std::string("BottomTabUIController/") + tapped);
        Wait(0.5);
        for (const auto& [tab, screen] : tabs) EXPECT_EQ(screen()->IsOpen(), screen == opened) << tapped << ": " << tab;
    }
}

TEST_F(Lobby, PauseHoldsTheBattleAndLeadsOut) {
    StartAt({1, 2});
    PressPlay();
    ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(); }));
    TapWhenReady("pause");
    WaitForPanel("PauseUIController");
    EXPECT_TRUE(BrackenfellManager::Instance()->isGamePause());
    EXPECT_TRUE(Shows("1-3"));
    TapWhenReady("PauseUIController/music");
    EXPECT_TRUE(PlayerDataArchive::IsBgmMute());
    Tap("PauseUIController/resume");
    EXPECT_FALSE(BrackenfellManager::Instance()->isGamePause());

    TapWhenReady("pause");
    TapWhenReady("PauseUIController/exit");
    TapWhenReady("ExitUIController/close");
    Wait(0.5);
    Back();
    TapWhenReady("ExitUIController/exit");
    EXPECT_TRUE(WaitUntil([] { return IsTappable("MainMenuUIController/play"); }));
}

// The question whether to give up holds the battle still while it is asked and gives the battle back as it found it:
// running when asked by the back key or from the pause screen, which lets the battle go before it asks; still paused
// when the battle was paused already.
TEST_F(Lobby, TheGiveUpQuestionHoldsTheBattleAndLeavesItAsItWas) {
    StartAt({1, 3});
    PressPlay();
    const auto isPaused = [] { return BrackenfellManager::Instance()->isGamePause(); };
    ASSERT_TRUE(WaitUntil([&] { return !AnswerChoice() && !isPaused(); }));

    const struct {
        const char* story;
        std::function<void()> ask;
        bool pausedAfter;
    } cases[] = {
        {"by the back key", [this] { Back(); }, false},
        {"from the pause screen",
         [this] {
             TapWhenReady("pause");
             TapWhenReady("PauseUIController/exit");
         },
         false},
        {"while paused",
         [] {
             BrackenfellManager::Instance()->IsGamePause(true);
             ExitUIController::Instance()->SetOnUI();
         },
         true},
    };
    for (const auto& [story, ask, pausedAfter] : cases) {
        ask();
        WaitForPanel("ExitUIController");
        EXPECT_TRUE(isPaused()) << story;
        TapWhenReady("ExitUIController/close");
        EXPECT_EQ(isPaused(), pausedAfter) << story;
        BrackenfellManager::Instance()->IsGamePause(false);
    }
}

// The pause names what is being played: a stage by its chapter and number, a dungeon by the level it offers, a raid by
// its name alone.
TEST_F(Lobby, ThePauseNamesTheStageOrTheDungeonLevelBeingPlayed) {
    using enum Enums::GameMode;
    using Enums::Dungeon;
    StartAt({2, 4});
    DungeonDataArchive::Of(Dungeon::GoldRush).last_level = 7;
    DungeonDataArchive::Of(Dungeon::Conqueror).last_level = 4;
    DungeonDataArchive::Of(Dungeon::Boss).last_level = 9;
    struct Row {
        Enums::GameMode mode;
        const char* titleKey;
        const char* stage;
    };
    for (const auto& [mode, titleKey, stage] : {Row{NormalMode, "text_stage", "2-5"},
                                                {RaidMode, "raid_main_title", nullptr},
                                                {GoldRushMode, "text_dungeon_gold_name", "7"},
                                                {ConquerorMode, "text_dungeon_trait_name", "4"},
                                                {BossMode, "text_dungeon_hero_name_ver2", "9"}}) {
        SCOPED_TRACE(EnumName(mode));
        GameModeManager::Instance()->ChangeGameMode(mode);
        PauseUIController::Instance()->SetOnUI();
        Wait(0.5);
        EXPECT_EQ(Text("PauseUIController/text"), LocalizationManager::Instance()->GetText(titleKey));
        if (stage) {
            EXPECT_EQ(Text("PauseUIController/value"), stage);
        } else {
            EXPECT_FALSE(IsVisible("PauseUIController/value"));
        }
        TapWhenReady("PauseUIController/resume");
        EXPECT_FALSE(BrackenfellManager::Instance()->isGamePause());
    }
}

// A unit's row of bonuses adds what the armories gave the field to what its choices gave it in a stage, and only its
// choices elsewhere; the sum is cut down to a whole percent.
TEST_F(Lobby, APauseRowOfBonusesAddsTheArmoriesOnlyInAStage) {
    using enum Enums::GameMode;
    using Enums::StatType;
    constexpr int kArcher = 2, kChoice = 90001;
    StartAt({1, 4});
    NewChoiceConfig_AB::ChoiceAllDict.Set(kChoice, {.choice_id = kChoice,
                                                    .composition = NewChoiceConfig_AB::kUnitChoice,
                                                    .choice_type = Enums::NewChoiceType::Atk_Up,
                                                    .require_unit_id = kArcher,
                                                    .factor_1 = {StatType::Atk, 0.125f},
                                                    .factor_2 = {StatType::Hp, 0.3f}});
    ChoiceManager_AB::Instance()->ChoiceDict.Set(kChoice, 1);
    GimmickManager::Instance()->humanAttackBuffPercent = 0.1f;
    GimmickManager::Instance()->humanHpBuffPercent = 0.05f;
    Ref<PauseUnitItem> row;
    scene::BuildApart([&] { row = PauseUnitItem::Build(scene::Root()); });
    const auto bonuses = [&] {
        std::vector<std::string> texts;
        for (const auto& label : row->GetNode().GetAllInChildren<Label>(true)) texts.push_back(label->Text());
        return texts;
    };
    for (const auto& [mode, attack, health] :
         {std::tuple{NormalMode, "+22%", "+35%"}, {GoldRushMode, "+12%", "+30%"}}) {
        GameModeManager::Instance()->ChangeGameMode(mode);
        row->SetUnitInfo(kArcher);
        EXPECT_THAT(bonuses(), testing::ElementsAre(attack, health)) << EnumName(mode);
    }
}

// The account's level-up stands for a second and a half of real time, a paused game or not, and the back key leaves it
// be meanwhile.
TEST_F(Lobby, TheLevelUpPopupClosesByItselfInAPauseAndIgnoresTheBackKey) {
    StartAt({1, 4});
    BrackenfellManager::Instance()->IsGamePause(true);
    AccountLevelUpUIController::Instance()->SetOnUI(4, 5);
    Wait(0.5);
    const auto panels = Panels();
    Back();
    Wait(0.8);
    EXPECT_EQ(Panels(), panels);
    EXPECT_TRUE(IsOpen("AccountLevelUpUIController"));
    Wait(0.3);
    EXPECT_FALSE(IsOpen("AccountLevelUpUIController"));
}

// A shield gauge gleams for two seconds of game time: another gleam meanwhile neither restarts nor lengthens it, and a
// pause holds it.
TEST_F(Lobby, TheShieldGaugeGleamsForTwoGameSecondsWhateverIsAskedMeanwhile) {
    StartAt({1, 4});
    Ref<SpGaugeController> gauge;
    scene::BuildApart([&] { gauge = SpGaugeController::Build(scene::Root()); });
    const auto gleams = [&] { return gauge->GetNode().Find("shine")->IsActiveSelf(); };
    gauge->Shining();
    Wait(1.5);
    gauge->Shining();
    Wait(0.4);
    EXPECT_TRUE(gleams());
    Wait(0.2);
    EXPECT_FALSE(gleams());

    gauge->Shining();
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(3);
    EXPECT_TRUE(gleams());
    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(2.1);
    EXPECT_FALSE(gleams());
}

// A level-up while the finger rests on the pause button waits for the finger; the pause popup that the release opens
// holds it, and the battle with it, until the player goes back to the battle.
TEST_F(Lobby, ALevelUpWaitsUntilThePausedBattleGoesOn) {
    constexpr int kGrunt = 1001;
    StartAt({1, 2});
    PressPlay();
    ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(); }));
    ASSERT_TRUE(WaitUntil([] { return IsTappable("MainBattleUIController/pause"); }));
    for (auto& [level, row] : NeedXpLvConfig::XpDict) row.need_xp = 10;
    UnitConfig::UnitDict.at(kGrunt).acquire_exp = 10;

    const Vec2 pause = Item("MainBattleUIController/pause").tapPoint;
    Input::PostPointerDown(pause);
    ChoiceManager_AB::Instance()->AddExp(kGrunt);
    Wait(2);
    Input::PostPointerUp(pause);
    WaitForPanel("PauseUIController");
    Wait(1);
    EXPECT_FALSE(IsOpen("ChoiceUIController_AB"));
    EXPECT_TRUE(BrackenfellManager::Instance()->isGamePause());

    Tap("PauseUIController/resume");
    WaitForPanel("ChoiceUIController_AB");
    EXPECT_FALSE(IsOpen("PauseUIController"));
}

// On a slow phone the back key and a tap just after it can come in the same frame, whose taps the game takes first.
// Both were meant for the popup on top, which the tap closes: the key does not go on to ask whether to leave.
TEST_F(Lobby, TheBackKeyWithATapThatClosesThePauseOrTheQuestionOfLeavingLeavesTheBattleGoing) {
    StartAt({1, 2});
    PressPlay();
    ASSERT_TRUE(WaitUntil([&] { return AnswerChoice(); }));
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"pause"}, "PauseUIController/resume"},
        {{"pause", "PauseUIController/exit"}, "ExitUIController/close"},
    };
    for (const auto& [opening, closing] : cases) {
        for (const char* path : opening) TapWhenReady(path);
        ASSERT_TRUE(WaitUntil([&] { return IsTappable(closing); })) << closing;
        Wait(0.5);
        const Vec2 at = Item(closing).tapPoint;
        Input::PostKey(Key::Back);
        Input::PostPointerDown(at);
        Input::PostPointerUp(at);
        Wait(0.5);
        EXPECT_THAT(Panels(), testing::IsEmpty()) << closing;
        EXPECT_FALSE(BrackenfellManager::Instance()->isGamePause()) << closing;
    }
}

// A phone whose notch covers the top 74 of its 1170 pixels, 148 of the screen's 2340 points: the lobby's bar and what
// hangs under it, a full-screen page's header and the battle's top row come down by half of that, and still take taps.
TEST_F(Lobby, TopsOfTheScreensComeDownClearOfANotch) {
    const auto topsOnA = [&](std::optional<Rect> safeArea) {
        Screen::FitToWindow(540, 1170, safeArea);
        StartAt({3, 5});
        std::vector<float> tops;
        const auto look = [&](std::initializer_list<const char*> paths) {
            for (const char* path : paths) {
                EXPECT_TRUE(WaitUntil([&] { return IsTappable(path); }, 5)) << path;
                tops.push_back(Item(path).rect.max.y);
            }
        };
        look({"TopUIController/gold", "TopUIController/menu/open", "MainMenuUIController/seasonPass",
              "MainMenuUIController/userProfile/portrait", "MainMenuUIController/features/quests"});
        TapWhenReady("BottomTabUIController/shop");
        WaitForPanel("ShopUIController");
        look({"ShopUIController/package", "ShopUIController/premium"});
        TapWhenReady("BottomTabUIController/battle");
        PressPlay();
        EXPECT_TRUE(WaitUntil([&] { return AnswerChoice(); }));
        look({"MainBattleUIController/pause", "MainBattleUIController/speed/speedOff"});
        return tops;
    };
    const std::vector<float> inAWindow = topsOnA({});
    const std::vector<float> underANotch = topsOnA(Rect{{0, 74}, {540, 1170}});
    Screen::FitToWindow(540, 1170);
    ASSERT_EQ(underANotch.size(), inAWindow.size());
    for (size_t item = 0; item < inAWindow.size(); ++item) EXPECT_FLOAT_EQ(inAWindow[item] - underANotch[item], 74);
}

TEST_F(Lobby, DefeatTipsRetryAndComeAtMostEverySixMinutes) {
    StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 100}}});
    Lose();
    PressPlay("DeathTipUIcontroller/retry");
    EXPECT_EQ(Balance(ItemIndex::Energy), 94);
    EXPECT_EQ(CurrentStage().stage_id, 5);
    EndBattle(false);
    ASSERT_TRUE(WaitUntil([&] { return !AnswerChoice() && State() == GameState::Main; }));

    Skip(6 * 60);
    Lose();
    Tap("traitTip");
    EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), Tab::Enhance);
    Wait(1);
    EXPECT_FALSE(GameManager::Instance()->fromDeathTip());
}

// With no trait to buy, the trait advice leads to the conqueror's lair while a free ticket enters it, and else to the
// shop's packages from their top: unlike the hero screen's more-pieces, it does not pick out the dungeon tickets.
TEST_F(Lobby, DefeatTipsWithNoTraitToBuyLeadToTheLairOrElseToThePackagesFromTheTop) {
    for (const int tickets : {1, 0}) {
        SCOPED_TRACE(fmt::format("with {} free conqueror tickets", tickets));
        StartAt({.chapter = 1,
                 .stage = 12,
                 .balances = {{ItemIndex::Energy, 100}, {ItemIndex::TraitPoint, 0}, {ItemIndex::High_TraitPoint, 0}},
                 .prepare = [tickets] { DungeonDataArchive::Of(Enums::Dungeon::Conqueror).free_ticket = tickets; }});
        Skip(6 * 60);  // past the gap since the tips of the row before
        Lose();
        Tap("traitTip");
        Wait(0.5);
        if (tickets > 0) {
            EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), Tab::Dungeon);
            continue;
        }
        ASSERT_EQ(BottomTabUIController::Instance()->CurrentTab(), Tab::Shop);
        const auto shop = ShopUIController::Instance();
        EXPECT_EQ(shop->CurrentTabType, ShopUIController::TabType::Package);
        EXPECT_NEAR(shop->PackageTabUI->scrollRect->VerticalPosition(), 1, 1e-3f);
    }
}

// The lobby comes back with its Play button where the defeat's exit was, under the finger.
TEST_F(Lobby, LeavingADefeatByADoubleTapStartsNoBattle) {
    StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 100}}});
    Lose();
    ASSERT_TRUE(WaitUntil([] { return IsTappable("DeathTipUIcontroller/exit"); }));
    const Vec2 exit = TapPixel("DeathTipUIcontroller/exit");
    // The second press comes 0.3 s after the first.
    Tap(exit);
    Wait(0.27);
    Tap(exit);
    Wait(2);
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_EQ(Balance(ItemIndex::Energy), 100 - BFR::Constants::energy_per_stage_enter);
    ASSERT_TRUE(ScreenReader::Item("MainMenuUIController/play").rect.Contains(Screen::FromPixel(exit)));

    Tap(exit);
    EXPECT_TRUE(WaitUntil(GameManager::IsPlaying)) << "a tap there once the lobby has shown plays";
}

class DefeatTipsAfterTheClockTurnedBack : public Lobby, public testing::WithParamInterface<ClockTurnedBack> {
protected:
    DefeatTipsAfterTheClockTurnedBack() : Lobby({.now = GetParam().leaves}) {}

    /// Loses a first time, which shows the tips, and leaves them.
    void SeeTheTips() {
        UseTimeZone(GetParam().zone);
        StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Energy, 100}}});
        Lose();
        TapWhenReady("DeathTipUIcontroller/exit");
        ASSERT_TRUE(WaitUntil([] { return State() == GameState::Main; }));
    }

    static void TurnTheClockBack() {
        if (GetParam().setBackHours > 0)
            ServerTimeManager::Instance()->SetClock(calendar::Now().AddHours(-GetParam().setBackHours));
    }
};

TEST_P(DefeatTipsAfterTheClockTurnedBack, ComeAgainSixMinutesOn) {
    SeeTheTips();
    Skip(7 * 60);
    TurnTheClockBack();
    Lose();
    EXPECT_TRUE(IsOpen("DeathTipUIcontroller"));
}

// Turned back between two defeats, the clock has not yet come to the last tips: they wait the six minutes that pass.
TEST_P(DefeatTipsAfterTheClockTurnedBack, ComeNoSoonerAndNoLaterThanSixMinutesOn) {
    SeeTheTips();
    Skip(60);
    TurnTheClockBack();
    Lose();
    EXPECT_FALSE(IsOpen("DeathTipUIcontroller")) << "a minute after the last tips";
    ASSERT_TRUE(WaitUntil([] { return State() == GameState::Main; }));

    Skip(5 * 60);
    Lose();
    EXPECT_TRUE(IsOpen("DeathTipUIcontroller")) << "six minutes after the last tips";
}

INSTANTIATE_TEST_SUITE_P(, DefeatTipsAfterTheClockTurnedBack, testing::ValuesIn(kClocksTurnedBack),
                         [](const auto& info) { return info.param.name; });

TEST_F(Lobby, TheAdDoublesAStagesRewardOnlyWhenWatched) {
    StartAt({1, 4});
    GameManager::Instance()->IsDoubleStageRewardAds = true;
    const int gold = Balance(ItemIndex::Gold);
    bool isClosed = false;
    StagePlayRewardUIController::Instance()->SetOnUI(true, {{ItemIndex::Gold, 70}}, [&] { isClosed = true; });
    EXPECT_FALSE(IsVisible("StagePlayRewardUIController/receive"));
    TapWhenReady("double");
    CloseAd();
    EXPECT_EQ(Balance(ItemIndex::Gold), gold);
    // An ad left before its end is a failed one: the popup stays, its button usable again, and says why.
    Wait(0.2);
    EXPECT_TRUE(Shows("The ad did not play to its end: no reward. Try again soon."));
    EXPECT_THAT(Panels(), testing::Not(testing::Contains("LoadingPopup")));
    EXPECT_TRUE(IsOpen("StagePlayRewardUIController"));

    TapWhenReady("double");
    FinishAd();
    WaitForPanel("InstantRewardUIController");
    EXPECT_TRUE(Shows("140"));
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + 70);
    EXPECT_TRUE(WaitUntil([&] { return isClosed && !IsOpen("LoadingPopup"); }));
}

// The plain claim stands back behind the ad for a second and a half of play, counted from the latest opening, so that a
// popup opened again does not show it early and a paused game does not show it at all.
TEST_F(Lobby, ThePlainClaimComesAfterTheAdOfferedOnlyOnceTheGameHasRunOnFromTheLastOpening) {
    StartAt({1, 4});
    GameManager::Instance()->IsDoubleStageRewardAds = true;
    const auto popup = StagePlayRewardUIController::Instance();
    const auto open = [&] { popup->SetOnUI(true, {{ItemIndex::Gold, 70}}, [] {}); };
    open();
    Wait(1);
    open();
    Wait(0.8);
    EXPECT_FALSE(IsVisible("StagePlayRewardUIController/receive")) << "the first opening's wait";
    Wait(1);
    EXPECT_TRUE(IsVisible("StagePlayRewardUIController/receive"));

    open();
    Time::SetScale(0);
    Wait(2);
    EXPECT_FALSE(IsVisible("StagePlayRewardUIController/receive")) << "while paused";
    Time::SetScale(1);
    Wait(2);
    EXPECT_TRUE(IsVisible("StagePlayRewardUIController/receive"));

    GameManager::Instance()->IsDoubleStageRewardAds = false;
    open();
    EXPECT_FALSE(IsVisible("StagePlayRewardUIController/double"));
    EXPECT_TRUE(IsVisible("StagePlayRewardUIController/receive")) << "with no ad to offer, the claim stands at once";
}

TEST_F(Lobby, ThePickerSelectsOnlyWhatHasBeenReached) {
    using enum Enums::StageDifficulty;
    StartAt({2, 4});
    TapWhenReady("MainMenuUIController/chapter");
    TapWhenReady("ChapterSelectUIController/hard");
    Tap("ChapterSelectUIController/next");
    EXPECT_EQ(CurrentStage(), (Stage{Normal, 2, 5}));
    Tap("ChapterSelectUIController/previous");
    Tap("ChapterSelectUIController/previous");
    EXPECT_EQ(CurrentStage(), (Stage{Normal, 1, 1}));

    StartAt({3, 1});
    TapWhenReady("MainMenuUIController/chapter");
    TapWhenReady("ChapterSelectUIController/hard");
    Tap("ChapterSelectUIController/ok");
    Lose();
    PressPlay("DeathTipUIcontroller/retry");
    EXPECT_EQ(CurrentStage(), (Stage{Hard, 1, 1}));
}

// A player who has won Normal 3-1 steps through the picker: the first chapter has no way back; Hard goes one chapter
// past the Normal chapters cleared and then asks for the next Normal chapter's last stage; Normal goes to the last
// chapter and no further, saying that more is coming. A chapter stepped to is reported at its first stage, the chapter
// of the next stage to play at that stage, and one refused is not reported.
TEST_F(Lobby, ThePickerSaysWhyItGoesNoFurtherAndReportsAChapterAtItsFirstStageOrTheNextToPlay) {
    using enum Enums::StageDifficulty;
    StartAt({3, 1});
    const int lastChapter = BattleConfig::StageDict.at(Normal).Keys().back();
    std::vector<Stage> reported;
    ChapterSelectUIController::Instance()->OnChapterChange.Add(Owner::Process(),
                                                               [&](const Stage& stage) { reported.push_back(stage); });
    TapWhenReady("MainMenuUIController/chapter");
    TapWhenReady("ChapterSelectUIController/hard");
    EXPECT_FALSE(IsTappable("ChapterSelectUIController/previous"));
    Tap("ChapterSelectUIController/next");
    Tap("ChapterSelectUIController/next");
    EXPECT_TRUE(Shows("Clear Normal stage 3-20 first."));
    EXPECT_EQ(Text("ChapterSelectUIController/text"), "Chapter 2");

    Tap("ChapterSelectUIController/normal");
    for (int chapter = 4; chapter <= lastChapter; ++chapter) Tap("ChapterSelectUIController/next");
    Wait(2);  // the toast before has gone
    Tap("ChapterSelectUIController/next");
    EXPECT_TRUE(Shows("Coming soon!"));
    EXPECT_EQ(Text("ChapterSelectUIController/text"), fmt::format("Chapter {}", lastChapter));
    Tap("ChapterSelectUIController/normal");
    std::vector<Stage> expected{{Hard, 1, 1}, {Hard, 2, 1}, {Normal, 3, 2}};
    for (int chapter = 4; chapter <= lastChapter; ++chapter) expected.push_back({Normal, chapter, 1});
    expected.push_back({Normal, 3, 2});
    EXPECT_EQ(reported, expected);
}

// The Hard mode's chapter is red, which a player who cannot tell red does not see: the lobby says "Hard" in words, and
// only in the Hard mode, so that an elite stage of the Normal mode does not read as one of the Hard mode.
TEST_F(Lobby, TheLobbyNamesTheHardModeInWordsAndOnlyThere) {
    using enum Enums::StageDifficulty;
    const struct {
        Stage stage;
        bool isElite;
    } cases[] = {{{Normal, 3, 5}, true}, {{Normal, 3, 4}, false}, {{Hard, 1, 1}, false}, {{Hard, 2, 5}, true}};
    StartAt({3, 4});
    for (const auto& [stage, isElite] : cases) {
        const std::string what = fmt::format("{} {}-{}", EnumName(stage.difficulty), stage.chapter_id, stage.stage_id);
        ASSERT_EQ(BattleConfig::IsStageHard(stage), isElite) << what;
        GameManager::Instance()->SetCurrentStage(stage);
        MainMenuUIController::Instance()->RefreshUI();
        Wait(0.5);
        EXPECT_EQ(Shows("Hard"), stage.difficulty == Hard) << what;
        EXPECT_EQ(Shows("Elite"), isElite) << what;
    }
}

TEST_F(Lobby, StageInfoKeepsWhosePiecesARewardIs) {
    StartAt({1, 4});
    BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).at(1).at(5).clear_reward_item_idx = {
        {ItemIndex::Unit_Piece, 2, 11},
        {ItemIndex::Gold, 5},
        {ItemIndex::Unit_Piece, 3, 12},
        {ItemIndex::Unit_Piece, 4, 11}};
    TapWhenReady("stageInfo");
    RewardList shown;
    for (const auto& cell : StageInfoUIController::Instance()->GetNode().GetAllInChildren<RewardItem>())
        shown.push_back(cell->itemData);
    EXPECT_EQ(shown,
              (RewardList{{ItemIndex::Gold, 5}, {ItemIndex::Unit_Piece, 6, 11}, {ItemIndex::Unit_Piece, 3, 12}}));
}

/// The last stage won, as a player who has won every stage finds it in the lobby, shows its first victory's rewards as
/// taken, where a stage not yet won shows them to be won.
TEST_F(Lobby, StageInfoShowsAFirstVictorysRewardsAsTakenOnceTheyArePaid) {
    for (const bool wonEverything : {false, true}) {
        SCOPED_TRACE(wonEverything ? "every stage won" : "up to 1-4");
        // The design's last stage is known once the first start has read the tables.
        const Stage lastWon =
            wonEverything ? BattleConfig::NormalMaxStage : Stage{Enums::StageDifficulty::Normal, 1, 4};
        StartAt({lastWon.chapter_id, lastWon.stage_id});
        TapWhenReady("stageInfo");
        const auto cells = StageInfoUIController::Instance()->GetNode().GetAllInChildren<RewardItem>();
        ASSERT_FALSE(cells.empty());
        for (const auto& cell : cells) EXPECT_EQ(cell->IsReceived(), wonEverything) << EnumName(cell->itemData.Kind());
        Back();
    }
}

}  // namespace
}  // namespace bf
