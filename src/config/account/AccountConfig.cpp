/*
 * Loads the account tables from parsed rows; MaxLevel is read from LevelDict, so it has to be
 * taken after the fill.
 */
#include "config/account/AccountConfig.h"

#include "config/TableFill.h"

namespace bf {

void AccountConfig::SetConfig(const std::vector<ResponseAccountGetXp>& gains,
                              const std::vector<ResponseAccountLevel>& levels) {
    GetXpDict.clear();
    for (const auto& gain : gains) GetXpDict.TryAdd(gain.idx, {gain.idx, gain.get_xp});
    FillFirstWins(LevelDict, levels, &ResponseAccountLevel::lv);
    MaxLevel = HighestKey(LevelDict);
}

}  // namespace bf
