/*
 * Presents a finished raid battle in one call: SetOnUI turns the top bar off, opens the panel, and
 * fills in standing, score, boss and rewards from its arguments. ShowStanding can be called again
 * later without touching the rest. The receive button runs the stored callback once and then
 * closes the popup.
 */
#include "ui/events/raid/PVE_ResultPopupUIController.h"

#include "core/assets/ItemSpineContainer.h"
#include "core/panel/Controls.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/text/NumberFormat.h"
#include "ui/events/raid/PVE_TopUIController.h"
#include "ui/events/raid/RaidRewards.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

using Result = PVE_ResultPopupUIController;

void Result::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton, this, &Result::Receive);
    RedrawOnLanguageChange([this] { ShowScore(); });
}

void Result::ShowScore() { scoreText->SetText(FormatGrouped(score)); }

void Result::SetOnUI(int stageIndex, int bossLevel, double maxHP, double currentHP, double damage, Standing standing,
                     const RewardList& rewards, Action onReceive) {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    OnReceive = std::move(onReceive);
    ShowStanding(standing);
    // The whole-number score is kept in the field because the language redraw set up in OnCreate
    // formats it again through ShowScore.
    score = std::trunc(damage);
    ShowScore();
    ShowBoss(stageIndex, bossLevel, maxHP, currentHP);

    rewardRow->Show(WithoutUnreleasedCards(rewards));
    rewardRow->SetActive(!rewards.empty());
    unavailableRewardObject->SetActive(rewards.empty());
    receiveButtonText->LocalizeByKey(rewards.empty() ? "raid_complete_bt" : "raid_get_bt");
}

void Result::ShowStanding(Standing standing) {
    scoreStateText->LocalizeByKey(standing == Standing::Best       ? "raid_boss_high_score"
                                  : standing == Standing::WeekOver ? "raid_boss_week_over"
                                                                   : "raid_boss_score");
    fireEffect->SetActive(standing == Standing::Best);
}

void Result::ShowBoss(int stageIndex, int bossLevel, double maxHP, double currentHP) {
    int finalLevel = 0;
    std::string skin;
    // The highest level configured for this stage decides between the two gauges: if it is 10,
    // level 9 shows the HP fill and level 10 the endless one. The skin stays empty when no entry
    // has the battle's level.
    for (const auto& [id, boss] : RaidConfig::BossDict) {
        if (ToInt(boss.boss_type) != stageIndex) continue;
        finalLevel = std::max(finalLevel, boss.boss_lv);
        if (boss.boss_lv == bossLevel) skin = boss.skin_id;
    }
    const int figure = RaidConfig::StageDict.at(stageIndex).resource_id;
    bossSkeleton->SetData(ItemSpineContainer::Instance()->GetUnitSpine(figure), skin);
    bossLvText->Localize("raid_boss_lv", bossLevel);
    normalBossObject->SetActive(bossLevel < finalLevel);
    finalBossObject->SetActive(bossLevel >= finalLevel);
    normalBossGaugeRect->SetWidth(PVE_TopUIController::HpFillWidth(currentHP, maxHP));
}

void Result::Receive() {
    // Emptying the field before the call means that a second tap, or one that comes while the
    // callback runs, finds nothing to run again.
    if (const Action next = std::exchange(OnReceive, {})) next();
    CloseUI();
}

}  // namespace bf
