/*
 * Runs one skill button on the battle HUD and fills the text shown while a skill is dragged.
 * SetSkillButton prepares the button as ready, UseSkill casts and zeroes the timer, and OnFrame
 * counts up until the full cooldown is reached and the button is ready again. The timer and the
 * full cooldown are both in unboosted seconds: a boost makes the timer run faster and leaves the
 * cooldown itself alone.
 */
#include "battle/flow/hud/SkillButton.h"

#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/StarController.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/time/Time.h"
#include "support/text/NumberFormat.h"

namespace bf {
namespace {

// A freeze of 2.5 gives "2.5s" and a ForTheKing effect of 0.25 gives "25.0%". Skills without a
// case get an empty text.
std::string MainValueOf(Enums::Skill skill) {
    const auto skills = SkillDataArchive::Instance();
    switch (skill) {
        case Enums::Skill::Meteor: return FormatFixed(skills->GetMeteorDamage(), 0);
        case Enums::Skill::Freeze: return FormatFixed(skills->GetFreezeDuration(), 1) + "s";
        case Enums::Skill::ForTheKing: return FormatFixed(skills->GetForTheKingEffect() * 100, 1) + "%";
        case Enums::Skill::Attack: return fmt::format("x{}", skills->GetAttackSummonUnitCount());
        default: return {};
    }
}

}  // namespace

void SkillButton::SetSkillButton(Enums::Skill newSkill) {
    // A pulse cut off midway would leave the node enlarged, so the scale is put back to 1.
    tween::Kill(GetNode());
    GetNode().SetScale(1);
    skill = newSkill;
    skillDrag->isDragging = false;
    state = SkillState::Active;
    FxOnOff(true);
    skillImage->sprite = ItemSpriteContainer::Instance()->GetSkillIcon(skill);
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &SkillButton::RefreshStarObject);
    GameManager::Instance()->OnChangeTimerBoostActive.AddOnce(this, &SkillButton::RefreshMaxCooltime);

    SetMaxCoolTime();
    // Needs the cooldown that SetMaxCoolTime has just read. A full timer means ready, so the
    // redraw below clears the fill.
    skillCooltimeTimer = skillCooltime;
    RefreshCooltimeUI();
    RefreshStarObject();
}

void SkillButton::UseSkill(Vec2 position) {
    GameManager::Instance()->UseSkill(skill, position);
    FxOnOff(false);
    state = SkillState::Cooltime;
    skillCooltimeTimer = 0;
}

void SkillButton::OnFrame() {
    if (state != SkillState::Cooltime) return;
    skillCooltimeTimer += Time::Delta() * GameManager::Instance()->CooldownSpeed();
    RefreshCooltimeUI();
    if (skillCooltimeTimer < skillCooltime) return;

    state = SkillState::Active;
    FxOnOff(true);
    tween::Scale(GetNode(), 1.1f, 0.1f).SetLoops(2, LoopType::Yoyo);
}

void SkillButton::SetMaxCoolTime() {
    skillCooltime = SkillDataArchive::Instance()->GetSkillCooltime(skill);
    // Only the label is divided by the speed: 30 seconds at speed 2 reads "15.0s", while the timer
    // still has to reach 30.
    skillCooltimeText->SetText(FormatFixed(skillCooltime / GameManager::Instance()->CooldownSpeed(), 1) + "s");
    RefreshCooltimeUI();
}

void SkillButton::RefreshMaxCooltime() {
    if (IsActiveSelf()) SetMaxCoolTime();
}

void SkillButton::RefreshCooltimeUI() {
    skillCooltimeFillImage->fillAmount = 1 - Clamp01(skillCooltimeTimer / skillCooltime);
}

void SkillButton::RefreshStarObject() {
    starController->RefreshStar(NewChoiceConfig_AB::kSkillChoice, static_cast<int>(skill));
}

void SkillInformationObject::SetSkillInformation(Enums::Skill skill) {
    firstText->SetText(MainValueOf(skill));
    const float cooldown = SkillDataArchive::Instance()->GetSkillCooltime(skill);
    secondText->Localize("second_text", [cooldown] { return FormatFixed(cooldown, 1); });
}

}  // namespace bf
