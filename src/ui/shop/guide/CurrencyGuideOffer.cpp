/*
 * Switches one strip between two products by changing ProductType, on which Buy, BuyWithAd and
 * Product() then work. RefreshUI makes that choice, so it has to run before a button is pressed.
 */
#include "ui/shop/guide/CurrencyGuideOffer.h"

#include "core/panel/Controls.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/purchase/Countdown.h"

namespace bf {

void CurrencyGuideOffer::OnCreate() {
    OnTap(freeButton, this, [this] {
        // Guards against a press on the free button after ProductType has moved on to the ad
        // product.
        if (ProductType == terms.free) Buy();
    });
    OnTap(adsButton, this, [this] { BuyWithAd(terms.placement, adsButton); });
    PurchaseDataArchive::Instance()->OnTimeChangeFreeProduct.Add(this,
                                                                 &CurrencyGuideOffer::RefreshFreeCurrencyRemainingTime);
}

void CurrencyGuideOffer::RefreshUI() {
    const bool isFree = !purchase::IsBoughtOut(terms.free);
    ProductType = isFree ? terms.free : terms.forAd;
    // Counts the product just chosen. With the free one taken and 2 ads left, the ad button shows;
    // at 0 the countdown replaces it.
    const int left = purchase::Remaining(ProductType);
    freeButton->SetActive(isFree);
    adsButton->SetActive(!isFree && left > 0);
    remainingTimeButton->SetActive(left == 0);
    adsRemainCountTMP->Localize("text_free_count_text", left, Product().purchase_max);
    amountText->SetText(fmt::format("x{}", purchase::Contents(ProductType).at(0).cnt));
}

bool CurrencyGuideOffer::CanBuy() const {
    return CurrencyGuideUIController::Instance()->IsOpen() && ProductView::CanBuy();
}

void CurrencyGuideOffer::RefreshFreeCurrencyRemainingTime(TimeSpan remainTime) {
    ShowCountdown(remainingTimeTMP, remainTime, "ui_auto_stack_reward_time");
}

}  // namespace bf
