#include "ui/effects/showcase/SpineRevolvingDoorUI.h"

namespace bf {

void SpineRevolvingDoorUI::OnEnable() {
    frontSlot = {};
    StartRoutine(Loop());
}

void SpineRevolvingDoorUI::OnDisable() {
    StopAllRoutines();
    tween::Kill(this);
}

effects::Nodes SpineRevolvingDoorUI::Order() const {
    effects::Nodes order = spineSlots;
    std::erase_if(order, [](const Ref<Node>& slot) { return !slot || !slot->IsActiveInHierarchy(); });
    std::rotate(order.begin(), std::find(order.begin(), order.end(), frontSlot), order.end());
    return order;
}

Routine SpineRevolvingDoorUI::Loop() {
    constexpr float kPollSeconds = 0.2f;
    while (true) {
        Snap(Order());
        co_await WaitRealSeconds(Order().size() < 2 ? kPollSeconds : displayDuration);
        const effects::Nodes order = Order();
        if (order.size() >= 2 && frontSlot) co_await Turn(order);
    }
}

void SpineRevolvingDoorUI::Snap(const effects::Nodes& order) {
    // A lone figure is nobody's front yet, so that a second one gets a full rest before the first turn.
    frontSlot = order.size() >= 2 ? order.front() : Ref<Node>{};
    if (order.empty()) return;
    Front().ApplyTo(*order.front());
    if (order.size() >= 2) Side(leftOffset).ApplyTo(*order[1]);
    if (order.size() >= 3) Side(rightOffset).ApplyTo(*order.back());
    RaiseToTop(order.front());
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
    if (order.size() >= 3) send(order.back(), Side(leftOffset));
    send(arriving, Front());
    arriving->SetAsLastSibling();
    turn.RealTime();
    co_await turn;

    if (order.size() == 2) {
        const Tween slide = tween::AnchorMove(leaving, Side(leftOffset).position, 0.85f * transitionDuration)
                                .SetEase(Ease::InOutQuad)
                                .AlsoOwnedBy(this);
        co_await slide;
    }
    frontSlot = arriving;
}

}  // namespace bf
