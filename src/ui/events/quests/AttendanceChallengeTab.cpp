/*
 * Shows the days of the login cycle with their rewards, and claims what is due. Claims take two
 * routes: showing the tab claims by itself and waits for an open reward panel to close, while a
 * tap on a day hands its rewards to the tab directly. Both ask AttendanceChallengeDataArchive for
 * the rewards and do nothing when it returns none.
 */
#include "ui/events/quests/AttendanceChallengeTab.h"

#include "config/quests/ChallengeAttendanceConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/shop/purchase/Countdown.h"

namespace bf {

void AttendanceChallengeItemReward::OnCreate() {
    // Reads itemData at the time of the tap, so an icon reused from the pool tells of its latest
    // item.
    button->OnClick.Add(this, [this] { BubbleTextManager::Instance()->Play(itemData, GetNode()); });
}

void AttendanceChallengeItemReward::Initialize(const ItemCount& item) {
    itemData = item;
    rewardImage->sprite = ItemSpriteContainer::Instance()->GetItemIcon(item.idx, item.factor);
    rewardAmount->SetText(std::to_string(item.cnt));
}

void AttendanceChallengeItem::Initialize(int dayNumber, Ref<ChallengeTab> ownTab) {
    day = dayNumber;
    tab = ownTab;
    OnTap(rewardButton, this, &AttendanceChallengeItem::ReceiveReward);
}

void AttendanceChallengeItem::RefreshUI() {
    const auto attendance = AttendanceChallengeDataArchive::Instance();
    const bool isAttended = day <= attendance->AttendanceDays;
    // The dictionary is read only for days already attended, thanks to the short circuit. With 3
    // days attended, day 2 claimed and day 3 not, day 2 shows as received, day 3 as due and day 4
    // as still to come.
    const bool isDue = isAttended && !attendance->AttendanceChallengeDict.at(day).isReceived;
    frameSpriteController->SetSprite(isDue ? 1 : 0);
    notiObject->SetActive(isDue);
    rewardButton->interactable = isDue;
    receivedObject->SetActive(isAttended && !isDue);
    titleText->Localize("daily_rewards_count", day);

    // Icons go back before new ones are taken, so repeated refreshes can reuse them.
    rewardItemPool.ReleaseAll(shownRewards);
    for (const auto& reward : attendance->RewardOfDay(day)) {
        const auto icon = shownRewards.emplace_back(rewardItemPool.Get());
        icon->Initialize(reward);
        // A pooled icon may come back at any place among its siblings; moving each to the end
        // restores the order of the rewards.
        icon->GetNode().SetAsLastSibling();
    }
}

void AttendanceChallengeItem::ReceiveReward() {
    const RewardList rewards = AttendanceChallengeDataArchive::Instance()->ReceiveReward();
    if (!rewards.empty()) tab->SaveThenShow(rewards);
}

void AttendanceChallengeTab::Initialize() {
    for (size_t index = 0; const int day : ChallengeAttendanceConfig::ChallengeAttendanceDict.Keys()) {
        // The layout must provide at least one item per configured day; at() throws if the config
        // holds more.
        attendanceChallengeItemList.at(index++)->Initialize(day, this);
    }
    PlayerDataArchive::Instance()->OnRemainTimeNextAttendanceChallenge.AddOnce(
        this, &AttendanceChallengeTab::UpdateRemainingTime);
    // Fills in the time left at once instead of leaving it blank until the event first fires.
    UpdateRemainingTime(calendar::NextMidnight() - calendar::Now());
    RefreshUI();
}

bool AttendanceChallengeTab::HasReward() const {
    return AttendanceChallengeDataArchive::Instance()->ReceivableReward();
}

void AttendanceChallengeTab::RefreshUI() {
    RefreshDot();
    for (const auto& view : attendanceChallengeItemList) view->RefreshUI();
}

void AttendanceChallengeTab::SetOnOff(bool isOn) {
    SetActive(isOn);
    // Hiding the tab claims nothing.
    if (isOn) ReceiveReward();
}

void AttendanceChallengeTab::ReceiveReward() {
    RewardList rewards = AttendanceChallengeDataArchive::Instance()->ReceiveReward();
    // The list moves into the routine's own parameter, as the routine can outlive this call; a
    // reference to the local would dangle after the first wait.
    if (!rewards.empty()) StartRoutine(ShowAfterOtherRewards(std::move(rewards)));
}

// Looks once per frame whether the other reward panel has closed, and goes straight on if none is
// open.
Routine AttendanceChallengeTab::ShowAfterOtherRewards(RewardList rewards) {
    while (InstantRewardUIController::Instance()->IsOpen()) co_await WaitFrame();
    SaveAndShow(rewards);
}

void AttendanceChallengeTab::UpdateRemainingTime(TimeSpan remaining) {
    ShowCountdown(timeLeftText, remaining, "shop_special_pu_time");
}

}  // namespace bf
