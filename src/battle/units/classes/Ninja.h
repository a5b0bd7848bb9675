#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// Throws stars, and leaps back out of sight after the first hit that he survives. With his third special choice the
/// stars splash.
class Ninja : public SpecialUnit {
public:
    using SpecialUnit::SetDamage;
    void SetDamage(double damage) override;
    /// The leap. He counts as dead until it ends, so that nobody targets him.
    void FireNinjaSkill();

    /// The leap is still to come.
    bool isFirstDamaged = true;
    float areaRangeFactor = 0;
    float areaDamageFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
};

}  // namespace bf
