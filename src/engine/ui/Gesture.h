#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

/// One press of the pointer, from down to up. It decides between a click and a drag and tells the handlers.
class Gesture {
public:
    /// How far the pointer travels before a press is a drag, in canvas units.
    static constexpr float kDragThreshold = 24;

    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    /// The release will never come: the press ends where it stands, as when another press cuts it short.
    void Lose();

private:
    Ref<Node> TargetAt(Vec2 point) const;
    void Hover(Ref<Node> node);
    void CatchGlidingLists();
    void TryBeginDrag();
    void Finish(bool clicked);

    PointerEvent event;
    bool down = false;
    Ref<Node> pressed;
    Affine pressedTransform;
    Ref<Node> hovered;
    Ref<Node> dragged;
    bool dragging = false;
    bool mayClick = false;
};

}  // namespace bf
