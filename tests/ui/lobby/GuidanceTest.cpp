#include "battle/flow/GameManager.h"
#include "drive/view/ScreenView.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/main_menu/StageBackgroundUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/stage/StageInfoUIController.h"
#include "ui/lobby/tutorial/TutorialController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/lobby/widgets/AttachedBubbleText.h"
#include "ui/lobby/widgets/SnapScroll.h"

namespace bf {
namespace {

constexpr auto kScript = TutorialManager::TutorialType::v1_13_Challenge;

/// Points at one target and ends at the touch.
class OneStepTutorial : public TutorialController {
public:
    Ref<Node> target;

    void StartTutorial() override { PlayTutorialPhase(0); }

private:
    Routine CoroutineTutorialPhase(int phase) override {
        if (phase == 0) {
            TutorialUIController::Instance()
                ->SetHand(target, 0.2f, [this] { PlayTutorialPhase(1); })
                .SetTouchPanel(false, 0);
        } else {
            TutorialManager::Instance()->SetIsTutorialPlaying(false);
        }
        co_return;
    }
};

class Guidance : public GameTest {
protected:
    void SetUp() override {
        StartAt({1, 4});
        Wait(2);
    }

    static Ref<Node> PlayButton() { return MainMenuUIController::Instance()->playButton->GetNode(); }
    static bool IsTutorialPlaying() { return TutorialManager::Instance()->IsTutorialPlay(); }
    static kit::Box Sheet() { return kit::Layer(*MainUIController::Instance()->TabMenuUI, "sheet", 2000); }

    void PlayTutorialOn(Ref<Node> target) {
        TutorialManager::Instance()->Register<OneStepTutorial>(kScript).target = target;
        TutorialManager::Instance()->PlayTutorial(kScript);
        Wait(0.5);
    }
};

TEST_F(Guidance, OnlyTheHandAnswersDuringATutorial) {
    PlayTutorialOn(PlayButton());
    EXPECT_FALSE(IsTappable("stageInfo"));
    Tap("TutorialUIController/hand");
    EXPECT_FALSE(IsTutorialPlaying());
    EXPECT_TRUE(IsTappable("stageInfo"));
}

TEST_F(Guidance, ATutorialWithoutItsTargetEnds) {
    PlayTutorialOn({});
    EXPECT_FALSE(IsTutorialPlaying());
    EXPECT_TRUE(IsTappable("stageInfo"));

    TutorialManager::Instance()->PlayTutorial(static_cast<TutorialManager::TutorialType>(99));
    EXPECT_FALSE(IsTutorialPlaying()) << "a kind with no script plays nothing";
}

// A tutorial asked for while another plays is dropped, not queued, and the guide's hand goes all the same. The dungeon
// that a request names changes nothing.
TEST_F(Guidance, ATutorialAskedForDuringAnotherIsDroppedAndTheGuidesHandGoesAllTheSame) {
    const auto tutorials = TutorialManager::Instance();
    PlayTutorialOn(PlayButton());
    const Ref<TutorialController> first = tutorials->CurrentTutorialController();
    constexpr auto kSecond = TutorialManager::TutorialType::v1_13_Trait;
    auto& second = tutorials->Register<OneStepTutorial>(kSecond);
    second.target = Item("stageInfo").node;
    second.Phase = -1;

    GuideManager::Instance()->PlayGuideSimple(PlayButton(), true, 0);
    tutorials->PlayTutorial(kSecond, Enums::Dungeon::Raid);
    EXPECT_FALSE(GuideManager::Instance()->IsGuidePlay());
    EXPECT_EQ(tutorials->CurrentTutorial(), kScript);
    EXPECT_EQ(tutorials->CurrentTutorialController(), first);
    EXPECT_EQ(second.Phase, -1);
    Wait(0.5);
    Tap("TutorialUIController/hand");
    EXPECT_FALSE(IsTutorialPlaying()) << "the first went on to its end";

    tutorials->PlayTutorial(kSecond, Enums::Dungeon::Raid);
    EXPECT_EQ(tutorials->CurrentTutorialController(), Ref<TutorialController>(second));
    EXPECT_EQ(second.Phase, 0);
}

// The lobby's popups and guides wait for a tutorial's own end: a cancel leaves them waiting, and the end lets them go
// even when nothing played.
TEST_F(Guidance, OnlyATutorialsEndAndNotItsCancelLetsTheLobbyGoOn) {
    const auto router = MainUIController::Instance();
    const auto tutorials = TutorialManager::Instance();
    router->PopupAndTutorialIsDone = false;
    PlayTutorialOn(PlayButton());
    tutorials->CancelTutorial();
    EXPECT_FALSE(IsTutorialPlaying());
    EXPECT_FALSE(router->PopupAndTutorialIsDone);
    tutorials->SetIsTutorialPlaying(false);
    EXPECT_TRUE(router->PopupAndTutorialIsDone);
}

// A step with no delay shows in its own frame; one with a delay shows that long after on the real clock, in a paused
// game too, and never once the overlay has been closed in between.
TEST_F(Guidance, TheOverlaysDelayedStepsRunOnTheRealClockAndDieWithItsClose) {
    const auto overlay = TutorialUIController::Instance();
    const Ref<Node> bubble = overlay->GetNode().Find("bgImage/speech");
    const auto bubbleShown = [&] { return bubble->IsActiveInHierarchy(); };
    Time::SetScale(0);
    overlay->SetSpeechBubble({0, 0}, "text_ok", 0);
    EXPECT_TRUE(bubbleShown());

    overlay->SetSpeechBubble({0, 0}, "text_ok", 0.5f);
    EXPECT_FALSE(bubbleShown());
    Wait(0.45);
    EXPECT_FALSE(bubbleShown());
    Wait(0.1);
    EXPECT_TRUE(bubbleShown());

    overlay->SetSpeechBubble({0, 0}, "text_ok", 0.5f);
    Wait(0.2);
    overlay->CloseUI();
    overlay->SetTouchPanel(true, 0);
    Wait(1);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(bubbleShown());
    Time::SetScale(1);
}

// The hole closes in from the whole screen onto its target on the real clock, and the cover holds every tap until it
// is there.
TEST_F(Guidance, TheFocusShrinksOntoItsTargetBehindACoverThatHoldsTheTaps) {
    const auto overlay = TutorialUIController::Instance();
    const Ref<Node> hole = overlay->GetNode().Find("bgImage/focus");
    const Ref<Node> cover = overlay->GetNode().Find("bgImage/cover");
    Time::SetScale(0);
    overlay->PlayFocus(false, PlayButton(), {300, 200}, 0.4f, 0);
    EXPECT_EQ(hole->Size(), TutorialUIController::MaxSize);
    Wait(0.3);
    EXPECT_GT(hole->Size().x, 300);
    EXPECT_TRUE(cover->IsActiveSelf());
    EXPECT_FALSE(IsTappable("MainMenuUIController/play"));
    Wait(0.15);
    EXPECT_EQ(hole->Size(), (Vec2{300, 200}));
    EXPECT_FALSE(cover->IsActiveSelf());
    Time::SetScale(1);
}

TEST_F(Guidance, TheEndOfABattleTakesTheOverlayAway) {
    StartBattle({Enums::StageDifficulty::Normal, 1, 5});
    PlayTutorialOn(PlayButton());
    ASSERT_TRUE(TutorialUIController::Instance()->IsOpen());
    EndBattle(true);
    EXPECT_FALSE(IsTutorialPlaying());
    EXPECT_FALSE(TutorialUIController::Instance()->IsOpen());
}

TEST_F(Guidance, TheTravellingHandArrivesAndStartsOver) {
    const auto overlay = TutorialUIController::Instance();
    overlay->SetHandMove(PlayButton(), scene::Root().AddChild("enemy"));
    const Ref<Node> hand = overlay->GetNode().Find("bgImage/pointer");
    const auto isNearStart = [&] { return Distance(hand->Position(), PlayButton()->Position()) < 1; };
    ASSERT_TRUE(WaitUntil([&] { return !isNearStart(); }, 2));
    EXPECT_TRUE(WaitUntil(isNearStart, 3));
}

TEST_F(Guidance, AGuideEndsAtAChangeOfScreenButNotDuringItsDelay) {
    const auto hand = GuideUIController::Instance();
    GuideManager::Instance()->PlayGuideSimple(PlayButton(), true, 0.2f);
    StageInfoUIController::Instance()->SetOnUI();
    Wait(0.3);
    // The guide goes on, its hand waiting beneath the popup that covers the Play button.
    EXPECT_TRUE(GuideManager::Instance()->IsGuidePlay());
    EXPECT_FALSE(hand->IsHandShow());
    Back();
    EXPECT_FALSE(GuideManager::Instance()->IsGuidePlay());
    EXPECT_FALSE(hand->IsHandShow());
}

TEST_F(Guidance, APressOnAnyControlThatAnswersEndsTheGuideBeforeItsOwnAction) {
    const auto guides = GuideManager::Instance();
    const Ref<Button> info = Item("stageInfo").node->Get<Button>();
    const Vec2 onInfo = TapPixel("stageInfo");
    guides->PlayGuideSimple(PlayButton(), true, 0);
    ASSERT_TRUE(guides->IsGuidePlay());

    info->interactable = false;
    Tap(onInfo);
    EXPECT_TRUE(guides->IsGuidePlay()) << "a button switched off leaves the hand";

    info->interactable = true;
    Press(onInfo);
    EXPECT_FALSE(guides->IsGuidePlay()) << "another control than the one pointed at";
    EXPECT_FALSE(GuideUIController::Instance()->IsHandShow());
    Release();
}

TEST_F(Guidance, ASwipeIsReportedOnce) {
    std::string seen;
    auto& swipes = Sheet().Add<SnapScroll>();
    swipes.OnDrag_RightToLeft = [&] { seen += '<'; };
    swipes.OnDrag_LeftToRight = [&] { seen += '>'; };
    swipes.OnHold = [&] { seen += '.'; };
    // A pixel is two units.
    for (const float travel : {-126.f, 126.f, 125.f, 0.f}) Drag({270, 500}, {270 + travel, 500});
    EXPECT_EQ(seen, "<>..");
}

// A figure of the lobby's strip walks from 100 units left of the middle to 100 units right of it in the second that
// 100 units alone take at the strip's speed. The strip starts over once every figure of its list has arrived, so one
// that stands still in the list makes the first round the last.
TEST_F(Guidance, AStripsFiguresCrossAtTwiceItsSpeedAndStartOverOnlyWhenAllOfThemHaveArrived) {
    using enum StageBackgroundBaseUnit::ActionType;
    struct Case {
        const char* story;
        std::vector<std::pair<float, StageBackgroundBaseUnit::ActionType>> figures;
        float walkerAfterARoundAndAQuarter;
    };
    for (const Case& c :
         {Case{"a walker alone", {{-100, Dynamic}}, -50},
          {"a walker and one in the middle, who is there at once", {{-100, Dynamic}, {0, Dynamic}}, -50},
          {"a walker beside one who stands", {{-100, Dynamic}, {50, Fixed}}, 100}}) {
        SCOPED_TRACE(c.story);
        auto box = Sheet().Group();
        auto& strip = box.Add<StageBackgroundUIController>();
        for (const auto& [x, action] : c.figures) {
            strip.unitList.push_back(box.Group().Over(kit::kCenter, {x, 0}).Add<StageBackgroundBaseUnit>(action));
        }
        strip.Init();
        strip.Play();
        const auto place = [&](size_t figure) { return strip.unitList[figure]->GetNode().LocalPosition().x; };

        Wait(0.5);
        EXPECT_NEAR(place(0), 0, 5) << "halfway in half the time";
        Wait(0.75);
        EXPECT_NEAR(place(0), c.walkerAfterARoundAndAQuarter, 5);
        for (size_t other = 1; other < c.figures.size(); ++other) EXPECT_EQ(place(other), c.figures[other].first);

        Time::SetScale(0);
        const float paused = place(0);
        Wait(0.5);
        EXPECT_EQ(place(0), paused) << "a paused game holds the strip";
        Time::SetScale(1);
        strip.Stop();
    }
}

TEST_F(Guidance, AnAttachedBubbleStaysOnScreenAndGoesAway) {
    auto sheet = Sheet();
    Ref<AttachedBubbleText> bubble;
    scene::BuildApart([&] { bubble = AttachedBubbleText::Build(sheet); });
    bubble->PlayBubbleText(sheet.Group().Over(kit::kLeft, {40, 0}), 50, "A rather long explanation");
    Wait(1);
    EXPECT_NEAR(bubble->GetNode().WorldRect().min.x, sheet->WorldRect().min.x, 0.01);
    Wait(2.5);
    EXPECT_FALSE(bubble->IsActiveSelf());
}

// The bubble over a target on the left edge of the sheet: its tail still points at the target. It counts its three
// seconds on the real clock, paused game or not, from the latest play; a stop leaves it invisible until the next play.
TEST_F(Guidance, AnAttachedBubbleCountsFromItsLatestPlayOnTheRealClockAndPointsAtItsTarget) {
    auto sheet = Sheet();
    Ref<AttachedBubbleText> bubble;
    scene::BuildApart([&] { bubble = AttachedBubbleText::Build(sheet); });
    const Ref<Node> target = sheet.Group().Over(kit::kLeft, {40, 0});
    Node& shown = bubble->GetNode();
    const auto play = [&] { bubble->PlayBubbleText(target, 50, "A rather long explanation"); };
    Time::SetScale(0);

    play();
    Wait(1);
    const Node& tail = *shown.ChildNodes().back();
    EXPECT_NEAR(shown.WorldRect().min.x, sheet->WorldRect().min.x, 0.01);
    EXPECT_NEAR(tail.WorldRect().Center().x, target->Position().x, 0.01);
    play();
    Wait(2.5);
    EXPECT_TRUE(shown.IsActiveSelf());
    EXPECT_EQ(shown.Scale().x, 1) << "the second play restarted the three seconds";
    Wait(0.9);
    EXPECT_FALSE(shown.IsActiveSelf());

    play();
    Wait(0.1);
    bubble->StopBubbleText();
    Wait(3.5);
    EXPECT_TRUE(shown.IsActiveSelf());
    EXPECT_EQ(shown.Scale().x, 0);
    play();
    Wait(0.5);
    EXPECT_EQ(shown.Scale().x, 1);
    Time::SetScale(1);
}

// A bubble wider than its room, over a target on the room's right, stands against the room's right edge.
TEST_F(Guidance, ABubbleWiderThanItsRoomKeepsItsRightEdgeInside) {
    auto room = Sheet().Group().Size(400, 800);
    Ref<AttachedBubbleText> bubble;
    scene::BuildApart([&] { bubble = AttachedBubbleText::Build(room); });
    bubble->PlayBubbleText(room.Group().Over(kit::kRight, {-40, 0}), 50,
                           "A rather long explanation that fills the bubble to its widest");
    Wait(1);
    ASSERT_GT(bubble->GetNode().WorldRect().Width(), room->WorldRect().Width());
    EXPECT_NEAR(bubble->GetNode().WorldRect().max.x, room->WorldRect().max.x, 0.01);
}

}  // namespace
}  // namespace bf
