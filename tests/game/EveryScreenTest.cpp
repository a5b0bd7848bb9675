#include <algorithm>
#include <regex>

#include "core/localization/LocalizationManager.h"
#include "core/panel/PanelController.h"
#include "drive/openers/Openers.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "harness/GameTest.h"

namespace bf {
namespace {

/// The screens are dealt out over this many tests, which run side by side.
constexpr int kShares = 8;
/// The narrowest phone that the game is made for, in pixels, and the least em in pixels that is read there with ease.
constexpr std::pair<int, int> kSmallestPhone{360, 640};
constexpr float kLeastLetterPixels = 10;

class EveryScreen : public GameTest, public testing::WithParamInterface<int> {
protected:
    static void ExpectReadable(const std::string& where) {
        for (const UiItem& item : Items()) {
            EXPECT_FALSE(item.overflow) << where << ": too long: " << item.path << ": " << item.text;
            ExpectOnItsPicture(item, where);
        }
        ExpectFinished(where);
    }

    /// A text written across a picture, such as the caption on a reward's frame, keeps its letters within the
    /// picture's width, even where its own box reaches past it. A button's caption may hang over its edges, as the
    /// lobby's icons' names do, since it names what a tap there reaches.
    static void ExpectOnItsPicture(const UiItem& item, const std::string& where) {
        // Half a pixel, the rounding of a text's place on the screen.
        constexpr float kRounding = 0.5f;
        const auto label = item.node->Get<Label>();
        const Node* picture = item.node->Parent();
        if (!label || item.text.empty() || !picture || picture->Get<Button>()) return;
        const auto image = picture->Get<Image>();
        if (!image || !image->IsActiveAndEnabled()) return;
        const Rect letters = OnScreen(*item.node, label->Lines().Bounds());
        const Rect frame = OnScreen(*picture, picture->LocalRect());
        // A name under a picture, clear of it, is written beside it rather than on it.
        const auto [low, high] = std::minmax(frame.min.y, frame.max.y);
        if (std::max(letters.min.y, letters.max.y) <= low || std::min(letters.min.y, letters.max.y) >= high) return;
        EXPECT_TRUE(letters.min.x >= frame.min.x - kRounding && letters.max.x <= frame.max.x + kRounding)
            << where << ": wider than its picture: " << item.path << ": " << item.text << ", letters "
            << Describe(letters) << " on " << Describe(frame);
    }

    static Rect OnScreen(const Node& node, const Rect& local) {
        const Rect world = node.WorldTransform().Bounds(local);
        return {Canvas::WorldToScreen(world.min), Canvas::WorldToScreen(world.max)};
    }

    /// Every text of the open panels, the rows that a list holds beyond its edge too, is finished: none stands in for
    /// a missing key or shows a key itself, none keeps a placeholder that was not filled in, and none runs over its box
    /// or breaks inside a word.
    static void ExpectFinished(const std::string& where) {
        const auto texts = LocalizationManager::Instance();
        const std::string missing = texts->GetText("nodata");
        for (const auto& panel : PanelController::totalPanelList) {
            if (!panel || !panel->IsOpen() || !panel->IsActiveInHierarchy()) continue;
            for (const auto& label : panel->GetNode().GetAllInChildren<Label>()) {
                const std::string text = TextLayout::PlainText(label->Text());
                if (!label->IsActiveInHierarchy() || text.empty()) continue;
                const auto what = [&] { return fmt::format("{}: {}: \"{}\"", where, label->GetNode().Path(), text); };
                EXPECT_NE(text, missing) << what() << " has no text";
                EXPECT_FALSE(texts->ContainsKey(text)) << what() << " is a key";
                EXPECT_FALSE(HasPlaceholder(text)) << what() << " was not filled in";
                // An ellipsis ends a text from outside the game at its box's edge, as it is meant to.
                EXPECT_FALSE(!label->Format().ellipsis && label->Lines().Overflows()) << what() << " is too long";
            }
        }
    }

    /// The texts' own placeholders, and the numbered and printf kinds that no text is written with.
    static bool HasPlaceholder(const std::string& text) {
        static const std::regex placeholder(R"([*@#]|\{\d+\}|%[ds])");
        return std::regex_search(text, placeholder);
    }

    /// The visible texts whose letters are smaller than a small phone's player reads with ease.
    static std::vector<UiItem> SmallTexts() {
        // To a hundredth of a pixel, the rounding that a turned text's scale has.
        constexpr float kRounding = 0.01f;
        auto items = Items();
        std::erase_if(items, [](const UiItem& item) {
            return item.letterSize == 0 || item.text.find_first_not_of(' ') == std::string::npos ||
                   LetterPixels(item) >= kLeastLetterPixels - kRounding;
        });
        return items;
    }

    /// On the smallest phone. A text that is still growing into its place is judged once the screen is at rest.
    void ExpectLegible(const std::string& where) {
        Screen::FitToWindow(kSmallestPhone.first, kSmallestPhone.second);
        Frames(2);
        if (!SmallTexts().empty()) Wait(3);
        for (const UiItem& item : SmallTexts()) {
            ADD_FAILURE() << where << ": too small to read, " << fmt::format("{:.1f}", LetterPixels(item))
                          << " pixels: " << item.path << ": " << item.text;
        }
    }

    /// Every working control of the screen, when it is on top, can be tapped: none is covered or pushed off the window.
    /// The rows of a list are left out, since scrolling brings them out from under a header or footer.
    static void ExpectWithinReach(const std::string& screen, const std::string& where) {
        const Ref<PanelController> top = TopPanel();
        if (!top || ClassName(*top) != screen.substr(0, screen.find(':'))) return;
        for (const UiItem& item : Items()) {
            if (!item.answers || !item.node->IsWithin(top->GetNode())) continue;
            const auto button = item.node->Get<Button>();
            if (!button || button->OnClick.IsEmpty()) continue;
            const Rect whole = item.bounds;
            if (item.node->GetInParents<ScrollView>()) continue;
            EXPECT_GE(Area(item.rect), 0.9f * Area(whole))
                << where << ": partly off the window: " << item.path << " " << Describe(whole);
            if (item.tappable) continue;
            // A cell inside a bigger control hands its taps to that control, which is what a player means.
            const Ref<Node> hit = UiSystem::HitTest(item.rect.Center());
            if (hit && item.node->IsWithin(*hit)) continue;
            ADD_FAILURE() << where << ": covered by " << (hit ? hit->name : "nothing") << ": " << item.path << " "
                          << Describe(item.rect);
        }
    }

    /// No red dot of the screen on top lies over the letters of one of its texts.
    static void ExpectDotsClearOfTexts(const std::string& screen, const std::string& where) {
        const Ref<PanelController> top = TopPanel();
        if (!top || ClassName(*top) != screen.substr(0, screen.find(':'))) return;
        std::vector<Ref<Node>> dots;
        for (const auto& image : top->GetNode().GetAllInChildren<Image>()) {
            if (image->GetNode().name == "redDot" && image->IsActiveInHierarchy()) dots.push_back(image->GetNode());
        }
        for (const UiItem& item : Items()) {
            const auto label = item.node->Get<Label>();
            if (!item.node->IsWithin(top->GetNode()) || !label || item.text.empty()) continue;
            const Rect letters = OnScreen(*item.node, label->Lines().Bounds());
            for (const Ref<Node>& dot : dots) {
                if (item.node->IsWithin(*dot)) continue;
                EXPECT_FALSE(OnScreen(*dot, dot->LocalRect()).Overlaps(letters))
                    << where << ": a red dot covers " << item.path << " \"" << item.text << "\"";
            }
        }
    }

    static Ref<PanelController> TopPanel() {
        Ref<PanelController> top;
        for (const auto& panel : PanelController::totalPanelList) {
            if (!panel || !panel->IsOpen() || !panel->IsActiveInHierarchy()) continue;
            if (!top || Order(*panel) >= Order(*top)) top = panel;
        }
        return top;
    }

    static int Order(const PanelController& panel) { return panel.localCanvas ? panel.localCanvas->sortingOrder : 0; }
    static float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }
    static std::string Describe(const Rect& rect) {
        return fmt::format("at {:.0f},{:.0f} size {:.0f}x{:.0f}", rect.min.x, rect.min.y, rect.Width(), rect.Height());
    }
};

TEST_P(EveryScreen, OpensFitsReadsAndCanBeTappedInEveryLanguageAtEveryShapeOfWindow) {
    using Language = LocalizationManager::LanguageType;
    const Progress veteran{.chapter = 3, .stage = 5, .ownsEverything = true, .cardLevel = 4};
    StartAt(veteran);
    const auto names = ScreenNames();
    for (size_t index = GetParam(); index < names.size(); index += kShares) {
        StartAt(veteran);
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
            OpenScreen(names[index]);
            Wait(0.6);
            for (const auto& [width, height] : kWindowShapes) {
                Screen::FitToWindow(width, height);
                Frames(2);
                ExpectReadable(fmt::format("{} in {} at {}x{}", names[index], EnumName(static_cast<Language>(language)),
                                           width, height));
            }
            ExpectLegible(
                fmt::format("{} in {} on the smallest phone", names[index], EnumName(static_cast<Language>(language))));
        }
        Wait(3);
        for (const auto& [width, height] : kWindowShapes) {
            Screen::FitToWindow(width, height);
            Frames(2);
            ExpectWithinReach(names[index], fmt::format("{} at rest at {}x{}", names[index], width, height));
            ExpectDotsClearOfTexts(names[index], fmt::format("{} at rest at {}x{}", names[index], width, height));
        }
    }
}

// A player with a mouse rolls its wheel over each list that has more than it shows, at the middle of what it shows:
// the list turns, one way or the other from where it stood.
TEST_P(EveryScreen, EveryListThatHasMoreThanItShowsTurnsUnderTheMouseWheel) {
    const Progress veteran{.chapter = 3, .stage = 5, .ownsEverything = true, .cardLevel = 4};
    const auto names = ScreenNames();
    for (size_t index = GetParam(); index < names.size(); index += kShares) {
        StartAt(veteran);
        OpenScreen(names[index]);
        Wait(3);
        const Ref<PanelController> top = TopPanel();
        if (!top) continue;
        for (const auto& list : top->GetNode().GetAllInChildren<ScrollView>()) {
            if (!list->IsActiveAndEnabled() || !list->content) continue;
            const Vec2 shows = list->GetNode().LocalRect().Size(), holds = list->content->LocalRect().Size();
            const bool more = list->vertical ? holds.y > shows.y + 1 : list->horizontal && holds.x > shows.x + 1;
            if (!more) continue;
            const Rect world = list->GetNode().WorldTransform().Bounds(list->GetNode().LocalRect());
            const Vec2 middle = Canvas::WorldToScreen(world.Center());
            const auto where = [&] { return fmt::format("{}: {}", names[index], list->GetNode().Path()); };
            const auto position = [&] {
                return list->vertical ? list->VerticalPosition() : list->HorizontalPosition();
            };
            const float before = position();
            for (const float notches : {-3.f, 3.f}) {
                Input::PostWheel(middle, notches);
                Wait(1);
                if (std::abs(position() - before) > 0.01f) break;
            }
            EXPECT_GT(std::abs(position() - before), 0.01f) << where() << " did not turn";
        }
    }
}

// A new player's screens and a late one's, who owns everything, hold other rows and numbers than the veteran's above.
TEST_P(EveryScreen, EveryTextOfANewAndOfALatePlayerIsFinishedInEveryLanguage) {
    using Language = LocalizationManager::LanguageType;
    const Progress records[] = {{.chapter = 1, .stage = 2},
                                {.chapter = 10, .stage = 20, .ownsEverything = true, .likeTheBot = true}};
    const auto names = ScreenNames();
    for (size_t index = GetParam(); index < names.size(); index += kShares) {
        for (const Progress& record : records) {
            StartAt(record);
            for (int language = 0; language < ToInt(Language::Count); ++language) {
                LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
                OpenScreen(names[index]);
                Wait(0.6);
                ExpectFinished(fmt::format("{} at {}-{} in {}", names[index], record.chapter, record.stage,
                                           EnumName(static_cast<Language>(language))));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Share, EveryScreen, testing::Range(0, kShares));

using ScreensOfOtherRecords = EveryScreen;

/// What the veteran above never shows: the hero offer's lock before any hero is bought, and the lobby's portrait of a
/// late player, whose level has three digits.
TEST_F(ScreensOfOtherRecords, ANewcomersAndALatePlayersScreensFitInEveryLanguageAtEveryShapeOfWindow) {
    using Language = LocalizationManager::LanguageType;
    const std::pair<Progress, const char*> screens[] = {
        {{.chapter = 1, .stage = 2}, "HeroPackageUIController"},
        {{.chapter = 10, .stage = 20, .ownsEverything = true, .likeTheBot = true}, "AdCrow"},
    };
    for (const auto& [progress, screen] : screens) {
        StartAt(progress);
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
            OpenScreen(screen);
            Wait(0.6);
            for (const auto& [width, height] : kWindowShapes) {
                Screen::FitToWindow(width, height);
                Frames(2);
                ExpectReadable(
                    fmt::format("{} in {} at {}x{}", screen, EnumName(static_cast<Language>(language)), width, height));
            }
        }
    }
}

}  // namespace
}  // namespace bf
