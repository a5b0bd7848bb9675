#include "engine/ui/Gesture.h"

#include <utility>

#include "engine/time/Time.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/ScrollView.h"

namespace bf {
namespace {

/// A press on a list that glides faster than this, in canvas units per second, only stops it.
constexpr float kCatchSpeed = 400;

template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Node& node) {
    std::vector<Ref<Handler>> handlers;
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && handler->IsActiveAndEnabled()) handlers.emplace_back(handler);
    }
    return handlers;
}

template <class Handler>
void Tell(Ref<Node> node, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return;
    for (const auto& handler : HandlersOn<Handler>(*node)) Owner(handler).Run([&] { (*handler.*hook)(event); });
}

Node* NearestWantingDrag(Node* node, Vec2 direction) {
    auto wants = [&](const Ref<DragHandler>& handler) { return handler->WantsDrag(direction); };
    while (node && std::ranges::none_of(HandlersOn<DragHandler>(*node), wants)) node = node->Parent();
    return node;
}

}  // namespace

void Gesture::Press(Vec2 point) {
    if (down) Finish(false);
    down = true;
    event = {.position = point, .delta = {}, .pressPosition = point};
    const DisplayList shown(DisplayList::Purpose::Input);
    const auto* hit = shown.HitTest(point);
    if (!hit || !hit->context.interactable || IsStraySecondTap(point, hit->node)) return;
    pressed = hit->node;
    pressedTransform = hit->context.transform;
    mayClick = true;
    CatchGlidingLists();
    Hover(pressed);
    Tell(pressed, &PointerHandler::OnPointerDown, event);
}

void Gesture::Move(Vec2 point) {
    if (!down || point == event.position) return;
    event.delta = point - std::exchange(event.position, point);
    Hover(TargetAt(point));
    if (!dragging && Distance(point, event.pressPosition) > kDragThreshold) TryBeginDrag();
    Tell(dragged, &DragHandler::OnDrag, event);
}

void Gesture::Release(Vec2 point) {
    if (!down) return;
    Move(point);
    event.delta = {};
    Finish(mayClick && pressed && TargetAt(point) == pressed);
}

void Gesture::Lose() {
    if (down) Finish(false);
}

void Gesture::Finish(bool clicked) {
    const Gesture ended = std::exchange(*this, {});
    lastClick = clicked && ended.pressed
                    ? Click{ended.pressed->GetInParents<Canvas>(), ended.event.position, Time::RealElapsed()}
                    : ended.lastClick;
    Tell(ended.pressed, &PointerHandler::OnPointerUp, ended.event);
    if (clicked) Tell(ended.pressed, &PointerHandler::OnPointerClick, ended.event);
    Tell(ended.dragged, &DragHandler::OnEndDrag, ended.event);
    Tell(ended.hovered, &PointerHandler::OnPointerExit, ended.event);
}

// What a click opens or closes may put another window under the finger at once: a confirmation with its buy button
// where the offer was, the lobby with its Play where a result's exit was, or what lay under a popup that closes. The
// second tap of a double tap is meant for the window that the first one tapped, so it reaches none that has just come
// under the finger. A window is a canvas: each panel has its own. A click whose canvas is gone was made in a scene
// that has ended, on a clock that has started again.
bool Gesture::IsStraySecondTap(Vec2 point, const Ref<Node>& hit) const {
    const double since = Time::RealElapsed() - lastClick.at;
    return lastClick.canvas && since >= 0 && since < kDoubleTapSeconds &&
           Distance(point, lastClick.point) < kDoubleTapReach && hit && hit->GetInParents<Canvas>() != lastClick.canvas;
}

Ref<Node> Gesture::TargetAt(Vec2 point) const {
    DisplayList shown(DisplayList::Purpose::Input);
    if (pressed) shown.Pin(*pressed, pressedTransform);
    const auto* hit = shown.HitTest(point);
    return hit && hit->context.interactable ? hit->node : nullptr;
}

void Gesture::Hover(Ref<Node> node) {
    if (node == hovered) return;
    Tell(std::exchange(hovered, node), &PointerHandler::OnPointerExit, event);
    Tell(hovered, &PointerHandler::OnPointerEnter, event);
}

void Gesture::CatchGlidingLists() {
    for (const Node* node = pressed.Get(); node; node = node->Parent()) {
        for (const auto& list : HandlersOn<ScrollView>(*node)) {
            if (list->velocity.Length() > kCatchSpeed) mayClick = false;
            list->StopMovement();
        }
    }
}

void Gesture::TryBeginDrag() {
    dragged = NearestWantingDrag(pressed.Get(), event.position - event.pressPosition);
    if (!dragged) dragged = NearestWantingDrag(pressed.Get(), {});
    if (!dragged) return;
    dragging = true;
    mayClick = false;
    if (dragged != pressed) Tell(std::exchange(pressed, {}), &PointerHandler::OnPointerUp, event);
    Tell(dragged, &DragHandler::OnBeginDrag, event);
}

}  // namespace bf
