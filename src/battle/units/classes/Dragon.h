#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A flying fire-breather. With its third special choice, every hit leaves a patch of flames.
class Dragon : public SpecialUnit {
public:
    float flameFieldDamageFactor = 0;
    float flameFieldDuration = 0;
    float flameFieldTickInterval = 0;

protected:
    void Learn(const SpecialChoice& choice) override {
        if (choice.number != 3) return;
        flameFieldDamageFactor = choice.factor_1;
        flameFieldDuration = choice.factor_2;
        flameFieldTickInterval = choice.factor_3;
    }
};

}  // namespace bf
