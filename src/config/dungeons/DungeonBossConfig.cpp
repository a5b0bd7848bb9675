/*
 * Loads the boss levels and works out the hero pieces that a fight pays. SetConfig prices the
 * escorts through NeedXpLvConfig::XpFactor, so the experience and unit tables must be loaded
 * first. GetReward needs only the boss's remaining HP and the hero table.
 */
#include "config/dungeons/DungeonBossConfig.h"

#include <algorithm>
#include <cmath>

#include "config/TableFill.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/dungeons/DamageShare.h"
#include "config/heroes/HeroConfig.h"
#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {

void DungeonBossConfig::SetConfig(const std::vector<ResponseBoss>& rows) {
    FillLastWins(BossDict, rows, &Boss::dungeon_level);
    for (auto& [level, boss] : BossDict) {
        // A copy, so that wave_unit still describes a single wave: 3 units over 5 waves count as
        // 15 here.
        auto escort = boss.wave_unit;
        for (auto& unit : escort) unit.cnt *= boss.wave_count;
        boss.xp_diameter = NeedXpLvConfig::XpFactor(boss.lv_wave, escort);
    }
    MaxLevel = HighestKey(BossDict);
}

RewardList DungeonBossConfig::GetReward(int dungeon_level, float boss_current_hp, float boss_max_hp) {
    auto heroes = HeroConfig::HeroDict.Keys();
    const float share = DamageShare(boss_current_hp, boss_max_hp);
    RewardList pieces;
    for (int full : BossDict.at(dungeon_level).reward_distribute) {
        if (heroes.empty()) break;
        const auto hero = heroes[Random::Range(0, Count(heroes))];
        // A drawn hero leaves the pool, so none is rewarded twice in one call.
        RemoveFirst(heroes, hero);
        // Halves round to even by default: a share of 0.5 of 5 pieces is 2.5 and gives 2. A result
        // of 0 is raised to 1 below.
        const auto amount = static_cast<int>(std::nearbyint(share * static_cast<float>(full)));
        pieces.emplace_back(Enums::ItemIndex::Hero_Piece, std::max(amount, 1), ToInt(hero));
    }
    return pieces;
}

}  // namespace bf
