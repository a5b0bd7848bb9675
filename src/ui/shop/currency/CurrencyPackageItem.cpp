/*
 * Runs the shop's gold and diamond views in two modes, chosen by the product type. A priced tile
 * writes its amount once and then only redraws its price. A gift redraws with each event of the
 * free-product timer and swaps its claim button for a countdown when nothing is left.
 */
#include "ui/shop/currency/CurrencyPackageItem.h"

#include "core/panel/Controls.h"
#include "core/widgets/NotiObject.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

// The base call comes first, because IsGift and Amount read ProductType and not the parameter.
void CurrencyPackageItem::Initialized(Enums::ProductType product) {
    ProductView::Initialized(product);
    OnTap(buyButton, this, &CurrencyPackageItem::Press);
    if (!IsGift()) return countText->SetText(ToText(Amount().cnt));
    PurchaseDataArchive::Instance()->OnTimeChangeFreeProduct.Add(this, [this](TimeSpan left) {
        ShowCountdown(soldTimeText, left);
        RefreshUI();
    });
}

void CurrencyPackageItem::RefreshUI() {
    if (IsGift()) return RefreshGift();
    ShowPrice(buyButton);
}

// With 2 of 3 ad claims left, the label is given 2 and 3. At 0 the claim button and the notice
// disappear and the countdown takes their place.
void CurrencyPackageItem::RefreshGift() {
    const int left = purchase::Remaining(ProductType);
    countText->SetText(fmt::format("x{}", Amount().cnt));
    freeTMP->Localize(IsForAd() ? "text_free_count" : "text_free", left, Product().purchase_max);
    buyButton->SetActive(left > 0);
    soldOut->SetActive(left == 0);
    noti->SetActive(left > 0);
    noti->SetNoti(IsForAd());
    if (IsForAd() && left > 0) purchase::ReportShownOfferOnce(*this, isAdOfferReported, gift.placement);
}

void CurrencyPackageItem::Press() {
    if (!AcceptsPress()) return;
    if (!IsGift()) return BuyAtPrice();
    if (IsForAd()) return BuyWithAd(gift.placement, buyButton);
    Buy();
    PollenEventController::TrackClick("shop_free_reward", gift.freeElement);
}

bool CurrencyPackageItem::CanBuy() const { return ShopUIController::Instance()->IsOpen() && ProductView::CanBuy(); }

void CurrencyPackageItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    CurrencyGuideUIController::Instance()->RefreshUI();
}

}  // namespace bf
