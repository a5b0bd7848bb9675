/*
 * Steps the scene at a fixed 60 frames a second and checks when particles are born, arrive and
 * end, through the events and counts that a system reports.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

void Wait(float seconds) {
    // A started frame counts whole, so the wait is never shorter than asked.
    for (int frame = 0; frame < seconds * 60; ++frame) scene::RunFrame(1 / 60.f);
}

TEST(ParticleSystemTest, ABurstReportsEachArrivalThenItsEndAndRestartsWhenShownAgain) {
    auto& burst = ParticleSystem::AddToWorld(scene::Root().AddChild(), {.burst = 3, .life = {0.4f, 0.8f}});
    burst.attractor = scene::Root().AddChild();
    std::string heard;
    burst.OnArrived.Add(burst, [&] { heard += 'a'; });
    burst.OnFinished.Add(burst, [&] { heard += 'F'; });
    // Two seconds outlast the longest life of 0.8, so the end must have been told by now.
    Wait(2);
    EXPECT_EQ(heard, "aaaF");

    burst.SetActive(false);
    burst.SetActive(true);
    Wait(0.1f);
    // After 0.1 seconds none can have reached the shortest life of 0.4. Clearing them then tells
    // neither arrivals nor an end.
    EXPECT_EQ(burst.Count(), 3);
    burst.StopAndClear();
    Wait(2);
    EXPECT_EQ(heard, "aaaF");
}

TEST(ParticleSystemTest, ControlsReachChildrenAndOnlyRealTimeRunsInAPause) {
    auto& parent = ParticleSystem::AddToWorld(scene::Root().AddChild(), {});
    auto& child = ParticleSystem::AddToWorld(parent.GetNode().AddChild(), {.rate = 20, .loop = true});
    Time::SetScale(0);
    Wait(1);
    EXPECT_EQ(child.Count(), 0);
    parent.SetRealTime(true);
    Wait(3);
    // At 20 a second, each living about a second, the count settles near 20 however long the wait.
    EXPECT_NEAR(child.Count(), 20, 1);
    parent.Stop();
    Wait(1.1f);
    EXPECT_FALSE(child.IsPlaying());
}

}  // namespace
}  // namespace bf
