/*
 * Serves all products with one panel: each opening fills the same reward row again from the items
 * of the product asked for.
 */
#include "ui/shop/packages/RewardDetailInfoUIController.h"

#include "core/panel/Controls.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

void RewardDetailInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &RewardDetailInfoUIController::CloseUI);
}

void RewardDetailInfoUIController::SetOnUI(Enums::ProductType product) {
    PanelController::SetOnUI();
    rewardRow->Show(purchase::WithoutCharacters(purchase::Row(product).items));
}

}  // namespace bf
