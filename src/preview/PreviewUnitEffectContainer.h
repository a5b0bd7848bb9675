#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonRenderer;

/// The stage's own copies of the shielder's guard, Sylph's aura and Zair's charge, for showing one without its unit.
/// All are hidden until asked for.
class PreviewUnitEffectContainer : public Component {
public:
    static PreviewUnitEffectContainer& Build(Node& parent);

    Ref<SkeletonRenderer> GetShielderEffect() const { return shielderEffect; }
    Ref<SkeletonRenderer> GetSylphEffect() const { return sylphSkillEffectSkeleton; }
    Ref<Node> LightningObject() const { return lightningObject; }

    /// Shows the charge.
    void ZairEffect();
    /// Shows the discharge in its place.
    void ZairSkillEnd();
    void Reset();

private:
    Ref<SkeletonRenderer> shielderEffect;
    Ref<SkeletonRenderer> sylphSkillEffectSkeleton;
    Ref<Node> lightningObject;
    Ref<SkeletonRenderer> lightning_ready_fx, lightning_1_fx, lightning_2_fx, lightning_3_fx;
    Ref<SkeletonRenderer> lightning_ready_end_fx;
};

}  // namespace bf
