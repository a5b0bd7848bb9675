#pragma once

#include "battle/combat/gimmicks/BaseNeutral.h"

namespace bf {

class SkeletonRenderer;
class SpineRenderController;

/// A storehouse that falls to the side that wins it, and gives that side more attack or more HP for the battle.
class Gimmick_NeutralArmory : public BaseNeutral {
public:
    static constexpr int kWeapons = 1004;
    static constexpr int kArmour = 1005;

    Ref<NeutralHpGaugeController> neutralHpGaugeController;
    Ref<SpineRenderController> armorySpineRenderController;
    Ref<SkeletonRenderer> skeleton;

    void Initialized(int resource, const std::vector<int>& collision_size, double fullHp, float bonus);
    void SetDamage(bool isEnemy, double damage, bool isCritical = false) override;

protected:
    /// A bonus that is still to come must not reach the next battle.
    void OnDisable() override;

private:
    void BuildingDestroy(bool isEnemy);
    void GrantBonus(bool isEnemy);

    int resourceId = kWeapons;
    float buffPercent = 0;
};

}  // namespace bf
