/*
 * Offers the gift through one button that either sells or shows the time left. The archive's timer
 * event updates the text and the availability together, so the card unlocks again without being
 * reopened.
 */
#include "ui/shop/gifts/PremiumFreeGoldItem.h"

#include "core/panel/Controls.h"
#include "ui/shop/purchase/Countdown.h"

namespace bf {

void PremiumFreeGoldItem::Initialized(Enums::ProductType product) {
    ProductView::Initialized(product);
    OnTap(buyButton, this, &PremiumFreeGoldItem::Buy);
    priceText->Localize("shop_premium_freegold", Product().items.at(0).cnt);
    PurchaseDataArchive::Instance()->OnTimeChangeFreeProduct.Add(this, [this](TimeSpan left) {
        ShowCountdown(remainingTimeText, left);
        RefreshUI();
    });
}

void PremiumFreeGoldItem::RefreshUI() {
    // Read once so that price and countdown stay exact opposites.
    const bool isAvailable = CanBuy();
    notiObject->SetActive(isAvailable);
    buyButton->interactable = isAvailable;
    priceText->SetActive(isAvailable);
    remainingTimeText->SetActive(!isAvailable);
}

}  // namespace bf
