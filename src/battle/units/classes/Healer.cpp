/*
 * Finds a wounded ally to follow and heals in two steps: SearchHealingTarget fills the list that
 * HealNearbyUnit later treats, so it has to run first.
 */
#include "battle/units/classes/Healer.h"

#include "battle/units/classes/Healing.h"
#include "battle/units/roster/UnitManager.h"

namespace bf {

void Healer::Forget() {
    healingTargetList.clear();
    healFactor = 0;
}

Ref<BaseUnit> Healer::SearchTargetUnit() const { return UnitManager::Instance()->GetNearestWoundedAlly(*this); }

void Healer::SearchHealingTarget(float range, int count) {
    healingTargetList = healing::ChoosePatients(*this, range, count);
}

// With the bonus, 40 at a healFactor of 0.25 heals 50.
void Healer::HealNearbyUnit(double damage) {
    const float amount = static_cast<float>(damage) * (HasHealBonus() ? 1 + healFactor : 1);
    healing::Treat(*this, healingTargetList, amount);
}

void Healer::PlayAttackFx(Ref<SkeletonRenderer> fx, std::string_view clip) {
    ShowFx(fx, clip);
    HideFxAfter(fx, fx->Duration(clip));
}

}  // namespace bf
