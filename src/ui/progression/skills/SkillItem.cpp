/*
 * Shows a skill's saved state on its card, and its picture on the smaller icon. SetSkill comes
 * first, since it stores the skill by which RefreshUI and Tap look up the saved entry. A tap calls
 * OnClick, then clears the skill's notice and redraws the card.
 */
#include "ui/progression/skills/SkillItem.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "data/roster/SkillDataArchive.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {

void SkillItem::SetSkill(Enums::Skill skill) {
    skillType = skill;
    // Sprites count from 0 and skills from 1, so skill 3 shows sprite 2.
    skillSpriteController->SetSprite(ToInt(skill) - 1);
    nameText->LocalizeByKey(BFR::Constants::GetSkillNameKey(skill));
    RefreshUI();
    skillButton->interactable = true;
    skillButton->OnClick.Set(this, &SkillItem::Tap);
}

void SkillItem::RefreshUI() {
    const auto& skill = SkillDataArchive::Instance()->SkillDict.at(skillType);
    // The saved level also counts from 0: a saved 4 reads as level 5.
    levelTMP->Localize("text_level", skill.level + 1).SetActive(skill.is_unlocked);
    lockedImageObject->SetActive(!skill.is_unlocked);
    skillSpriteController->GetImage()->grey = skill.is_unlocked ? 0 : 1;
    gauge->SetSkillGauge(skillType);
    noti->SetActive(skill.is_unlocked && (skill.IsUpgradable() || skill.is_noti));
}

void SkillItem::Tap() {
    SfxController::PlayButtonSound();
    if (OnClick) OnClick();
    auto& skill = SkillDataArchive::Instance()->SkillDict.at(skillType);
    if (!skill.is_noti) return;
    // This clears only the notice, so the dot stays while the skill can be upgraded.
    skill.SetOnOffNoti(false);
    RefreshUI();
    progression::RefreshTabDots();
}

void SkillIconItem::SetSkill(Enums::Skill skill) {
    SkillType = skill;
    skillIconSpriteCont->SetSprite(ToInt(skill) - 1, true);
    RefreshUI();
}

void SkillIconItem::RefreshUI() {
    if (grayscale) grayscale->DisableGrayscale();
}

void SkillIconItem::AddOnClickSkillIcon(Action onClick) {
    iconButton->OnClick.Clear();
    OnTap(iconButton, this, std::move(onClick));
}

}  // namespace bf
