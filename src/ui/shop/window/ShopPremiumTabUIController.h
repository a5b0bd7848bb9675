#pragma once

#include "ui/shop/window/ShopTabUIController.h"

namespace bf {

/// The shop's tab of privileges, with a daily gift of gold for those who look in.
class ShopPremiumTabUIController : public ShopTabUIController {
public:
    static ShopPremiumTabUIController& Build(Node& parent);
};

}  // namespace bf
