#pragma once

#include <string>

#include "battle/combat/missiles/Attacker.h"

namespace bf {

class SkeletonRenderer;

/// A pooled projectile. It flies to a point on a flat arc, and is removed when it hits something or lands.
class Missile : public Component {
public:
    Ref<Attacker> attacker;
    Ref<Node> spineTransform;
    Ref<SkeletonRenderer> missileSkeleton;
    Ref<Collider> collider;
    /// Raised once per flight, on removal; the first handler returns the projectile to its pool.
    Event<> OnReleaseMissile;
    Event<> OnTargetPos;
    /// The two ends of the flight.
    Vec2 startPos;
    Vec2 targetPos;
    /// World units per second.
    float speed = 5;
    float height = 0.25f;
    /// Spin of the art in degrees per frame; 0 points the projectile along its flight.
    float rotate = 0;
    /// Cleared by every `Fire`.
    bool unscaledTime = false;

    /// In the skin of the player's promotion of that kind.
    void Fire(Enums::UnitType unitType, bool isEnemy, Vec2 from, Vec2 to);
    void Fire(Enums::HeroType heroType, bool isEnemy, Vec2 from, Vec2 to);
    void Fire(bool isEnemy, Vec2 from, Vec2 to);
    virtual void Fire(Enums::RaidBossType bossType, const std::string& skinName, bool isEnemy, Vec2 from, Vec2 to);
    /// Starts a new flight from where it is to `targetPos`.
    void MoveToTarget();
    /// Harmless on a projectile that is back in its pool.
    virtual void RemoveMissile(bool isHit);

protected:
    void OnCreate() override { defaultSpeed = speed; }
    /// Turns the projectile after one frame's movement.
    virtual void Steer(Vec2 movement);

private:
    Routine CoroutineFireMissile();

    RoutineHandle fireCoroutine;
    float defaultSpeed = 5;
};

/// A tower's shot: it never turns, and does its work when it lands.
class FortressMissile : public Missile {
public:
    Event<> OnDidnotHit;

    void RemoveMissile(bool isHit) override;

protected:
    void Steer(Vec2) override {}
};

/// The clip of a raid boss's effect in the strength of its skin; empty for any skin but "A", "B" and "C".
std::string RaidEffectClip(std::string_view skinName);

/// A raid boss's straight shot, which can hit only at its target point and explodes when it is removed.
class RaidBossMissile : public Missile {
public:
    std::string skinName;

    using Missile::Fire;
    void Fire(Enums::RaidBossType bossType, const std::string& skin, bool isEnemy, Vec2 from, Vec2 to) override;
    void RemoveMissile(bool isHit) override;
};

}  // namespace bf
