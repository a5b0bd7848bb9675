#pragma once

#include "engine/scene/Node.h"

namespace bf {

class BaseUnit;
class SkeletonRenderer;
class UnitHitBox;

/// A patch of flame that burns the other side's units at a fixed interval, then dies down and releases itself.
class DOTField : public Component {
public:
    /// The side that made it.
    bool isEnemy = false;
    Ref<SkeletonRenderer> skeleton;
    // Game seconds
    float duration = 0;
    float tickInterval = 0;
    /// Per unit and tick.
    double damage = 0;
    float range = 0;
    Action OnRelease;

    void PlayDOTField(bool enemySide, float seconds, float interval, double tickDamage, float radius);
    void SetReleaseAction(Action onRelease) { OnRelease = std::move(onRelease); }
    /// Starts it with the values that its fields have.
    void PlayAnimation();

protected:
    /// How one kind of flame differs from the others.
    struct Flame {
        /// With 1, 2 and 3 appended: the clips that flare up, burn and die down. Without it the flame only loops its
        /// skeleton's starting clip.
        std::string clipStem;
        float centerHeight = 0;
        bool burnsFliers = false;
    };

    explicit DOTField(Flame flame) : flame(std::move(flame)) {}

    /// Whether a fortress covers the unit.
    virtual bool IsSheltered(const UnitHitBox& unit, const UnitHitBox& fortress) const;

private:
    Routine DOTFieldCoroutine();
    void ApplyDOTEffect();
    bool CanBurn(const BaseUnit& unit) const;

    Flame flame;
};

/// What a goblin sapper's keg leaves on the ground.
class GoblinFlameField : public DOTField {
public:
    GoblinFlameField() : DOTField({.clipStem = "flame_ground"}) {}
};

/// A dragon's flame stands tall enough to reach fliers.
class DragonFlameField : public DOTField {
public:
    DragonFlameField() : DOTField({.clipStem = "attack_C", .centerHeight = 0.4f, .burnsFliers = true}) {}
};

/// A flame without a beginning or an end to its animation.
class FlameField : public DOTField {
public:
    FlameField() : DOTField({}) {}

protected:
    bool IsSheltered(const UnitHitBox& unit, const UnitHitBox& fortress) const override;
};

}  // namespace bf
