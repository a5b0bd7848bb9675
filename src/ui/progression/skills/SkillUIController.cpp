/*
 * Keeps the skill list in step with the player's skills. Creation makes one card for each
 * configured skill, and these cards are kept. A refresh redraws them, sorts them into owned and
 * locked, and then updates the bonus line and the sections.
 */
#include "ui/progression/skills/SkillUIController.h"

#include "config/skills/SkillConfig.h"
#include "config/units/GetBonusConfig.h"
#include "data/roster/SkillDataArchive.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/skills/SkillItem.h"

namespace bf {

void SkillUIController::Initialized() {
    for (const auto skill : SkillConfig::SkillDict.Keys()) {
        Ref<SkillItem> item;
        // Cards all start under the owned section; RefreshUI places them by their real state.
        scene::BuildApart([&] { item = SkillItem::Build(*owned.parent); });
        item->GetNode().name = fmt::format("skill_{}", ToInt(skill));
        item->SetSkill(skill);
        item->OnClick = [skill] { SkillInfoUIController::Instance()->SetOnUI(skill); };
        skillItemDict.Set(skill, item);
    }
}

void SkillUIController::SetOnUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::SkillTab);
    Show();
}

void SkillUIController::RefreshUI() {
    int lockedCount = 0;
    for (const auto& [skill, item] : skillItemDict) {
        const bool isOwned = SkillDataArchive::Instance()->IsUnlocked(skill);
        if (!isOwned) ++lockedCount;
        item->RefreshUI();
        Place(item->GetNode(), isOwned, 0.95f);
    }
    ShowBonus("ui_unit_total_lv_effect_skill", GetBonusConfig::GetSkillBonus());
    // The division drops the remainder: 3 locked skills give 70, 4 give 110 and 8 give 150.
    FinishSections(lockedCount > 0, static_cast<float>(70 + 40 * (lockedCount / 4)));
}

}  // namespace bf
