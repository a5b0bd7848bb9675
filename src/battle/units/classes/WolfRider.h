#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

class WolfRider;

/// The wolf under a rider: a second figure, which does nothing of its own and takes no hits.
class WolfRider_Wolf : public BaseUnit {
public:
    using BaseUnit::SetDamage;
    void SetDamage(Ref<BaseUnit>, double, float) override {}
    /// Takes the rider's skeleton and skin.
    void SetSkin();

    Ref<WolfRider> wolfRider;

protected:
    void OnFrame() override {}
    void OnPhysicsStep() override {}
};

/// A fast javelin thrower. With his third special choice the javelins pierce.
class WolfRider : public SpecialUnit {
public:
    void BuildParts() override;
    using SpecialUnit::Initialized;
    void Initialized(Vec2 spawnPos) override;
    using SpecialUnit::SetDamage;
    void SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) override;
    void SetSkinColor(ColorState colorState) override;

    Ref<WolfRider_Wolf> wolf;
    Ref<SpineRenderController> wolfSpineRenderController;
    /// How many units one javelin hits.
    int spearCount = 0;
    float spearDecreaseDamageFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
};

}  // namespace bf
