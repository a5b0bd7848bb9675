/*
 * Has the energy popup redraw once a purchase of the daily package has been shown.
 */
#include "ui/shop/energy/DailyEnergyPackageItem.h"

#include "ui/shop/energy/EnergyRefillUIController.h"

namespace bf {

void DailyEnergyPackageItem::ShowPurchase(const RewardList& items) {
    PackageItem::ShowPurchase(items);
    EnergyRefillUIController::Instance()->RefreshUI();
}

}  // namespace bf
