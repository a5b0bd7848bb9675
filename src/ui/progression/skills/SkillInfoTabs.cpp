/*
 * Fills the two tabs of the skill info screen: rows for the effects by level, and a caption with a
 * running preview. RefreshUI reads the skill's current level and rebuilds the effect rows from the
 * config each time.
 */
#include "ui/progression/skills/SkillInfoTabs.h"

#include "core/localization/LocalizedTMP.h"
#include "data/roster/SkillDataArchive.h"
#include "preview/PreviewManager.h"

namespace bf {

using Effect = SkillUpgradeConfig::ResponseSkillUpgrade;

void SkillInfoUI_EffectInformation::Initialize(const Effect& effect, bool isActive, int index) {
    requireLevel = effect.skill_get_lv;
    levelTMP->Localize("text_lv_num", requireLevel + 1);
    // Text keys count from 1: index 0 of skill 3 gives skill_3_lv_buff_1.
    ShowText(fmt::format("skill_{}_lv_buff_{}", effect.skill_id, index + 1),
             std::array{effect.factor_1, effect.factor_2});
    SetLook(isActive);
}

void SkillInfoUI_EffectTab::RefreshUI(Enums::Skill skill) {
    const int level = SkillDataArchive::Instance()->SkillDict.at(skill).level;
    // This is a copy, so the sort leaves the config alone; a skill without an entry gives no rows.
    auto effects = SkillUpgradeConfig::SkillUpgradeDict.ValueOr(skill);
    // Effects of equal level keep their config order, on which the index in their text key
    // depends.
    std::ranges::stable_sort(effects, {}, &Effect::skill_get_lv);
    ClearRows();
    for (int i = 0; i < Count(effects); ++i) AddRow().Initialize(effects[i], level >= effects[i].skill_get_lv, i);
}

void SkillInfoUI_PreviewTab::RefreshUI(Enums::Skill skill) {
    captionText->LocalizeByKey(fmt::format("skill_{}_detail_info", ToInt(skill)));
    PreviewManager::Instance()->PlayPreview(PreviewManager::PreviewState::Skill, ToInt(skill));
    PreviewStart();
}

}  // namespace bf
