/*
 * Runs the three popups around the season pass: the epic track's offer, the rewards left from an
 * ended pass, and the question before a step is bought. Each SetOnUI opens the panel and fills it
 * from its arguments. Results go back through the pass screen's ShowPurchase or the action that
 * the caller gave.
 */
#include "ui/events/season_pass/SeasonPassPopups.h"

#include "core/assets/ItemSpriteContainer.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/events/season_pass/SeasonPassLine.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

void SeasonPassEpicProductUIController::SetOnUI(Enums::SeasonPassType pass) {
    PanelController::SetOnUI();
    passType = pass;
    RefreshUI();
}

void SeasonPassEpicProductUIController::RefreshUI() {
    Sell(SeasonPassProduct(passType, Enums::SeasonPassRewardType::Epic));
    RewardList track;
    // One entry per step goes in, so the same item may come up many times; merging turns them into
    // one list for the row.
    for (const auto& [step, row] : SeasonPassConfig::SeasonPassDict.at(passType)) track.push_back(row.epic_reward);
    rewards->Show(ItemConfig::MergeRewards(track));
}

std::string SeasonPassEpicProductUIController::NameBought() const {
    return SeasonPassProductName(passType, Enums::SeasonPassRewardType::Epic);
}

void SeasonPassEpicProductUIController::ShowPurchase(const RewardList&) {
    SeasonPassUIController::Instance()->ShowPurchase();
}

void SeasonPassUnclaimedRewardUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(claimButton, this, &SeasonPassUnclaimedRewardUIController::CloseUI);
}

void SeasonPassUnclaimedRewardUIController::SetOnUI(const RewardList& list) {
    PanelController::SetOnUI();
    rewards->Show(list);
}

void SeasonPassUnclaimedRewardUIController::CloseUI() {
    using enum Enums::ItemIndex;
    // The wallet displays are refreshed at closing, not at opening, so the change is seen once the
    // popup is gone.
    for (const auto currency : {Gold, Diamond, Energy}) WalletDataArchive::Of(currency).Refresh();
    PanelController::CloseUI();
}

void UnlockConfirmUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(buyButton, this, &UnlockConfirmUIController::Confirm);
    OnTap(closeButton, this, &UnlockConfirmUIController::CloseUI);
}

void UnlockConfirmUIController::SetOnUI(const ItemCount& price, Action onBuy) {
    PanelController::SetOnUI();
    descriptionTMP->Localize("unlock_pass_text", price.cnt);
    priceImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(price.idx);
    priceText->SetText(std::to_string(price.cnt));
    // Replaces an action left over from an earlier question that was closed without buying.
    OnBuy = std::move(onBuy);
}

void UnlockConfirmUIController::Confirm() {
    // The action is taken out before it runs, so a second tap finds it empty and cannot buy twice.
    if (const Action buy = std::exchange(OnBuy, {})) buy();
    CloseUI();
}

}  // namespace bf
