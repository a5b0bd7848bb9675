#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/Stage.h"
#include "engine/scene/Node.h"

namespace bf {

/// Places the enemies of a battle on the schedule of its mode. Everything it has planned runs on game time and ends
/// with `StopWave`.
class WaveManager : public Component {
public:
    void Initialized();
    void StopWave();

    // Each of these replaces what runs, and starts only while the battle is on.

    /// The stage's rows; the last one turns into the endless wave.
    void PlayWave(const Stage& stage);
    void PlayInfinityWave(const Stage& stage);
    void PlayDungoenConquerorWave(int level);
    void PlayDungeonBossWave(int level);

    // These run beside the others.

    void PlayDungeonBossAdditionalWave(Vec2 bossPos, int level);
    void PlayRaidWave(int stage_idx);

    /// The row that fired last, from 0.
    int CurrentWave = 1;

private:
    bool Restart();
    void After(float seconds, Action step);
    /// Places the units one after another. `place` is given each one's id.
    void Trickle(std::span<const ItemCount> units, const std::function<void(int)>& place, float delay = 0);
    void FireStageRow(const Stage& stage, int index);
    static void SummonRaidPack(const ItemCount& pack, Vec2 point, int bossIdx);
    Routine Repeat(float interval, Action wave);
};

}  // namespace bf
