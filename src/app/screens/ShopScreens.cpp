/*
 * Builds the shop window into the main screen's tab menu and its popups onto the canvas. The tab
 * menu is reached through MainUIController, so that controller must exist before this is called.
 */
#include "app/screens/Screens.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/shop/daily/ConfirmPurchaseUIController.h"
#include "ui/shop/energy/EnergyRefillUIController.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

void BuildShopScreens(Node& canvas) {
    ShopUIController::Build(*MainUIController::Instance()->TabMenuUI);
    ConfirmPurchaseUIController::Build(canvas);
    RewardDetailInfoUIController::Build(canvas);
    CurrencyGuideUIController::Build(canvas);
    EnergyRefillUIController::Build(canvas);
}

}  // namespace bf
