#include "core/widgets/ButtonActionController.h"

#include "core/panel/PanelController.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr float kScaleSeconds = 0.1f;
constexpr float kJustPressed = 0.01f;
constexpr float kRepeatAfter = 0.5f;
constexpr float kRepeatEvery = 0.04f;

}  // namespace

void ButtonActionController::OnCreate() {
    ButtonUI = GetNode().Get<Button>();
    ButtonUI->pressScale = 1;
    defaultScale = GetNode().Scale();
    PanelController::OnOpenedPanelCountChange.Add(this, &ButtonActionController::CancelPress);
}

void ButtonActionController::OnPointerDown(const PointerEvent&) {
    if (!ButtonUI->interactable) return;
    ScaleTo(pressedScale, true);
    LongPressTime = kJustPressed;
    if (OnPress) OnPress();
}

void ButtonActionController::OnPointerUp(const PointerEvent&) {
    LongPressTime = 0;
    ScaleTo(1, true);
    if (OnRelease) OnRelease();
}

void ButtonActionController::CancelPress() {
    if (std::exchange(LongPressTime, 0) > 0) ScaleTo(1, false);
}

void ButtonActionController::OnPhysicsStep() {
    if (!OnLongPress || LongPressTime == 0) return;
    // A hold on a button that can no longer act only stops repeating; the button stays down until it is let go.
    if (!ButtonUI->interactable) {
        LongPressTime = 0;
        return;
    }

    // A step of game time lasts longer on the clock while the game runs slow (a skill being aimed), shorter while it
    // runs fast; the hold is counted on the clock.
    if (Time::Scale() > 0) LongPressTime += Time::kPhysicsStep / Time::Scale();
    if (LongPressTime <= kRepeatAfter) return;
    LongPressTime -= kRepeatEvery;
    ScaleTo(isPressed ? pressedScale : 1, false);
    isPressed = !isPressed;
    OnLongPress();
}

void ButtonActionController::ScaleTo(float factor, bool animated) {
    tween::Kill(scaling);
    if (animated) {
        tween::Scale(GetNode(), defaultScale * factor, kScaleSeconds).RealTime().AlsoOwnedBy(scaling);
    } else {
        GetNode().SetScale(defaultScale * factor);
    }
}

}  // namespace bf
