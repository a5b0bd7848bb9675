/*
 * Sets up a walker whose eight legs fill a given total time, and picks the effect that goes with a
 * heal.
 */
#include "battle/units/walkers/InjuredSoldier.h"

namespace bf {

void InjuredSoldier::Initialized(bool isEnemy, Vec2 spawnPos, Vec2 startPosition, Vec2 endPosition, double hp,
                                 float totalTime) {
    constexpr int kLegs = 8;
    // Arrival ends the walk, so the last leg has no rest: 8 legs and 7 rests make 15 equal parts,
    // and a totalTime of 30 gives 2 seconds to each.
    constexpr int kLegsAndRests = 2 * kLegs - 1;
    SetOut(isEnemy ? Enums::UnitType::Thief : Enums::UnitType::InjuredSoldier, isEnemy, hp,
           {spawnPos, startPosition, endPosition, kLegs, totalTime / kLegsAndRests});
}

void InjuredSoldier::GetHealed(float amount, Ref<BaseUnit> healer) {
    healer && healer->UnitType == Enums::UnitType::TemplePriest ? GetHealedTemplepriestFx() : GetHealedNormalFx();
    AddHp(amount);
}

void InjuredSoldier::GetHealedByWorldTree(float amount, bool unscaledTime) {
    ShowWorldTreeHeal(unscaledTime);
    AddHp(amount);
}

}  // namespace bf
