#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

/// Tells a swipe on its node from a hold, once for each gesture.
class SnapScroll : public DragHandler {
public:
    /// The longest sideways travel that is still a hold.
    float dragThreshold = 250;
    Action OnDrag_RightToLeft, OnDrag_LeftToRight, OnHold;

    void OnPointerDown(const PointerEvent& event) override { Begin(event); }
    void OnBeginDrag(const PointerEvent& event) override { Begin(event); }
    void OnPointerUp(const PointerEvent& event) override { Release(event); }
    void OnEndDrag(const PointerEvent& event) override { Release(event); }

private:
    void Begin(const PointerEvent& event);
    void Release(const PointerEvent& event);

    float startDragPositionX = 0;
    bool isHeld = false;
};

}  // namespace bf
