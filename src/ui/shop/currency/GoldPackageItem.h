#pragma once

#include "ui/shop/currency/CurrencyPackageItem.h"

namespace bf {

class ColorChangeController;

/// Gold in the shop: the daily gifts, and heaps that are bought with diamonds through the confirmation popup.
class GoldPackageItem : public CurrencyPackageItem {
public:
    static GoldPackageItem& Build(Node& parent, Sprite picture);
    static GoldPackageItem& BuildGift(Node& parent, bool isForAd);

    GoldPackageItem();

    void RefreshUI() override;
    void SetGetGoldAdOffer() { isAdOfferReported = false; }

protected:
    void BuyAtPrice() override;
    void Grant() override;

private:
    ItemCount Price() const;

    Ref<Label> diaPriceText;
    Ref<ColorChangeController> diaPriceColorCont;
};

}  // namespace bf
