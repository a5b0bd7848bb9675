/*
 * Turns progress into eased progress in two separate ways. The first looks a formula up by the
 * enum's numeric order and mirrors it for the out and in-out forms. The second blends between
 * neighbouring keys of a curve, using their slopes, and takes any time rather than 0 to 1.
 */
#include "engine/tween/Ease.h"

#include "support/math/Geometry.h"

namespace bf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float BounceIn(float t) {
    const float x = (1 - t) * 2.75f;
    const auto [middle, top] = x < 1      ? Vec2{0, 0}
                               : x < 2    ? Vec2{1.5f, 0.75f}
                               : x < 2.5f ? Vec2{2.25f, 0.9375f}
                                          : Vec2{2.625f, 0.984375f};
    return 1 - ((x - middle) * (x - middle) + top);
}

// The "in" form of each family, in the order of `Ease`; the other two forms are its mirror images.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t * 10 - 10.75f) * 2 * kPi / 3); },
    BounceIn,
};

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    // Returned exactly, as some formulas miss their ends: expo would give about 0.001 at 0.
    if (ease == Ease::Linear || t == 0 || t == 1) return t;
    // A flash of a single beat is a plain swell.
    const int index = ToInt(ease == Ease::InOutFlash ? Ease::InOutQuad : ease) - 1;
    // After Linear the enum runs in threes: OutQuad is number 5, so index 4, family 1, remainder
    // 1, the out form.
    const auto in = kFamilies[index / 3];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

Curve Curve::Linear(float fromTime, float from, float toTime, float to) {
    const float slope = (to - from) / (toTime - fromTime);
    return {{{fromTime, from, slope, slope}, {toTime, to, slope, slope}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key strictly later than `time`: of keys that share a time the last rules, and the
    // span below cannot be zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& from = next[-1];
    if (next == keys.end()) return from.value;
    const float span = next->time - from.time, t = (time - from.time) / span, rest = 1 - t;
    return Lerp(from.value, next->value, t * t * (3 - 2 * t)) +
           span * t * rest * (from.outSlope * rest - next->inSlope * t);
}

}  // namespace bf
