#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace bf {
namespace {

// After a stall the game goes on from where it was instead of catching up. Real time loses nothing.
constexpr float kLongestGameFrame = 0.1f;

}  // namespace

void Time::BeginFrame(float realSeconds) {
    ++frame;
    realDelta = realSeconds;
    unscaledDelta = std::min(realSeconds, kLongestGameFrame);
    delta = suspended ? 0 : unscaledDelta * scale;
    realElapsed += realDelta;
    wallClockLead += std::exchange(leadOwed, 0);
    unscaledElapsed += unscaledDelta;
    elapsed += delta;
    physicsOwed += delta;
}

bool Time::NextPhysicsStep() {
    inPhysicsStep = physicsOwed >= kPhysicsStep;
    if (inPhysicsStep) physicsOwed -= kPhysicsStep;
    return inPhysicsStep;
}

void Time::Reset() {
    scale = 1;
    suspended = false;
    delta = realDelta = unscaledDelta = 0;
    physicsOwed = 0;
}

}  // namespace bf
