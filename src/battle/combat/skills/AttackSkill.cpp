/*
 * Throws a barrel from the player's fortress to the chosen point and summons troops where it
 * bursts. `FireSkill` starts one `Deliver` routine per use, which borrows a barrel, waits for
 * `Throw`, summons, and returns the barrel after the burst. `activeOakList` holds the barrels in
 * use, so that a reset can take them back at any moment.
 */
#include "battle/combat/skills/AttackSkill.h"

#include "battle/combat/effects/Effect.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/sound/SfxController.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr int kTroopId = 1;
constexpr float kTroopSpread = 0.3f;
/// The rise and the fall each take this share of the time that the whole distance would.
constexpr float kHalfFlight = 0.49f;
constexpr float kBurstSeconds = 1;

void SummonTroops(Vec2 position) {
    const auto skills = SkillDataArchive::Instance();
    const auto& row = UnitConfig::UnitDict.at(kTroopId);
    // An effect of 0.2 gives each troop 120% of its health and attack.
    const float strength = 1 + skills->GetAttackSummonUnitEffect();
    const float unbeatableSeconds =
        skills->GetSkillUpgradeValue(Enums::Skill::Attack, Enums::SkillUpgrade::Ally_Unit_Unbeatable, true);
    for (int left = skills->GetAttackSummonUnitCount(); left > 0; --left) {
        const Vec2 offset{Random::Range(-kTroopSpread, kTroopSpread), Random::Range(-kTroopSpread, kTroopSpread)};
        const auto troop =
            UnitManager::Instance()->GetUnit(kTroopId, position + offset, row.hp * strength, row.atk * strength);
        if (troop && unbeatableSeconds > 0) troop->SetUnbeatable(unbeatableSeconds);
    }
}

}  // namespace

SkeletonRenderer& AttackSkill::BuildOak(Node& parent) { return AddEffect(parent, "fx_barrel", kBurstFxOrder); }

void AttackSkill::OnAttach() { oakPool = {BuildOak, GetNode()}; }

void AttackSkill::ResetSkill() {
    SkillController::ResetSkill();
    // Has to come before the release: a routine still running would return its barrel a second
    // time.
    StopAllRoutines();
    oakPool.ReleaseAll(activeOakList);
}

void AttackSkill::FireSkill(Vec2 position) {
    SkillController::FireSkill(position);
    StartRoutine(Deliver(position));
}

Routine AttackSkill::Deliver(Vec2 position) {
    const Vec2 start = GameModeManager::Instance()->CurrentModeController()->myFortress->GetNode().Position();
    const auto oak = oakPool.Get();
    // Listed before the first wait, or a reset during the throw would miss it.
    activeOakList.push_back(oak);
    co_await Throw(oak, start, position);
    SummonTroops(position);
    co_await WaitSeconds(kBurstSeconds);
    RemoveFirst(activeOakList, oak);
    oakPool.Release(oak);
}

Routine AttackSkill::Throw(Ref<SkeletonRenderer> oak, Vec2 start, Vec2 end, float pace, float rise) {
    ShowEffect(*oak, "skill_idx_4_1", true);
    PlaySfx(&SfxController::Sfx_Skill04_01);
    const float half = Distance(start, end) / pace * kHalfFlight;
    // Measured from the higher end: from y 0 to y 2 with a rise of 1, the peak is at 3.
    const float peak = rise + std::max(start.y, end.y);
    for (float elapsed = 0; elapsed < 2 * half; elapsed += Time::Delta()) {
        // The time for the fall starts again at 0: with `half` at 1 and 1.5 elapsed it is 0.5,
        // which `InQuad` turns into a quarter of the drop.
        const float y = elapsed < half ? Lerp(start.y, peak, Evaluate(Ease::OutQuad, elapsed / half))
                                       : Lerp(peak, end.y, Evaluate(Ease::InQuad, elapsed / half - 1));
        oak->GetNode().SetPosition({Lerp(start.x, end.x, elapsed / (2 * half)), y});
        co_await WaitFrame();
    }
    // The last frame usually stops short of the end, and a throw of no distance skips the loop.
    oak->GetNode().SetPosition(end);
    oak->Play("skill_idx_4_2");
    PlaySfx(&SfxController::Sfx_Skill04_02);
}

}  // namespace bf
