/*
 * Pushes the scroll and colour settings into the two images. The scroll and the solid colour are
 * written on start and by the setters, so a later change straight to `moveSpeed` or `moveAngle`
 * has no effect until a setter runs. The gradient is written every frame.
 */
#include "ui/effects/backgrounds/BackgroundPatternScrollController.h"

#include <numbers>

#include "core/widgets/PatternScrollController.h"

namespace bf::BackgroundSystem {

void BackgroundPatternScrollController::OnStart() {
    ApplyScroll();
    ApplySolidColor();
}

void BackgroundPatternScrollController::OnFrame() {
    if (useGradient && colorImage && !gradient.empty()) {
        colorImage->color = AdvanceGradient(gradient, colorChangeDuration, duration);
    }
}

void BackgroundPatternScrollController::SetSolidColor(Color color) {
    _solidColor = color;
    ApplySolidColor();
}

void BackgroundPatternScrollController::SetUseGradient(bool use) {
    useGradient = use;
    ApplySolidColor();
}

void BackgroundPatternScrollController::SetMoveAngle(float angle) {
    moveAngle = angle;
    ApplyScroll();
}

void BackgroundPatternScrollController::SetMoveSpeed(float speed) {
    moveSpeed = speed;
    ApplyScroll();
}

void BackgroundPatternScrollController::ApplyScroll() {
    // Negated because cosine and sine count counter-clockwise: 90 degrees at speed 2 gives (0,
    // -2).
    const float radians = -moveAngle * std::numbers::pi_v<float> / 180;
    if (patternImage) patternImage->scrollSpeed = Vec2{std::cos(radians), std::sin(radians)} * moveSpeed;
}

void BackgroundPatternScrollController::ApplySolidColor() {
    // Skipped under a gradient, but the colour is remembered and returns once the gradient is
    // turned off.
    if (!useGradient && colorImage) colorImage->color = _solidColor;
}

}  // namespace bf::BackgroundSystem
