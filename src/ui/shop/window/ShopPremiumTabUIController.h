#pragma once

#include "ui/shop/window/ShopTabUIController.h"

namespace bf {

class MembershipPackageItem;

/// The shop's tab of privileges, with a daily gift of gold for those who look in.
class ShopPremiumTabUIController : public ShopTabUIController {
public:
    static ShopPremiumTabUIController& Build(Node& parent);

    /// The membership shows only to a buyer whose time has run out.
    void RefreshUI() override;

private:
    Ref<MembershipPackageItem> membershipItem;
};

}  // namespace bf
