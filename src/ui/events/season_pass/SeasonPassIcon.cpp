/*
 * Keeps the lobby's season pass button in step with the pass archive: RefreshUI decides whether
 * the icon shows, which of its three rows is seen and which pass it speaks for, then ShowProgress
 * fills the gauge.
 */
#include "ui/events/season_pass/SeasonPassIcon.h"

#include "core/Constants.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "ui/events/season_pass/SeasonPassLine.h"
#include "ui/events/season_pass/SeasonPassUIController.h"

namespace bf {

using Enums::SeasonPassType;

void SeasonPassIcon::OnCreate() {
    OnTap(button, this, [] { SeasonPassUIController::Instance()->SetOnUI(); });
}

void SeasonPassIcon::RefreshUI() {
    const auto passes = SeasonPassDataArchive::Instance();
    const SeasonPassType season = passes->CurrentSeasonPassType;
    const SeasonPassType gold = passes->CurrentGoldPassType;
    SetActive(purchase::IsReached(BFR::Constants::UnlockSeasonPassStage) &&
              (season != SeasonPassType::None || gold != SeasonPassType::None));
    // Past this point at least one pass runs, so the pass chosen below is not None, which the
    // progress lookup would throw on.
    if (!IsActiveSelf()) return;

    const bool isComplete = passes->IsAllReceived(season) && passes->IsAllReceived(gold);
    const bool isReceivable = passes->IsReceivableReward(season) || passes->IsReceivableReward(gold);
    // One row shows at a time: complete wins over claim, and claim over progress.
    completeObject->SetActive(isComplete);
    claimObject->SetActive(!isComplete && isReceivable);
    progressObject->SetActive(!isComplete && !isReceivable);

    // The season pass goes first; gold takes over once the season pass is used up or absent.
    const bool showsGold =
        season == SeasonPassType::None || (passes->IsAllReceived(season) && gold != SeasonPassType::None);
    titleTMP->LocalizeByKey(showsGold ? "pass_gold_title" : "pass_season_title");
    ShowProgress(showsGold ? gold : season);
}

void SeasonPassIcon::ShowProgress(SeasonPassType pass) {
    constexpr float kShortestGauge = 34;
    const SeasonPassProgress progress(pass);
    // The fill never gets narrower than 34: half way gives 34 + 296 * 0.5 = 182.
    gaugeRect->SetWidth(kShortestGauge + (kGaugeLength - kShortestGauge) * progress.Share());
    gaugeText->Localize("card_get_number", progress.points, progress.target);
    currentStepText->SetText(std::to_string(progress.nextStep));
}

}  // namespace bf
