#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

/// An area to press and hold, such as the one that lets the player peek behind the choice popup.
class HideButtonController : public PointerHandler {
public:
    Action onPointerDown;
    Action onPointerUp;

    void OnPointerDown(const PointerEvent&) override {
        if (onPointerDown) onPointerDown();
    }
    void OnPointerUp(const PointerEvent&) override {
        if (onPointerUp) onPointerUp();
    }
};

}  // namespace bf
