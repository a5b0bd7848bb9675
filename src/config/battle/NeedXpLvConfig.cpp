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
    // Each unit's entries are counted together first, so that a unit listed in many waves is priced once.
    OrderedMap<int, int> counts;
    for (const auto& unit : units) counts[unit.idx] += unit.cnt;
    float worth = 0;
    for (const auto& [id, count] : counts) worth += UnitConfig::UnitDict.at(id).acquire_exp * static_cast<float>(count);
    return worth > 0 ? static_cast<float>(TotalXp(max_lv)) / worth : 0;
}

}  // namespace bf
