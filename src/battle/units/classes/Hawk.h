#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A bird that flies straight over all rocks. With its third special choice its feathers chain lightning.
class Hawk : public SpecialUnit {
public:
    Hawk() { targeting.detour = Targeting::Detour::None; }

    float chainLightningRange = 0;
    int chainLightningCount = 0;
    float chainLightningDamageFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
};

}  // namespace bf
