/*
 * Fills the popup table, then derives from it the range of defeat groups and the stages that end
 * two package popups. Stage indexes are resolved through BattleConfig while loading, so the stage
 * table has to be filled first. The count getters do not touch the popup table and work without
 * SetConfig.
 */
#include "config/shop/AutoPopupConfig.h"

#include <algorithm>
#include <limits>

#include "config/TableFill.h"
#include "config/battle/BattleConfig.h"
#include "services/publisher/Tessaline.h"
#include "services/publisher/TessalineGameConfig.h"

namespace bf {

namespace {

/// The first popup of the kind that names an off stage at all decides; a stage index the table lacks fails the load.
std::optional<Stage> FirstOffStage(Enums::AutoPopup type) {
    const auto* found = FindRow(AutoPopupConfig::AutoPopupDict,
                                [&](const auto& popup) { return popup.popup_type == type && popup.off_stage != 0; });
    return found ? std::optional(BattleConfig::NormalStageAt(found->off_stage)) : std::nullopt;
}

}  // namespace

void AutoPopupConfig::SetConfig(const std::vector<AutoPopup>& rows) {
    FillUnique(AutoPopupDict, rows, &AutoPopup::popup_idx);
    // The limits start inverted so that the first defeat popup sets both: groups 3, 1 and 2 end as
    // 1 and 3. Without a defeat popup the lowest stays above the highest, an empty range.
    lowestGroup_Defeat = std::numeric_limits<int>::max();
    highestGroup_Defeat = std::numeric_limits<int>::min();
    for (auto& [idx, popup] : AutoPopupDict) {
        if (popup.off_stage > 0) popup.offStage = BattleConfig::NormalStageAt(popup.off_stage);
        // Popups of other places have their offStage resolved above but must not widen the defeat
        // range.
        if (popup.popup_place != Enums::AutoPopupPlace::Main_Defeat) continue;
        lowestGroup_Defeat = std::min(lowestGroup_Defeat, popup.popup_group);
        highestGroup_Defeat = std::max(highestGroup_Defeat, popup.popup_group);
    }
    // Both calls search AutoPopupDict, so they have to follow FillUnique.
    starterPackage_off_stage = FirstOffStage(Enums::AutoPopup::StarterPackage);
    destroyer_off_stage = FirstOffStage(Enums::AutoPopup::DestroyerPackage);
}

int AutoPopupConfig::popup_noads_count() { return Tessaline::gameConfig().popup_noads_count; }

int AutoPopupConfig::popup_starter_stage_count() { return Tessaline::gameConfig().popup_starter_stage_count; }

int AutoPopupConfig::pu_count_max() { return Tessaline::gameConfig().pu_count_max; }

int AutoPopupConfig::destroyer_pop_count() { return Tessaline::gameConfig().destroyer_pop_count; }

}  // namespace bf
