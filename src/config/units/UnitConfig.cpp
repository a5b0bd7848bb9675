/*
 * Loads the unit table and answers lookups by kind or id. SetConfig stores the rows first and then
 * derives each unlock_stage from get_type and get_value, so later readers need not decode those
 * fields.
 */
#include "config/units/UnitConfig.h"

#include "config/TableFill.h"

namespace bf {

namespace {

constexpr int kObtainedByStage = 1;

std::optional<Stage> UnlockStage(const UnitConfig::Unit& unit) {
    const auto& value = unit.get_value;
    if (unit.get_type != kObtainedByStage || value.empty()) return std::nullopt;
    // An empty get_value means no stage, but one or two values stop the load with an exception.
    if (value.size() < 3)
        throw std::runtime_error(fmt::format("the get_value of unit {} names no stage", unit.unit_id));
    return Stage{static_cast<Enums::StageDifficulty>(value[0]), value[1], value[2]};
}

}  // namespace

void UnitConfig::SetConfig(const std::vector<ResponseUnit>& rows) {
    FillUnique(UnitDict, rows, &Unit::unit_id);
    for (auto& [id, unit] : UnitDict) unit.unlock_stage = UnlockStage(unit);
}

int UnitConfig::GetUnitId(Enums::UnitType unitType, bool isEnemy) {
    const auto* found = FindRow(UnitDict, [&](const Unit& unit) {
        // Player ids lie below kFirstEnemyId, so without isEnemy an enemy of the same kind is
        // passed over.
        return unit.unit_type == unitType && (isEnemy || unit.unit_id < kFirstEnemyId);
    });
    return found ? found->unit_id : 0;
}

Enums::UnitType UnitConfig::GetUnitType(int unitId) {
    const auto* unit = UnitDict.Find(unitId);
    return unit ? unit->unit_type : Enums::UnitType::Knight;
}

const RewardList& UnitConfig::GetDuplicationReward(int unitId) { return UnitDict.at(unitId).duplication_reward; }

}  // namespace bf
