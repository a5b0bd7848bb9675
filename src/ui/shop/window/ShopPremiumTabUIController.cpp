/*
 * Refreshes the tab's shelf first and then decides whether the membership card shows, so this rule
 * has the last word on its visibility.
 */
#include "ui/shop/window/ShopPremiumTabUIController.h"
#include "data/time/Calendar.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"

namespace bf {

void ShopPremiumTabUIController::RefreshUI() {
    constexpr auto kVip = Enums::ProductType::Monthly_Vip;
    ShopTabUIController::RefreshUI();
    membershipItem->SetActive(offers::IsOwned(kVip) && purchase::Record(kVip).purchase_end_date < calendar::Now());
}

}  // namespace bf
