#pragma once

#include "battle/combat/attacks/AttackModule.h"

namespace bf {

class Fortress;
class Musket;

/// Attacks that land at once, on the ground or in the sky. Healers heal through it, and the Destroyer fires its beam.
class HitscanAttackModule : public AttackModule {
public:
    /// A Freischutz's shots since its last burst.
    int attackCount = 0;

    void Initialized(Ref<BaseUnit> unit) override;
    void Attack(Action onAttackEnd = {}) override;
    /// The Wizard hero's splash of a share of `Damage`, which spares the direct target.
    void AreaAttack(float radius, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                    Ref<BaseUnit> targetUnit);

private:
    void CancelFollowUps();
    void PlayShotSound();
    /// False for an owner that is no healer.
    bool Heal();
    void FireBeam();
    /// The beam's damage at a point, which falls with its distance along the lane.
    double BeamDamageAt(Vec2 point) const;
    /// False when nothing at all is in reach.
    bool FireSingleShot();
    void HitFortress(Fortress& fortress);
    void HitUnit(BaseUnit& target);
    void Ricochet(const Musket& musket, Ref<BaseUnit> firstTarget, Vec2 from);
    void PlayBulletFx(Vec2 point, float scatter) const;
    void PlayLightningFx(Vec2 point) const;
    void SplashLightning(Vec2 pos, Ref<Fortress> targetFortress, Ref<BaseUnit> targetUnit);
};

}  // namespace bf
