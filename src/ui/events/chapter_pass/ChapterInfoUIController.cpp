/*
 * Fills a small popup with one stage's strength bonus, worked out from the battle config each time
 * it opens.
 */
#include "ui/events/chapter_pass/ChapterInfoUIController.h"

#include "config/battle/BattleConfig.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"

namespace bf {

void ChapterInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ChapterInfoUIController::CloseUI);
}

void ChapterInfoUIController::SetOnUI(Enums::StageDifficulty difficulty, int chapter, int stage) {
    PanelController::SetOnUI();
    // Only the part above 1 counts: a multiple of 1.25 gives 25 percent. Attack and health show
    // the same number, as both come from this one multiple.
    const int percent =
        QuenUtility::RoundToInt((BattleConfig::GetStage({difficulty, chapter, stage}).state_multiple - 1) * 100);
    chapterText->Localize("main_chapter_stats_pu_title", chapter);
    atkText->Localize("main_chapter_stats_pu_atk", percent);
    hpText->Localize("main_chapter_stats_pu_hp", percent);
}

}  // namespace bf
