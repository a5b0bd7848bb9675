#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

// A slow phone draws five frames a second. The clock and what moves in real time (a popup growing into its place)
// keep to the wall clock, so that a countdown counts true seconds and a button is where the player sees it once its
// quarter second has passed; the battle's own time is held to a tenth of a second a frame, so that it never leaps.
TEST(SlowFrames, KeepRealTimeWholeAndHoldGameTimeBack) {
    Window window{540, 1170};
    Node& popup = scene::Root().AddChild("popup");
    popup.SetScale(0);
    tween::Scale(popup, 1.f, 0.25f).RealTime();
    const double realBefore = Time::RealElapsed(), gameBefore = Time::Elapsed();
    bool focused = true;
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame(
            window, [](float seconds) { scene::RunFrame(seconds); }, 0.2f, focused);
    }
    EXPECT_NEAR(Time::RealElapsed() - realBefore, 0.4, 1e-6);
    EXPECT_NEAR(Time::Elapsed() - gameBefore, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(popup.Scale().x, 1);
    popup.Destroy();
    scene::RunFrame(0);
}

// What waits for a moment of the game counts the seconds that the game has played: held back over slow frames as the
// battle's time is, and going on through a pause, which a wait would otherwise never see the end of.
TEST(SlowFrames, CountThePlayedSecondsThroughAPause) {
    Window window{540, 1170};
    const double playedBefore = Time::UnscaledElapsed(), gameBefore = Time::Elapsed();
    Time::SetScale(0);
    bool focused = true;
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame(
            window, [](float seconds) { scene::RunFrame(seconds); }, 0.2f, focused);
    }
    Time::SetScale(1);
    EXPECT_NEAR(Time::UnscaledElapsed() - playedBefore, 0.2, 1e-6);
    EXPECT_EQ(Time::Elapsed(), gameBefore);
}

}  // namespace
}  // namespace bf
