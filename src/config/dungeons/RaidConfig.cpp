/*
 * Fills the four raid tables from their rows, each table under its own key.
 */
#include "config/dungeons/RaidConfig.h"

#include "config/TableFill.h"

namespace bf {

void RaidConfig::SetConfig(const std::vector<ResponseRaidStage>& stages, const std::vector<ResponseRaidBoss>& bosses,
                           const std::vector<ResponseRaidSpawn>& spawns,
                           const std::vector<ResponseRaidRankReward>& rewards) {
    FillLastWins(StageDict, stages, &ResponseRaidStage::stage_idx);
    FillLastWins(BossDict, bosses, &RaidBoss::boss_idx);
    // Several spawn rows can share a stage, so this table holds a list per key where the others
    // hold one row.
    FillGrouped(SpawnDict, spawns, &ResponseRaidSpawn::stage_idx);
    FillUnique(RewardDict, rewards, &RaidRankReward::reward_id);
}

}  // namespace bf
