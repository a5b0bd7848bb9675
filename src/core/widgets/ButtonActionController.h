#pragma once

#include "engine/ui/Button.h"

namespace bf {

/// Beside a button: shrinks it while it is pressed and, when `OnLongPress` is set, repeats that action for as long as
/// it is held. A panel that opens or closes meanwhile ends the press.
class ButtonActionController : public PointerHandler {
public:
    float pressedScale = 0.85f;
    Action OnPress;
    Action OnRelease;
    Action OnLongPress;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override { CancelPress(); }

private:
    void OnPhysicsStep() override;
    void CancelPress();
    void ScaleTo(float factor, bool animated);

    Ref<Button> ButtonUI;
    Vec2 defaultScale{1, 1};
    Object scaling;
    /// Real seconds; 0 while not pressed.
    float LongPressTime = 0;
    /// The phase of the pulse during a long press.
    bool isPressed = false;
};

}  // namespace bf
