/*
 * Tests coroutines started on a component: when they run, which clock their waits follow, and how
 * they stop or fail. Most write words into one shared string, so its final text gives the order in
 * which they ran.
 */
#include <gmock/gmock.h>

#include "engine/Frames.h"
#include "engine/time/Time.h"
#include "support/log/Log.h"

namespace bf {
namespace {

struct Routines : testing::Test {
    Routine Say(std::string word, Wait wait) {
        co_await wait;
        said += word;
    }

    Component& owner = scene::Root().AddChild("owner").Add<Component>();
    std::string said;
};

TEST_F(Routines, RunAtOnceAndResumeInStartOrder) {
    owner.StartRoutine([&]() -> Routine {
        // This runs inside StartRoutine, before "b". In the next frame "c" resumes and its caller
        // goes on to "d" at once, ahead of "e", which was started later.
        said += "a";
        co_await Say("c", WaitFrame());
        said += "d";
    });
    owner.StartRoutine(Say("e", WaitSeconds(0)));
    said += "b";
    RunFrames();
    EXPECT_EQ(said, "abcde");
}

TEST_F(Routines, APauseHoldsGameTimeOnly) {
    owner.StartRoutine(Say("game", WaitSeconds(1)));
    owner.StartRoutine(Say("real ", WaitRealSeconds(1)));
    Time::SetScale(0);
    RunFrames(1);
    EXPECT_EQ(said, "real ");
    Time::SetScale(2);
    // At double speed, half a second is the whole game second that the first routine still waits
    // for.
    RunFrames(0.5f);
    EXPECT_EQ(said, "real game");
}

TEST_F(Routines, OneStoppedFromInsideGoesOnToItsNextWaitOnly) {
    const Action stops[] = {[&] { owner.StopAllRoutines(); }, [&] { owner.SetActive(false); }};
    for (const auto& stop : stops) {
        said.clear();
        auto handle = owner.StartRoutine([&]() -> Routine {
            // Forty characters exceed the usual inline buffer of a string, so reading it after
            // stop() needs the coroutine's frame to be still alive.
            const std::string local(40, 'x');
            co_await WaitFrame();
            stop();
            said += local.substr(0, 1);
            co_await Say("never", WaitFrame());
        });
        RunFrames(1);
        EXPECT_EQ(said, "x");
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, AnExceptionInANestedRoutineEndsTheWholeAndIsLoggedOnce) {
    auto failing = []() -> Routine {
        co_await WaitFrame();
        throw std::runtime_error("boom");
    };
    auto handle = owner.StartRoutine([&]() -> Routine {
        co_await failing();
        said += "never";
    });
    owner.StartRoutine([&]() -> Routine {
        // Waiting on a routine that failed resumes normally; the exception does not pass to the
        // one waiting.
        co_await handle;
        said += "joined";
    });
    RunFrames(1);
    EXPECT_EQ(said, "joined");
    EXPECT_EQ(log::TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace bf
