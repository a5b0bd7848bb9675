#include "battle/units/classes/Healer.h"

#include "battle/units/roster/UnitManager.h"

namespace bf {

void Healer::Forget() {
    healingTargetList.clear();
    healFactor = 0;
}

Ref<BaseUnit> Healer::SearchTargetUnit() const { return UnitManager::Instance()->GetNearestWoundedAlly(*this); }

void Healer::SearchHealingTarget(float range, int count) {
    healingTargetList.clear();
    for (const auto& ally : UnitManager::Instance()->GetNearAllyUnits(*this, 0, range, {Enums::UnitType::NinjaLog})) {
        if (Count(healingTargetList) >= count) break;
        if (ally->stat->Hp.Value() < ally->stat->MaxHp && !ally->isInjured) healingTargetList.push_back(ally);
    }
}

void Healer::HealNearbyUnit(double damage) {
    const float amount = static_cast<float>(damage) * (HasHealBonus() ? 1 + healFactor : 1);
    for (const auto& ally : healingTargetList) {
        if (ally && !ally->IsDead() && ally->IsActiveSelf()) ally->GetHealed(amount, this);
    }
}

void Healer::PlayAttackFx(Ref<SkeletonRenderer> fx, std::string_view clip) {
    ShowFx(fx, clip);
    HideFxAfter(fx, fx->Duration(clip));
}

}  // namespace bf
