/*
 * Tracks a press and derives the drawn scale from the real time since it last changed, so nothing
 * has to be advanced each frame and a pause does not freeze it.
 */
#include "engine/ui/Button.h"

#include <utility>

#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.12f;

}  // namespace

float Button::Squeeze() const {
    const auto since = static_cast<float>(Time::RealElapsed() - changedAt);
    return held ? Lerp(1.f, pressScale, Clamp01(since / kSinkSeconds))
                : Lerp(pressScale, 1.f, Clamp01(since / kRiseSeconds));
}

void Button::OnPointerDown(const PointerEvent&) {
    held = interactable;
    if (held) changedAt = Time::RealElapsed();
}

void Button::OnPointerUp(const PointerEvent&) {
    // Without a held press, as after a disable, `changedAt` stays as it is.
    if (std::exchange(held, false)) changedAt = Time::RealElapsed();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) OnClick();
}

void Button::OnDisable() { held = false; }

}  // namespace bf
