#pragma once

#include <string>

#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

class BaseUnit;
class Fortress;
class SkeletonRenderer;

/// One of a castle's two cannons. It waits out its interval, then fires a splashing shot at a random opponent that
/// stands within its range along the lane.
class TowerAttackModule : public Component {
public:
    Ref<Fortress> myFortress;
    Ref<Node> fireAnchor;
    /// The point that the range is measured from.
    Ref<Node> fireStandardAnchor;
    Ref<SkeletonRenderer> cannonSpine;
    Ref<Node> cannonSpineTransform;

    /// Seconds between shots.
    float AttackCoolTime = 0;
    float AttackRange = 0;
    double Damage = 0;

    void Initialized(std::string cannonIdleAnimationName, std::string cannonAttackAnimationName);
    /// Turns the cannon back to rest.
    void SetFireAnchorPosition(int /*towerNumber*/) { cannonSpineTransform->SetRotation(0); }

private:
    void OnFrame() override;
    void TakeStats();
    void Attack();
    void Shoot();
    void CannonRotate();
    void SetCannonState(bool enemyInArea);

    float CurrentAttackCoolTime = 0;
    /// The interval has passed, and it waits for a target.
    bool isAttack = false;
    Ref<BaseUnit> targetUnit;
    Vec2 targetPosition;
    std::string cannon_idle;
    std::string cannon_attack;
    Enums::CastleSkin towerSkinType = Enums::CastleSkin::My_Castle_Lv1;
    float splashRadius = 0;
    float splashShare = 0;
};

}  // namespace bf
