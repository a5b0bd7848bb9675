/*
 * Runs a healing tree on the field: Grow plays its animation, and Initialized starts a routine
 * that waits for the growth and then heals at intervals. The two are separate calls and should get
 * the same duration and clock, or the picture and the healing drift apart. The end of the time and
 * the end of the game both go through WorldTreeReset.
 */
#include "battle/combat/effects/WorldTree.h"

#include "battle/combat/effects/Effect.h"
#include "battle/flow/GameManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "core/sound/SfxController.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace bf {

WorldTree& WorldTree::Build(Node& parent) {
    auto& fx = AddEffect(parent, "fx_world_tree", kGroundFxOrder);
    auto& self = fx.GetNode().Add<WorldTree>();
    self.fx = fx;
    return self;
}

void WorldTree::Grow(float seconds, bool unscaleTime) {
    fx->unscaledTime = unscaleTime;
    fx->Play("skill2_1");
    fx->Queue("skill2_2", true, kGrowSeconds);
    // It stands for its whole heal time and withers only once that is up.
    fx->Queue("skill2_3", false, seconds);
}

void WorldTree::Initialized(bool enemySide, float seconds, float amount, float range, float period, bool unscaleTime) {
    healing.Stop();
    isEnemy = enemySide;
    skillDuration = seconds;
    healAmount = amount;
    healRange = range;
    healPeriod = period;
    unscaledTime = unscaleTime;

    auto& gameEnd = GameManager::Instance()->OnGameEnd;
    // Removed first so that a second Initialized on the same tree does not register the handler
    // twice.
    gameEnd.Remove(this, &WorldTree::WorldTreeReset);
    gameEnd.Add(this, &WorldTree::WorldTreeReset);
    healing = StartRoutine(HealPeriodically());
}

void WorldTree::WorldTreeReset() {
    healing.Stop();
    GameManager::Instance()->OnGameEnd.Remove(this, &WorldTree::WorldTreeReset);
    OnSkillEnd();
    OnSkillEnd.Clear();
}

Routine WorldTree::HealPeriodically() {
    PlaySfx(&SfxController::Sfx_Hero_08_Skill_1);
    Wait growth = unscaledTime ? WaitRealSeconds(kGrowSeconds) : WaitSeconds(kGrowSeconds);
    co_await growth;
    // Starting sinceHeal at a full period makes the first heal come right after the growth. A
    // duration of 5 with a period of 1 gives about five heals, near 0, 1, 2, 3 and 4 seconds.
    for (float elapsed = 0, sinceHeal = healPeriod; elapsed < skillDuration;) {
        const float delta = unscaledTime ? Time::RealDelta() : Time::Delta();
        elapsed += delta;
        sinceHeal += delta;
        if (sinceHeal >= healPeriod) {
            // The time beyond the period is dropped, so the gap between heals is never shorter
            // than the period.
            sinceHeal = 0;
            Heal();
        }
        co_await WaitFrame();
    }
    WorldTreeReset();
}

void WorldTree::Heal() const {
    const uint32_t layers = field::SideMask(isEnemy) | field::kNeutralMask;
    for (const auto& collider : physics::OverlapCircle(GetNode().Position(), healRange, layers)) {
        if (const auto unit = collider->GetNode().Get<BaseUnit>()) unit->GetHealedByWorldTree(healAmount, unscaledTime);
    }
}

}  // namespace bf
