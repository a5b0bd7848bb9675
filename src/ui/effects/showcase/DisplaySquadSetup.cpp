/*
 * Keeps the shown children in a row and plays the spread from there. A slot is a child's index in
 * the list and in its rest poses, while a rank is its place among the children shown now.
 * Positions are computed from rank and count, whereas scales and rotations come from the rest
 * poses by slot.
 */
#include "ui/effects/showcase/DisplaySquadSetup.h"

#include "support/collections/Lists.h"

namespace bf {

void DisplaySquadSetup::OnStart() {
    AutoAssignChildObjects();
    rests = effects::PosesOf(childObjects);
    ArrangeObjects();
    if (playOnWake) PlaySpreadAnimation();
}

void DisplaySquadSetup::OnDisable() {
    tween::Kill(this);
    RestoreScalesAndRotations();
}

// With the second of four children hidden this gives slots 0, 2 and 3, which take ranks 0, 1 and
// 2. It is empty until the rest poses have been taken.
std::vector<int> DisplaySquadSetup::DisplayedSlots() const {
    std::vector<int> slots;
    for (int i = 0; i < Count(rests); ++i) {
        if (childObjects[i] && childObjects[i]->IsActiveInHierarchy()) slots.push_back(i);
    }
    return slots;
}

void DisplaySquadSetup::ArrangeObjects() {
    const auto slots = DisplayedSlots();
    activeChildCount = Count(slots);
    for (int rank = 0; rank < activeChildCount; ++rank)
        childObjects[slots[rank]]->SetAnchoredPosition(RestPosition(rank, activeChildCount));
}

void DisplaySquadSetup::SetSpacing(float value) {
    spacing = value;
    ArrangeObjects();
}

void DisplaySquadSetup::PlaySpreadAnimation() {
    const auto slots = DisplayedSlots();
    if (slots.empty() || animationSequence.IsActive()) return;
    animationSequence = Sequence(this);
    auto moveAll = [&](float step, float scale, Ease ease) {
        for (int rank = 0; rank < Count(slots); ++rank) {
            // The shift grows with the rank: a distance of 50 moves the children by 0, 50, 100 and
            // 150, so the first one stays in place.
            effects::JoinPose(animationSequence, childObjects[slots[rank]],
                              RestPosition(rank, Count(slots)) + Vec2{step * rank, 0}, rests[slots[rank]].scale * scale,
                              animationDuration, ease);
        }
    };
    moveAll(spreadDistance, spreadScale, spreadEase);
    // The empty interval gives the return a step of its own to join, so it starts only after the
    // full hold.
    animationSequence.AppendInterval(holdDuration).AppendInterval(0);
    moveAll(0, 1, returnEase);
    animationSequence.OnComplete([this] {
        tween::Delay(this, loopInterval, [this] {
            // Checked after the wait, so that looping can still be switched on or off in the
            // meantime.
            if (loop) PlaySpreadAnimation();
        });
    });
}

void DisplaySquadSetup::StopAnimation() {
    // This ends the spread as well as a repeat that is still waiting.
    tween::Kill(this);
    ResetToOriginalPositions();
}

// The row keeps the width of its last arrangement: a member hidden since then leaves its place empty at the end, until
// the row is arranged again.
void DisplaySquadSetup::ResetToOriginalPositions() {
    const auto slots = DisplayedSlots();
    for (int rank = 0; rank < Count(slots); ++rank)
        childObjects[slots[rank]]->SetAnchoredPosition(RestPosition(rank, activeChildCount));
    RestoreScalesAndRotations();
}

void DisplaySquadSetup::RestoreScalesAndRotations() {
    for (int i = 0; i < Count(rests); ++i) {
        if (!childObjects[i]) continue;
        childObjects[i]->SetScale(rests[i].scale);
        childObjects[i]->SetRotation(rests[i].rotation);
    }
}

}  // namespace bf
