/*
 * Applies two instant skills that give units a timed status. Both start their sound and field
 * effect first, so that a cast which catches nobody still shows, then walk through
 * UnitsInSkillArea and pass over the units that the skill does not touch.
 */
#include "battle/combat/skills/StatusSkills.h"

#include <limits>

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "core/Constants.h"
#include "core/sound/SfxController.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace bf {
namespace {

/// Half the castle's width short of its middle; the raid's boss shelters nobody.
float FreezeLimitX() {
    const auto modes = GameModeManager::Instance();
    const auto fortress = modes->CurrentModeController()->enemyFortress;
    // The largest float as a limit lets any x pass, so the caller needs no case of its own for a
    // missing fortress.
    if (!fortress || modes->CurrentGameMode() == Enums::GameMode::RaidMode) return std::numeric_limits<float>::max();
    // A fortress at x = 6 that is 3 wide gives 4.5: a unit at 4.4 freezes, one at 4.6 does not.
    return fortress->GetNode().Position().x - fortress->Coll()->shape.size.x / 2;
}

}  // namespace

std::vector<Ref<BaseUnit>> UnitsInSkillArea(bool isEnemy, Vec2 center, float radius) {
    std::vector<Ref<BaseUnit>> units;
    for (const auto& collider : physics::OverlapCircle(center, radius, field::SideMask(isEnemy))) {
        // Drops what shares the side's layers without being tagged as a unit; the null test below
        // drops colliders that lead to no unit.
        if (collider->GetNode().tag != BFR::Constants::Tag_Unit) continue;
        if (const auto unit = BaseUnit::Of(*collider)) units.push_back(unit);
    }
    return units;
}

void FreezeSkill::FireSkill(Vec2 position) {
    SkillController::FireSkill(position);
    PlaySfx(&SfxController::Sfx_Skill02_01);
    GameManager::Instance()->SetOnOffSnowFx(true);

    const auto skills = SkillDataArchive::Instance();
    const float limitX = FreezeLimitX();
    for (const auto& unit : UnitsInSkillArea(true, position, skills->GetSkillArea(Enums::Skill::Freeze))) {
        if (unit->UnitType == Enums::UnitType::InjuredSoldier || unit->Position().x > limitX) continue;
        unit->SetFreeze(skills->GetFreezeDuration());
    }
}

void ForTheKingSkill::FireSkill(Vec2 position) {
    SkillController::FireSkill(position);
    GameManager::Instance()->SetOnOffForTheKingFx(true);
    PlaySfx(&SfxController::Sfx_Skill03_01);

    const auto skills = SkillDataArchive::Instance();
    for (const auto& unit : UnitsInSkillArea(false, position, skills->GetSkillArea(Enums::Skill::ForTheKing))) {
        // A unit of type None passes only if it is a hero; a Thief is left out in either case.
        const bool isTyped = unit->UnitType != Enums::UnitType::None || unit->IsHero();
        if (isTyped && unit->UnitType != Enums::UnitType::Thief) unit->SetForTheKing(skills->GetForTheKingDuration());
    }
}

}  // namespace bf
