/*
 * Loads the price of each hero level, turning the four gem columns of a row into a map keyed by
 * upgrade type.
 */
#include "config/heroes/HeroUpgradeConfig.h"

#include "config/TableFill.h"

namespace bf {

void HeroUpgradeConfig::SetConfig(const std::vector<ResponseUpgrade>& rows) {
    UpgradeDict.clear();
    for (const auto& row : rows) {
        AddUnique(UpgradeDict, row.herolevel,
                  Upgrade{row.herolevel,
                          row.need_count,
                          row.need_gold,
                          {{1, row.type_1}, {2, row.type_2}, {3, row.type_3}, {4, row.type_4}}});
    }
}

// The highest level in the table is the cap, so adding a higher row raises it.
int HeroUpgradeConfig::GetHeroMaxLevel() { return HighestKey(UpgradeDict); }

}  // namespace bf
