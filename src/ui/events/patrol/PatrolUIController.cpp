/*
 * Runs the patrol screen and its claim and sweep popups. Opening the screen reads the current
 * rates, from which it derives the pile for the elapsed time and the full amount for a sweep. A
 * tap passes one of these lists to a popup, which checks it, grants it and ends in Finish. Finish
 * commits the player's data before the screens redraw, so changes to that data have to be made
 * before it is called.
 */
#include "ui/events/patrol/PatrolUIController.h"

#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/NotiObject.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "preview/PreviewManager.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using namespace BFR::Constants;
using Enums::ItemIndex;

constexpr int kPatrolKnightId = 3;
constexpr float kRedrawSeconds = 300;
constexpr auto kSweepAd = purchase::AdPlacement::ad_rewarded_sweep;

/// Shows a new player the button, once.
void GuideOnce(Owner screen, bool isSeen, void (PlayerData_1_13::*markSeen)(), Ref<Button> button, bool isDownPoint) {
    const auto player = PlayerDataArchive::Instance();
    if (isSeen || !player->Is_1_13_NewOnBoardingUser()) return;
    // Marked before the commit, so that the save already contains it and the guide is not offered
    // again.
    std::invoke(markSeen, player->Data_1_13);
    purchase::Commit(screen, [=] {
        // The button may have been hidden or its panel closed by the time the commit calls back.
        if (button->IsActiveInHierarchy())
            GuideManager::Instance()->PlayGuideSimple(button->GetNode(), isDownPoint, 0.2f);
    });
}

/// Counts a collection or a sweep for the quests, saves it and shows what it gave.
void Finish(Owner screen, const RewardList& granted, Action onSaved) {
    // Counted ahead of the commit so that the quest progress is saved along with the rewards.
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::GetPatrolReward, 1);
    purchase::Commit(screen, [granted, onSaved = std::move(onSaved)] {
        // The caller's screen is brought up to date first, then the reward display opens.
        onSaved();
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, granted);
        MainMenuUIController::Instance()->patrolIcon->RefreshUI();
        MainMenuUIController::Instance()->RefreshChallengeIcon();
    });
}

void MakeCardsWizards(RewardList& rewards) {
    const int wizardCard = NewCardConfig::GetCardId(UnitConfig::GetUnitId(Enums::UnitType::Wizard));
    for (ItemCount& item : rewards) {
        // Only the card's factor changes; its count and the other rewards stay as they were.
        if (item.Kind() == ItemIndex::Card) item.factor = wizardCard;
    }
}

bool HasSweepLeft() { return PlayerDataArchive::Instance()->PatrolAutoSweepCount >= 1; }
// IsFirstPatrolFree is set when the free sweep is taken, so true means it has been used up. Even
// the free sweep needs one left in the day's count.
bool IsSweepFree() { return HasSweepLeft() && !PlayerDataArchive::Instance()->IsFirstPatrolFree; }

}  // namespace

void PatrolInfo::SetInfo(const BattleConfig::AutoRewardItem& rate) {
    rewardIcon->sprite = ItemSpriteContainer::Instance()->GetReward2xIcon(rate.idx);
    rewardText->SetText(fmt::format("{}/1H", patrol::PerHour(rate)));
    // Pooled pills may come back in a different order; moving each to the end as it is filled lays
    // them out in the order of the rates.
    GetNode().SetAsLastSibling();
}

void PatrolUIController::OnCreate() {
    PanelController::OnCreate();
    // The amount is worked out at the tap, from the rates read when the screen opened.
    OnTap(sweepButton, this, [this] { PatrolSweepUIController::Instance()->SetOnUI(FullReward()); });
    OnTap(receiveButton, this, [this] { PatrolClaimUIController::Instance()->SetOnUI(stackRewardList); });
    OnTap(closeButton, this, &PatrolUIController::CloseUI);
    PlayerDataArchive::Instance()->OnChangeStackPatrolTime.Add(this, [this](TimeSpan) {
        // The subscription outlasts a single opening, so updates that arrive while the panel is
        // closed are ignored.
        if (IsOpen()) RefreshStackTime();
    });
}

void PatrolUIController::SetOnUI() {
    // Checked before the base class opens the panel, so calling this on an open screen is not
    // tracked as another visit.
    if (!IsOpen()) PollenEventController::TrackScreen("patrol");
    PanelController::SetOnUI();
    PreviewManager::Instance()->PlayPreview(PreviewManager::PreviewState::Patrol, kPatrolKnightId);
    // Has to come before ShowRates, StackReward and the sweep button's state, which all depend on
    // it.
    baseRewardList = patrol::CurrentRates();
    sweepButton->interactable = !baseRewardList.empty();
    ShowRates();
    StackReward();
    RefreshSweepButtonNoti();
    GuideOnce(this, PlayerDataArchive::Instance()->Data_1_13.is_patrol_sweep_guide,
              &PlayerData_1_13::SetIsPatrolSweepGuide, sweepButton, false);
}

void PatrolUIController::CloseUI() {
    PanelController::CloseUI();
    PreviewManager::Instance()->Reset();
    // Stops the redraw that StackReward scheduled, which would otherwise keep renewing itself
    // behind a closed screen.
    tween::Kill(this);
}

void PatrolUIController::ShowRates() {
    // Returns the pills of the previous drawing first, so reopening the screen does not add a
    // second set.
    infoPool.ReleaseAll(infoList);
    for (const auto& rate : baseRewardList) {
        // Other kinds have no hourly pill but still count in the pile and the sweep.
        if (rate.Kind() != ItemIndex::Gold && rate.Kind() != ItemIndex::TraitPoint) continue;
        infoList.emplace_back(infoPool.Get())->SetInfo(rate);
    }
}

void PatrolUIController::StackReward() {
    // The pile is recomputed from the elapsed time, not added to, so calling this often cannot
    // inflate it. The list is kept because the claim popup receives exactly what is shown here.
    stackRewardList = NewCardConfig::RepairsReward_ToRandomCard(
        patrol::Yield(baseRewardList, patrol::StackedTime(AutoOfflineMaxTime)));
    stackRewards->Show(stackRewardList);
    emptyObject->SetActive(stackRewardList.empty());
    receiveButton->interactable = !stackRewardList.empty();
    RefreshStackTime();

    // Drops the pending redraw before scheduling the next, so that calls from SetOnUI, from a
    // claim and from the timer itself leave a single timer running.
    tween::Kill(this);
    tween::Delay(this, kRedrawSeconds, [this] { StackReward(); }).RealTime();
}

// Based on the fixed sweep time, whatever the pile has reached.
RewardList PatrolUIController::FullReward() const { return patrol::Yield(baseRewardList, AutoSweepMaxTime); }

void PatrolUIController::RefreshStackTime() {
    const TimeSpan stacked = patrol::StackedTime(AutoOfflineMaxTime);
    stackTimeText->SetText(fmt::format("{:02}:{:02}:{:02}", stacked.Hours(), stacked.Minutes(), stacked.Seconds()));
    // StackedTime is clamped to the same cap, so the share runs from 0 to 1; half the cap fills
    // half the gauge.
    stackGauge->fillAmount = static_cast<float>(stacked.TotalSeconds() / AutoOfflineMaxTime.TotalSeconds());
}

void PatrolUIController::RefreshSweepButtonNoti() {
    sweepNotiObject->SetActive(HasSweepLeft());
    sweepNotiObject->SetNoti(!IsSweepFree());
}

void PatrolClaimUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(claimButton, this, &PatrolClaimUIController::Claim);
    OnTap(closeButton, this, &PatrolClaimUIController::CloseUI);
}

void PatrolClaimUIController::SetOnUI(const RewardList& pile) {
    PanelController::SetOnUI();
    // Works on a copy, so a redraw of the pile on the screen behind does not change what this
    // popup shows and pays.
    rewards = pile;
    rewardRow->Show(rewards);
    claimButton->interactable = true;
}

void PatrolClaimUIController::Claim() {
    // These checks come before any change, so a refused claim leaves the pile and the player's
    // data as they were.
    if (purchase::IsUnderWay() || rewards.empty() || !purchase::HasRoomFor(rewards)) return;
    claimButton->interactable = false;
    const auto player = PlayerDataArchive::Instance();
    // Taking the list out leaves `rewards` empty, so another call stops at the check above.
    RewardList pile = NewCardConfig::RepairsReward_ToUnitCard(std::exchange(rewards, {}));
    if (!player->ReceivedFirstPatrolReward) {
        // A player's first pile pays its cards as wizards. This follows the conversion to unit
        // cards, so the choice of unit made there is overwritten.
        MakeCardsWizards(pile);
        player->SetReceivedFirstPatrolReward();
    }
    // Precedes Finish, so the collection is recorded in the same commit as the rewards.
    player->GetPatrol();
    Finish(this, patrol::Grant(pile, "patrol_rewards"), [this] {
        CloseUI();
        // Runs once the commit is done and starts the pile afresh from the new collection time.
        PatrolUIController::Instance()->StackReward();
    });
}

void PatrolSweepUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(freeSweepButton, this, &PatrolSweepUIController::SweepForFree);
    OnTap(adsSweepButton, this, &PatrolSweepUIController::SweepForAd);
    OnTap(closeButton, this, &PatrolSweepUIController::CloseUI);
    // The day's sweeps come back at midnight, also while the popup is open.
    PlayerDataArchive::Instance()->OnChangeStackPatrolTime.Add(this, [this](TimeSpan) {
        // Comparing with the count last drawn avoids a full redraw at every time update.
        if (IsOpen() && PlayerDataArchive::Instance()->PatrolAutoSweepCount != shownSweeps) RefreshUI();
    });
}

void PatrolSweepUIController::SetOnUI(const RewardList& amount) {
    PanelController::SetOnUI();
    // Cards are shown as pooled ones here; Grant settles the real ones when the sweep is paid.
    rewards = NewCardConfig::RepairsReward_ToRandomCard(amount);
    rewardRow->Show(rewards);
    RefreshUI();
    GuideOnce(this, PlayerDataArchive::Instance()->Data_1_13.is_patrol_sweep_free_guide,
              &PlayerData_1_13::SetIsPatrolSweepFreeGuide, freeSweepButton, true);
}

void PatrolSweepUIController::RefreshUI() {
    freeSweepButton->SetActive(IsSweepFree());
    // Exactly one of the two buttons is visible. With no sweeps left it is the ad button,
    // disabled.
    adsSweepButton->SetActive(!IsSweepFree());
    adsSweepButton->interactable = HasSweepLeft();
    // Reported only when the ad can really be taken, not for a free sweep or a spent count.
    if (HasSweepLeft() && !IsSweepFree()) PollenEventController::RewardedOffer(kSweepAd);

    // One reading serves both labels and the later comparison in OnCreate's handler.
    const int left = shownSweeps = PlayerDataArchive::Instance()->PatrolAutoSweepCount;
    remainCountText->Localize("ui_auto_sweep_ads_reward_count", left, AutoSweepMaxCount);
    adsSweepText->Localize("text_free_count_text", left, AutoSweepMaxCount);
}

void PatrolSweepUIController::SweepForFree() {
    if (purchase::IsUnderWay() || !IsSweepFree() || !purchase::HasRoomFor(rewards)) return;
    // Set before Sweep commits, so that the save includes it and the redraw afterwards offers the
    // ad button.
    PlayerDataArchive::Instance()->SetIsFirstPatrolFree();
    Sweep("free_patrol_rewards");
}

void PatrolSweepUIController::SweepForAd() {
    // Room is checked before the ad starts, so nobody watches one for rewards that cannot be
    // received.
    if (purchase::IsUnderWay() || !HasSweepLeft() || !purchase::HasRoomFor(rewards)) return;
    purchase::WatchAd(this, kSweepAd, adsSweepButton, [this] {
        // The count goes down in the ad's callback, not at the tap, and before the commit inside
        // Sweep.
        PlayerDataArchive::Instance()->UsePatrolAutoSweep();
        Sweep("ads_patrol_rewards");
    });
}

void PatrolSweepUIController::Sweep(const std::string& source) {
    // `rewards` is kept, so the popup can stay open and pay the same amount again while sweeps
    // remain.
    Finish(this, patrol::Grant(rewards, source), [this] {
        PatrolUIController::Instance()->RefreshSweepButtonNoti();
        RefreshUI();
    });
}

}  // namespace bf
