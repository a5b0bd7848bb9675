/*
 * Runs the boss reward popup from the deal to the closing callback. SetOnUI resets the per-visit
 * state and deals the cards face down; a tap turns a card at once, or after a rewarded ad when it
 * carries the ad back. The turning card asks the popup for an option, takes it, then reports
 * through its click callback, where the popup either offers the remaining cards for an ad or
 * blocks them. Tweens run on real time, as game time stands still meanwhile.
 */
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/RewardedAd.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "core/panel/Controls.h"
#include "core/popups/LoadingPopup.h"
#include "data/collection/CollectionDataArchive.h"
#include "services/ads/AdMgr.h"
#include "services/ads/InterstitialAdsManager.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

constexpr auto kPlacement = PollenEventController::AdPlacement::ad_rewarded_boss_selection;
constexpr Vec2 kDealOffset{0, -2000};
// Real seconds
constexpr float kDealSeconds = 0.25f;
constexpr float kDealInterval = 0.1f;
constexpr float kFlipSeconds = 0.3f;

}  // namespace

// Leaves the button enabled, so a caller that still moves the card must disable it afterwards, as
// DealCards does.
void BossChoiceItem::SetCardBack(bool withAds) {
    stat = withAds ? CardStat::Back_Ads : CardStat::Back_Normal;
    cardBack->SetActive(true);
    cardObj->SetActive(false);
    adsObj->SetActive(withAds);
    choiceButton->interactable = true;
}

void BossChoiceItem::SetChoice(int id) {
    cardBack->SetActive(false);
    adsObj->SetActive(false);
    ChoiceItem::SetChoice(id);
}

void BossChoiceItem::OnTapped() {
    // Reveal marks the card Front before its flip ends, so taps during the turn are dropped here
    // too.
    if (stat == CardStat::Front) return;
    SfxController::PlayButtonSound();
    choiceButton->interactable = false;
    if (isAdsOn()) {
        WatchAd();
    } else {
        Reveal();
    }
}

void BossChoiceItem::WatchAd() {
    const Action onClosed = [] { LoadingPopup::Instance()->CloseUI(); };
    // The callbacks hold a copy of onClosed, since they may run after this method has returned and
    // its locals are gone.
    const auto onSuccess = [=, this](bool) {
        onClosed();
        Reveal();
    };
    const Action onFailed = [=, this] {
        onClosed();
        choiceButton->interactable = true;
    };
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    AdMgr::Instance()->ShowRewardedAd(this, kPlacement, onSuccess, onFailed, onClosed);
    ShowNoAdsTickets();
}

/// The card turns with a click of its own, also when it turns once an ad has been watched.
void BossChoiceItem::Reveal() {
    // Must come before OnClick: ChangeAdsCard puts a back on each card that is not Front, and
    // would cover this one again.
    stat = CardStat::Front;
    SfxController::PlayButtonSound();
    if (const auto id = ChoiceUIController_AB_Boss::Instance()->DrawOption()) {
        ChoiceManager_AB::Instance()->GetChoice(*id);
        Flip(*id);
        CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::SelectChoice, 1);
    }
    // Also runs when nothing could be drawn. The card then does not flip, but the popup still gets
    // to show its ok button.
    OnClick();
}

// The face is swapped at 90 degrees, when the card is edge-on, so the change is not seen. The
// stars follow once it lies flat again, 0.3 seconds after the start.
void BossChoiceItem::Flip(int id) {
    Node& card = GetNode();
    Sequence(card)
        .Append(tween::RotateY(card, 90, kFlipSeconds / 2).SetEase(Ease::InQuad))
        .AppendCallback([this, id] { SetChoice(id); })
        .Append(tween::RotateY(card, 0, kFlipSeconds / 2).SetEase(Ease::OutQuad))
        .AppendCallback([this, id] { SetStarObject(id); })
        .RealTime();
}

void ChoiceUIController_AB_Boss::OnCreate() {
    PanelController::OnCreate();
    for (const auto& card : choiceItems) card->SetOnClick([this] { AfterPick(); });
    OnTap(okButton, this, &ChoiceUIController_AB_Boss::CloseUI);
}

void ChoiceUIController_AB_Boss::SetOnUI(int level, Action onClose) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    OnClose = std::move(onClose);
    choice_level = level;
    selected_count = 0;
    isInterstitialAds = false;
    SetOnOffTouchBlock(false);
    okButton->SetActive(false);
    DealCards();
}

void ChoiceUIController_AB_Boss::DealCards() {
    for (int slot = 0; slot < Count(choiceItems); ++slot) {
        const Ref<BossChoiceItem> card = choiceItems[slot];
        const Vec2 target = ChoiceUIController_AB::CardPosition(slot, Count(choiceItems));
        Node& node = card->GetNode();
        // A tween left from an earlier deal or flip would fight the new position and rotation.
        tween::Kill(node);
        node.SetRotationY(0);
        node.SetAnchoredPosition(target + kDealOffset);
        card->SetCardBack(false);
        card->ChoiceButton()->interactable = false;
        // Each card starts 0.1 seconds after its neighbour and can be tapped once it lands: slot 2
        // waits 0.2 seconds and arrives at 0.45.
        tween::AnchorMove(node, target, kDealSeconds).SetDelay(slot * kDealInterval).RealTime().OnComplete([card] {
            card->ChoiceButton()->interactable = true;
        });
    }
}

std::optional<int> ChoiceUIController_AB_Boss::DrawOption() {
    const std::vector<int> drawn = NewChoiceConfig_AB::GetRandomChoice(choice_level, 1);
    if (drawn.empty()) {
        // No ad is offered for a second card that would be blank as well.
        ++selected_count;
        return std::nullopt;
    }
    // Remembered until CloseUI, so one Rare card among the turned ones is enough.
    if (NewChoiceConfig_AB::Get(drawn.front()).choice_tier == Enums::ChoiceTier::Rare) isInterstitialAds = true;
    return drawn.front();
}

void ChoiceUIController_AB_Boss::AfterPick() {
    // With IsBonusChoiceAds on, the first pick finds 0 and offers a second card, and the second
    // finds 1 and ends the picking. An empty draw has already raised the count, so it ends the
    // picking too.
    const bool offersSecond = GameManager::Instance()->IsBonusChoiceAds && selected_count++ == 0;
    ChangeAdsCard(offersSecond);
    SetOnOffTouchBlock(!offersSecond);
}

void ChoiceUIController_AB_Boss::ChangeAdsCard(bool withAds) {
    for (const auto& card : choiceItems) {
        if (card->cardStat() != BossChoiceItem::CardStat::Front) card->SetCardBack(withAds);
    }
    if (withAds) PollenEventController::RewardedOffer(kPlacement);
    okButton->SetActive(true);
}

void ChoiceUIController_AB_Boss::CloseUI() {
    if (!IsOpen()) return;
    PanelController::CloseUI();
    backButtonType = BackButtonType::None;
    // OnClose is emptied before the call, so a callback that opens the popup again can store a new
    // one without losing it.
    if (const Action onClose = std::exchange(OnClose, {})) onClose();
    MainBattleUIController::Instance()->RefreshTimerBoostIcon();
    if (isInterstitialAds) InterstitialAdsManager::Instance()->ShowInterstitialAds();
}

}  // namespace bf
