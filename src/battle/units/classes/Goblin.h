#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A quick swarmer, and his king, who shares his choices. With the first special choice he strikes twice in a row.
class Goblin : public SpecialUnit {
public:
    /// The first strike of a pair has been dealt.
    bool isDoubleAttack = false;

protected:
    void Forget() override { isDoubleAttack = false; }
    int ChoiceUnitId() const override { return stat->GetUnitIdInstead(); }
    void Attack(float attackSpeed) override;

private:
    void EndStrike();
};

}  // namespace bf
