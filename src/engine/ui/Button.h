#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

/// Raises `OnClick` when its node is tapped; code may raise it too, whatever the button's state. While held it is drawn
/// a little smaller, without its node's scale being touched.
class Button : public PointerHandler {
public:
    Event<> OnClick;
    /// Off: the button still stops taps but does not answer them.
    bool interactable = true;
    /// Draws the graphics of its own node grey while it is not interactable.
    bool greyWhenDisabled = false;
    /// How much it shrinks while held; 1 for not at all.
    float pressScale = 0.94f;

    /// The scale that it is drawn at just now.
    float Squeeze() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override;

    bool held = false;
    double changedAt = -1;
};

}  // namespace bf
