#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

struct ObjectSlot {
    Ref<Node> objectTransform;
    bool isActive = true;
};

/// Spaces the objects of the active slots evenly along x, from where each first stood. It neither moves nor hides the
/// others.
class ObjectSelectorAndSpacer : public Component {
public:
    void SetObjectActive(int index, bool active);
    bool IsObjectActive(int index) const;
    int GetActiveObjectCount() const { return activeObjectCount; }
    void SetSpacing(float value);
    /// Off: the row starts at the first positions instead of being centred on them.
    void SetCenterAlignment(bool value);
    void ArrangeObjects();
    void ResetToOriginalPositions();

    std::vector<ObjectSlot> objectSlots;

private:
    static constexpr int kMostCentred = 4;

    void OnStart() override;

    float spacing = 30;
    bool centerAlignment = true;
    int activeObjectCount = 0;
    std::vector<Vec2> originalPositions;
};

}  // namespace bf
