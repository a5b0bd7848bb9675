#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// The base of the priests, who never fight: they follow the nearest wounded ally, and each of their attacks heals.
class Healer : public SpecialUnit {
public:
    void GetTargetPos() override { HeadForPatient(SearchTargetUnit()); }
    Ref<BaseUnit> SearchTargetUnit() const;
    /// Chooses whom the next heal reaches: the nearest wounded allies that can be healed.
    void SearchHealingTarget(float range, int count);
    void HealNearbyUnit(double damage);

    std::vector<Ref<BaseUnit>> healingTargetList;
    /// Allies per heal.
    int healCount = 0;
    float healFactor = 0;

protected:
    /// Whether `healFactor` raises its heals.
    virtual bool HasHealBonus() const = 0;
    void Forget() override;
    void PlayAttackFx(Ref<SkeletonRenderer> fx, std::string_view clip);
};

}  // namespace bf
