#pragma once

#include <vector>

#include "support/record/Enum.h"

namespace bf {

BF_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
        OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce, InOutFlash);

/// The progress at time `t`, both from 0 to 1; some eases overshoot.
float Evaluate(Ease ease, float t);

/// A smooth curve through keys with slopes. It holds its end values outside them.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    static Curve Linear(float fromTime, float from, float toTime, float to);
    static Curve EaseInOut(float fromTime, float from, float toTime, float to) {
        return {{{fromTime, from}, {toTime, to}}};
    }

    float Evaluate(float time) const;

    /// In order of time.
    std::vector<Key> keys;
};

}  // namespace bf
