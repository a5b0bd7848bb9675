#pragma once

#include "battle/combat/fortress/Fortress.h"
#include "config/dungeons/DungeonGoldConfig.h"

namespace bf {

/// The target of the gold rush. Damage to it fills the experience bar segment by segment, shakes coins loose and
/// breaks its art in two stages.
class GoldMine : public Fortress {
public:
    Ref<SkeletonRenderer> goldMine_B;
    Ref<SkeletonRenderer> goldMine_F;
    /// The damage done in the current segment, and the segment's size. `Initialized` clears it.
    Event<float, float> OnExpUpdate;

    void Initialized(bool enemySide, double hp) override;
    void SetDamage(double damage) override;

protected:
    void OnFrame() override;

private:
    void BreakHp();
    /// Takes the breakpoint at `breakHpIndex`; false when all are passed.
    bool BeginSegment();
    void UpdateExpState();
    void DropLoot();
    /// 1 is intact, 3 a ruin.
    void PlayStage(int stage);

    DungeonGoldConfig::DungeonGold config;
    size_t breakHpIndex = 0;
    float breakHp = 0;
    float previousBreakHp = 0;
    bool maxExp = false;
    double totalDamage = 0;
    bool isBroken_1 = false;
    bool isBroken_2 = false;
    float fxTimer = 0;
    bool fxActive = false;
};

}  // namespace bf
