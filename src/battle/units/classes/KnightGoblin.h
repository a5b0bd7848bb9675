#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// The goblins' two-bladed champion. The goblin's first special choice gives him an attack with two blows.
class KnightGoblin : public SpecialUnit {
protected:
    int ChoiceUnitId() const override { return stat->GetUnitIdInstead(); }
    void SetSkeleton() override;
    void GetAttackAnim(float attackSpeed) override;

private:
    static constexpr char normalAttackAnimName[] = "attack_A";
    static constexpr char doubleAttackAnimName[] = "attack_B";
};

}  // namespace bf
