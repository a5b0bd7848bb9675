#pragma once

#include "support/math/Geometry.h"

namespace bf {

/// A bob with a sway that is out of step with it, so that the path never looks like a loop.
struct Drift {
    Vec2 At(double time, float phase) const {
        return {sway * static_cast<float>(std::sin(swayPhase * phase + swayRate * speed * time)),
                bob * static_cast<float>(std::sin(phase + speed * time))};
    }

    float bob;
    float sway;
    /// Radians per second.
    float speed;
    /// The sway's speed and phase, as multiples of the bob's.
    float swayRate;
    float swayPhase;
};

}  // namespace bf
