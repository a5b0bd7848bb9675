#include "battle/combat/heroes/HealerHero.h"

#include "battle/units/roster/UnitManager.h"

namespace bf {

void HealerHero::GetTargetPos() {
    if (CurrentState == State::Attack || IsDead()) return;
    HeadForPatient(UnitManager::Instance()->GetNearestWoundedAlly(*this));
}

void HealerHero::SearchHealingTarget(float range, int count) {
    healingTargetList.clear();
    for (const auto& ally : UnitManager::Instance()->GetNearAllyUnits(*this, 0, range, {Enums::UnitType::NinjaLog})) {
        if (Count(healingTargetList) >= count) break;
        if (!ally->isInjured && ally->stat->Hp.Value() < ally->stat->MaxHp) healingTargetList.push_back(ally);
    }
}

void HealerHero::HealNearbyUnit(double amount) {
    for (const auto& ally : healingTargetList) {
        if (ally && !ally->IsDead() && ally->IsActiveInHierarchy()) ally->GetHealed(static_cast<float>(amount), this);
    }
}

}  // namespace bf
