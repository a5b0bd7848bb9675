/*
 * Runs the enemy side of the boss dungeon. StartEnemy raises the fortress, starts the regular
 * waves and summons the boss, whose death ends the battle as a victory. From then on each change
 * of the boss's HP goes through CallWavesAtThresholds, which compares it with the previous value
 * to find the thresholds just crossed. The same boss is read again at the end to work out the
 * reward.
 */
#include "battle/flow/modes/BossMode.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/units/UnitConfig.h"

namespace bf {
namespace {

constexpr double kEnemyFortressHp = 100000;
constexpr Vec2 kBossOffset{0, -0.5f};

WaveManager& Waves() { return *BrackenfellManager::Instance()->WaveMgr; }

}  // namespace

BossMode::BossMode()
    : DungeonMode({.mode = Enums::GameMode::BossMode,
                   .dungeon = Enums::Dungeon::Boss,
                   .nameKey = "text_dungeon_hero_name_ver2",
                   .landscape = 3,
                   .victoryXp = Enums::AccountXpType::BossDungeon_Clear,
                   .defeatXp = Enums::AccountXpType::BossDungeon_Failed,
                   .challenge = Enums::ChallengeClearType::BossDungeonClear,
                   .rewardSource = "dungeon_boss_reward",
                   .isDayAtOnceAfterVictory = false}) {}

void BossMode::StartEnemy() {
    enemyFortress->Initialized(true, kEnemyFortressHp);
    Waves().PlayDungeonBossWave(Level);
    SummonBoss();
}

void BossMode::SummonBoss() {
    const auto& row = DungeonBossConfig::BossDict.at(Level);
    const auto& unit = UnitConfig::UnitDict.at(row.boss_id);
    // Index 0 raises attack and index 1 raises HP, as shares of the unit's own values: 1000 HP
    // with 0.5 makes 1500.
    const float atkBonus = row.boss_spec_per_level.at(0), hpBonus = row.boss_spec_per_level.at(1);
    const auto roster = UnitManager::Instance();
    boss = roster->GetUnit(row.boss_id, roster->GetSpawnPoint(true) + kBossOffset, unit.hp * (1 + hpBonus),
                           unit.atk * (1 + atkBonus));
    boss->OnDeath.Add(this, [this](Vec2) { EndMode(true); });
    // Taken from the new boss before the handler is attached, so the first hit is not compared
    // with the HP left in an earlier battle.
    prevHp = boss->stat->Hp.Value();
    boss->stat->Hp.OnChangeValue.Add(this, &BossMode::CallWavesAtThresholds);
}

void BossMode::CallWavesAtThresholds(double hp) {
    if (!GameManager::IsPlaying()) return;
    const float before = static_cast<float>(std::exchange(prevHp, hp)) / boss->stat->MaxHp;
    const float now = static_cast<float>(hp) / boss->stat->MaxHp;
    for (const float threshold : DungeonBossConfig::BossDict.at(Level).additional_wave_per_hp) {
        // Going from 0.6 to 0.5 crosses a threshold of 0.5; going on from 0.5 to 0.4 does not
        // cross it again. One heavy hit can cross several thresholds and calls a wave for each.
        if (threshold < before && threshold >= now) Waves().PlayDungeonBossAdditionalWave(boss->CenterAnchor(), Level);
    }
}

RewardList BossMode::GetReward() const {
    return DungeonBossConfig::GetReward(Level, static_cast<float>(boss->stat->Hp.Value()), boss->stat->MaxHp);
}

}  // namespace bf
