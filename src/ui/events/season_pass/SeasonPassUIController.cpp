/*
 * Drives the season pass screen, with one tab for the season pass and one for the gold pass.
 * Opening picks the first running pass, and SetTab then stores it, redraws all parts and scrolls
 * to the reached step. Claims, purchases and unlocked steps change the archive and come back to
 * RefreshUI, which draws from it anew. The config tables are read with lookups that throw on an
 * unknown pass, so a tab may be chosen only while its pass runs.
 */
#include "ui/events/season_pass/SeasonPassUIController.h"

#include "config/passes/SeasonPassTypeConfig.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/events/season_pass/SeasonPassLine.h"
#include "ui/events/season_pass/SeasonPassPopups.h"
#include "ui/kit/Theme.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/shop/purchase/Countdown.h"

namespace bf {

namespace {

using Enums::SeasonPassType;

// Counted in ShowUnclaimedOrOffer: from 0 the count goes 1, 2, 0, and the offer's turn comes at 0.
constexpr int kOpeningsPerOffer = 3;
/// A pass whose cycle lasts more days than this shows no countdown.
constexpr int kLongestTimedSeason = 999;

}  // namespace

// Read from the archive at each call, so a slot follows a change of cycle by itself.
// currentSeasonPassType does not: it keeps its value until SetTab runs.
SeasonPassType SeasonPassUIController::Slot::Pass() const {
    const auto passes = SeasonPassDataArchive::Instance();
    return tab == TabState::SeasonPass ? passes->CurrentSeasonPassType : passes->CurrentGoldPassType;
}

void SeasonPassUIController::OnCreate() {
    PanelController::OnCreate();
    for (const Slot& slot : slots) OnTap(slot.button, this, [this, tab = slot.tab] { SetTab(tab); });
    OnTap(infoButton, this, &SeasonPassUIController::ShowInfo);
    OnTap(unlockButton, this, &SeasonPassUIController::AskToUnlockStep);
    OnTap(closeButton, this, &SeasonPassUIController::CloseUI);
    // A touch during the opening scroll stops the movement of the list.
    touchBlock->OnTouchDown = [this] { tween::Kill(contentRect); };
    PlayerDataArchive::Instance()->OnRemainTimeEndOfSeasonPass.Add(this, &SeasonPassUIController::RefreshRemainTime);
}

// The order of the slots decides which pass is preferred; null means that none runs.
const SeasonPassUIController::Slot* SeasonPassUIController::FirstRunningSlot() const {
    return FindIf(slots, [](const Slot& slot) { return slot.Pass() != SeasonPassType::None; });
}

void SeasonPassUIController::SetOnUI() {
    if (!FirstRunningSlot()) return;
    // Checked before the panel opens, so asking for a screen that is already open is not reported
    // as another visit.
    if (!IsOpen()) PollenEventController::TrackScreen("season_pass");
    PanelController::SetOnUI();
    ShowAfresh();
}

void SeasonPassUIController::Reopen() {
    if (!IsOpen()) return;
    // The price that was being confirmed belongs to the cycle that has ended.
    if (const auto confirm = UnlockConfirmUIController::Instance(); confirm->IsOpen()) confirm->CloseUI();
    if (!FirstRunningSlot()) return CloseUI();
    // The panel keeps its place in the stack: when two passes end together, the first one's popup must stay on top.
    ShowAfresh();
}

// Needs a running pass, which both callers check first. Clearing the tab makes SetTab do its full
// work even when the same tab is chosen again, and the offer comes last because it reads the pass
// that SetTab stores.
void SeasonPassUIController::ShowAfresh() {
    currentTabState = TabState::None;
    SetTab(FirstRunningSlot()->tab);
    ShowUnclaimedOrOffer();
}

void SeasonPassUIController::ShowUnclaimedOrOffer() {
    const auto passes = SeasonPassDataArchive::Instance();
    const auto unclaimed = SeasonPassUnclaimedRewardUIController::Instance();
    if (!passes->unreceivedReward.empty()) {
        // Shown before the list is emptied, and emptied so that the next opening does not show it
        // again.
        unclaimed->SetOnUI(passes->unreceivedReward);
        passes->ResetUnreceivedReward();
    }
    // A reopening after a cycle's end counts too. A turn that falls on an open rewards popup or an
    // owned track is passed over, and the next comes three openings later.
    enterCount = (enterCount + 1) % kOpeningsPerOffer;
    if (enterCount == 0 && !unclaimed->IsOpen() &&
        !SeasonPassDataArchive::IsTrackOwned(currentSeasonPassType, Enums::SeasonPassRewardType::Epic)) {
        SeasonPassEpicProductUIController::Instance()->SetOnUI(currentSeasonPassType);
    }
}

void SeasonPassUIController::SetTab(TabState tab) {
    // Tapping the tab that is already open changes nothing and does not scroll the list again.
    if (std::exchange(currentTabState, tab) == tab) return;
    for (const Slot& slot : slots) {
        for (const auto& part : {slot.activeObject, slot.background, slot.offers}) part->SetActive(slot.tab == tab);
        if (slot.tab != tab) continue;
        currentSeasonPassType = slot.Pass();
        titleText->LocalizeByKey(slot.titleKey);
        infoText->LocalizeByKey(slot.infoKey);
    }
    const auto& schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(currentSeasonPassType);
    // A cycle of 999 days still shows its countdown, one of 1000 does not.
    remainTimeObject->SetActive(schedule.season_day <= kLongestTimedSeason);
    // Blank until the clock's next second brings the time left.
    ShowBlankCountdown(remainTimeText);

    // The lines must be in place before the scroll measures the list. The old scroll is stopped
    // first, or two would move the same content.
    RefreshUI();
    scrollCoroutine.Stop();
    scrollCoroutine = StartRoutine(FixScrollPosition());
}

// The cut line comes last, because it has to be put behind lines that the first step may have
// added.
void SeasonPassUIController::RefreshUI() {
    RefreshSeasonPassLine();
    RefreshProgress();
    RefreshButton();
    RefreshCutLine();
}

// A purchase may finish after the screen was closed; the lobby icon is brought up to date either
// way.
void SeasonPassUIController::ShowPurchase() {
    if (IsOpen()) RefreshUI();
    MainMenuUIController::Instance()->RefreshSeasonPassIcon();
}

void SeasonPassUIController::RefreshSeasonPassLine() {
    // Sorted so that the lines run from the lowest step up, whatever order the table gives.
    std::vector<int> steps = SeasonPassConfig::SeasonPassDict.at(currentSeasonPassType).Keys();
    std::ranges::sort(steps);
    while (seasonPassLineList.size() < steps.size()) seasonPassLineList.push_back(linePool.Get());
    // Lines are kept and used again: after a pass of 30 steps, one of 20 hides the last 10.
    for (size_t line = 0; line < seasonPassLineList.size(); ++line) {
        seasonPassLineList[line]->SetActive(line < steps.size());
        if (line < steps.size())
            seasonPassLineList[line]->Initialize(currentSeasonPassType, steps[line], [this] { RefreshUI(); });
    }
}

void SeasonPassUIController::RefreshProgress() {
    constexpr float kShortestGauge = 40;
    const SeasonPassProgress progress(currentSeasonPassType);
    nextStepText->SetText(std::to_string(progress.nextStep));
    // The fill starts at 40, so that some of it shows even with no points.
    progressGauge->SetWidth(kShortestGauge + (kGaugeLength - kShortestGauge) * progress.Share());
    pointText->Localize("card_get_number", progress.points, progress.target);
}

void SeasonPassUIController::RefreshButton() {
    // Both slots are refreshed, not just the open one, as the other tab's red dot is in view too.
    for (const Slot& slot : slots) {
        const SeasonPassType pass = slot.Pass();
        slot.button->SetActive(pass != SeasonPassType::None);
        slot.redDot->SetActive(pass != SeasonPassType::None &&
                               SeasonPassDataArchive::Instance()->IsReceivableReward(pass));
        slot.epicOffer->Show(pass);
        slot.legendaryOffer->Show(pass);
    }
}

// Empty after the last step. The cost of step 1 speaks for the whole pass: if it is 0, no step of
// that pass is sold.
std::optional<ItemCount> SeasonPassUIController::NextStepPrice() const {
    const auto& steps = SeasonPassConfig::SeasonPassDict.at(currentSeasonPassType);
    const auto* next = steps.Find(SeasonPassDataArchive::Instance()->GetSeasonPassStep(currentSeasonPassType) + 1);
    if (!next || steps.at(1).unlock_cost == 0) return std::nullopt;
    return ItemCount{next->unlock_item, next->unlock_cost};
}

void SeasonPassUIController::RefreshCutLine() {
    const auto price = NextStepPrice();
    cutLine->SetActive(price.has_value());
    if (!price) return;
    const int step = SeasonPassDataArchive::Instance()->GetSeasonPassStep(currentSeasonPassType);
    // With 3 steps reached it lies at -840, right below the third line.
    cutLine->SetAnchoredPosition({0, -SeasonPassLine::kHeight * static_cast<float>(step)});
    // Lines made after it come later among the siblings, so it is moved to the end to stay above
    // them.
    cutLine->SetAsLastSibling();
    unlockIcon->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(price->idx);
    unlockText->SetText(std::to_string(price->cnt));
    // A price that cannot be paid stays readable in the warning colour, but its button does not
    // react.
    unlockButton->interactable = purchase::CanPay(*price);
    unlockText->color = unlockButton->interactable ? kit::kWhite : kit::kBad;
}

void SeasonPassUIController::AskToUnlockStep() {
    if (const auto price = NextStepPrice())
        UnlockConfirmUIController::Instance()->SetOnUI(*price, [this] { UnlockStep(); });
    else
        QuenUtility::Log("Already max step reached.", Enums::EndPoint::QA);
}

void SeasonPassUIController::UnlockStep() {
    // The price is worked out again, since the state may have changed while the question was open.
    // Paying is the last of the checks, so nothing is spent if an earlier one fails.
    const auto price = NextStepPrice();
    if (purchase::IsUnderWay() || !price || !purchase::Pay(*price, "season_pass_step_unlock")) return;
    SeasonPassDataArchive::Instance()->SkipCurrentStep(currentSeasonPassType);
    PollenEventController::TrackClick("season_pass_instant_unlock", "next_step_instant_unlock_btn");
    // The currency is copied into the callback because the price is gone once this method returns.
    purchase::Commit(this, [this, currency = price->Kind()] {
        WalletDataArchive::Of(currency).Refresh();
        ShowPurchase();
    });
}

Routine SeasonPassUIController::FixScrollPosition() {
    constexpr int kStepsAbove = 2;
    constexpr float kRunUp = 1000;
    touchBlock->SetActive(true);
    tween::Kill(contentRect);
    scrollRect->StopMovement();
    // Lines shown just now get their sizes in the layout, so the content is measured a frame
    // later.
    co_await WaitFrame();

    const int step = SeasonPassDataArchive::Instance()->GetSeasonPassStep(currentSeasonPassType);
    const float contentMaxY = contentRect->Size().y - scrollRect->GetNode().Size().y;
    // Keeps two reached steps in view above the border. At step 10 the target is 280 * 8 = 2240,
    // and the move starts 1000 short of it, at 1240. At steps 0 to 2, or when all lines fit, the
    // target is not above 0 and the list stays at the top.
    const float target = std::min(SeasonPassLine::kHeight * static_cast<float>(step - kStepsAbove), contentMaxY);
    contentRect->SetAnchoredPosition({0, std::max(target - kRunUp, 0.f)});
    if (target > 0) co_await tween::AnchorMoveY(contentRect, target, 0.5f);
    touchBlock->SetActive(false);
}

void SeasonPassUIController::ShowInfo() {
    constexpr float kShownSeconds = 2;
    // Ends the wait of an earlier tap, which would otherwise hide the bubble too soon.
    tween::Kill(infoBubble);
    infoBubble->SetActive(true);
    infoBubble->SetScale(0);
    tween::Scale(infoBubble, 1, 0.2f).SetEase(Ease::OutBack);
    tween::Delay(infoBubble, kShownSeconds, [this] { infoBubble->SetActive(false); }).RealTime();
}

// Runs with the clock's event even while the screen is closed or shows no countdown, so it leaves
// early then. Both times arrive together, and the open tab picks its own.
void SeasonPassUIController::RefreshRemainTime(TimeSpan seasonPassRemainTime, TimeSpan goldPassRemainTime) {
    if (!IsOpen() || !remainTimeObject->IsActiveSelf()) return;
    const TimeSpan left = currentTabState == TabState::SeasonPass ? seasonPassRemainTime : goldPassRemainTime;
    // The hours stand whole, as many as are left; an ended cycle reads noughts in each place.
    ShowCountdown(remainTimeText, left, "shop_product_repurchase_time", left > TimeSpan::Zero() ? 1 : 2);
}

}  // namespace bf
