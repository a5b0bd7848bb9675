#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A gunner whose shots land at once. With his first special choice they ricochet.
class Musket : public SpecialUnit {
public:
    float ricochetRange = 0;
    float ricochetAttackFactor = 0;

protected:
    void Forget() override { ricochetRange = ricochetAttackFactor = 0; }
    void Learn(const SpecialChoice& choice) override {
        if (choice.number != 1) return;
        ricochetRange = choice.factor_1;
        ricochetAttackFactor = choice.factor_2;
    }
};

}  // namespace bf
