#pragma once

#include "core/QuenPool.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

class SkeletonGraphic;

/// Shows the units of an offer idling on its lobby icon, and turns them like a small carousel: one stands still, two
/// swap places, three or more step along a line with the middle one in front.
class UnitPackageIconRevolvingAnimation : public Component {
public:
    /// Starts afresh, half a real second later; an empty list hides the node. An unknown unit is left out.
    void Play(const std::vector<int>& unitIdList);
    /// The figures stay where they are.
    void Stop();

    /// One figure below this node; by default a bare view, standing on its origin.
    scene::Template<SkeletonGraphic> spinePrefab;
    float duration = 0.4f;
    float interval = 2;
    float frontScale = 2;
    float backScale = 1.7f;
    /// For two units: where both rest, and (x only) how far the incoming and the outgoing one swing out from there.
    Vec2 slot2_center, slot2_left, slot2_right;
    /// The place of a single unit, and the ends of the line for three or more.
    Vec2 slot3_center, slot3_left, slot3_right;

private:
    void OnAttach() override;
    void SetSlot(const std::vector<int>& unitIdList);
    void StartTurning();
    Routine RotateTwoSlotsCoroutine();
    Routine RotateMultiSlotsCoroutine();
    int PlaceOf(int slot) const;
    effects::Pose PoseOf(int slot) const;
    void ApplyCurrentLayout();
    void ApplySiblingOrder();
    Node& View(int slot) const;

    QuenPool<SkeletonGraphic> spinePool;
    std::vector<Ref<SkeletonGraphic>> slots;
    int currentIndex = 0;
};

}  // namespace bf
