#pragma once

#include "ui/shop/currency/CurrencyPackageItem.h"

namespace bf {

/// Diamonds in the shop: the daily gifts and the paid heaps. All of them count for the quests.
class DiamondPackageItem : public CurrencyPackageItem {
public:
    static DiamondPackageItem& Build(Node& parent, Sprite picture);
    static DiamondPackageItem& BuildGift(Node& parent, bool isForAd);

    DiamondPackageItem();

    void SetGetDiaAdOffer() { isAdOfferReported = false; }

protected:
    void Grant() override;
};

}  // namespace bf
