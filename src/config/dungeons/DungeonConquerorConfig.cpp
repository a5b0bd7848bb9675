/*
 * Loads the conqueror levels and their waves, and pays trait points for the damage done to the
 * cannon. SetConfig must group the spawn rows into waves before it handles the levels, because the
 * XP factor of each level is worked out from all the units in its waves.
 */
#include "config/dungeons/DungeonConquerorConfig.h"

#include "config/TableFill.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/dungeons/DamageShare.h"

namespace bf {

namespace {

std::vector<ItemCount> AllUnits(int level) {
    const auto* waves = DungeonConquerorConfig::ConquerorWaveDict.Find(level);
    // A level row needs at least one spawn row; without it the whole load stops here.
    if (!waves) throw std::runtime_error(fmt::format("level {} has no waves", level));
    std::vector<ItemCount> units;
    for (const auto& wave : *waves) units.insert(units.end(), wave.unit_idx.begin(), wave.unit_idx.end());
    return units;
}

}  // namespace

void DungeonConquerorConfig::SetConfig(const std::vector<ResponseConqueror>& levels,
                                       const std::vector<ResponseConquerorBattleSpawn>& spawns) {
    ConquerorWaveDict.clear();
    for (const auto& row : spawns)
        ConquerorWaveDict[row.dungeon_idx].push_back({row.time, row.wave_multiple, row.unit_id});
    FillLastWins(ConquerorDict, levels, &Conqueror::dungeon_idx);
    for (auto& [level, row] : ConquerorDict) row.xp_diameter = NeedXpLvConfig::XpFactor(row.lv_wave, AllUnits(level));
    MaxLevel = HighestKey(ConquerorDict);
}

RewardList DungeonConquerorConfig::GetReward(int level, int cannon_current_hp) {
    const auto& row = ConquerorDict.at(level);
    const float bonus =
        static_cast<float>(row.maximum_reward - row.minimum_reward) * DamageShare(cannon_current_hp, row.cannon_hp);
    // The minimum is a base that the bonus is added to: with rewards from 100 to 300 and a share
    // of 0.5, the payout is 200 * 0.5 + 100 = 200. The cast drops any fraction.
    return {{Enums::ItemIndex::TraitPoint, static_cast<int>(bonus + static_cast<float>(row.minimum_reward))}};
}

}  // namespace bf
