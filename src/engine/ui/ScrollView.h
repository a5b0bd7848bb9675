#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

/// Moves its content, a child node, by drag and wheel behind the window of its own rectangle; a `Mask` beside it does
/// the clipping. Content glides on after a flick and springs back from beyond its ends, on real time. Its anchored
/// position may also be set directly, and disabling the view freezes it.
class ScrollView : public DragHandler {
public:
    Ref<Node> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Off: the content stops dead at its ends.
    bool elastic = true;
    /// Canvas units per second; exactly zero at rest.
    Vec2 velocity;

    /// The content moved, by whatever cause; gives the horizontal and vertical position.
    Event<Vec2> OnScrolled;
    Event<const PointerEvent&> OnDragBegan, OnDragEnded;

    /// 1 at the top and 0 at the bottom, as a scrollbar's value; 1 while all the content fits.
    float VerticalPosition() const;
    void SetVerticalPosition(float position);
    /// 0 at the left and 1 at the right.
    float HorizontalPosition() const;
    void SetHorizontalPosition(float position);
    /// The content's anchored position that brings a node inside it as near to the window's middle as the ends allow.
    Vec2 PositionToShow(Node& target) const;
    /// The content's anchored position nearest to the present one that shows a node inside it whole, with `margin`
    /// canvas units around it, as far as the ends allow: the present one when it shows already. Of a node larger than
    /// the window, its lower or left edge shows.
    Vec2 PositionToReveal(Node& target, float margin = 0) const;
    void ScrollTo(Node& target);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    bool WantsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches);

private:
    using Axis = float Vec2::*;

    void OnDisable() override;
    void OnLateFrame() override;

    bool Scrolls(Axis axis) const { return axis == &Vec2::x ? horizontal : vertical; }
    Rect Travel() const;
    /// The rectangle of a node inside the content, in the window's own space.
    Rect InWindow(Node& target) const;
    Vec2 Confined(Vec2 position) const;
    float Fraction(Axis axis) const;
    void SetFraction(Axis axis, float fraction);
    void Coast(Axis axis, float seconds);

    bool dragging = false;
    /// The drag ended since the last frame, whose moves its speed has yet to take in.
    bool released = false;
    Vec2 pulledTo;
    Vec2 lastPosition;
};

}  // namespace bf
