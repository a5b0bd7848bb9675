/*
 * Runs an image's colour through a gradient frame by frame.
 */
#include "core/widgets/PatternScrollController.h"

#include "engine/time/Time.h"

namespace bf {

Color AdvanceGradient(const std::vector<Color>& gradient, float cycleSeconds, float& elapsed) {
    elapsed += Time::Delta();
    if (elapsed > cycleSeconds) elapsed = 0;

    // Needs at least one colour, which OnFrame checks.
    const size_t last = gradient.size() - 1;
    // Five colours, a cycle of 4 and 1.5 elapsed give 0.375 * 4 = 1.5, halfway between colours 1
    // and 2.
    const float position = InverseLerp(0, cycleSeconds, elapsed) * static_cast<float>(last);
    const auto before = static_cast<size_t>(position);
    return Lerp(gradient[before], gradient[std::min(before + 1, last)], position - std::floor(position));
}

void PatternScrollController::OnFrame() {
    if (colorImage && !gradient.empty()) colorImage->color = AdvanceGradient(gradient, colorChangeDuration, duration);
}

}  // namespace bf
