#pragma once

#include <optional>

#include "battle/combat/gimmicks/BaseNeutral.h"

namespace bf {

class SkeletonRenderer;
class SpineRenderController;
class TowerHpGaugeController;

/// A tower that is rebuilt in the colours of the side that wins it, and can be taken back. Its cannon follows the
/// nearest opponent, but does not shoot.
class Gimmick_NeutralTower : public BaseNeutral {
public:
    Ref<Node> towerPoint;

    // The neutral look
    Ref<Node> neutralTowerObject;
    Ref<SkeletonRenderer> neutralTowerSkeleton;
    Ref<SpineRenderController> neutralTowerSpineRenderController;
    Ref<NeutralHpGaugeController> neutralHpController;

    // The captured look
    Ref<Node> towerObject;
    Ref<SkeletonRenderer> towerFrontSkeleton;
    Ref<SkeletonRenderer> towerBackSkeleton;
    Ref<SkeletonRenderer> towerCannonSkeleton;
    std::vector<Ref<SpineRenderController>> towerSpineRenderControllers;
    Ref<TowerHpGaugeController> towerHpController;
    Ref<Node> cannonTransform;

    double cannonTowerHp = 0;
    double atk = 0;
    /// Aims per second.
    float atk_spd = 0;
    float atk_range = 0;
    float factor_1 = 0;
    float factor_2 = 0;

    void Initialized(const std::vector<int>& collision_size, double attack, double fullHp, float attackSpeed,
                     float attackRange, float factor1, float factor2);
    void SetDamage(bool isEnemy, double damage, bool isCritical = false) override;
    Vec2 GetTowerPoint() const { return towerPoint->Position(); }

private:
    void OnFrame() override;
    void DamageNeutral(bool isEnemy, double damage);
    void DamageCaptured(bool isEnemy, double damage);
    void RefreshNeutralLook();
    void TowerRebuilding(bool isEnemy);
    void HandOver(bool isEnemy);
    /// Nothing while all opponents are out of range.
    std::optional<Vec2> FindAimPoint();

    bool isAttack = false;
    float currentAttackCooltime = 0;
};

}  // namespace bf
