#pragma once

#include "ui/kit/Box.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class Label;
class LocalizedTMP;
class NotiObject;

/// What the shop's gold and diamond views share. A view is either a gift, taken daily for nothing or for an ad, or a
/// tile with a price.
class CurrencyPackageItem : public ProductView<> {
public:
    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;

protected:
    struct Gift {
        Enums::ProductType free, forAd;
        purchase::AdPlacement placement;
        /// The analytics name of the free button.
        const char* freeElement;
    };

    explicit CurrencyPackageItem(const Gift& gift) : gift(gift) {}

    void LayOutGift(const kit::Box& amount, const kit::Box& buttonPlace, bool isForAd);
    /// The press of a tile.
    virtual void BuyAtPrice() { Buy(); }
    bool CanBuy() const override;
    void ShowPurchase(const RewardList& items) override;

    bool IsForAd() const { return ProductType == gift.forAd; }
    bool IsGift() const { return ProductType == gift.free || IsForAd(); }
    ItemCount Amount() const { return purchase::Contents(ProductType).at(0); }

    Ref<Label> countText;
    Ref<Button> buyButton;
    bool isAdOfferReported = true;

private:
    void Press();
    void RefreshGift();

    Gift gift;
    Ref<LocalizedTMP> freeTMP;
    Ref<Node> soldOut;
    Ref<LocalizedTMP> soldTimeText;
    Ref<NotiObject> noti;
};

}  // namespace bf
