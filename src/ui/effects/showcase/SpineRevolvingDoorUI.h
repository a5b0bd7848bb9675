#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Turns a few figures like a revolving door: each goes from the left to the front, on to the right and round again.
/// Hidden slots are skipped. It runs on real time for as long as it is enabled.
class SpineRevolvingDoorUI : public Component {
public:
    effects::Nodes spineSlots;
    float displayDuration = 2;
    float transitionDuration = 0.45f;
    Vec2 centerPosition;
    Vec2 leftOffset{-320, 0};
    Vec2 rightOffset{320, 0};
    float frontScale = 1;
    float backScale = 0.72f;
    Ease transitionEase = Ease::OutCubic;

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Loop();
    Routine Turn(effects::Nodes order);
    bool TakesPart(int slot) const;
    /// The slots that take part, the front one first, the next one second and the previous one last. A front slot
    /// that no longer takes part gives way to the first that does.
    effects::Nodes Order();
    /// The first slot after `slot`, round the end, that takes part; `slot` itself when no other does.
    int NextOf(int slot) const;
    /// Places the front, next and previous figures at once; any others stay where they are.
    void Snap(const effects::Nodes& order);
    void PlaceAlone(const effects::Nodes& order);
    void RaiseToTop(const Ref<Node>& front);
    effects::Pose Front() const { return {centerPosition, {frontScale, frontScale}}; }
    effects::Pose Side(Vec2 offset) const { return {centerPosition + offset, {backScale, backScale}}; }

    int frontSlotIndex = 0;
};

}  // namespace bf
