#pragma once

#include "ui/shop/packages/PackageItem.h"

namespace bf {

/// The paid energy package, once a day. The energy popup shows one and the shop another.
class DailyEnergyPackageItem : public PackageItem {
public:
    static DailyEnergyPackageItem& Build(Node& parent);

protected:
    bool CanBuy() const override { return !PurchaseDataArchive::Instance()->IsPurchased(ProductType); }
    void ShowPurchase(const RewardList& items) override;
};

}  // namespace bf
