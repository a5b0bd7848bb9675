/*
 * Exercises the reward bubble inside a running game: the cases play it directly on a node of the
 * main menu, except the last, which opens it by tapping rewards of the chapter pass. The fixture
 * starts from a known gold balance and counts in `stops` how often the callback handed to Play has
 * run. Cases read the bubble's texts by path, so they wait after each play or tap before they
 * look.
 */
#include "config/units/UnitConfig.h"
#include "data/roster/UnitDataArchive.h"
#include "drive/view/ScreenView.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "harness/GameTest.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;

class RewardBubble : public GameTest {
protected:
    void SetUp() override {
        StartAt({.chapter = 1, .stage = 4, .balances = {{ItemIndex::Gold, 4321}}});
        Wait(2);
    }

    // The callback adds to one counter for the whole test, so expectations on `stops` are running
    // totals and not counts per bubble.
    void Explain(const ItemCount& item) {
        BubbleTextManager::Instance()->Play(item, MainMenuUIController::Instance()->playButton->GetNode(),
                                            [this] { ++stops; });
        Wait(0.3);
    }

    /// A tap whose press and release reach the game within one frame, as a phone's browser hands the game each tap and
    /// as a click does while the frames come slowly.
    void QuickTap(std::string_view path) {
        // TapPixel answers in pixels while the posted events take screen coordinates, hence the
        // conversion.
        const Vec2 at = Screen::FromPixel(TapPixel(path));
        Input::PostPointerDown(at);
        Input::PostPointerUp(at);
        Frames(1);
    }

    int stops = 0;
};

TEST_F(RewardBubble, SaysWhatIsHeldAndFailsForNoKind) {
    // The held text takes its 7 from the Dragon's entry and its price from entry 19, so both must
    // stay the same unit.
    UnitDataArchive::Instance()->UnitDict.at(Enums::UnitType::Dragon).piece = 7;
    Explain({ItemIndex::Unit_Piece, 1, 19});
    EXPECT_THAT(Text("bubble/held"), testing::EndsWith(fmt::format("7/{}", UnitConfig::UnitDict.at(19).unlock_price)));
    Explain({ItemIndex::Gold, 1});
    EXPECT_THAT(Text("bubble/held"), testing::EndsWith("4321"));
    // The gold bubble before this one showed the held line, so this also proves that the line is
    // hidden again for a kind without one.
    Explain({ItemIndex::Card, 1});
    EXPECT_FALSE(IsVisible("bubble/held"));
    // Nothing is expected of the texts here; the loop passes as long as no kind throws or crashes.
    for (const ItemIndex kind : EnumValues<ItemIndex>()) Explain({kind, 1});
}

TEST_F(RewardBubble, ReportsATouchButNotItsNaturalEnd) {
    Explain({ItemIndex::Gold, 1});
    Tap(Vec2{270, 600});
    EXPECT_EQ(stops, 1);
    Explain({ItemIndex::Gold, 1});
    // The wait has to outlast the bubble. If its callback outlived it, the tap that follows would
    // bring `stops` to 2.
    Wait(5);
    Tap(Vec2{270, 600});
    EXPECT_EQ(stops, 1);
}

// The tail stands over the icon, and the body leans 100 units from it towards the middle of the screen, so that an
// icon near either edge keeps its words on the screen.
TEST_F(RewardBubble, LeansItsBodyFromTheIconTowardsTheMiddleOfTheScreen) {
    Node& middle = MainMenuUIController::Instance()->playButton->GetNode();
    const auto across = [](const Node& node) { return Canvas::WorldToScreen(node.WorldRect().Center()).x; };
    // The offsets below are measured from the Play button, so they are distances from the screen's
    // middle only while the button stands there.
    ASSERT_FLOAT_EQ(across(middle), Screen::kWidth / 2);
    // An icon 300 left of the middle has its body centred 200 left of it, a lean of +100; an icon
    // in the middle has no lean.
    for (const auto& [fromMiddle, lean] : {std::pair{-300.f, 100.f}, {300.f, -100.f}, {0.f, 0.f}}) {
        Node& icon = middle.AddChild("icon");
        icon.SetSize({100, 100});
        icon.SetAnchoredPosition({fromMiddle, 0});
        Frames(1);
        BubbleTextManager::Instance()->Play({ItemIndex::Gold, 1}, icon);
        Wait(0.3);
        const auto items = Items();
        // The result is an iterator into `items`, so the list must stay alive in its own variable
        // until the last use of `title`.
        const auto title =
            std::ranges::find_if(items, [](const UiItem& item) { return item.path.ends_with("bubble/title"); });
        ASSERT_NE(title, items.end());
        EXPECT_NEAR(across(*title->node->Parent()) - across(icon), lean, 0.5f)
            << "an icon " << fromMiddle << " from the middle";
        icon.Destroy();
    }
}

TEST_F(RewardBubble, AQuickTapOnARewardOpensItsBubbleUntilTheNextTouch) {
    StartAt({.chapter = 1, .stage = 10});
    Wait(2);
    Tap("ChapterPassIcon/chapterPass");
    WaitForPanel("ChapterPassUIController");
    Wait(1);
    QuickTap("stage_16/free");
    Wait(0.5);
    ASSERT_TRUE(IsVisible("bubble/info")) << "the reward is explained";
    const std::string first = Text("bubble/info");
    // This one tap has to do two things: end the first bubble and open the second.
    QuickTap("stage_15/premium");
    Wait(0.5);
    ASSERT_TRUE(IsVisible("bubble/info")) << "another reward is explained in its place";
    EXPECT_NE(Text("bubble/info"), first);
    QuickTap("ChapterPassUIController/bgImage/list");
    Wait(0.5);
    EXPECT_FALSE(IsVisible("bubble/info")) << "a touch elsewhere closes it";
}

}  // namespace
}  // namespace bf
