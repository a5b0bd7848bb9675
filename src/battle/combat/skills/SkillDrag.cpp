/*
 * Turns the pointer events of one skill button into a cast. OnBeginDrag borrows the circle and
 * slows time, OnDrag keeps isEnabled and currentPosition up to date, and Finish undoes the drag's
 * effects and casts if the last finger position allowed it. Both OnEndDrag and OnDisable end in
 * Finish, and isDragging keeps it to one run per drag.
 */
#include "battle/combat/skills/SkillDrag.h"

#include <algorithm>

#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/StatusSkills.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/roster/UnitManager.h"
#include "core/device/HapticMgr.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kSlowMotion = 0.1f;
/// How far inside the allowed rectangle a release point kept within it lies, so that a finger a pixel off casts too.
constexpr float kReleaseMargin = 0.05f;

bool AffectsEnemies(Enums::Skill skill) { return skill != Enums::Skill::ForTheKing; }

void Tint(const UnitManager::Units& units, BaseUnit::ColorState color) {
    for (const auto& unit : units) {
        // Burrowed units keep the colour they have, in a reset as well as in a tint.
        if (!unit->IsBurrowed()) unit->SetSkinColor(color);
    }
}

}  // namespace

Vec2 SkillDrag::ReleasePointFor(Vec2 target) {
    const Rect area = SkillAreaSpriteManager::AllowedArea();
    const Vec2 finger = target - Vec2{0, kLift};
    // For a target 3 above the field's centre the finger would be at 2, outside the area; it is
    // held at 0.13 - 0.05 = 0.08, and the skill lands at 1.08.
    return {std::clamp(finger.x, area.min.x + kReleaseMargin, area.max.x - kReleaseMargin),
            std::clamp(finger.y, area.min.y + kReleaseMargin, area.max.y - kReleaseMargin)};
}

void SkillDrag::OnBeginDrag(const PointerEvent& event) {
    if (skillButton->skillState() == SkillButton::SkillState::Cooltime) return;
    isDragging = true;
    // This drag has no currentPosition until its first OnDrag, so a release before that must not
    // cast.
    isEnabled = false;
    skillArea = SkillDataArchive::Instance()->GetSkillArea(skillButton->skillType());
    areaSprite = SkillAreaSpriteManager::Instance()->GetSkillAreaSprite_Circle(skillArea);
    areaSprite->SetAreaColor(false);
    areaSprite->SetPosition(Camera::Main()->ScreenToWorld(event.position) + Vec2{0, kLift});

    const auto root = BrackenfellManager::Instance();
    // At a game speed of 1.5 the battle drops to 0.15. A paused battle is left alone, as this
    // scale would set it going again.
    if (!root->isGamePause()) Time::SetScale(root->GameSpeed() * kSlowMotion);
    MainBattleUIController::Instance()->SetOnSkillInformation(skillButton->skillType());
}

void SkillDrag::OnDrag(const PointerEvent& event) {
    if (!isDragging) return;
    const Vec2 finger = Camera::Main()->ScreenToWorld(event.position);
    const bool wasEnabled = std::exchange(isEnabled, SkillAreaSpriteManager::AllowedArea().Contains(finger));
    if (isEnabled != wasEnabled) {
        HapticMgr::Play(isEnabled ? HapticMgr::FeedbackType::Light : HapticMgr::FeedbackType::Negative);
    }
    currentPosition = finger + Vec2{0, kLift};
    areaSprite->SetAreaColor(isEnabled);
    areaSprite->SetPosition(currentPosition);
    SetUnitColorInArea(skillButton->skillType(), currentPosition, skillArea);
}

void SkillDrag::OnEndDrag(const PointerEvent&) {
    if (isDragging) Finish(GameManager::IsPlaying());
}

void SkillDrag::OnDisable() {
    // A component switched off on a node that is still active keeps its drag.
    if (isDragging && !IsActiveInHierarchy()) Finish(false);
}

void SkillDrag::Finish(bool mayCast) {
    isDragging = false;
    areaSprite = {};
    SkillAreaSpriteManager::Instance()->ReleaseAreaSprite();
    onEndDrag();
    onEndDrag.Clear();

    const auto root = BrackenfellManager::Instance();
    // Sets the time scale afresh from the game speed and the pause, which ends the slow motion
    // whether or not the skill is cast.
    root->ApplyGameSpeed();
    if (mayCast && !root->isGamePause()) {
        if (isEnabled) {
            skillButton->UseSkill(currentPosition);
        } else {
            HapticMgr::Play(HapticMgr::FeedbackType::Negative);
        }
    }
    SetUnitColorReset(skillButton->skillType());
    MainBattleUIController::Instance()->SetOffSkillInformation();
}

void SkillDrag::SetUnitColorInArea(Enums::Skill skill, Vec2 point, float radius) {
    if (skill == Enums::Skill::Attack) return;
    // The whole side goes back to normal first, so that units the circle has moved off lose their
    // tint.
    SetUnitColorReset(skill);
    const bool isEnemy = AffectsEnemies(skill);
    Tint(UnitsInSkillArea(isEnemy, point, radius), isEnemy ? BaseUnit::ColorState::Red : BaseUnit::ColorState::Green);
}

void SkillDrag::SetUnitColorReset(Enums::Skill skill) {
    if (skill == Enums::Skill::Attack) return;
    Tint(UnitManager::Instance()->Side(AffectsEnemies(skill)), BaseUnit::ColorState::Normal);
}

}  // namespace bf
