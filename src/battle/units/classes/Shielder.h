#pragma once

#include "battle/units/classes/SpecialUnit.h"
#include "battle/units/unit/UnitScanArea.h"

namespace bf {

class ShielderScanArea;

/// Blocks a share of every hit from afar. His first special choice slows those who strike him, and with the third he
/// throws hammers at fliers.
class Shielder : public SpecialUnit {
public:
    Shielder() { learnsAfterSpawn = true; }

    void BuildParts() override;
    using SpecialUnit::SetDamage;
    void SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) override;
    void SetDamage(Enums::AttackType attackType, double damage) override;
    /// Shows the shield, unless it still shows.
    void GetShield();

    Ref<SkeletonRenderer> shieldFx;
    Ref<ShielderScanArea> shielderScanArea;
    float decreaseRangeDamageFactor = 0;
    float debuffAtkSpd = 0;
    float debuffAtkSpdSec = 0;
    /// A hammer's damage, in attacks.
    float rangeAttackDamageFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;

private:
    double Block(Enums::AttackType attackType, double damage);
};

/// Looks out for fliers, and throws its shielder's hammer at them: a short rise, a pause, and off at whichever flier is
/// nearest by then.
class ShielderScanArea : public UnitScanArea {
public:
    void SetShielder() { shielder = myUnit.As<Shielder>(); }

protected:
    void ProcessUnitInArea() override;

private:
    void RaiseHammer(const BaseUnit& target);

    Ref<Shielder> shielder;
};

}  // namespace bf
