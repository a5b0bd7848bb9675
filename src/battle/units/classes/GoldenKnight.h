#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// The stats of a golden knight: the Knight card at the knight hero's level, with the heroes' bonus. Choices raise
/// nothing but his critical hits.
class GoldenKnightStatus : public Status {
public:
    using Status::Status;

protected:
    float ChoiceBonus(Enums::StatType type) const override;
    void GetUpgradeAtkSpec(float& value) const override;
    void GetUpgradeHpSpec(float& value) const override;
    void GetBonusAtkSpec(float& value) const override;
    void GetBonusHpSpec(float& value) const override { GetBonusAtkSpec(value); }
};

/// The guard that the knight hero summons.
class GoldenKnight : public BaseUnit {
protected:
    std::unique_ptr<Status> CreateStatus(const SpawnStrength& strength) override {
        return std::make_unique<GoldenKnightStatus>(*this, strength);
    }
};

}  // namespace bf
