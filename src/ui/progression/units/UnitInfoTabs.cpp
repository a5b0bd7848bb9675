/*
 * Fills the card tab with one row for each level ability and starts the unit's demonstration in
 * the preview tab. UnitInfoUI_CardTab::RefreshUI rebuilds the rows from LevelAbilitiesOf.
 * IsAbilityUpgrade answers from those rows, so it speaks for the unit last shown.
 */
#include "ui/progression/units/UnitInfoTabs.h"

#include "core/localization/LocalizedTMP.h"
#include "preview/PreviewManager.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {

void UnitInfoUI_SkillInformation::Initialize(int level, int choiceIndex, bool isActive, int index) {
    requireLevel = level;
    choiceId = choiceIndex;
    const auto& choice = NewChoiceConfig_AB::ChoiceAllDict.at(choiceId);
    // Levels are stored from 0 and shown from 1, so a stored 4 reads as 5.
    levelTMP->Localize("text_lv_num", requireLevel + 1);
    ShowText(fmt::format("unit_{}_lv_buff_{}", choice.require_unit_id, index),
             std::array{choice.factor_1.factor, choice.factor_2.factor, choice.factor_3.factor});
    SetLook(isActive, choice.choice_tier == Enums::ChoiceTier::Epic);
}

void UnitInfoUI_CardTab::RefreshUI(int cardId, int unitId) {
    const int level = UnitCard(cardId).Level();
    ClearRows();
    int index = 0;
    for (const auto* ability : LevelAbilitiesOf(unitId)) {
        // Locked abilities take a number too, so an ability's text key does not depend on the
        // card's level.
        AddRow().Initialize(ability->min_lv, ability->choice_id, level >= ability->min_lv, ++index);
    }
}

// The level must match exactly; abilities of lower levels do not count.
int UnitInfoUI_CardTab::IsAbilityUpgrade(int currentLevel) const {
    const auto* row = FindIf(rows, [&](const auto& candidate) { return candidate->requireLevel == currentLevel; });
    return row ? (*row)->choiceId : 0;
}

void UnitInfoUI_PreviewTab::RefreshUI(int unitId) {
    captionText->LocalizeByKey(progression::NewestKey(fmt::format("unit_info_{}", unitId)));
    PreviewManager::Instance()->PlayPreview(PreviewManager::PreviewState::Unit, unitId);
    PreviewStart();
}

}  // namespace bf
