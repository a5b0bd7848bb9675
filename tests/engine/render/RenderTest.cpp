/*
 * Draws into a small window and reads single pixels back to check colours, clipping, batching, the
 * shared atlas and the sorting of the world. Some tests call the painter directly, in canvas
 * units; others build nodes under a camera and have the window draw them. Positions are canvas
 * coordinates with y pointing up, converted to pixels only when a colour is read. The last two
 * tests need no window, only the screen's fitting and the sprite lookup.
 */
#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "support/log/Log.h"

namespace bf {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kBlack = Color::Black(), kWhite = Color::White();
// In canvas units, 1080 to the window's width: a square of 800 centred on (500, 500).
constexpr Rect kBox{{100, 100}, {900, 900}};

class RenderTest : public testing::Test {
protected:
    RenderTest() { painter.BeginScreen(kBlack); }
    // Runs before the members are destroyed, so the scene's nodes go while the window still
    // exists.
    ~RenderTest() override { scene::Shutdown(); }

    testing::AssertionResult Shows(Vec2 point, Color expected) {
        // Ends the drawing so far, so that the pixels read back include it. A test may ask for
        // several points in a row.
        painter.End();
        const Vec2 at = Screen::ToPixel(point);
        const auto [r, g, b, a] = window.Capture().At(at.x, at.y);
        // The three channels may be off by less than 12 of 255 in total, which allows for rounding
        // and blending. Alpha is not compared.
        if (std::abs(r - expected.r * 255) + std::abs(g - expected.g * 255) + std::abs(b - expected.b * 255) < 12) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the pixel is " << +r << ' ' << +g << ' ' << +b;
    }

    // The square sits at its parent's origin, so squares under unmoved parents cover one another
    // and the centre pixel shows the topmost.
    static SpriteRenderer& AddSquare(Node& parent, Color color, int order, float depth = 0) {
        auto& square = parent.AddChild().Add<SpriteRenderer>();
        square.size = {1, 1};
        square.color = color;
        square.sortingOrder = order;
        square.GetNode().depth = depth;
        return square;
    }

    Window window{270, 480};
    // Declared after the window, since members are initialised in order and this one refers into
    // it.
    Painter& painter = window.GetPainter();
};

TEST_F(RenderTest, PaintsChangeThePicturesColours) {
    // Half red over blue gives (0.5, 0, 0.5), and adding red to blue gives (1, 0, 1). Grey takes
    // green's share of brightness, 0.587. The gradient runs from red at the top: y 700 is (700 -
    // 100) / 800 = 0.75 of the way up, so three quarters red.
    const std::pair<Paint, Color> cases[] = {{{.color = kRed.WithAlpha(0.5f)}, {0.5f, 0, 0.5f}},
                                             {{.color = kRed, .additive = true}, {1, 0, 1}},
                                             {{.color = kGreen, .grey = 1}, {0.587f, 0.587f, 0.587f}},
                                             {{.gradient = PaintGradient{kRed, kGreen}}, {0.75f, 0.25f, 0}}};
    for (const auto& [paint, expected] : cases) {
        painter.BeginScreen(kBlue);
        painter.DrawStretched("shapes/square", kBox, {}, paint);
        EXPECT_TRUE(Shows({500, 700}, expected));
    }
    painter.DrawStretched("app/icon", kBox, {}, {.black = kWhite});
    EXPECT_TRUE(Shows({500, 250}, kWhite));
}

TEST_F(RenderTest, FillsUncoverTheRightQuarters) {
    const Vec2 quarters[] = {{700, 700}, {700, 300}, {300, 300}, {300, 700}};  // clockwise from the top right
    // Each string has one character for each quarter, in the order above, with # for shown. "..##"
    // is the two left quarters, and "###." is all but the top left.
    const std::tuple<FillFrom, float, std::string> cases[] = {{FillFrom::Left, 0.5f, "..##"},
                                                              {FillFrom::Top, 0.5f, "#..#"},
                                                              {FillFrom::Clockwise, 0.25f, "#..."},
                                                              {FillFrom::Clockwise, 0.75f, "###."},
                                                              {FillFrom::CounterClockwise, 0.25f, "...#"}};
    for (const auto& [from, amount, shown] : cases) {
        painter.BeginScreen(kBlack);
        painter.DrawFilled("shapes/rounded", kBox, from, amount, {});
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shows(quarters[i], shown[i] == '#' ? kWhite : kBlack)) << shown;
    }
}

// The clips leave only x and y below 500. Each blue point lies outside just one of them, so either
// clip failing to hold would show red there. The turned square covers all three points.
TEST_F(RenderTest, ClipsNestAndCostNoDrawCall) {
    painter.DrawStretched({}, kBox, {}, {.color = kBlue});
    painter.PushClip({{0, 0}, {500, 2000}}, {});
    painter.PushClip({{0, 0}, {2000, 500}}, {});
    painter.DrawStretched("shapes/square", Rect::Around({}, {1400, 1400}), Affine::From({500, 500}, 30),
                          {.color = kRed});
    EXPECT_TRUE(Shows({480, 480}, kRed));
    EXPECT_TRUE(Shows({520, 480}, kBlue));
    EXPECT_TRUE(Shows({480, 520}, kBlue));
    // The fill and the clipped square go out together, so changing the clip must not split the
    // batch.
    EXPECT_EQ(painter.DrawCalls(), 1);
}

TEST_F(RenderTest, PicturesPastWhatOneDrawCallIndexesGoOnInTheNext) {
    // Each a quarter of four corners, so that the first vertex past the limit is the last picture's.
    constexpr int kPictures = (1 << 16) / 4 + 1;
    for (int i = 0; i < kPictures; ++i) {
        painter.DrawStretched({}, kBox, Affine::From({i * 1e-3f, 0}), {.color = i + 1 < kPictures ? kBlue : kRed});
    }
    // With 16-bit indices 16384 pictures fill the vertices 0 to 65535. The red one begins at
    // 65536, and an index that wrapped round would lose it.
    EXPECT_TRUE(Shows({500, 500}, kRed));
    EXPECT_EQ(painter.DrawCalls(), 2);
}

TEST_F(RenderTest, ACutOutKeepsItsHoleWhenTheAtlasStartsAfreshAndGrows) {
    // The mask hides what falls inside the circle of radius 400 about (500, 500), leaving a hole
    // in both rectangles.
    painter.PushMask("shapes/circle", kBox, {}, true);
    painter.DrawStretched({}, {{0, 0}, {1080, 500}}, {}, {.color = kRed});
    Atlas& atlas = painter.SharedAtlas();
    // A bitmap this large makes the atlas start again while the mask is still pushed, so the
    // mask's picture has to be found anew for the green rectangle.
    atlas.Add(Atlas::kCustomKey, Bitmap(2500, 2500), {});
    // Without a new generation the checks below would pass without testing anything.
    ASSERT_GT(atlas.Generation(), 1);
    painter.DrawStretched({}, {{0, 500}, {1080, 1920}}, {}, {.color = kGreen});
    painter.PopMask();
    // About 523 from the circle's centre, so inside its box but outside the hole.
    EXPECT_TRUE(Shows({130, 130}, kRed));
    EXPECT_TRUE(Shows({500, 300}, kBlack));
    EXPECT_TRUE(Shows({500, 700}, kBlack));
    EXPECT_TRUE(Shows({500, 1500}, kGreen));
}

TEST_F(RenderTest, PicturesDrawnAgainOnceTheAtlasHasStartedAfreshAndGrownTakeTheirNewPlaceInIt) {
    // The same sliced sprite over the same rectangle and the same figure's part at the same size, before and after.
    const auto draw = [&](float x, Color color) {
        const Affine across = Affine::From({x, 0});
        painter.DrawSliced("shapes/rounded", {{0, 100}, {400, 500}}, across, {.color = color});
        const PaintedPart part{"shapes/square", across * Affine::From({200, 1100}, 0, {4, 4}), kWhite};
        painter.DrawParts({&part, 1}, {.color = color});
    };
    draw(0, kRed);
    Atlas& atlas = painter.SharedAtlas();
    atlas.Add(Atlas::kCustomKey, Bitmap(2500, 2500), {});
    ASSERT_GT(atlas.Generation(), 1);
    // The same sizes again, half a screen to the right. Anything remembered from the first drawing
    // still points at places in the old atlas.
    draw(540, kGreen);
    for (const Vec2 at : {Vec2{200, 300}, {300, 1200}}) {
        // The pictures queued before the restart must keep their look too, not just the new ones.
        EXPECT_TRUE(Shows(at, kRed));
        EXPECT_TRUE(Shows(at + Vec2{540, 0}, kGreen));
    }
}

TEST_F(RenderTest, TheWorldSortsByOrderThenDepthWithGroupsAsOne) {
    scene::Root().AddChild().Add<Camera>();
    const auto topmostIs = [&](Color color) {
        window.Draw();
        return Shows(Screen::Size() / 2, color);
    };
    // Equal orders fall back to depth, where the smaller one lies on top. Raising the other's
    // order to 6 then outweighs its depth.
    AddSquare(scene::Root(), kRed, 5, 1);
    auto& further = AddSquare(scene::Root(), kGreen, 5, 2);
    EXPECT_TRUE(topmostIs(kRed));
    further.sortingOrder = 6;
    EXPECT_TRUE(topmostIs(kGreen));

    // Inside the group 100 and 99 only rank its own two squares. Against the rest the group's
    // order counts, so green at 6 hides both until the group gets 7.
    auto& group = scene::Root().AddChild().Add<SortingGroup>();
    AddSquare(group.GetNode(), kBlue, 100);
    AddSquare(group.GetNode(), kWhite, 99);
    EXPECT_TRUE(topmostIs(kGreen));
    group.sortingOrder = 7;
    EXPECT_TRUE(topmostIs(kBlue));
}

TEST_F(RenderTest, TheWorldDrawsARendererWhereverItMovesAndWhileItRuns) {
    scene::Root().AddChild().Add<Camera>();
    const auto topmostIs = [&](Color color) {
        window.Draw();
        return Shows(Screen::Size() / 2, color);
    };
    // Stays in place under the red square throughout, so blue means that red was not drawn.
    AddSquare(scene::Root(), kBlue, 0);
    auto& red = AddSquare(scene::Root(), kRed, 1);
    Node& square = red.GetNode();
    // Branches that hold nothing drawn until the square comes.
    Node& empty = scene::Root().AddChild().AddChild();
    Node& hidden = scene::Root().AddChild();
    hidden.SetActive(false);
    // Each step starts from what the one before left behind, so their order matters. Red is
    // expected whenever the square is enabled and every node above it is active.
    const std::pair<std::function<void()>, Color> steps[] = {
        {[&] { square.SetParent(empty); }, kRed},
        {[&] { empty.SetActive(false); }, kBlue},
        {[&] { empty.SetActive(true); }, kRed},
        {[&] { square.SetParent(hidden); }, kBlue},
        {[&] { square.SetParent(*empty.Parent()); }, kRed},
        {[&] { red.SetEnabled(false); }, kBlue},
        {[&] { red.SetEnabled(true); }, kRed},
        {[&] { scene::Keep(square); }, kRed},
        {[&] { square.SetParent(empty); }, kRed},
        {[&] { empty.Parent()->Destroy(); }, kBlue},
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        steps[step].first();
        // A frame of no length lets the change take hold, such as a destroyed node going at the
        // frame's end, without moving time on.
        scene::RunFrame(0);
        EXPECT_TRUE(topmostIs(steps[step].second)) << "after step " << step;
    }
}

TEST_F(RenderTest, ANodesRenderersDrawInTheOrderOfItsComponentsHoweverTheyStartAndStop) {
    scene::Root().AddChild().Add<Camera>().background = kBlack;
    const auto topmostIs = [&](Color color) {
        window.Draw();
        return Shows(Screen::Size() / 2, color);
    };
    SpriteRenderer& red = AddSquare(scene::Root(), kRed, 0);
    Node& node = red.GetNode();
    // Same node and same order as the red one, so the later component is drawn over it. Switching
    // either off and on must not change that.
    auto& green = node.Add<SpriteRenderer>();
    green.size = {1, 1};
    green.color = kGreen;
    // Has to remain the root's last child, because a step below finds it with back().
    AddSquare(scene::Root(), kWhite, 1).GetNode().SetActive(false);
    // Filled in by the step that adds it, and read by the last step, so these two cannot be
    // swapped.
    SpriteRenderer* blue = nullptr;
    const std::pair<std::function<void()>, Color> steps[] = {
        {[] {}, kGreen},
        {[&] { red.SetEnabled(false); }, kGreen},
        {[&] { red.SetEnabled(true); }, kGreen},
        {[&] { green.SetEnabled(false); }, kRed},
        {[&] { green.SetEnabled(true); }, kGreen},
        {[&] { node.SetActive(false); }, kBlack},
        {[&] { node.SetActive(true); }, kGreen},
        {[&] { green.DestroyComponent(); }, kRed},
        {[&] {
             // Added after green is gone, it comes last among the node's components and so covers
             // red.
             blue = &node.Add<SpriteRenderer>();
             blue->size = {1, 1};
             blue->color = kBlue;
         },
         kBlue},
        {[&] { red.sortingOrder = 1; }, kRed},
        // A group on the node sorts its renderers as one, by the group's order, under a later square of order 1.
        {[&] { scene::Root().ChildNodes().back()->SetActive(true); }, kWhite},
        {[&] { node.Add<SortingGroup>().sortingOrder = 2; }, kRed},
        {[&] { node.Get<SortingGroup>()->DestroyComponent(); }, kWhite},
        {[&] {
             blue->DestroyComponent();
             red.DestroyComponent();
         },
         kWhite},
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        steps[step].first();
        scene::RunFrame(0);
        EXPECT_TRUE(topmostIs(steps[step].second)) << "after step " << step;
    }
}

TEST_F(RenderTest, ACameraDrawsItsLayersUprightIntoATexture) {
    auto& camera = scene::Root().AddChild().Add<Camera>();
    camera.target = std::make_shared<RenderTexture>(Vec2{400, 400});
    // Half the height of the view: 1 shows two units, so the square 400 by 400 texture holds two
    // units each way.
    camera.orthographicSize = 1;
    // Bit 0, so only layer 0 is drawn and the green square on layer 3 stays out.
    camera.layerMask = 1;
    camera.background = kBlue;
    AddSquare(scene::Root(), kRed, 0).GetNode().SetPosition({0, 0.5f});
    AddSquare(scene::Root(), kGreen, 1).GetNode().layer = 3;
    // The texture must be filled by this draw before the painter shows it.
    window.Draw();
    painter.DrawTexture(*camera.target, kBox, {});
    // 100 above the middle of an 800 box is 0.25 units up, within the red square's 0 to 1. The
    // point below is background, so a picture upside down would swap the two, and the green square
    // would cover both.
    EXPECT_TRUE(Shows({500, 600}, kRed));
    EXPECT_TRUE(Shows({500, 400}, kBlue));
}

TEST(ScreenTest, FitsAnyWindowAndCentresInIt) {
    // The canvas is 1080 wide and 1920 to 2340 high. A window 1540 by 960 is too wide, so 960 * 9
    // / 16 = 540 is centred from 500 to 1040. One 540 by 1370 is too tall, so 1170 is used with
    // 100 left at each end.
    const std::tuple<int, int, float, Rect> cases[] = {{540, 1080, 2160, {{0, 0}, {540, 1080}}},
                                                       {1540, 960, 1920, {{500, 0}, {1040, 960}}},
                                                       {540, 1370, 2340, {{0, 100}, {540, 1270}}}};
    for (const auto& [width, height, canvasHeight, viewport] : cases) {
        Screen::FitToWindow(width, height);
        EXPECT_EQ(Screen::Height(), canvasHeight);
        EXPECT_EQ(Screen::Viewport(), viewport);
        // Pixels count downwards from the top and the canvas upwards, so the viewport's first
        // corner is the canvas's full height.
        EXPECT_EQ(Screen::FromPixel(viewport.min), (Vec2{0, canvasHeight}));
    }
}

TEST(SpriteTest, AnUnknownNameIsAnErrorUnlessOnlyAskedFor) {
    EXPECT_FALSE(Sprite::Find("shapes/nothing"));
    EXPECT_TRUE(log::TakeErrors().empty());
    // Constructing a sprite by name demands that it exists and logs an error, where Find merely
    // answers.
    EXPECT_FALSE(Sprite("shapes/nothing"));
    EXPECT_EQ(log::TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace bf
