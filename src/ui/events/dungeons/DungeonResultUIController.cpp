/*
 * Shows how a battle or sweep ended, with rewards that the caller has already granted. Both
 * buttons end in CloseUI: receiving goes there directly, while the ad first grants the list again
 * and commits it.
 */
#include "ui/events/dungeons/DungeonResultUIController.h"

#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

void DungeonResultUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton, this, &DungeonResultUIController::CloseUI);
    OnTap(adDoubleButton, this, &DungeonResultUIController::WatchAdForDouble);
}

void DungeonResultUIController::SetOnUI(int level, Enums::Dungeon dungeon, ResultType resultType, Action whenClosed,
                                        RewardList granted) {
    const auto& offer = DungeonOffer::Of(dungeon);
    PanelController::SetOnUI();
    result_clear->SetActive(resultType == ResultType::Victory);
    result_defeat->SetActive(resultType == ResultType::Defeat);
    result_sweep->SetActive(resultType == ResultType::Sweep);
    levelText->LocalizedByReplaceKey("battle_title_dungeon", "*", offer.nameKey, "@", ToText(level));
    placement = resultType == ResultType::Sweep ? offer.doubleSweepAd : offer.doubleBattleAd;
    PollenEventController::RewardedOffer(placement);
    // From here on `granted` is moved from, so the row has to be drawn from the member.
    rewards = std::move(granted);
    onClose = std::move(whenClosed);
    rewardRow->Show(rewards);
}

void DungeonResultUIController::CloseUI() {
    // A second close must not send the rewards flying again.
    if (!IsOpen()) return;
    PanelController::CloseUI();
    // The action is taken out before it runs, so it runs once even if it leads back here.
    if (const Action closed = std::exchange(onClose, {})) closed();
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, rewards);
}

void DungeonResultUIController::WatchAdForDouble() {
    // Room is checked before the ad, so that nobody watches one for rewards that cannot land.
    if (!IsOpen() || purchase::IsUnderWay() || !purchase::HasRoomFor(rewards)) return;
    purchase::WatchAd(this, placement, adDoubleButton, [this] { GrantAgain(); });
}

void DungeonResultUIController::GrantAgain() {
    for (ItemCount& item : rewards) {
        // Grants before doubling: of 500 gold, another 500 is granted and the list then says 1000,
        // the total that flies on closing. The other way round would grant 1000 more.
        ItemConfig::ReceiveReward(item, "dungeon_reward_double");
        item.cnt *= 2;
    }
    purchase::Commit(this, [this] { CloseUI(); });
}

}  // namespace bf
