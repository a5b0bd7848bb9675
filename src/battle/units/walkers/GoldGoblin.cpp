/*
 * Sets a goblin walking and splits his HP into stretches at the configured breakpoints. BreakHp
 * closes a stretch and opens the next; after the last one the experience display is set to its
 * maximum and updates stop.
 */
#include "battle/units/walkers/GoldGoblin.h"

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "support/collections/Lists.h"

namespace bf {

void GoldGoblin::Initialized(int dungeonLevel, bool isEnemy, Vec2 spawnPos, Vec2 startPosition, Vec2 endPosition,
                             double hp) {
    constexpr int kLegs = 3;
    constexpr float kLegSeconds = 18;
    config = &DungeonGoldConfig::dungeonGoldDict.at(dungeonLevel);
    SetOut(Enums::UnitType::GoldGoblin, isEnemy, hp, {spawnPos, startPosition, endPosition, kLegs, kLegSeconds});
    totalDamage = 0;
    breakHpIndex = 0;
    maxExp = false;
    previousBreakHp = stat->MaxHp;
    breakHp = HpAtBreakpoint();
    OnExpUpdate.Clear();
}

float GoldGoblin::HpAtBreakpoint() const {
    return stat->MaxHp * static_cast<float>(config->HPBreakpoints.at(breakHpIndex)) / 100;
}

void GoldGoblin::BreakHp() {
    ChoiceManager_AB::Instance()->GetNextChoice();
    if (++breakHpIndex < Count(config->HPBreakpoints)) {
        totalDamage = 0;
        // HpAtBreakpoint already uses the raised index. With 1000 HP and breakpoints 80 and 50,
        // the pair moves from 1000 and 800 to 800 and 500, so the next stretch takes 300 damage.
        previousBreakHp = std::exchange(breakHp, HpAtBreakpoint());
    } else {
        MainBattleUIController::Instance()->SetMaxExp();
        maxExp = true;
    }
}

void GoldGoblin::UpdateExpState() {
    if (!maxExp) OnExpUpdate(static_cast<float>(totalDamage), previousBreakHp - breakHp);
}

}  // namespace bf
