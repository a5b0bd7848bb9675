#pragma once

#include "config/shop/DailyShopConfig.h"
#include "core/panel/PanelController.h"
#include "data/shop/DailyShopDataArchive.h"

namespace bf {

class ColorChangeController;
class RewardItem;

/// Asks before a slot of the daily shop or a heap of gold is bought, and then makes the purchase. A wallet that falls
/// short leads to the currency guide.
class ConfirmPurchaseUIController : public SinglePanel<ConfirmPurchaseUIController> {
public:
    static ConfirmPurchaseUIController& Build(Node& parent);

    /// `onBuy` marks the slot bought and grants its item.
    void SetOnUI_DailyShop(const DailyShopConfig::DailyShop& row, const DailyShopDataArchive::DailyShop& slot,
                           Action onBuy);
    void SetOnUI_GoldProduct(const ItemCount& item, Enums::ProductType product, Enums::ItemIndex costIndex,
                             int costAmount, Action onBuy);

protected:
    void OnCreate() override;

private:
    /// What the popup was opened for: a slot with the row it then offered, or else a product.
    struct Offer {
        ItemCount item, cost;
        Action OnBuy;
        int slot_idx = 0;
        int product_idx = 0;
        Enums::ProductType productType = Enums::ProductType::None;

        bool IsSlot() const { return slot_idx != 0; }
        const DailyShopDataArchive::DailyShop& Slot() const;
        /// False once the slot is sold out or has been rerolled.
        bool StillStands() const;
        /// What confirming it grants: the item that the slot holds now, or the whole product.
        RewardList Gain() const;
    };

    void Open(Offer shown, bool isForAd);
    void ShowCost();
    /// Closes the popup and answers whether the purchase may go ahead.
    bool Accept();
    void BuyAtCost();
    void BuyWithAd();

    Ref<LocalizedTMP> titleTMP;
    Ref<RewardItem> rewardItem;
    Ref<Button> costBuyButton;
    Ref<Label> priceText;
    Ref<ColorChangeController> priceTextColorController;
    Ref<Image> costImage;
    Ref<Button> adButton;
    Ref<LocalizedTMP> adText;
    Ref<Button> closeButton;

    Offer offer;
};

}  // namespace bf
