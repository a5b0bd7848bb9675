/*
 * Measures the sideways travel from press to release and calls one of three actions.
 */
#include "ui/lobby/widgets/SnapScroll.h"

namespace bf {

void SnapScroll::Begin(const PointerEvent& event) {
    startDragPositionX = event.pressPosition.x;
    isHeld = true;
}

void SnapScroll::Release(const PointerEvent& event) {
    // Pointer-up and end of drag both come here; the first clears the flag, so the second does
    // nothing.
    if (!std::exchange(isHeld, false)) return;
    // Pressed at 600 and released at 300, the travel is 300: past 250 and positive, so right to
    // left.
    const float travel = startDragPositionX - event.position.x;
    const Action action = std::abs(travel) <= dragThreshold ? OnHold
                          : travel > 0                      ? OnDrag_RightToLeft
                                                            : OnDrag_LeftToRight;
    if (action) action();
}

}  // namespace bf
