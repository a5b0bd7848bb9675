/*
 * Scrolls a content node inside this node's rectangle by moving its anchored position. Travel
 * gives the range of positions that dragging, jumping and coasting work from, and an elastic view
 * may overshoot it for a while. Drags move the content at once, while the wheel only adds
 * velocity, which OnLateFrame spends through Coast. OnLateFrame also turns drag moves into the
 * speed of the glide after release, and compares positions to tell listeners of a scroll.
 */
#include "engine/ui/ScrollView.h"

#include <utility>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutItem.h"

namespace bf {
namespace {

constexpr float Vec2::*kAxes[] = {&Vec2::x, &Vec2::y};

constexpr float kFriction = 2.6f;        // per second
constexpr float kEdgeFriction = 30;      // per second, beyond an end
constexpr float kSpring = 14;            // per second
constexpr float kRestSpeed = 12;         // canvas units per second
constexpr float kRestDistance = 0.5f;    // canvas units
constexpr float kVelocityResponse = 20;  // per second: how fast a drag's speed is believed
constexpr float kWheelSpeed = 700;       // canvas units per second and notch

/// How far content follows a pull beyond its end: ever less, and never by more than the window.
float Rubber(float pull, float window) {
    // With a window of 100, a pull of 100 moves the content by 100 - 100 / 1.55, about 35, and a
    // pull of 1000 by about 85.
    return window > 0 ? std::copysign(window - window / (std::abs(pull) * 0.55f / window + 1), pull) : 0;
}

}  // namespace

/// The anchored positions at which the content covers the window. Content that is too short has one, set by its pivot.
Rect ScrollView::Travel() const {
    const Rect window = GetNode().LocalRect();
    const Affine toView = content->Parent() == &GetNode()
                              ? content->LocalTransform()
                              : GetNode().WorldTransform().Inverse() * content->WorldTransform();
    const Rect covered = toView.Bounds(content->LocalRect());
    // The lower bound brings the max edges together, the upper one the min edges. With a window
    // from 0 to 100 and content covering -200 to 100 at position 0, the range is 0 to 200.
    Rect travel{content->AnchoredPosition() + window.max - covered.max,
                content->AnchoredPosition() + window.min - covered.min};
    for (Axis axis : kAxes) {
        if (travel.min.*axis <= travel.max.*axis) continue;
        // The bounds cross when the content is shorter than the window. A pivot of 1 then holds it
        // at the max edge, 0 at the min edge. Joining them also keeps the std::clamp in Confined
        // valid, which needs min <= max.
        travel.min.*axis = travel.max.*axis = Lerp(travel.max.*axis, travel.min.*axis, content->Pivot().*axis);
    }
    return travel;
}

Vec2 ScrollView::Confined(Vec2 position) const {
    const Rect travel = Travel();
    for (Axis axis : kAxes) {
        position.*axis = Scrolls(axis) ? std::clamp(position.*axis, travel.min.*axis, travel.max.*axis)
                                       : content->AnchoredPosition().*axis;
    }
    return position;
}

float ScrollView::Fraction(Axis axis) const {
    UpdateLayouts();
    const Rect travel = Travel();
    const float length = travel.Size().*axis;
    if (length < kRestDistance) return axis == &Vec2::y ? 1 : 0;
    // Counted down from the upper bound, so 1 is the top and 0 the left end: in a range of 0 to
    // 200, position 50 gives 0.75.
    return (travel.max.*axis - content->AnchoredPosition().*axis) / length;
}

void ScrollView::SetFraction(Axis axis, float fraction) {
    // The range depends on the content's size, which this settles even while the content is
    // hidden; UpdateLayouts would pass it over.
    RebuildLayout(*content);
    const Rect travel = Travel();
    Vec2 position = content->AnchoredPosition();
    position.*axis = Lerp(travel.max.*axis, travel.min.*axis, fraction);
    content->SetAnchoredPosition(position);
    velocity.*axis = 0;
}

float ScrollView::VerticalPosition() const { return Fraction(&Vec2::y); }
void ScrollView::SetVerticalPosition(float position) { SetFraction(&Vec2::y, position); }
float ScrollView::HorizontalPosition() const { return Fraction(&Vec2::x); }
void ScrollView::SetHorizontalPosition(float position) { SetFraction(&Vec2::x, position); }

// Summed up the tree, because a popup that is still at scale 0 has no usable world positions.
Rect ScrollView::InWindow(Node& target) const {
    Affine toWindow;
    // `target` must lie below this node, or the loop runs on to the root and the result is in
    // another space.
    for (const Node* step = &target; step && step != &GetNode(); step = step->Parent()) {
        toWindow = step->LocalTransform() * toWindow;
    }
    return toWindow.Bounds(target.LocalRect());
}

Vec2 ScrollView::PositionToShow(Node& target) const {
    RebuildLayout(*content);
    return Confined(content->AnchoredPosition() + GetNode().LocalRect().Center() - InWindow(target).Center());
}

Vec2 ScrollView::PositionToReveal(Node& target, float margin) const {
    RebuildLayout(*content);
    const Rect window = GetNode().LocalRect(), shown = InWindow(target);
    Vec2 position = content->AnchoredPosition();
    for (Axis axis : kAxes) {
        const float beyondMax = shown.max.*axis + margin - window.max.*axis;
        const float beyondMin = window.min.*axis - (shown.min.*axis - margin);
        if (beyondMin > 0) {
            position.*axis += beyondMin;
        } else if (beyondMax > 0) {
            // Moves by no more than the room at the min side, so a target too long for the window
            // ends with its min edge in view. One from 20 to 200 in a window of 0 to 100, without
            // margin, moves by 20 and not by 100.
            position.*axis -= std::min(beyondMax, -beyondMin);
        }
    }
    return Confined(position);
}

void ScrollView::ScrollTo(Node& target) {
    content->SetAnchoredPosition(PositionToShow(target));
    StopMovement();
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    const float sideways = std::abs(direction.x), upright = std::abs(direction.y);
    // A tie suits both axes, so when asked with no direction, a view that scrolls on either axis
    // accepts.
    return content && ((horizontal && sideways >= upright) || (vertical && upright >= sideways));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!content) return;
    dragging = true;
    pulledTo = lastPosition = content->AnchoredPosition();
    StopMovement();
    OnDragBegan(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging || !content) return;
    // The pull is summed without limits, apart from the position shown, so that dragging back from
    // beyond an end retraces the same path.
    pulledTo += GetNode().WorldTransform().Inverse().Direction(event.delta / Canvas::kUnitsPerWorldUnit);
    Vec2 position = Confined(pulledTo);
    for (Axis axis : kAxes) {
        if (elastic && Scrolls(axis)) position.*axis += Rubber(pulledTo.*axis - position.*axis, GetNode().Size().*axis);
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    // Ends here if OnDisable has already broken off the drag.
    if (!std::exchange(dragging, false)) return;
    released = inertia;
    if (!inertia) StopMovement();
    OnDragEnded(event);
}

void ScrollView::OnWheel(float notches) {
    if (vertical) {
        // Notches add up. Left alone, one glides for about (700 - 12) / 2.6 = 265 units before it
        // drops below the rest speed.
        velocity.y -= notches * kWheelSpeed;
    } else if (horizontal) {
        velocity.x += notches * kWheelSpeed;
    }
}

void ScrollView::OnDisable() {
    dragging = released = false;
    StopMovement();
}

void ScrollView::OnLateFrame() {
    const float seconds = Time::RealDelta();
    if (!content || seconds <= 0) return;
    UpdateLayouts();
    // A flick may be pressed, moved and let go within one slow frame: the moves since the last frame count towards its
    // speed even once it has ended.
    if (dragging || std::exchange(released, false)) {
        const Vec2 speed = (content->AnchoredPosition() - lastPosition) / seconds;
        // At 60 frames per second a third of the newly measured speed is taken in; a frame of 0.05
        // seconds or more takes it whole.
        velocity = Lerp(velocity, speed, Clamp01(seconds * kVelocityResponse));
    } else {
        for (Axis axis : kAxes) Coast(axis, seconds);
    }
    if (std::exchange(lastPosition, content->AnchoredPosition()) != content->AnchoredPosition()) {
        OnScrolled({HorizontalPosition(), VerticalPosition()});
    }
}

void ScrollView::Coast(Axis axis, float seconds) {
    float& speed = velocity.*axis;
    if (!Scrolls(axis) || std::abs(speed) < kRestSpeed) speed = 0;
    Vec2 position = content->AnchoredPosition();
    position.*axis += speed * seconds;

    const float end = Confined(position).*axis, beyond = position.*axis - end;
    // The decay is exponential in time, so the glide hardly depends on the frame rate. Inside the
    // range `beyond` is exactly 0, since clamping hands the position back unchanged.
    speed *= std::exp(-seconds * (beyond == 0 ? kFriction : kEdgeFriction));
    if (!elastic && beyond != 0) speed = 0;
    if (speed != 0 || std::abs(beyond) > 0.01f) {
        const bool settles = !elastic || std::abs(beyond) < kRestDistance;
        // At 60 frames per second an overshoot of 100 shrinks to about 79 in one frame; below 0.5,
        // or without elasticity, it snaps to the end.
        position.*axis = end + (settles ? 0 : beyond * std::exp(-seconds * kSpring));
    }
    content->SetAnchoredPosition(position);
}

}  // namespace bf
