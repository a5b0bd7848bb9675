/*
 * Times the arrival of units in stages, dungeons and raids. A play method sets one timer for each
 * row of a config table or starts a repeating routine, and when a row falls due its units go to
 * the roster, mostly one by one. Timers and routines all belong to this object, so `StopWave`
 * cancels everything that is pending. Many steps keep references to config rows, which must
 * therefore stay in place while a wave runs.
 */
#include "battle/units/roster/WaveManager.h"

#include "battle/combat/fortress/RaidBossFortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/RaidConfig.h"
#include "core/Constants.h"
#include "engine/time/Random.h"
#include "ui/events/raid/PVE_TopUIController.h"

namespace bf {
namespace {

// Seconds
constexpr float kRowDelay = 0.1f;
constexpr float kUnitInterval = 0.1f;
constexpr float kTightInterval = 0.01f;
constexpr float kEndlessInterval = 15;
constexpr float kRaidTimeUnit = 0.1f;

constexpr float kRaidScatter = 0.3f;

struct Strength {
    float hp;
    float atk;
};

Strength EscortStrength(const DungeonBossConfig::Boss& level, int unitId) {
    const auto& unit = UnitConfig::UnitDict.at(unitId);
    const float atkBonus = level.wave_spec_per_level.at(0), hpBonus = level.wave_spec_per_level.at(1);
    return {unit.hp_multiple_type == 1 ? unit.hp * (1 + hpBonus) : unit.hp + hpBonus, unit.atk * (1 + atkBonus)};
}

UnitManager& Roster() { return *UnitManager::Instance(); }

}  // namespace

void WaveManager::Initialized() {
    StopWave();
    CurrentWave = 1;
}

// Both calls are needed: the first drops the timers set by `After`, the second ends the loops of
// `Repeat`.
void WaveManager::StopWave() {
    tween::Kill(this);
    StopAllRoutines();
}

// Stops the old wave even when it answers false, so a play method called outside a running battle
// leaves nothing pending.
bool WaveManager::Restart() {
    StopWave();
    return GameManager::IsPlaying();
}

void WaveManager::After(float seconds, Action step) { tween::Delay(this, seconds, std::move(step)); }

// The delay runs on across entries: from 0, entries of two units and one unit arrive after 0.1,
// 0.2 and 0.3 seconds. It only sets timers and returns at once. Each timer copies `place` and the
// id, since the caller's function may be gone when it fires.
void WaveManager::Trickle(std::span<const ItemCount> units, const std::function<void(int)>& place, float delay) {
    for (const auto& entry : units) {
        for (int i = 0; i < entry.cnt; ++i) After(delay += kUnitInterval, [place, id = entry.idx] { place(id); });
    }
}

// The first wave comes at once. The loop has no end of its own and runs until `StopAllRoutines`;
// the interval counts from the start of a wave, so a long trickle can overlap the next.
Routine WaveManager::Repeat(float interval, Action wave) {
    while (true) {
        wave();
        co_await WaitSeconds(interval);
    }
}

// Stages

void WaveManager::PlayWave(const Stage& stage) {
    if (!Restart()) return;
    const auto& rows = BattleSpawnConfig::GetWave(stage);
    for (int i = 0; i < Count(rows); ++i) After(rows[i].time + kRowDelay, [this, stage, i] { FireStageRow(stage, i); });
}

void WaveManager::FireStageRow(const Stage& stage, int index) {
    const auto& rows = BattleSpawnConfig::GetWave(stage);
    CurrentWave = index;
    // The last row is not a wave like the others but the one repeated without end. Starting it
    // cancels all that earlier rows still have waiting, so it must also be the latest in time.
    if (index == Count(rows) - 1) return PlayInfinityWave(stage);

    std::span<const ItemCount> units = rows[index].unit_idx;
    const float multiple = rows[index].wave_multiple;
    float delay = 0;
    // Where skills are taught, each wave opens with a tight group to cast them on.
    if (stage == BFR::Constants::UnlockSkillStage && !units.empty()) {
        for (int i = 0; i < units.front().cnt; ++i) {
            After(delay += kTightInterval,
                  [id = units.front().idx, multiple] { Roster().GetUnit_SamePoint(id, multiple); });
        }
        // The first entry has just been scheduled and must not come twice. The delay carries over:
        // after five tight units, at 0.01 to 0.05 seconds, the next one arrives at 0.15.
        units = units.subspan(1);
    }
    Trickle(
        units, [multiple](int id) { Roster().GetUnit(id, multiple); }, delay);
}

void WaveManager::PlayInfinityWave(const Stage& stage) {
    if (!Restart()) return;
    const auto& row = BattleSpawnConfig::GetWave(stage).back();
    const auto place = [multiple = row.wave_multiple](int id) { Roster().GetUnit(id, multiple); };
    StartRoutine(Repeat(kEndlessInterval, [this, &row, place] { Trickle(row.unit_idx, place); }));
}

// Dungeons

void WaveManager::PlayDungoenConquerorWave(int level) {
    if (!Restart()) return;
    const auto& dungeon = DungeonConquerorConfig::ConquerorDict.at(level);
    const auto& rows = DungeonConquerorConfig::ConquerorWaveDict.at(level);
    for (int i = 0; i < Count(rows); ++i) {
        After(rows[i].time + kRowDelay, [this, i, &dungeon, &row = rows[i]] {
            CurrentWave = i;
            Trickle(row.unit_idx, [&dungeon, &row](int id) {
                // This overload takes the attack multiple before the HP multiple, while the one
                // with plain values takes HP first. Both take floats, so the compiler would not
                // notice a swap.
                Roster().GetUnit(id, dungeon.wave_enhanced_atk, dungeon.wave_enhanced_hp, row.wave_multiple);
            });
        });
    }
}

void WaveManager::PlayDungeonBossWave(int level) {
    if (!Restart()) return;
    const auto& dungeon = DungeonBossConfig::BossDict.at(level);
    const auto place = [&dungeon](int id) {
        const auto [hp, atk] = EscortStrength(dungeon, id);
        Roster().GetUnit(id, hp, atk);
    };
    StartRoutine(Repeat(static_cast<float>(dungeon.wave_interval),
                        [this, &dungeon, place] { Trickle(dungeon.wave_unit, place); }));
}

// Does not restart, so these units join the boss wave already running. They gather around the
// position passed in, even if the boss has since moved.
void WaveManager::PlayDungeonBossAdditionalWave(Vec2 bossPos, int level) {
    const auto& dungeon = DungeonBossConfig::BossDict.at(level);
    Trickle(dungeon.wave_unit, [&dungeon, bossPos](int id) {
        const auto [hp, atk] = EscortStrength(dungeon, id);
        const Vec2 behindBoss{Random::Range(0.3f, 0.7f), Random::Range(-0.6f, 0.6f)};
        Roster().GetUnit(id, bossPos + behindBoss, hp, atk);
    });
}

// The raid

void WaveManager::PlayRaidWave(int stage_idx) {
    const auto lair = GameModeManager::Instance()->CurrentModeController()->enemyFortress.As<RaidBossFortress>();
    const Vec2 point1 = lair->GetSpawnPoint(), point2 = lair->GetSpawnPoint2();
    const auto& rows = RaidConfig::SpawnDict.at(stage_idx);
    for (int i = 0; i < Count(rows); ++i) {
        // Raid rows are timed in tenths of a second, and the row delay is scaled along: a time of
        // 50 gives (50 + 0.1) * 0.1 = 5.01 seconds.
        After((static_cast<float>(rows[i].time) + kRowDelay) * kRaidTimeUnit, [=, this, &row = rows[i]] {
            CurrentWave = i;
            PVE_TopUIController::Instance()->SetWave(i);
            // Asked when the row fires rather than when it is scheduled, because the current boss
            // may have changed by then.
            const int bossIdx = GameModeManager::Instance()->GetRaidModeController()->CurrentBoss().boss_idx;
            // Every pack draws its own spawn point, and all its units share that point.
            for (const auto& entry : row.unit_id)
                SummonRaidPack(entry, Random::Value() > 0.5f ? point1 : point2, bossIdx);
        });
    }
}

// Places the whole pack at once, without a trickle, so the scatter is what spreads its units. The
// boss multiplies their strength: 200 HP at a multiple of 3 makes 600.
void WaveManager::SummonRaidPack(const ItemCount& pack, Vec2 point, int bossIdx) {
    const auto& boss = RaidConfig::BossDict.at(bossIdx);
    for (int i = 0; i < pack.cnt; ++i) {
        const auto& unit = UnitConfig::UnitDict.at(pack.idx);
        const Vec2 scatter{Random::Range(-kRaidScatter, kRaidScatter), Random::Range(-kRaidScatter, kRaidScatter)};
        Roster()
            .GetUnit(pack.idx, point + scatter, boss.hp_multiple * unit.hp, boss.atk_multiple * unit.atk)
            ->SummonFx();
    }
}

}  // namespace bf
