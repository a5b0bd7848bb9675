#pragma once

#include "battle/combat/fortress/Fortress.h"

namespace bf {

class Missile;

/// An enemy fortress with one great cannon. Each shot takes a quarter of the player's fortress, so it must fall first.
class CannonFortress : public Fortress {
public:
    Ref<Node> fireAnchor;
    Ref<SkeletonRenderer> cannonSkeleton;
    /// The progress towards the next shot, 0 to 1, every frame. `Initialized` clears it.
    Event<float> OnChangeAttackCooltime;

    using Fortress::Initialized;
    /// For a level of the conqueror dungeon.
    void Initialized(int level, double my_fotress_maxhp);
    /// For a stage of the campaign, which gives only the HP.
    void InitializedForStage(double hp, double my_fotress_maxhp);
    void SetDamage(double hitDamage) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void PlayRuin() override;

private:
    void SetUp(double hp, float secondsPerShot, double targetMaxHp);
    void Fire();

    std::vector<Ref<Missile>> missileList;
    double damage = 0;
    Ref<Fortress> targetFortress;
    float cannonAttackCooltime = 0;
    float currentAttackTimer = 0;
};

}  // namespace bf
