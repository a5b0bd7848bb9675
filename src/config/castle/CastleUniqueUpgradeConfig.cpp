#include "config/castle/CastleUniqueUpgradeConfig.h"

namespace bf {

void CastleUniqueUpgradeConfig::SetConfig(const std::vector<ResponseUniqueUpgrade>& rows) {
    UniqueUpgradeDict.clear();
    for (const auto& row : rows) {
        UniqueUpgradeDict.Set(row.unique_upgrade_id,
                              {row.unique_upgrade_id, row.need_unique_lv, row.upgrade_type, row.upgrade_factor_1,
                               row.upgrade_factor_2, row.upgrade_factor_3});
    }
}

}  // namespace bf
