/*
 * Shows a ticket bundle's amount, value mark and price, with an info bubble about its first item.
 */
#include "ui/shop/currency/NoAdsTicketPackageItem.h"

#include "core/panel/Controls.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

void NoAdsTicketPackageItem::OnCreate() {
    OnTap(buyButton, this, &NoAdsTicketPackageItem::Buy);
    OnTap(infoButton, this,
          [this] { BubbleTextManager::Instance()->Play(Product().items.at(0), buyButton->GetNode(), {}); });
}

// The amount is that of the first item alone, and at throws if the product has none.
void NoAdsTicketPackageItem::RefreshUI() {
    countText->SetText(ToText(Product().items.at(0).cnt));
    valueMarkObj->Show(Product().value_tag);
    ShowPrice(buyButton);
}

}  // namespace bf
