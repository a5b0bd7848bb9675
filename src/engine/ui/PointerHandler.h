#pragma once

#include "engine/scene/Node.h"
#include "support/event/Event.h"

namespace bf {

/// Positions are screen points; `Canvas::ScreenToWorld` leads from there to any UI node's space.
struct PointerEvent {
    Vec2 position;
    /// Since the last event of this gesture.
    Vec2 delta;
    Vec2 pressPosition;
};

/// Makes its node's rectangle a target for the pointer; it needs no picture. A press goes to every enabled handler on
/// the topmost target and no further. Down comes first, then up, then the click, unless the press became a drag or
/// ended elsewhere.
class PointerHandler : public Component {
public:
    /// Widens the target on every side, in the node's units.
    float hitMargin = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The pressed pointer came onto the target, or left it or was lifted.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

/// Also takes drags that start on its node or on a target below it. The nearest node that wants a drag gets it, in all
/// its drag handlers; if that is not the pressed node, the press ends there with an up.
class DragHandler : public PointerHandler {
public:
    /// Asked with the way the drag sets out and, if nobody wants that, once more with no direction.
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

/// The pointer's doings as events, for those who would rather listen than derive. With no listeners it is an invisible
/// blocker.
class PointerArea : public DragHandler {
public:
    Event<const PointerEvent&> OnPressed, OnReleased, OnClicked, OnEntered, OnExited;
    Event<const PointerEvent&> OnDragBegan, OnDragged, OnDragEnded;

    void OnPointerDown(const PointerEvent& event) override { OnPressed(event); }
    void OnPointerUp(const PointerEvent& event) override { OnReleased(event); }
    void OnPointerClick(const PointerEvent& event) override { OnClicked(event); }
    void OnPointerEnter(const PointerEvent& event) override { OnEntered(event); }
    void OnPointerExit(const PointerEvent& event) override { OnExited(event); }
    void OnBeginDrag(const PointerEvent& event) override { OnDragBegan(event); }
    void OnDrag(const PointerEvent& event) override { OnDragged(event); }
    void OnEndDrag(const PointerEvent& event) override { OnDragEnded(event); }
    bool WantsDrag(Vec2) const override {
        return !OnDragBegan.IsEmpty() || !OnDragged.IsEmpty() || !OnDragEnded.IsEmpty();
    }
};

}  // namespace bf
