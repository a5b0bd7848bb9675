#pragma once

#include "battle/combat/attacks/AttackModule.h"
#include "core/Enums.h"
#include "engine/physics/Physics.h"

namespace bf {

class BaseNeutral;
class Fortress;

/// Strikes what stands within the owner's reach: a fortress if there is one, else the nearest opponent of the owner's
/// own field, ground or sky. It also splashes a share of a strike over an area.
class MeleeAttackModule : public AttackModule {
public:
    /// Adds to the node the melee module that units of this kind fight with.
    static MeleeAttackModule& AddFor(Node& node, Enums::UnitType unitType);

    void Initialized(Ref<BaseUnit> unit) override;
    void Attack(Action onAttackEnd = {}) override;
    /// The owner's opponents and the neutral buildings.
    uint32_t GetLayerMask() const;

    /// Splashes a share of `Damage`, sparing the direct target. Buildings take no splash.
    void AreaAttack(float radius, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                    Ref<BaseUnit> targetUnit, Ref<BaseNeutral> targetNeutral = {});
    void AreaAttack(Vec2 boxSize, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                    Ref<BaseUnit> targetUnit, Ref<BaseNeutral> targetNeutral = {});

protected:
    physics::Colliders InReach() const;
    /// The horse rider's one charge: `Damage` is multiplied by `base` plus its first-attack factor.
    void SpendFirstAttackBonus(float base);
    /// Hits the fortress, building or unit in reach; gives the unit, if that is what it was.
    Ref<BaseUnit> StrikeNearest(float criticalRate);
    /// What the special choices of the owner and of its target add to a hit.
    void ApplyChoiceExtras(BaseUnit& target);
    /// By the radius and share of the owner's table row.
    void SplashAround(BaseUnit& target);

private:
    void ApplyKindExtras(BaseUnit& target);
    void Splash(const physics::Colliders& area, float share, Ref<Fortress> sparedFortress, Ref<BaseUnit> sparedUnit);
};

}  // namespace bf
