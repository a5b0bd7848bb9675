/*
 * Runs the die's button, which goes straight to Buy for the free roll and through an ad
 * afterwards. The player archive tells which of the two applies, and the timer event redraws the
 * countdown and the sold-out state.
 */
#include "ui/shop/gifts/RandomRewardPackageItem.h"

#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_random_dice;

bool IsFreeRollUsed() { return PlayerDataArchive::Instance()->IsFreeRandomReward; }

}  // namespace

void RandomRewardPackageItem::Initialized(Enums::ProductType product) {
    ProductView::Initialized(product);
    OnTap(buyButton, this, &RandomRewardPackageItem::Roll);
    PurchaseDataArchive::Instance()->OnTimeChangeFreeProduct.Add(this, [this](TimeSpan left) {
        ShowCountdown(soldTimeText, left);
        RefreshUI();
    });
}

void RandomRewardPackageItem::RefreshUI() {
    adsImageObject->SetActive(IsFreeRollUsed());
    freeRemainCountLocalizedTMP->Localize(IsFreeRollUsed() ? "text_free_random" : "text_free",
                                          purchase::Remaining(ProductType), Product().purchase_max);

    const auto period = Product().purchase_type;
    const bool isLimited = period == Enums::PurchaseType::Daily || period == Enums::PurchaseType::Weekly;
    // A product that is neither daily nor weekly does not show as sold out, even when CanBuy is
    // false. A daily one with no purchase left does: the button is disabled and the stamp appears.
    const bool isSoldOut = isLimited && !CanBuy();
    limitObj->SetActive(isLimited);
    buyButton->interactable = !isSoldOut;
    noti->SetActive(!isSoldOut);
    soldOutObj->SetActive(isSoldOut);
    if (isLimited && !isSoldOut) purchase::ReportShownOfferOnce(*this, isRandomDiceAdOffer, kPlacement);
}

void RandomRewardPackageItem::Roll() {
    if (!AcceptsPress()) return;
    if (IsFreeRollUsed()) return BuyWithAd(kPlacement, buyButton);
    PlayerDataArchive::Instance()->GetFreeRandomReward();
    // Raised before Buy, so that a later redraw can report the ad offer that now replaces the free
    // roll.
    isRandomDiceAdOffer = true;
    Buy();
}

void RandomRewardPackageItem::ShowPurchase(const RewardList&) { ShopUIController::Instance()->RefreshUI(); }

}  // namespace bf
