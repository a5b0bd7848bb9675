#include "config/battle/NeedXpLvConfig.h"

#include "config/TableFill.h"
#include "config/units/UnitConfig.h"

namespace bf {

void NeedXpLvConfig::SetConfig(const std::vector<ResponseXp>& rows) {
    FillLastWins(XpDict, rows, &ResponseXp::battle_lv);
}

int NeedXpLvConfig::TotalXp(int max_lv) {
    int total = 0;
    for (const auto& [level, row] : XpDict) {
        if (level <= max_lv) total += row.need_xp;
    }
    return total;
}

float NeedXpLvConfig::XpFactor(int max_lv, const std::vector<ItemCount>& units) {
    float worth = 0;
    for (const auto& unit : units)
        worth += UnitConfig::UnitDict.at(unit.idx).acquire_exp * static_cast<float>(unit.cnt);
    return worth > 0 ? static_cast<float>(TotalXp(max_lv)) / worth : 0;
}

}  // namespace bf
