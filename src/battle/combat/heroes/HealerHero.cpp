/*
 * HealNearbyUnit treats whoever the latest SearchHealingTarget left in healingTargetList, so the
 * search has to come first; GetTargetPos looks up its patient separately, on each call.
 */
#include "battle/combat/heroes/HealerHero.h"

#include "battle/units/classes/Healing.h"
#include "battle/units/roster/UnitManager.h"

namespace bf {

void HealerHero::GetTargetPos() { HeadForPatient(UnitManager::Instance()->GetNearestWoundedAlly(*this)); }

void HealerHero::SearchHealingTarget(float range, int count) {
    healingTargetList = healing::ChoosePatients(*this, range, count);
}

void HealerHero::HealNearbyUnit(double amount) { healing::Treat(*this, healingTargetList, static_cast<float>(amount)); }

}  // namespace bf
