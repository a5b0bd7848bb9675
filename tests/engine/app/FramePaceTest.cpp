#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/MainLoop.h"

namespace bf {
namespace {

// The same battle on any screen: a display that draws faster than sixty frames a second has the game run sixty of
// them, evenly enough that none of its frames is longer than two of the game's but for the display's unevenness; a
// slower one has the game run each of its own. A display's frames come a little early or late, as a browser's do.
TEST(FramePace, TheGameRunsSixtyFramesASecondOnAFasterDisplayAndEveryFrameOfASlowerOne) {
    constexpr double kSeconds = 10, kJitter = 0.002;
    for (const double rate : {30., 50., 59.9, 60., 60.1, 75., 90., 120., 144., 165., 240.}) {
        SCOPED_TRACE(rate);
        FramePace pace;
        int frames = 0;
        double last = 0, longest = 0;
        for (int shown = 0; shown < rate * kSeconds; ++shown) {
            const double at = shown / rate + kJitter * std::sin(shown * 1.7);
            if (!pace.IsDue(at)) continue;
            ++frames;
            if (frames > 1) longest = std::max(longest, at - last);
            last = at;
        }
        EXPECT_NEAR(frames, std::min(rate, 60.) * kSeconds, 2);
        EXPECT_LT(longest, 2 / std::min(rate, 60.) + 2 * kJitter);
    }
}

// A display frame after a stall runs at once, and the frames after it keep sixty a second from there, with no burst
// of short frames to catch up with those that the stall took.
TEST(FramePace, AStallIsFollowedBySixtyFramesASecondAgain) {
    FramePace pace;
    const double rate = 144;
    int frames = 0;
    for (int shown = 0; shown < rate; ++shown) frames += pace.IsDue(shown / rate);
    EXPECT_TRUE(pace.IsDue(3));
    frames = 0;
    for (int shown = 1; shown <= rate; ++shown) frames += pace.IsDue(3 + shown / rate);
    EXPECT_NEAR(frames, 60, 2);
}

}  // namespace
}  // namespace bf
