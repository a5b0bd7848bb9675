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
    /// The slots that take part, the front one first and the next one second.
    effects::Nodes Order() const;
    void Snap(const effects::Nodes& order);
    void RaiseToTop(const Ref<Node>& front);
    effects::Pose Front() const { return {centerPosition, {frontScale, frontScale}}; }
    effects::Pose Side(Vec2 offset) const { return {centerPosition + offset, {backScale, backScale}}; }

    Ref<Node> frontSlot;
};

}  // namespace bf
