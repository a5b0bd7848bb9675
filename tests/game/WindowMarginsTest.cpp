#include <set>

#include "battle/flow/BattleTest.h"
#include "core/popups/IntroActor.h"
#include "core/popups/IntroAnimationUIController.h"
#include "drive/openers/Openers.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {
namespace {

/// Windows of a desktop or a tablet on its side, much wider than the screen, and one much taller.
constexpr std::pair<int, int> kFarShapes[] = {{1280, 720}, {1600, 600}, {400, 1400}};

class WindowMargins : public BattleTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    WindowMargins() : BattleTest({.width = GetParam().first, .height = GetParam().second}) {}

    /// The share of the pixels beside or above and below the screen that nothing but the fill behind everything covers;
    /// without `world`, the world's camera shows nothing but the fill.
    double PlainShareOfTheMargins(bool world = true) {
        // A colour that no picture has, in place of the camera's own, so that the fill stands out from dark bars.
        const Ref<Camera> camera = Camera::Main();
        camera->background = Color::Hex(0xff00ff);
        const unsigned layers = std::exchange(camera->layerMask, world ? camera->layerMask : 0);
        const Bitmap picture = Picture();
        camera->layerMask = layers;
        const Rect screen = Screen::Viewport();
        const auto isPlain = [](const Bitmap::Pixel& pixel) {
            return pixel[0] > 250 && pixel[1] < 5 && pixel[2] > 250;
        };
        int margin = 0, plain = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (screen.Contains({x + 0.5f, y + 0.5f})) continue;
                ++margin;
                plain += isPlain(picture.At(x, y));
            }
        }
        return margin ? double(plain) / margin : 0;
    }

    /// The brightness that the rays and glows on show add just inside the screen's left and right edges and just
    /// outside them, over the margins, in the mean over both sides and all rows, in levels of 0 to 255.
    std::pair<double, double> LightBesideTheEdges() {
        const Bitmap lit = Picture();
        std::vector<std::pair<Ref<Image>, float>> lights;
        for (const Ref<Image> image : scene::Root().GetAllInChildren<Image>()) {
            if (image->sprite == Sprite("kit/rays") || image->sprite == Sprite("kit/glow"))
                lights.emplace_back(image, std::exchange(image->color.a, 0.f));
        }
        const Bitmap unlit = Picture();
        for (const auto& [image, alpha] : lights) image->color.a = alpha;

        constexpr int kStep = 4;  // pixels to either side of the edge
        const auto added = [&](int x) {
            double sum = 0;
            for (int y = 0; y < lit.height; ++y) {
                for (int channel = 0; channel < 3; ++channel) sum += lit.At(x, y)[channel] - unlit.At(x, y)[channel];
            }
            return sum / (3 * lit.height);
        };
        const Rect screen = Screen::Viewport();
        const int left = static_cast<int>(screen.min.x), right = static_cast<int>(screen.max.x) - 1;
        return {(added(left + kStep) + added(right - kStep)) / 2, (added(left - kStep) + added(right + kStep)) / 2};
    }

    /// Where this picture changes what the window shows over its margins: the rows above and below the screen, and the
    /// columns beside it.
    std::pair<int, int> MarginsDrawnBy(Graphic& picture) { return MarginsDrawnBy(std::vector<Graphic*>{&picture}); }
    std::pair<int, int> MarginsDrawnBy(const std::vector<Graphic*>& pictures) {
        const Bitmap drawn = Picture();
        std::vector<float> alphas;
        for (Graphic* picture : pictures) alphas.push_back(std::exchange(picture->color.a, 0.f));
        const Bitmap undrawn = Picture();
        for (size_t i = 0; i < pictures.size(); ++i) pictures[i]->color.a = alphas[i];
        const auto changed = [&](int x, int y) {
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(drawn.At(x, y)[channel] - undrawn.At(x, y)[channel]) > 2) return true;
            return false;
        };
        const Rect screen = Screen::Viewport();
        std::set<int> rows, columns;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                if (!changed(x, y)) continue;
                if (y + 0.5f < screen.min.y || y + 0.5f > screen.max.y) rows.insert(y);
                if (x + 0.5f < screen.min.x || x + 0.5f > screen.max.x) columns.insert(x);
            }
        }
        return {static_cast<int>(rows.size()), static_cast<int>(columns.size())};
    }
};

TEST_P(WindowMargins, AreFilledByTheIntrosTheLobbysAndTheBattlesScenery) {
    const auto [width, height] = GetParam();
    TapWhenReady("ConsentSheet/accept");
    WaitForPanel("IntroAnimationUIController");
    Wait(3);
    // The intro's own picture, and not the battlefield behind it, fills the margins.
    EXPECT_LT(PlainShareOfTheMargins(false), 0.01) << "the intro at " << width << "x" << height;

    StartAt({.chapter = 1, .stage = 5});
    Wait(3);
    EXPECT_LT(PlainShareOfTheMargins(), 0.01) << "the lobby at " << width << "x" << height;

    StartBattle(Normal(1, 6));
    PlayBattle(12);
    EXPECT_LT(PlainShareOfTheMargins(), 0.01) << "the battle at " << width << "x" << height;
}

// The black that the intro rises from and its two white flashes, the lightning's and the title's, fall on the whole
// window, and not on a column or a band of the screen's size between bright margins; the title's logo, as it bounces in
// from twice its size, stays once on the screen.
TEST_P(WindowMargins, TheIntrosFadeAndFlashesCoverTheMarginsAndItsTitleStaysOnTheScreen) {
    const auto [width, height] = GetParam();
    const Rect screen = Screen::Viewport();
    TapWhenReady("ConsentSheet/accept");
    WaitForPanel("IntroAnimationUIController");
    // All that the intro draws in front of its backdrop: the armies, the title and whatever veils them.
    std::vector<Graphic*> front;
    Graphic* title = nullptr;
    for (const Ref<SkeletonGraphic> skeleton :
         IntroAnimationUIController::Instance()->GetNode().GetAllInChildren<SkeletonGraphic>()) {
        if (skeleton->GetNode().name == "intro") continue;
        front.push_back(&*skeleton);
        if (skeleton->GetNode().name == "intro_title") title = &*skeleton;
    }
    ASSERT_TRUE(title);
    auto at = [&, played = 0.0](double moment) mutable {
        Wait(moment - std::exchange(played, moment));
        return fmt::format("{} s in, at {}x{}", moment, width, height);
    };
    // Its first fade, and each flash at its height.
    for (const double moment : {0.1, 2.56, 7.12}) {
        const std::string when = at(moment);
        const auto [rows, columns] = MarginsDrawnBy(front);
        EXPECT_GE(rows, 2 * static_cast<int>(screen.min.y)) << when;
        EXPECT_GE(columns, 2 * static_cast<int>(screen.min.x)) << when;
    }
    for (const double moment : {7.3, 7.5}) {
        const std::string when = at(moment);
        EXPECT_EQ(MarginsDrawnBy(*title), std::pair(0, 0)) << when;
    }
}

// In a window wider than the screen the intro's armies march in across the margins beside it, each figure whole, where
// they came into sight cut at the screen's edges as they set out.
TEST_P(WindowMargins, TheIntrosArmiesMarchInWholeAcrossTheMarginsBeside) {
    const auto [width, height] = GetParam();
    if (Screen::Viewport().min.x < 8) GTEST_SKIP() << "no margins beside the screen";
    TapWhenReady("ConsentSheet/accept");
    WaitForPanel("IntroAnimationUIController");
    std::vector<Graphic*> armies;
    for (const Ref<SkeletonGraphic> figure :
         IntroAnimationUIController::Instance()->GetNode().GetAllInChildren<SkeletonGraphic>()) {
        if (figure->GetNode().Get<IntroActor>()) armies.push_back(&*figure);
    }
    ASSERT_FALSE(armies.empty());
    double played = 0;
    // As the monsters set out, and as the soldiers do.
    for (const double moment : {4.0, 5.2}) {
        Wait(moment - std::exchange(played, moment));
        EXPECT_GT(MarginsDrawnBy(armies).second, 0) << moment << " s in, at " << width << "x" << height;
    }
}

TEST_P(WindowMargins, TheArmysBackdropsCarryOnIntoTheMargins) {
    const auto [width, height] = GetParam();
    const Rect screen = Screen::Viewport();
    StartAt({.chapter = 1, .stage = 5, .ownsEverything = true});
    for (const char* tab : {"UnitHeroUIController", "UnitHeroUIController:heroes", "UnitHeroUIController:skills"}) {
        OpenScreen(tab);
        Wait(1);
        // Halfway down beside the screen, or a quarter across above it, nothing but the backdrop lies on either side
        // of its edge.
        const Bitmap picture = Picture();
        const bool beside = screen.min.x >= 8;
        const int x = beside ? static_cast<int>(screen.min.x) : picture.width / 4;
        const int y = beside ? picture.height / 2 : static_cast<int>(screen.min.y);
        const Bitmap::Pixel outside = picture.At(x - 4 * beside, y - 4 * !beside);
        const Bitmap::Pixel inside = picture.At(x + 4 * beside, y + 4 * !beside);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(outside[channel], inside[channel], 12) << tab << " at " << width << "x" << height;
    }
}

/// The share of the rows between these shares of the screen's height, from its top, on which the picture changes at
/// the screen's left or right edge: a bar, a shade or a backdrop that stops there, where it should carry on.
double ShareOfRowsBrokenAtTheSides(const Bitmap& picture, const Rect& screen, float from, float to) {
    constexpr int kStep = 4;        // pixels to either side of the edge
    constexpr int kTolerance = 24;  // in any channel, for the blending of the edge's own pixels
    const auto broken = [&](int y, int edge, int inward) {
        const Bitmap::Pixel& outside = picture.At(edge - inward * kStep, y);
        const Bitmap::Pixel& inside = picture.At(edge + inward * kStep, y);
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(outside[channel] - inside[channel]) > kTolerance) return true;
        return false;
    };
    const int left = static_cast<int>(screen.min.x), right = static_cast<int>(screen.max.x) - 1;
    const int top = static_cast<int>(screen.min.y + from * screen.Height());
    const int bottom = static_cast<int>(screen.min.y + to * screen.Height());
    int brokenRows = 0;
    for (int y = top; y < bottom; ++y) brokenRows += broken(y, left, 1) || broken(y, right, -1);
    return double(brokenRows) / (bottom - top);
}

TEST_P(WindowMargins, ThePagesBarsShadesAndBackdropsCarryOnIntoTheMarginsBeside) {
    const auto [width, height] = GetParam();
    if (Screen::Viewport().min.x < 8) GTEST_SKIP() << "no margins beside the screen";
    struct Case {
        const char* screen;
        float from = 0, to = 1;  // the rows looked at, as shares of the screen's height
    };
    // The passes' bars and lanes, the trait tree's shades and its meadow, a promotion's backdrop above the rays that
    // spin across the screen's edges and over the margins, and the publisher's page at the start.
    for (const Case& each :
         {Case{"ChapterPassUIController"}, Case{"AchievementUIController"}, Case{"UpgradeUIController"},
          Case{"UnitPromotionUIController", 0, 0.2f}, Case{"PollenCI_UIController"}}) {
        StartAt({.chapter = 3, .stage = 5, .ownsEverything = true});
        OpenScreen(each.screen);
        Wait(1);
        EXPECT_LT(ShareOfRowsBrokenAtTheSides(Picture(), Screen::Viewport(), each.from, each.to), 0.02)
            << each.screen << " at " << width << "x" << height;
    }
}

// The shop's awning hangs once along the top of the screen, whichever tab's it is: beside the screen it goes on, and
// above and below it the margins show the shop's wall, where its mirror image read as a second awning.
TEST_P(WindowMargins, TheShopsAwningHangsOnceAlongTheTopOfTheScreen) {
    const auto [width, height] = GetParam();
    const Rect screen = Screen::Viewport();
    const bool above = screen.min.y >= 8, beside = screen.min.x >= 8;
    StartAt({.chapter = 3, .stage = 5, .ownsEverything = true});
    for (const char* tab : {"ShopUIController:package", "ShopUIController", "ShopUIController:premium"}) {
        OpenScreen(tab);
        Wait(1);
        int awnings = 0;
        for (const Ref<Image> image : scene::Root().GetAllInChildren<Image>()) {
            if (!image->sprite.Name().starts_with("shop/awning_")) continue;
            ++awnings;
            const auto [rows, columns] = MarginsDrawnBy(*image);
            if (above) {
                EXPECT_EQ(rows, 0) << tab << " at " << width << "x" << height;
            }
            if (beside) {
                EXPECT_GE(columns, 2 * static_cast<int>(screen.min.x)) << tab << " at " << width << "x" << height;
            }
        }
        EXPECT_EQ(awnings, 1) << tab;
    }
}

// The trait tree's line of the level limit, scrolled past the top of the screen, shows in the margin as the line it
// is, at its own place, where it stood over the whole margin above it as a red band.
TEST_P(WindowMargins, ALineBeyondTheScreensEdgeShowsInTheMarginAtItsOwnPlace) {
    const auto [width, height] = GetParam();
    if (Screen::Viewport().min.y < 8) GTEST_SKIP() << "no margins above the screen";
    StartAt({.chapter = 5, .stage = 5, .likeTheBot = true});
    OpenScreen("UpgradeUIController");
    Wait(1);
    Graphic& line = *UpgradeUIController::Instance()->GetNode().Find("bgImage/tree/content/limit")->Get<Graphic>();
    const float linePixels = line.GetNode().Size().y * Screen::Viewport().Width() / Screen::Size().x;
    const int rows = MarginsDrawnBy(line).first;
    EXPECT_GT(rows, 0) << "the line lies in the margin";
    EXPECT_LE(rows, std::ceil(linePixels) + 1) << width << "x" << height;
}

// Rays and glows wider than the screen reach over the margins as they are, lighting the margin beside the screen's edge
// as much as the screen beside it, rather than stopping in a bright band at the edge.
TEST_P(WindowMargins, TheCelebrationsLightsCarryOnIntoTheMarginsBeside) {
    const auto [width, height] = GetParam();
    if (Screen::Viewport().min.x < 8) GTEST_SKIP() << "no margins beside the screen";
    for (const char* screen :
         {"UnitPromotionUIController", "AbilityUpgradeUIController", "ChapterPackageUIController"}) {
        StartAt({.chapter = 3, .stage = 5, .ownsEverything = true});
        OpenScreen(screen);
        Wait(1);
        const auto [inside, outside] = LightBesideTheEdges();
        EXPECT_GT(inside, 1) << screen << " at " << width << "x" << height;
        EXPECT_GT(outside, 0.7 * inside) << screen << " at " << width << "x" << height;
    }
}

// The dim of a tutorial, around the hole that it leaves over what it points at or all over, carries on into the
// margins. It stands over a page whose backdrop does so too, as the lobby's icons beside the screen's edges do not.
TEST_P(WindowMargins, TheTutorialsDimCarriesOnIntoTheMarginsBeside) {
    const auto [width, height] = GetParam();
    if (Screen::Viewport().min.x < 8) GTEST_SKIP() << "no margins beside the screen";
    const auto focusOnPlay = [] {
        const Ref<Node> play = MainMenuUIController::Instance()->playButton->GetNode();
        TutorialUIController::Instance()->PlayFocus(true, play, {320, 320}, 0.2f, 0);
    };
    const std::pair<const char*, Action> dims[] = {
        {"the spotlight", [] { OpenScreen("ScreenTransitionUIController"); }},
        {"a hole", focusOnPlay},
        {"a dimmed panel", [] { TutorialUIController::Instance()->SetTouchPanel(true, 0); }}};
    for (const auto& [dim, show] : dims) {
        StartAt({.chapter = 3, .stage = 5, .ownsEverything = true});
        OpenScreen("ChapterPassUIController");
        Wait(1);
        show();
        Wait(1);
        EXPECT_LT(ShareOfRowsBrokenAtTheSides(Picture(), Screen::Viewport(), 0, 1), 0.02)
            << dim << " at " << width << "x" << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowMargins, testing::ValuesIn(kFarShapes),
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.first, shape.param.second); });

}  // namespace
}  // namespace bf
