/*
 * Picks wounded allies within range and later heals the ones still alive and active, since time
 * may pass between the two calls.
 */
#include "battle/units/classes/Healing.h"

#include "battle/units/roster/UnitManager.h"

namespace bf::healing {

std::vector<Ref<BaseUnit>> ChoosePatients(const BaseUnit& healer, float range, int count) {
    std::vector<Ref<BaseUnit>> patients;
    for (const auto& ally : UnitManager::Instance()->GetNearAllyUnits(healer, 0, range, {Enums::UnitType::NinjaLog})) {
        // Tested before an ally is added, so a count of 0 gives an empty list.
        if (Count(patients) >= count) break;
        if (ally->stat->Hp.Value() < ally->stat->MaxHp && !ally->isInjured) patients.push_back(ally);
    }
    return patients;
}

void Treat(BaseUnit& healer, const std::vector<Ref<BaseUnit>>& patients, float amount) {
    for (const auto& ally : patients) {
        if (ally && !ally->IsDead() && ally->IsActiveSelf()) ally->GetHealed(amount, healer);
    }
}

}  // namespace bf::healing
