/*
 * Lays the active objects out in a row by shifting each along x from the position recorded for it
 * at start. Each setter changes one setting and reruns the same arranging pass. That pass measures
 * from the recorded positions, so repeated calls do not add up.
 */
#include "ui/effects/showcase/ObjectSelectorAndSpacer.h"

#include "support/collections/Lists.h"

namespace bf {

void ObjectSelectorAndSpacer::OnStart() {
    // An empty slot gets an entry too, so that slots and recorded positions share their indices.
    for (const auto& slot : objectSlots)
        originalPositions.push_back(slot.objectTransform ? slot.objectTransform->AnchoredPosition() : Vec2{});
    ArrangeObjects();
}

bool ObjectSelectorAndSpacer::IsObjectActive(int index) const {
    return index >= 0 && index < Count(objectSlots) && objectSlots[index].isActive;
}

void ObjectSelectorAndSpacer::SetObjectActive(int index, bool active) {
    if (index < 0 || index >= Count(objectSlots)) return;
    objectSlots[index].isActive = active;
    ArrangeObjects();
}

void ObjectSelectorAndSpacer::SetSpacing(float value) {
    spacing = value;
    ArrangeObjects();
}

void ObjectSelectorAndSpacer::SetCenterAlignment(bool value) {
    centerAlignment = value;
    ArrangeObjects();
}

void ObjectSelectorAndSpacer::ArrangeObjects() {
    std::vector<int> active;
    for (int i = 0; i < Count(originalPositions); ++i) {
        if (objectSlots[i].objectTransform && objectSlots[i].isActive) active.push_back(i);
    }
    // Updated before the limit is checked, so a fifth active object is counted even though the
    // centred row then stays as it was.
    activeObjectCount = Count(active);
    // Centred, a row holds no more than its four places.
    if (centerAlignment && activeObjectCount > kMostCentred) return;
    for (int rank = 0; rank < activeObjectCount; ++rank) {
        // Uncentred and with a spacing of 30, ranks 0, 1 and 2 shift by 0, 30 and 60.
        const float steps = centerAlignment ? effects::FromMiddle(rank, activeObjectCount) : static_cast<float>(rank);
        objectSlots[active[rank]].objectTransform->SetAnchoredPosition(originalPositions[active[rank]] +
                                                                       Vec2{steps * spacing, 0});
    }
}

void ObjectSelectorAndSpacer::ResetToOriginalPositions() {
    for (int i = 0; i < Count(originalPositions); ++i) {
        if (const auto object = objectSlots[i].objectTransform) object->SetAnchoredPosition(originalPositions[i]);
    }
}

}  // namespace bf
