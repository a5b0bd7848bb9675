/*
 * Splits the upgrade rows by track, then by level, and notes the highest level of each track once
 * the rows are in.
 */
#include "config/castle/CastleUpgradeConfig.h"

#include "config/TableFill.h"

namespace bf {

void CastleUpgradeConfig::SetConfig(const std::vector<ResponseCastleUpgrade>& rows) {
    UpgradeDict.clear();
    for (const auto& row : rows) UpgradeDict[row.upgrade_type].TryAdd(row.upgrade_lv, row);
    MaxHpLevel = HighestKey(UpgradeDict.ValueOr(Enums::CastleUpgradeType::Hp));
    MaxAtkLevel = HighestKey(UpgradeDict.ValueOr(Enums::CastleUpgradeType::Atk));
}

}  // namespace bf
