/*
 * Tests the two components that show a skeleton, one in the world and one in the UI, inside a
 * small real window. Time is checked by running frames, looks by drawing the scene and reading
 * single pixels back from the capture.
 */
#include <gtest/gtest.h>

#include "engine/Frames.h"
#include "engine/app/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace bf {
namespace {

class SkeletonViewTest : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the scene is taken down while the window
    // still exists.
    ~SkeletonViewTest() override { scene::Shutdown(); }

    /// The red, green and blue drawn at an offset from the middle of the screen.
    std::array<int, 3> ColorAt(Vec2 offset) {
        window.Draw();
        const Vec2 at = Screen::ToPixel(Screen::Size() / 2 + offset);
        const auto [r, g, b, a] = window.Capture().At(at.x, at.y);
        return {r, g, b};
    }

    Window window{270, 480};
};

TEST_F(SkeletonViewTest, APauseStopsOnlyTheViewsOnGameTime) {
    auto& world = scene::Root().AddChild().Add<SkeletonRenderer>();
    auto& menu = scene::Root().AddChild().Add<SkeletonGraphic>();
    world.startingClip = menu.startingClip = "idle";
    world.SetData("unit_3");
    menu.SetData("unit_3");
    menu.unscaledTime = true;
    Time::SetScale(0);
    RunFrames(1);
    EXPECT_EQ(world.TrackTime(), 0);
    EXPECT_NEAR(menu.TrackTime(), 1, 0.02);
}

TEST_F(SkeletonViewTest, AFittedFigureFillsItsRectangleInItsSkin) {
    scene::Root().AddChild().Add<Camera>();
    Node& canvas = scene::Root().AddChild();
    canvas.Add<Canvas>();
    auto& dragon = canvas.AddChild().Add<SkeletonGraphic>();
    dragon.GetNode().SetSize({600, 600});
    dragon.fitToRect = true;
    dragon.SetData("unit_19", "A");
    dragon.Play("idle_UI");

    const Vec2 flank{-20, -160};
    const auto inSkinA = ColorAt(flank);
    // The rectangle reaches 300 from its middle, so a point 340 away shows what lies behind the
    // figure.
    EXPECT_NE(inSkinA, ColorAt({0, -340}));
    dragon.SetSkin("C");
    EXPECT_NE(ColorAt(flank), inSkinA);
    dragon.SetSkin("no such skin");
    // An unknown skin does not keep C on: the figure looks as it did in A.
    EXPECT_EQ(ColorAt(flank), inSkinA);
}

}  // namespace
}  // namespace bf
