/*
 * Keeps one offer from the opening of the popup through its purchase, and drives both ways of
 * confirming it. Open stores the offer and shows either the price button or the ad button. A press
 * goes through Accept, which closes the popup and tests the offer against the live slot, and then
 * through a check for room before the wallet or an ad is used. The result is shown by the function
 * handed to Commit.
 */
#include "ui/shop/daily/ConfirmPurchaseUIController.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/ColorChangeController.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/shop/daily/DailyItem.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

// An item of index 3 gets item_detail_text_title_3, or the same key with _ver2 where the language
// table has it. All cards share one key, which ends in card.
std::string TitleKey(const ItemCount& item) {
    const bool isCard = item.Kind() == Enums::ItemIndex::Card;
    const std::string key = "item_detail_text_title_" + (isCard ? "card" : ToText(item.idx));
    return LocalizationManager::Instance()->ContainsKey(key + "_ver2") ? key + "_ver2" : key;
}

}  // namespace

const DailyShopDataArchive::DailyShop& ConfirmPurchaseUIController::Offer::Slot() const {
    return DailyShopDataArchive::Instance()->DailyShopDict.at(slot_idx);
}

// The archive is read again at each call, so a sale or a reroll since the opening counts. A reroll
// that brings back the same product still passes. An offer that was never filled in has slot 0 and
// product None, and gets false.
bool ConfirmPurchaseUIController::Offer::StillStands() const {
    if (!IsSlot()) return productType != Enums::ProductType::None;
    return Slot().product_idx == product_idx && !Slot().is_buy;
}

RewardList ConfirmPurchaseUIController::Offer::Gain() const {
    return IsSlot() ? RewardList{Slot().Item().value()} : purchase::Contents(productType);
}

void ConfirmPurchaseUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ConfirmPurchaseUIController::CloseUI);
    OnTap(costBuyButton, this, &ConfirmPurchaseUIController::BuyAtCost);
    OnTap(adButton, this, &ConfirmPurchaseUIController::BuyWithAd);
}

void ConfirmPurchaseUIController::SetOnUI_DailyShop(const DailyShopConfig::DailyShop& row,
                                                    const DailyShopDataArchive::DailyShop& slot, Action onBuy) {
    Open({slot.Item().value(), row.cost, std::move(onBuy), slot.slot_idx, row.product_idx}, DailyItem::IsAdSlot(slot));
}

void ConfirmPurchaseUIController::SetOnUI_GoldProduct(const ItemCount& item, Enums::ProductType product,
                                                      Enums::ItemIndex costIndex, int costAmount, Action onBuy) {
    Open({.item = item, .cost = {costIndex, costAmount}, .OnBuy = std::move(onBuy), .productType = product}, false);
}

void ConfirmPurchaseUIController::Open(Offer shown, bool isForAd) {
    SetOnUI();
    offer = std::move(shown);
    titleTMP->LocalizeByKey(TitleKey(offer.item));
    rewardItem->SetReward(offer.item);
    costBuyButton->SetActive(!isForAd);
    adButton->SetActive(isForAd);
    // Only a slot is opened with isForAd true, which is why the lines below may call Slot; a gold
    // product has slot index 0.
    if (!isForAd) return ShowCost();
    adText->SetText(DailyItem::AdCounter(offer.Slot()));
    adButton->interactable = offer.StillStands();
}

void ConfirmPurchaseUIController::ShowCost() {
    const bool canPay = purchase::CanPay(offer.cost);
    priceText->SetText(ToText(offer.cost.cnt));
    priceTextColorController->SetColor(canPay);
    costImage->sprite = ItemSpriteContainer::Instance()->GetReward2xIcon(offer.cost.idx);
    // With too little in the wallet the button stays live only if the guide is unlocked, since
    // BuyAtCost then leads there.
    costBuyButton->interactable = canPay || purchase::IsGuideUnlocked();
}

// If the popup is closed or a purchase is under way, nothing changes. Otherwise the popup closes
// even when the offer has lapsed. The offer stays filled in, and the callers go on reading it.
bool ConfirmPurchaseUIController::Accept() {
    if (!IsOpen() || purchase::IsUnderWay()) return false;
    CloseUI();
    return offer.StillStands();
}

void ConfirmPurchaseUIController::BuyAtCost() {
    if (!Accept() || !purchase::HasRoomFor(offer.Gain())) return;
    if (!purchase::CanPay(offer.cost)) {
        purchase::GuideToMore(offer.cost.Kind());
        return;
    }
    // A slot is granted before its price is spent; a gold product is paid for before its gold comes.
    Owner(this).Run(offer.OnBuy);
    if (!purchase::Pay(offer.cost, offer.IsSlot() ? "daily_shop_item_buy" : "buy_gold")) return;
    // A slot is marked bought by OnBuy, so only a product is recorded here.
    if (!offer.IsSlot()) purchase::Record(offer.productType).BuyPackage();

    // The copy keeps the result tied to this purchase, whatever offer the popup holds when the
    // function runs.
    purchase::Commit(this, [bought = offer] {
        if (bought.IsSlot()) {
            InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, {bought.item});
        } else {
            const auto showGold = [kind = bought.item.Kind()] { WalletDataArchive::Of(kind).Refresh(); };
            purchase::ShowPurchased(purchase::Contents(bought.productType), showGold);
        }
        WalletDataArchive::Of(bought.cost.Kind()).Refresh();
        ShopUIController::Instance()->RefreshUI();
    });
}

void ConfirmPurchaseUIController::BuyWithAd() {
    if (!Accept() || !purchase::HasRoomFor(offer.Gain())) return;
    purchase::WatchAd(this, purchase::AdPlacement::ad_rewarded_dailyshop_slot_4rd, {}, [this] {
        // A reroll during the ad does not waste it: it pays for whatever the slot holds now.
        const ItemCount item = offer.Slot().Item().value();
        // OnBuy looks the slot up again when it runs, so it buys the item that was just read and
        // not the one first offered.
        Owner(this).Run(offer.OnBuy);
        purchase::Commit(this, [item] {
            purchase::ShowPurchased({item});
            ShopUIController::Instance()->RefreshUI();
        });
    });
}

}  // namespace bf
