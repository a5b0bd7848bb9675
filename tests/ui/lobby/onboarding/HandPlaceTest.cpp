#include "core/localization/LocalizationManager.h"
#include "data/player/PlayerDataArchive.h"
#include "drive/Hand.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "harness/GameTest.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/passes/PassRewardCell.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

using enum Enums::ItemIndex;

/// A new player's first lesson in the lobby: with a key for the shop's chest, the hand leads to the shop's tab;
/// without one, to the deck, whose stage tip stands just above it.
struct Lesson {
    int keys;
    const char* target;
    const char* opens;
};
constexpr Lesson kLessons[] = {{0, "MainMenuUIController/deck", "DeployUIController"},
                               {1, "BottomTabUIController/shop", "ShopUIController"}};

/// Besides the phones and tablets held upright, tablets held sideways, where the screen stands in the middle.
constexpr std::pair<int, int> kSidewaysTablets[] = {{1024, 768}, {1366, 1024}};

class HandPlace : public GameTest {
protected:
    void TearDown() override {
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
        GameTest::TearDown();
    }

    void BeginLesson(const Lesson& lesson) {
        StartAt({.chapter = 1, .stage = 1, .balances = {{Silver_key, lesson.keys}}, .tutorialsDone = false});
        TapWhenReady("IntroAnimationUIController/skip");
        TapWhenReady("ContentsOpenGuideUIController/close");
        ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    }

    /// What the hand's picture covers, in screen points.
    static Rect HandCover() { return OnScreen(TutorialUIController::Instance()->HandCover()); }

    static Rect OnScreen(const Rect& world) {
        const Vec2 a = Canvas::WorldToScreen(world.min), b = Canvas::WorldToScreen(world.max);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    static void ExpectOnTargetAndClearOfItsScreensTexts(const Lesson& lesson, const std::string& shape) {
        const UiItem target = Item(lesson.target);
        const Rect cover = HandCover(), whole{{}, Screen::Size()};
        EXPECT_TRUE(target.rect.Contains(Screen::FromPixel(FindHand()->at))) << shape << ": " << lesson.target;
        EXPECT_EQ(whole.Intersection(cover), cover) << shape << ": the hand is cut off";
        const Node& screen = target.node->GetInParents<Canvas>()->GetNode();
        for (const UiItem& item : Items()) {
            if (item.letterSize <= 0 || item.text.empty() || !item.node->IsWithin(screen)) continue;
            EXPECT_FALSE(item.rect.Overlaps(cover)) << shape << ": the hand hides " << item.path;
        }
    }
};

// The window changes shape under a lesson as a phone turns or as its browser's bars come and go.
TEST_F(HandPlace, FollowsItsTargetOnEveryShapeOfWindowAndHidesNoTextOfItsScreen) {
    std::vector<std::pair<int, int>> shapes(std::begin(kWindowShapes), std::end(kWindowShapes));
    shapes.insert(shapes.end(), std::begin(kSidewaysTablets), std::end(kSidewaysTablets));
    for (const Lesson& lesson : kLessons) {
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
        BeginLesson(lesson);
        for (const auto& [width, height] : shapes) {
            Screen::FitToWindow(width, height);
            Frames(2);
            ExpectOnTargetAndClearOfItsScreensTexts(lesson, fmt::format("{}x{}", width, height));
        }
        FollowHand(*this);
        WaitForPanel(lesson.opens);
    }
}

// The lessons' targets sit at the lobby's foot: the shop's tab in the corner below the Deck's caption, the Deck above
// the tab bar. In every language and on a phone, a tall one and a window held sideways, the hand hides no letter of the
// lobby, its tab bar's and its buttons' alike, where it hung over the Deck's caption as it pointed at the shop.
TEST_F(HandPlace, TheLessonsHandHidesNoLetterOfTheLobbyInAnyLanguageOnAnyWindow) {
    for (const Lesson& lesson : kLessons) {
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
        BeginLesson(lesson);
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{400, 1400}, std::pair{1280, 720}}) {
            Screen::FitToWindow(width, height);
            for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
                LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
                Frames(2);
                const std::string what =
                    fmt::format("{} at {}x{} in language {}", lesson.target, width, height, language);
                ASSERT_TRUE(FindHand()) << what;
                EXPECT_TRUE(Item(lesson.target).rect.Contains(Screen::FromPixel(FindHand()->at))) << what;
                const Rect hand = HandCover();
                EXPECT_EQ(Rect({}, Screen::Size()).Intersection(hand), hand) << what << ": the hand is cut off";
                const Node* scene = Item(lesson.target).node.Get();
                while (scene->Parent()) scene = scene->Parent();
                for (const auto& label : scene->GetAllInChildren<Label>()) {
                    if (!label->IsActiveInHierarchy() || label->Text().empty()) continue;
                    const Rect letters = OnScreen(label->GetNode().WorldTransform().Bounds(label->Lines().Bounds()));
                    EXPECT_FALSE(letters.Overlaps(hand))
                        << what << ": the hand hides \"" << label->Text() << "\" of " << label->GetNode().Path();
                }
            }
        }
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{0});
        FollowHand(*this);
        WaitForPanel(lesson.opens);
    }
}

// The chapter pass's rewards stand close in a column, each with its Claim mark over its top edge. The first visit's
// hand points at the gold key of the fifth stage: one hanging into the cell below would hide that cell's mark and
// reward, and its finger would seem to touch the fourth stage's Claim.
TEST_F(HandPlace, TheChapterPassesHandPointsAtTheGoldKeyAndHidesNoRewardOfTheList) {
    StartAt({.chapter = 1, .stage = 10, .prepare = [] {
                 PlayerDataArchive::Instance()->Data_1_13.is_chapter_pass_reward_guide = false;
             }});
    TapWhenReady("ChapterPassIcon/chapterPass");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    Wait(1);
    ASSERT_TRUE(FindHand());
    EXPECT_TRUE(Item("list/section/stage_5/free").rect.Contains(Screen::FromPixel(FindHand()->at)));

    const Rect cover = OnScreen(GuideManager::Instance()->HandCover());
    const Node& list = ChapterPassUIController::Instance()->GetNode();
    for (const auto& label : list.GetAllInChildren<Label>()) {
        if (!label->IsActiveInHierarchy() || label->Text().empty()) continue;
        const Rect letters = OnScreen(label->GetNode().WorldTransform().Bounds(label->Lines().Bounds()));
        EXPECT_FALSE(letters.Overlaps(cover))
            << "the hand hides \"" << label->Text() << "\" of " << label->GetNode().Path();
    }
    for (const auto& cell : list.GetAllInChildren<PassRewardCell>()) {
        if (!cell->rewardImage->IsActiveInHierarchy()) continue;
        EXPECT_FALSE(OnScreen(cell->rewardImage->GetNode().WorldRect()).Overlaps(cover))
            << "the hand hides the reward of " << cell->GetNode().Path();
    }
}

// The raid's hub is tall and a short window leaves no room between its rows and its Enter: the first visit's hand
// hangs over the row of the player's standing as it points at Enter, and hides none of the hub's words in any language.
TEST_F(HandPlace, TheRaidsHandOnEnterHidesNoWordOfTheHubInAnyLanguage) {
    StartAt({.chapter = 1, .stage = 15, .prepare = [] {
                 PlayerDataArchive::Instance()->Data_1_13.is_raid_enter_guide = false;
             }});
    TapWhenReady("MainMenuUIController/raid");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    const Node& hub = PVE_DungeonEnterPopupUIController::Instance()->GetNode();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{540, 1170}}) {
        Screen::FitToWindow(width, height);
        for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
            Frames(2);
            const std::string what = fmt::format("{}x{} in language {}", width, height, language);
            ASSERT_TRUE(FindHand()) << what;
            EXPECT_TRUE(
                Item("PVE_DungeonEnterPopupUIController/ticket").rect.Contains(Screen::FromPixel(FindHand()->at)))
                << what;
            const Rect cover = OnScreen(GuideManager::Instance()->HandCover());
            for (const auto& label : hub.GetAllInChildren<Label>()) {
                if (!label->IsActiveInHierarchy() || label->Text().empty()) continue;
                const Rect letters = OnScreen(label->GetNode().WorldTransform().Bounds(label->Lines().Bounds()));
                EXPECT_FALSE(letters.Overlaps(cover)) << what << ": the hand hides \"" << label->Text() << "\"";
            }
        }
    }
}

// A player who comes to the shop's lesson once the Royal Chest stands above the Wooden Chest finds the key's button low
// in the list, the chest's line of what it holds just above it and the daily offers below: on every shape of window the
// hand points at the key and hides none of the chest's words, where it hung over that line, which counted for no more
// than the daily offers' title and prices below.
TEST_F(HandPlace, TheShopsHandOnTheKeyHidesNoWordOfItsChestOnEveryShapeOfWindow) {
    StartAt({.chapter = 1, .stage = 9, .balances = {{Silver_key, 1}}, .tutorialsDone = false});
    TapWhenReady("IntroAnimationUIController/skip");
    while (WaitUntil([] { return IsTappable("ContentsOpenGuideUIController/close"); }, 3))
        Tap("ContentsOpenGuideUIController/close");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    FollowHand(*this);
    WaitForPanel("ShopUIController");
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }));
    for (const auto& [width, height] : kWindowShapes) {
        Screen::FitToWindow(width, height);
        Frames(2);
        const std::string shape = fmt::format("{}x{}", width, height);
        ASSERT_TRUE(FindHand()) << shape;
        EXPECT_TRUE(Item("ShopUIController/normal_box/key").rect.Contains(Screen::FromPixel(FindHand()->at))) << shape;
        const Rect cover = HandCover();
        for (const UiItem& item : Items()) {
            if (item.text.empty() || item.letterSize <= 0 || item.path.find("/normal_box/") == std::string::npos)
                continue;
            EXPECT_FALSE(item.rect.Overlaps(cover)) << shape << ": the hand hides \"" << item.text << "\"";
        }
    }
}

}  // namespace
}  // namespace bf
