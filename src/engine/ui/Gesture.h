#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

namespace bf {

/// One press of the pointer, from down to up. It decides between a click and a drag and tells the handlers.
class Gesture {
public:
    /// How far the pointer travels before a press is a drag, in canvas units.
    static constexpr float kDragThreshold = 24;
    /// A press this soon after a click, in seconds of real time, and this near it, in canvas units, is the second half
    /// of a double tap: a finger's two taps come within some 0.3 s and a fingertip of each other.
    static constexpr double kDoubleTapSeconds = 0.35;
    static constexpr float kDoubleTapReach = 100;

    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    /// The release will never come: the press ends where it stands, as when another press cuts it short.
    void Lose();
    /// A press at this point on this control would be the second tap of a double tap, meant for a window that has
    /// gone from under the finger.
    bool IsStraySecondTap(Vec2 point, const Ref<Node>& hit) const;

private:
    Ref<Node> TargetAt(Vec2 point) const;
    void Hover(Ref<Node> node);
    void CatchGlidingLists();
    void TryBeginDrag();
    void Finish(bool clicked);

    /// The last click, which outlives the gesture that made it.
    struct Click {
        Ref<Canvas> canvas;
        Vec2 point;
        double at = -1;
    };

    PointerEvent event;
    bool down = false;
    Ref<Node> pressed;
    Affine pressedTransform;
    Ref<Node> hovered;
    Ref<Node> dragged;
    bool dragging = false;
    bool mayClick = false;
    Click lastClick;
};

}  // namespace bf
