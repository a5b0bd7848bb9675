/*
 * Turns damage to the gold rush target into progress: a hit goes through `Fortress::SetDamage`
 * first, and the HP left then decides whether a breakpoint is passed and which stage of the art
 * plays. The segments share `breakHpIndex`, `breakHp` and `maxExp`; once the breakpoints run out,
 * the experience bar gets no more updates. `OnFrame` paces the loot that hits shake loose.
 */
#include "battle/combat/fortress/GoldMine.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "core/sound/SfxController.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kLootInterval = 0.3f;
constexpr int kSkinCount = 3;

}  // namespace

void GoldMine::Initialized(bool enemySide, double hp) {
    Fortress::Initialized(enemySide, hp);
    const int level = DungeonDataArchive::Instance()->DungeonDict.at(Enums::Dungeon::GoldRush).last_level;
    config = DungeonGoldConfig::dungeonGoldDict.at(level);
    OnExpUpdate.Clear();
    isBroken_1 = isBroken_2 = fxActive = false;
    fxTimer = 0;

    breakHpIndex = 0;
    // Full HP stands in for a breakpoint before the first, so that `BeginSegment` can take it as
    // the upper end of the first segment.
    breakHp = static_cast<float>(hp);
    maxExp = !BeginSegment();

    if (config.resource_type >= 1 && config.resource_type <= kSkinCount) {
        for (const auto& layer : {goldMine_B, goldMine_F})
            layer->SetSkin(fmt::format("status{}", config.resource_type));
    }
    PlayStage(1);
}

void GoldMine::OnFrame() {
    if (fxActive) return;
    fxTimer += Time::Delta();
    if (fxTimer <= kLootInterval) return;
    // Here `fxActive` means that loot is ready. The timer rests until a hit spends the flag in
    // `DropLoot`, however many hits land in between.
    fxActive = true;
    fxTimer = 0;
}

void GoldMine::SetDamage(double damage) {
    Fortress::SetDamage(damage);
    if (Hp.Value() < breakHp && !maxExp) BreakHp();
    totalDamage += damage;
    UpdateExpState();
    DropLoot();

    if (!isBroken_1 && Hp.Value() <= MaxHp * 0.5) {
        isBroken_1 = true;
        PlayStage(2);
    } else if (!isBroken_2 && Hp.Value() <= 0) {
        isBroken_2 = true;
        PlayStage(3);
    }
}

void GoldMine::BreakHp() {
    ChoiceManager_AB::Instance()->GetNextChoice();
    ++breakHpIndex;
    maxExp = !BeginSegment();
    if (maxExp) MainBattleUIController::Instance()->SetMaxExp();
}

bool GoldMine::BeginSegment() {
    if (breakHpIndex >= config.HPBreakpoints.size()) return false;
    totalDamage = 0;
    previousBreakHp = breakHp;
    // Breakpoints are percentages of maximum HP. With 1000 HP and breakpoints 80 and 50, the first
    // segment runs from 1000 to 800 (size 200), the second from 800 to 500 (size 300).
    breakHp = static_cast<float>(config.HPBreakpoints[breakHpIndex] * 0.01 * MaxHp);
    return true;
}

void GoldMine::UpdateExpState() {
    if (!maxExp) OnExpUpdate(static_cast<float>(totalDamage), previousBreakHp - breakHp);
}

void GoldMine::DropLoot() {
    PlaySfx(&SfxController::Sfx_Gold_Fx);
    if (!std::exchange(fxActive, false)) return;
    const auto somewhere = [this] { return GetNode().Position() + Vec2{0, Random::Cosmetic().Range(-1.7f, 0.2f)}; };
    FxManager::Instance()->PlayCoinDropFx(somewhere());
    FxManager::Instance()->PlayExpDropFx(somewhere());
}

void GoldMine::PlayStage(int stage) {
    goldMine_B->Play(fmt::format("gold_dungeon_B{}", stage));
    goldMine_F->Play(fmt::format("gold_dungeon_F{}", stage));
}

}  // namespace bf
