/*
 * Lists the album's missions and lets the player claim a finished one or leave to work on another.
 * Initialized makes one row for each configured mission, and RefreshUI brings the rows and the red
 * dot in line with the saved state. A claim takes the reward from the mission, commits it, and
 * then shows it and refreshes the whole tab.
 */
#include "ui/gacha/boost_packs/CollectionMissionTabUI.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/gacha/album/AlbumUIController.h"
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

void CollectionMissionItem::Initialized(int mission_id, Action refreshTab) {
    // Kind casts this id straight to the enum that keys the saved missions, so the ids in the
    // config must equal the enum's numbers.
    MissionId = mission_id;
    onRefresh = std::move(refreshTab);
    rewardItem->SetReward(CollectionConfig::MissionDict.at(mission_id).reward_item.at(0));
    OnTap(receiveButton, this, &CollectionMissionItem::Claim);
    OnTap(goButton, this, &CollectionMissionItem::Go);
}

void CollectionMissionItem::RefreshUI() {
    constexpr float kEmptyGaugeWidth = 35;
    const auto& mission = album::State().mission.at(Kind());
    const int target = mission.GetMissionCount();
    missionText->Localize(fmt::format("collection_mission_text_{}", MissionId), target);
    gaugeText->SetText(fmt::format("{}/{}", mission.current_count, target));
    album::FillGauge(*gaugeRect, mission.current_count, target, kEmptyGaugeWidth, kGaugeWidth);
    receiveButton->SetActive(mission.IsComplete());
    // An unfinished ShowAds mission shows neither button.
    goButton->SetActive(!mission.IsComplete() && Kind() != Enums::CollectionMission::ShowAds);
}

void CollectionMissionItem::Claim() {
    // Asked before ReceiveReward, so that a tap during another purchase leaves the mission as it
    // was.
    if (purchase::IsUnderWay()) return;
    const auto reward = album::State().mission.at(Kind()).ReceiveReward();
    if (!reward) return;
    purchase::Commit(this, [this, reward] {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, *reward);
        onRefresh();
    });
}

// Both popups close whatever the mission is; only UseDiamond has a place to go on to, the shop's
// normal tab.
void CollectionMissionItem::Go() const {
    BoostPackEpicMissionUIController::Instance()->CloseUI();
    AlbumUIController::Instance()->CloseUI();
    if (Kind() != Enums::CollectionMission::UseDiamond) return;
    BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Shop);
    ShopUIController::Instance()->SetTab(ShopUIController::TabType::Normal);
}

void CollectionMissionTabUI::Initialized() {
    // Every call adds a full set of rows, so this must run once; the popup does so in OnCreate.
    for (const int missionId : CollectionConfig::MissionDict.Keys())
        missionItemList.emplace_back(missionItemPool.Get())->Initialized(missionId, [this] { RefreshUI(); });
}

void CollectionMissionTabUI::RefreshUI() {
    for (const auto& mission : missionItemList) mission->RefreshUI();
    notiObj->SetActive(IsNoti());
    OnNotiRefresh();
}

bool CollectionMissionTabUI::IsNoti() {
    // Reads the saved missions and not the rows, so it can be asked without a tab.
    return std::ranges::any_of(album::State().mission.Values(), &CollectionDataArchive::Mission::IsComplete);
}

}  // namespace bf
