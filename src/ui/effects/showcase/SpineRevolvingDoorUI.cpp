/*
 * Keeps one figure in front for a while, then turns the next one to the front, over and over. The
 * loop lists the showing figures before each wait and again after it, because some may be hidden
 * or shown meanwhile. `frontSlotIndex` carries the state from one turn to the next. With fewer
 * than two figures it only polls.
 */
#include "ui/effects/showcase/SpineRevolvingDoorUI.h"

#include "support/collections/Lists.h"

namespace bf {

void SpineRevolvingDoorUI::OnEnable() {
    frontSlotIndex = 0;
    Order();
    tween::Kill(this);
    StartRoutine(Loop());
}

void SpineRevolvingDoorUI::OnDisable() {
    StopAllRoutines();
    tween::Kill(this);
}

bool SpineRevolvingDoorUI::TakesPart(int slot) const {
    return spineSlots[slot] && spineSlots[slot]->IsActiveInHierarchy();
}

effects::Nodes SpineRevolvingDoorUI::Order() {
    std::vector<int> active;
    for (int i = 0; i < Count(spineSlots); ++i) {
        if (TakesPart(i)) active.push_back(i);
    }
    // With slots 0 to 3 active and 2 in front, the list becomes 2, 3, 0, 1. If the front slot is
    // not among them, `find` returns the end and the order stays as it is.
    std::rotate(active.begin(), std::find(active.begin(), active.end(), frontSlotIndex), active.end());
    if (!active.empty()) frontSlotIndex = active.front();
    effects::Nodes order;
    for (int i : active) order.push_back(spineSlots[i]);
    return order;
}

int SpineRevolvingDoorUI::NextOf(int slot) const {
    const int n = Count(spineSlots);
    // The last step, `i` equal to `n`, comes back to `slot` itself. With no slots the loop is
    // skipped, and with it the division by zero.
    for (int i = 1; i <= n; ++i) {
        if (TakesPart((slot + i) % n)) return (slot + i) % n;
    }
    return slot;
}

Routine SpineRevolvingDoorUI::Loop() {
    constexpr float kPollSeconds = 0.2f;
    bool snap = true;
    while (true) {
        effects::Nodes order = Order();
        if (order.size() < 2) {
            PlaceAlone(order);
            snap = true;
            co_await WaitRealSeconds(kPollSeconds);
            continue;
        }
        // Needed on the first pass and after a spell with fewer than two figures; otherwise the
        // last turn has already left them in place.
        if (std::exchange(snap, false)) Snap(order);
        co_await WaitRealSeconds(displayDuration);
        order = Order();
        if (order.size() < 2) {
            snap = true;
            continue;
        }
        co_await Turn(order);
        frontSlotIndex = NextOf(frontSlotIndex);
    }
}

void SpineRevolvingDoorUI::Snap(const effects::Nodes& order) {
    tween::Kill(this);
    Front().ApplyTo(*order.front());
    Side(leftOffset).ApplyTo(*order[1]);
    if (order.size() >= 3) Side(rightOffset).ApplyTo(*order.back());
    RaiseToTop(order.front());
}

void SpineRevolvingDoorUI::PlaceAlone(const effects::Nodes& order) {
    tween::Kill(this);
    if (order.size() != 1) return;
    Front().ApplyTo(*order.front());
    order.front()->SetAsLastSibling();
}

void SpineRevolvingDoorUI::RaiseToTop(const Ref<Node>& front) {
    for (const auto& slot : spineSlots) {
        if (slot && slot->IsActiveInHierarchy()) slot->SetAsFirstSibling();
    }
    front->SetAsLastSibling();
}

Routine SpineRevolvingDoorUI::Turn(effects::Nodes order) {
    const Ref<Node> leaving = order.front(), arriving = order[1];
    const Sequence turn(this);
    auto send = [&](Ref<Node> slot, effects::Pose pose) {
        slot->SetAsFirstSibling();
        effects::JoinPose(turn, slot, pose.position, pose.scale, transitionDuration, transitionEase);
    };
    send(leaving, Side(rightOffset));
    // Of three figures, the front one goes right, the one that stood right passes to the left, and
    // the left one comes to the front.
    if (order.size() >= 3) send(order.back(), Side(leftOffset));
    send(arriving, Front());
    // `send` has just put it behind the others, so it must be raised afterwards.
    arriving->SetAsLastSibling();
    turn.RealTime();
    co_await turn;

    // With two figures the one that left on the right is also the next to arrive, so it slides
    // over to the left, where arrivals start.
    if (order.size() == 2) {
        const Tween slide = tween::AnchorMove(leaving, Side(leftOffset).position, 0.85f * transitionDuration)
                                .SetEase(Ease::InOutQuad)
                                .AlsoOwnedBy(this);
        co_await slide;
    }
    RaiseToTop(arriving);
}

}  // namespace bf
