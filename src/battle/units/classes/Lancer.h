#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A spearman who thrusts along a line, and so engages only what stands straight ahead. His second special choice gives
/// him a bonus for a while after each kill, and with the third he throws his spears.
class Lancer : public SpecialUnit {
public:
    Lancer() {
        learnsAfterSpawn = true;
        targeting.fogShortensReach = false;
    }

    /// Starts the kill bonus, or starts it over.
    void SetKill();

    bool isKill = false;
    float killBonusAtk = 0;
    float killBonusAtkSpd = 0;
    float killBonusTime = 0;
    float rangeAttackDistance = 0;
    /// How many units one thrown spear hits; it always hits one.
    int spearCount = 0;

protected:
    std::unique_ptr<Status> CreateStatus(const SpawnStrength& strength) override;
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    Vec2 ReachOrigin() const override;
    bool IsBarricadeInReach(Vec2 origin, Vec2 barricade, float reach) const override;
    bool IsTargetInReach(Vec2 origin, Vec2 point, float reach) const override;
    void GetAttackAnim(float attackSpeed) override;

private:
    bool CanThrustAt(const Collider& collider) const;

    Tween killBonusEnd;
};

/// A lancer's stats, with his kill bonus and the range of his thrown spears.
class LancerStatus : public Status {
public:
    LancerStatus(Lancer& lancer, const SpawnStrength& strength) : Status(lancer, strength), lancer(lancer) {}

    float GetFinalAttackRange() override;

protected:
    float ChoiceBonus(Enums::StatType type) const override;

private:
    const Lancer& lancer;
};

}  // namespace bf
