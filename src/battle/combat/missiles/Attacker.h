#pragma once

#include <optional>

#include "core/Enums.h"
#include "engine/scene/Node.h"
#include "support/event/Event.h"

namespace bf {

class BaseNeutral;
class BaseUnit;
class Collider;
class Fortress;
class Hawk;

/// Decides what a projectile hits and what the hit does. It listens to the trigger collider of its own node, which
/// must be added first. An owner that has died still lends the projectile its damage and its extras.
class Attacker : public Component {
public:
    double Damage = 0;
    /// Runs before the damage is dealt.
    Event<> onHit;
    Ref<BaseUnit> hitUnit;
    Ref<Fortress> hitFortress;
    Ref<BaseNeutral> hitNeutral;
    bool isHit = false;
    bool isSkill = false;
    bool isAreaAttack = false;
    float radius = 0;
    float damage_percent = 0;
    bool isCritical = false;
    Ref<BaseUnit> myUnit;
    Ref<Fortress> myFortress;
    bool isEnemy = false;
    Enums::TargetingType targetingType = Enums::TargetingType::All;
    /// The building that the shot was aimed at; it flies through all others.
    Ref<BaseNeutral> targetNeutral;

    /// Keeps the splash and the side.
    virtual void ResetAttacker();
    virtual void SetDamage(double damage) { Damage = damage; }
    /// Rolls the critical hit.
    void SetMyUnit(Ref<BaseUnit> unit);
    void SetMyFortress(Ref<Fortress> fortress);
    void SetIsEnemy(bool value) { isEnemy = value; }
    void SetTargetingType(Enums::TargetingType type) { targetingType = type; }
    void SetIsAreaAttack(bool isArea, float areaRadius = 0, float damagePercent = 0);
    void ResetHit() { isHit = false; }

    virtual void Hit(BaseUnit& unit);
    virtual void Hit(Fortress& fortress);
    void Hit(BaseNeutral& building);
    /// The splash of a hit on `unit`, which it spares. Without a unit, it falls on the owner's opponents.
    void AreaAttack(Ref<BaseUnit> unit, Vec2 position);

protected:
    void OnAttach() override;
    virtual void OnContact(Collider& other);
    /// Something of another side that can be hit, during play.
    bool IsHittable(const Collider& other) const;
    void MarkHit(Ref<BaseUnit> unit, Ref<Fortress> fortress, Ref<BaseNeutral> building = {});
    /// In the owner's name and with its critical roll, when a unit fired the shot.
    void DealDamage(BaseUnit& unit, double damage) const;

private:
    bool Accepts(const BaseUnit& unit) const;
    bool AcceptsStructures() const;
    void Burn(BaseUnit& unit) const;
    void ChainLightning(const Hawk& hawk, BaseUnit& first) const;
};

/// A projectile that may pass through several units. Its hits have no extras and no splash.
class SpearAttacker : public Attacker {
public:
    /// Hits made so far.
    int spearCount = 0;

    void ResetAttacker() override;
    using Attacker::Hit;
    void Hit(BaseUnit& unit) override;

protected:
    /// The owner's spear count, once it has the choice that lets its shots pierce.
    virtual std::optional<int> PierceLimit() const = 0;
    /// Counts a hit before its damage is dealt, and ends the flight at the last one.
    virtual void CountHit(std::optional<int> limit) = 0;
};

/// Pierces one unit more than its owner's spear count, with less damage each time.
class FreischutzMissileAttacker : public SpearAttacker {
protected:
    std::optional<int> PierceLimit() const override;
    void CountHit(std::optional<int> limit) override;
};

/// Pierces as many units as its owner's spear count.
class LancerMissileAttacker : public SpearAttacker {
protected:
    std::optional<int> PierceLimit() const override;
    void CountHit(std::optional<int> limit) override;
};

/// Hits one unit in full, or pierces its owner's spear count at reduced damage.
class WolfRiderMissileAttacker : public SpearAttacker {
protected:
    std::optional<int> PierceLimit() const override;
    void CountHit(std::optional<int> limit) override;
};

/// The hit box of a player skill: it hits every unit and fortress that it touches, each time it does.
class SkillAttacker : public Attacker {
public:
    SkillAttacker() { isSkill = true; }

    void Hit(BaseUnit& unit) override;
    void Hit(Fortress& fortress) override;

protected:
    void OnContact(Collider& other) override;
};

}  // namespace bf
