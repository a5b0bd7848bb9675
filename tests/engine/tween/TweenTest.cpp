/*
 * Tests tweens by running frames for a set time and comparing a node's position, or a count of
 * callbacks, with the value worked out for that moment. It covers delays, pauses, loops, killing
 * and restarting, and last the smoothness of the ease curves themselves.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/Frames.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

struct Tweens : testing::Test {
    float X() const { return node.LocalPosition().x; }
    Node& node = scene::Root().AddChild("node");
};

TEST_F(Tweens, TakeTheirStartAfterTheDelayAndOutliveDeactivation) {
    int completions = 0;
    tween::LocalMoveX(node, 20, 1).SetDelay(1).OnComplete([&] { ++completions; });
    RunFrames(0.5f);
    node.SetLocalPosition({10, 0});
    node.SetActive(false);
    RunFrames(1);
    // Half a second into the move, the default ease has covered three quarters of the way from 10
    // to 20. A start taken before the delay, at 0, would give 15.
    EXPECT_NEAR(X(), 17.5f, 1e-3);
    RunFrames(0.5f);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, OnlyRealTimeOnesMoveInAPause) {
    Time::SetScale(0);
    tween::LocalMoveX(node, 1, 1);
    tween::LocalMoveY(node, 1, 1).RealTime();
    RunFrames(1);
    EXPECT_EQ(node.LocalPosition(), (Vec2{0, 1}));
}

TEST_F(Tweens, ALoopingSequenceReplaysItsStepsUntilTheirOwnerKillsThem) {
    int beats = 0;
    Sequence(scene::Root())
        .Append(tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++beats; })
        .Append(tween::LocalMoveX(node, 0, 1).SetEase(Ease::Linear))
        .SetLoops(Tween::kForever);
    RunFrames(3.25f);
    // A round lasts 2 seconds, so 3.25 is 0.25 into the second round's way back: 10 - 2.5 = 7.5.
    // The beats fell at 1 and 3.
    EXPECT_NEAR(X(), 7.5f, 1e-3);
    EXPECT_EQ(beats, 2);
    // The node that the steps move is enough to stop them, though the sequence was made on the
    // root.
    tween::Kill(node);
    RunFrames(0.5f);
    EXPECT_NEAR(X(), 7.5f, 1e-3);
}

TEST_F(Tweens, KillingCompletesOnlyWhenAskedAndMayComeFromInside) {
    int completions = 0;
    tween::LocalMoveX(node, 5, 1).OnComplete([&] { ++completions; }).Kill(true);
    EXPECT_EQ(X(), 5);
    // Killed from its own update without being asked to complete, this one leaves the count at 1.
    tween::LocalMoveX(node, 9, 0).OnUpdate([&] { tween::Kill(node); }).OnComplete([&] { ++completions; });
    RunFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, AReusableCallRunsOncePerRestart) {
    int calls = 0;
    const Tween call = tween::Delay(node, 0.5f, [&] { ++calls; }).Reusable().Pause();
    // The first round finds the call still paused; each later one follows a Restart.
    for (int expected : {0, 1, 2}) {
        RunFrames(2);
        EXPECT_EQ(calls, expected);
        call.Restart();
    }
}

TEST(Ease, EveryEaseIsContinuousFromZeroToOne) {
    for (Ease ease : EnumValues<Ease>()) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Evaluate(ease, i / 1000.f), Evaluate(ease, (i + 1) / 1000.f), 0.03)
                << EnumName(ease) << " at " << i;
        }
    }
}

}  // namespace
}  // namespace bf
