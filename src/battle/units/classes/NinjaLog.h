#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// A decoy on the player's side. It has HP of its own, which every hit lowers directly.
class NinjaLog : public BaseUnit {
public:
    /// Calls back once the log stands.
    void GenerateNinjaLog(double hp, Vec2 startPosition, Action onGenerate);
    /// Returns the log to the roster.
    void UnitRelease();

    void SetDamage(Ref<BaseUnit>, double damage, float) override { SetDamage(damage); }
    void SetDamage(Enums::AttackType, double damage) override { SetDamage(damage); }
    void SetDamage(double damage) override;

    double Hp = 0;
};

}  // namespace bf
