/*
 * Groups the spawn rows into one wave list per stage and answers questions about that list.
 */
#include "config/battle/BattleSpawnConfig.h"

#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {

namespace {

constexpr int kLastOrdinaryId = 5000;
constexpr int kChampionOffset = 4000;

}  // namespace

void BattleSpawnConfig::SetConfig(const std::vector<ResponseBattleSpawn>& rows) {
    WaveDict.clear();
    for (const auto& row : rows) {
        // Waves keep the order of the rows; nothing sorts them by time.
        WaveDict[row.difficulty_idx][row.chapter_id][row.battle_id].push_back(
            {row.time, row.hard_wave, row.unit_id, row.wave_multiple});
    }
}

const std::vector<BattleSpawnConfig::BattleSpawn>& BattleSpawnConfig::GetWave(const Stage& stage) {
    return WaveDict.at(stage.difficulty).at(stage.chapter_id).at(stage.stage_id);
}

int BattleSpawnConfig::TotalWaveCount(const Stage& stage) { return Count(GetWave(stage)); }

// Collects each ordinary id once, so a unit listed in many waves is no likelier to be drawn. Units
// 101, 101 and 205 leave 101 and 205, and the result is 4101 or 4205.
int BattleSpawnConfig::GetRandomBoss(const Stage& stage) {
    std::vector<int> ids;
    for (const auto& wave : GetWave(stage)) {
        for (const auto& unit : wave.unit_idx) {
            if (unit.idx <= kLastOrdinaryId && !Contains(ids, unit.idx)) ids.push_back(unit.idx);
        }
    }
    return ids.empty() ? 0 : ids[Random::Range(0, Count(ids))] + kChampionOffset;
}

}  // namespace bf
