#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// Living crystal: every hit costs it exactly one point, however hard.
class DiamondGolem : public BaseUnit {
public:
    using BaseUnit::SetDamage;
    void SetDamage(double damage) override;
};

}  // namespace bf
