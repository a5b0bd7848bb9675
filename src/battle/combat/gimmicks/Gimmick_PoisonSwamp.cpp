/*
 * Shows the swamp shape that fits the resource id and records which units stand in it. The
 * collider's enter and exit events keep a map and a list in step, so both must be changed
 * together. Both are emptied when a swamp is set up and when the game ends.
 */
#include "battle/combat/gimmicks/Gimmick_PoisonSwamp.h"

#include "battle/flow/GameManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "engine/physics/Collider.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::UnitType;

constexpr int kFirstResourceId = 1006;

bool Wades(const BaseUnit& unit) {
    return !unit.IsEnemy && unit.FieldType == Enums::FieldType::Ground && unit.UnitType != UnitType::InjuredSoldier &&
           unit.UnitType != UnitType::NinjaLog && unit.UnitType != UnitType::GoldGoblin;
}

}  // namespace

void Gimmick_PoisonSwamp::Initialized(int resourceId, float hpPercent, float damageDelay) {
    int type = 0;
    // The order has to match PoisonSwampType: 1007 is 1006 + 1, so it shows horizonPoison.
    for (const auto& swamp : {smallPoison, horizonPoison, verticalPoison}) {
        swamp->SetActive(false);
        if (resourceId == kFirstResourceId + type) swamp->SetPoisonSwamp(PoisonSwampType{type}, hpPercent, damageDelay);
        ++type;
    }
}

void PoisonSwamp::OnAttach() {
    const auto area = GetNode().Get<Collider>();
    area->OnTriggerEnter.Add(this, &PoisonSwamp::OnEnter);
    area->OnTriggerExit.Add(this, [this](Collider& other) { RemoveUnit(other.GetNode().Get<BaseUnit>()); });
}

void PoisonSwamp::SetPoisonSwamp(Gimmick_PoisonSwamp::PoisonSwampType type, float percent, float damageDelay) {
    // Clip names count from one, so Small plays poison_swamp1.
    skeleton->Play(fmt::format("poison_swamp{}", ToInt(type) + 1), true);
    OnReset();
    hpPercent = percent;
    damage_delay = damageDelay;
    SetActive(true);
    GameManager::Instance()->OnGameEnd.AddOnce(this, &PoisonSwamp::OnReset);
}

void PoisonSwamp::OnEnter(Collider& other) {
    const auto unit = other.GetNode().Get<BaseUnit>();
    // A unit that is already in the map is not inserted again, which keeps the list free of
    // duplicates.
    if (unit && Wades(*unit) && poisonedTimeDict.emplace(unit, 0.f).second) poisonedUnitList.push_back(unit);
}

void PoisonSwamp::RemoveUnit(Ref<BaseUnit> unit) {
    poisonedTimeDict.erase(unit);
    RemoveFirst(poisonedUnitList, unit);
}

void PoisonSwamp::OnReset() {
    poisonedTimeDict.clear();
    poisonedUnitList.clear();
}

}  // namespace bf
