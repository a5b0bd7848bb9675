#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "data/account/AccountDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Hand.h"
#include "drive/view/ScreenReader.h"
#include "drive/view/ScreenView.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

PlayerData_1_13& Flags() { return PlayerDataArchive::Instance()->Data_1_13; }
bool IsTaught() { return TutorialManager::Instance()->IsTutorialPlay(); }

class GuideChain : public GameTest {
protected:
    /// As a player who has seen everything but these.
    void StartWithout(int stage, std::vector<bool PlayerData_1_13::*> unseen) {
        StartAt({.chapter = 1, .stage = stage, .prepare = [unseen] {
                     for (const auto flag : unseen) Flags().*flag = false;
                 }});
    }

    /// In the third battle, up to the hand that shows the drag.
    void ReachSkillDrag() {
        StartWithout(2, {&PlayerData_1_13::is_skill_use_tutorial});
        TapWhenReady("MainMenuUIController/play");
        ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
        FollowHand(*this);
        ASSERT_TRUE(WaitUntil([] { return FindHand() && FindHand()->dragTo; }));
        TakeEvents();
    }
};

TEST_F(GuideChain, ClosingAnAnnouncementGoesOnAndGoingThereDoesNot) {
    using F = PlayerData_1_13;
    StartWithout(10, {&F::is_gold_dungeon_open, &F::is_patrol_content_open, &F::is_patrol_guide,
                      &F::is_boss_dungeon_open, &F::is_conqueror_dungeon_open});
    WaitForPanel("ContentsOpenUIController");
    Wait(0.5);
    EXPECT_TRUE(FindHand());
    Tap("ContentsOpenUIController/close");

    TapWhenReady("ContentsOpenGuideUIController/close");
    Wait(0.3);
    EXPECT_FALSE(Flags().is_patrol_content_open) << "not before the icon has landed";
    Wait(2);
    EXPECT_TRUE(Flags().is_patrol_content_open && Flags().is_patrol_guide && FindHand());
    EXPECT_FALSE(Flags().is_conqueror_dungeon_open) << "a hand ends the visit";

    MainUIController::Instance()->PlayGuideOnMain();
    TapWhenReady("ContentsOpenUIController/goto");
    Wait(2);
    EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), BottomTabUIController::Tab::Dungeon);
    EXPECT_FALSE(Flags().is_boss_dungeon_open);
}

// The chapter pass's announcement goes on at once as it closes; any other one's icon first flies to its place on the
// lobby for half a second, while no tap reaches the lobby, and only then does the announcement go on.
TEST_F(GuideChain, AnAnnouncementGoesOnOnceItsIconHasLandedAndTheChapterPassOneAtOnce) {
    using enum ContentsOpenGuideUIController::Contents;
    StartAt({1, 10});
    for (const auto contents : {ChapterPass, Shop, Deck, Patrol}) {
        SCOPED_TRACE(EnumName(contents));
        int wentOn = 0;
        ContentsOpenGuideUIController::Instance()->SetOnUI(contents, [&] { ++wentOn; });
        TapWhenReady("ContentsOpenGuideUIController/close");
        Frames(1);
        EXPECT_EQ(wentOn, contents == ChapterPass ? 1 : 0);
        Wait(0.3);
        EXPECT_EQ(wentOn, contents == ChapterPass ? 1 : 0);
        EXPECT_EQ(IsTappable("BottomTabUIController/shop"), contents == ChapterPass);
        Wait(0.3);
        EXPECT_EQ(wentOn, 1);
        EXPECT_TRUE(IsTappable("BottomTabUIController/shop"));
    }
}

// The top bar's shortcuts lie under an announcement: a tap on one lands on the announcement, and neither opens what the
// shortcut leads to nor closes the announcement behind its guide's back.
TEST_F(GuideChain, AnAnnouncementLeavesTheTopBarsShortcutsNoTap) {
    using F = PlayerData_1_13;
    const std::pair<const char*, std::vector<bool F::*>> announcements[] = {
        {"ContentsOpenGuideUIController", {&F::is_dungeon_content_open, &F::is_gold_dungeon_open}},
        {"ContentsOpenUIController", {&F::is_gold_dungeon_open}},
    };
    for (const auto& [announcement, unseen] : announcements) {
        for (const char* shortcut : {"gold", "energy", "diamond", "adsTicket", "menu/open"}) {
            SCOPED_TRACE(fmt::format("{} under {}", shortcut, announcement));
            StartWithout(10, unseen);
            WaitForPanel(announcement);
            Wait(0.5);
            const std::string path = fmt::format("TopUIController/bgImage/{}", shortcut);
            EXPECT_FALSE(ScreenReader::IsTappable(path));
            const Json rect = DescribeItem(path).at("rect");
            Tap(Vec2{rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2});
            Wait(1);
            EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), BottomTabUIController::Tab::Battle);
            EXPECT_FALSE(IsOpen("EnergyRefillUIController"));
            EXPECT_FALSE(ScreenReader::IsVisible("TopUIController/bgImage/menu/settings"));
        }
    }
}

// Closing an announcement takes the chain one step on: one feature is shown at a time, however many are due.
TEST_F(GuideChain, AnAnnouncementThatClosesLeadsToOneFeatureAtATime) {
    using F = PlayerData_1_13;
    StartWithout(
        6, {&F::is_dungeon_content_open, &F::is_gold_dungeon_open, &F::is_patrol_content_open, &F::is_patrol_guide});
    TapWhenReady("ContentsOpenGuideUIController/close");
    WaitForPanel("ContentsOpenUIController");
    Wait(2);
    EXPECT_FALSE(IsOpen("ContentsOpenGuideUIController")) << "the patrol's announcement under the gold rush's";
    EXPECT_FALSE(Flags().is_patrol_content_open);

    TapWhenReady("ContentsOpenUIController/close");
    WaitForPanel("ContentsOpenGuideUIController");
    EXPECT_FALSE(IsOpen("ContentsOpenUIController"));
}

TEST_F(GuideChain, ALevelUpIsAnnouncedOnlyWhenNoGuideIsDue) {
    StartWithout(4, {});
    Wait(1);
    auto& account = AccountDataArchive::Instance()->Account;
    for (const bool isGuideDue : {false, true}) {
        account.noti_level = account.player_level - 1;
        Flags().is_challenge_tutorial = !isGuideDue;
        MainUIController::Instance()->PlayGuideOnMain();
        EXPECT_EQ(IsOpen("AccountLevelUpUIController"), !isGuideDue);
        EXPECT_EQ(account.noti_level, account.player_level);
        Wait(5);
    }
}

// The lobby's guide leads only a player who came with the guides, and not one who has just read the defeat tips; a
// level-up that the player has not seen yet is announced only when no guide starts, and any guide marks it seen.
TEST_F(GuideChain, OnlyANewcomerNotBackFromTheDefeatTipsIsGuidedAndALevelUpWaitsForNoGuide) {
    struct Case {
        const char* story;
        bool isNewcomer, isBackFromTips;
        bool isTaught, isLevelUpShown, isLevelSeen;
    };
    const Case cases[] = {
        {"back from the defeat tips", true, true, false, false, false},
        {"a player from before the guides", false, false, false, true, true},
        {"a newcomer", true, false, true, false, true},
    };
    StartWithout(4, {});
    Wait(1);
    auto& account = AccountDataArchive::Instance()->Account;
    const int newcomersVersion = PlayerDataArchive::Instance()->DownloadVersion;
    for (const Case& c : cases) {
        account.noti_level = account.player_level - 1;
        Flags().is_challenge_tutorial = false;
        PlayerDataArchive::Instance()->DownloadVersion = c.isNewcomer ? newcomersVersion : 0;
        GameManager::Instance()->SetFromDeathTip(c.isBackFromTips);
        MainUIController::Instance()->PlayGuideOnMain();
        EXPECT_EQ(IsTaught(), c.isTaught) << c.story;
        EXPECT_EQ(IsOpen("AccountLevelUpUIController"), c.isLevelUpShown) << c.story;
        EXPECT_EQ(account.noti_level == account.player_level, c.isLevelSeen) << c.story;
        GameManager::Instance()->SetFromDeathTip(false);
        Wait(5);
    }
}

TEST_F(GuideChain, TheBoxTutorialWaitsForAKey) {
    StartWithout(1, {});
    Wait(1);
    auto& keys = WalletDataArchive::Of(Enums::ItemIndex::Silver_key);
    keys.Add(-keys.Value(), "test");
    Flags().is_first_normal_dropbox = false;
    MainUIController::Instance()->PlayGuideOnMain();
    EXPECT_FALSE(IsTaught());
    keys.Add(1, "test");
    MainUIController::Instance()->PlayGuideOnMain();
    EXPECT_TRUE(IsTaught());
}

// The box opens over the shop, and the chain's next guide waits in the lobby: once the box's screens have closed, and
// not over them and their ad, a hand on the Battle tab leads back there.
TEST_F(GuideChain, AfterTheBoxTutorialAHandLeadsBackToBattleWhereTheNextGuideWaits) {
    StartAt({.chapter = 1, .stage = 1, .balances = {{Enums::ItemIndex::Silver_key, 1}}, .prepare = [] {
                 Flags().is_first_normal_dropbox = Flags().is_deploy_tutorial = false;
             }});
    if (!IsTaught()) MainUIController::Instance()->PlayGuideOnMain();
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); })) << step;
        FollowHand(*this);
    }
    WaitForPanel("GachaResultUIController");
    Wait(1);
    while (IsOpen("UnitUnlockUIController")) {
        EXPECT_FALSE(FindHand()) << "over the new unit";
        TapWhenReady("UnitUnlockUIController/close");
        Wait(1);
    }
    EXPECT_FALSE(FindHand()) << "over the box's result";
    TapWhenReady("GachaResultUIController/close");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }, 3)) << "no hand leads back";
    EXPECT_EQ(GuideManager::Instance()->HandTarget().Get(),
              &BottomTabUIController::Instance()->battleTab->tabButton->GetNode());

    FollowHand(*this);
    EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), BottomTabUIController::Tab::Battle);
    EXPECT_TRUE(WaitUntil(IsTaught)) << "the deck's guide";
}

// A new player lets go where the hand's drag ends. The meteor falls a little above the finger, and a finger let go over
// the lane's far side casts nothing: the hand led to the enemy itself, so that an enemy on the far side of the lane
// was spared and the lesson ended with the meteor still in hand, and one in the middle was struck only at the rim.
TEST_F(GuideChain, TheSkillLessonsDragDropsTheMeteorOnItsEnemyWhereverInTheLaneItWalks) {
    for (const float across : {0.6f, 0.f, -0.5f}) {
        SCOPED_TRACE(fmt::format("the enemy {} units across the lane", across));
        ReachSkillDrag();
        const auto enemy = UnitManager::Instance()->GetTotalEnemyList().front();
        enemy->GetNode().SetPosition(enemy->GetNode().Position() + Vec2{0, across});
        Frames(1);
        const auto meteor = SkillManager::Instance()->GetSkillCont(Enums::Skill::Meteor);
        const int castsBefore = meteor->SkillUseCount;

        FollowHand(*this);
        EXPECT_EQ(meteor->SkillUseCount, castsBefore + 1);
        EXPECT_LT(Distance(meteor->GetNode().Position(), enemy->RealCenter()), 0.1f);
    }
}

TEST_F(GuideChain, TheSkillLessonEndsOnceThoughBothTheDragAndTheEnemyEnd) {
    ReachSkillDrag();
    const auto enemy = UnitManager::Instance()->GetTotalEnemyList().front();
    const Vec2 button = FindHand()->at;
    Drag(button, button - Vec2{60, 0});
    WaitForSaves();
    EXPECT_FALSE(IsTaught());
    EXPECT_EQ(DbGet("user_data_live/$user/player/data_1_13/is_skill_use_tutorial"), true);
    enemy->OnDeath({});
    WaitForSaves();
    EXPECT_EQ(TakeEvents("TrackTutorialStep").size(), 1u);
}

// A player who takes the meteor and casts it at once, before the lesson has shown how: no hand comes, and the lesson
// is learnt and the battle goes on as soon as the save is through.
TEST_F(GuideChain, AMeteorCastBeforeTheLessonShowsHowEndsItWithoutAHand) {
    StartWithout(2, {&PlayerData_1_13::is_skill_use_tutorial});
    TapWhenReady("MainMenuUIController/play");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    FollowHand(*this);
    ASSERT_TRUE(WaitUntil([] { return !IsOpen("ChoiceUIController_AB"); }));
    TakeEvents();
    ASSERT_TRUE(WaitUntil([] { return IsTappable("MainBattleUIController/skills/skill"); }, 4));
    const Vec2 button = TapPixel("MainBattleUIController/skills/skill");
    Drag(button, Screen::ToPixel(Camera::Main()->WorldToScreen(SkillAreaSpriteManager::AllowedArea().Center())));
    Wait(0.5);
    ASSERT_EQ(SkillManager::Instance()->GetSkillCont(Enums::Skill::Meteor)->SkillUseCount, 1);
    Wait(6);
    WaitForSaves();
    EXPECT_FALSE(FindHand());
    EXPECT_FALSE(IsTaught());
    EXPECT_EQ(DbGet("user_data_live/$user/player/data_1_13/is_skill_use_tutorial"), true);
    EXPECT_FALSE(BrackenfellManager::Instance()->isGamePause());
    std::vector<std::string> steps;
    for (const Json& event : TakeEvents("TrackTutorialStep")) steps.push_back(event.at("step"));
    EXPECT_THAT(steps, testing::ElementsAre("050_skill_use_complete"));
}

// The battle stays touchable during the lesson; a popup over it hides the hand, which would point at a skill out of
// reach, until the popup closes.
TEST_F(GuideChain, TheSkillLessonsHandWaitsUnderThePausePopup) {
    ReachSkillDrag();
    TapWhenReady("MainBattleUIController/pause");
    WaitForPanel("PauseUIController");
    Wait(0.5);
    EXPECT_FALSE(FindHand());
    Tap("PauseUIController/resume");
    Wait(0.5);
    EXPECT_TRUE(FindHand() && FindHand()->dragTo);
}

TEST_F(GuideChain, ACancelledSkillLessonStaysUnlearnt) {
    ReachSkillDrag();
    const auto enemy = UnitManager::Instance()->GetTotalEnemyList().front();
    TutorialManager::Instance()->Abort();
    enemy->OnDeath({});
    EXPECT_FALSE(Flags().is_skill_use_tutorial);

    // Nor does a tutorial hang when its card is not on offer.
    TutorialManager::Instance()->PlayTutorial(TutorialManager::TutorialType::v1_13_HobbitUse);
    Wait(1);
    EXPECT_FALSE(IsTaught());
}

}  // namespace
}  // namespace bf
