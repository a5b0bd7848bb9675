#pragma once

#include "core/Singleton.h"
#include "engine/ui/PointerHandler.h"

namespace bf {

/// Swallows every tap on the screens and bars while it is on.
class TouchBlockUIController : public WithInstance<TouchBlockUIController> {
public:
    static TouchBlockUIController& Build(Node& parent);

    void SetOnOffTouchBlockPanel(bool isOn) { touchBlockPanel->SetActive(isOn); }
    bool IsBlocking() const { return touchBlockPanel->IsActiveSelf(); }

private:
    Ref<Node> touchBlockPanel;
};

/// Catches one touch on its node and hides the node.
class TouchBlockPanel : public PointerHandler {
public:
    Action OnTouchDown;

    void OnPointerDown(const PointerEvent&) override {
        SetActive(false);
        if (OnTouchDown) OnTouchDown();
    }
};

}  // namespace bf
