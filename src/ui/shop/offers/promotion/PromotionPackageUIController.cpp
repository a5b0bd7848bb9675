/*
 * Runs the promotion offer: it binds the four packages to their products, keeps them in step with
 * what is owned, and closes the popup once the bonus is owned. All packages share one refresh
 * callback into the panel, because each paid purchase also changes the bonus's progress. Opening
 * refreshes everything and scrolls a frame later, while closing hides the skeletons until the next
 * refresh.
 */
#include "ui/shop/offers/promotion/PromotionPackageUIController.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/text/NumberFormat.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/shared/PromotionArt.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;

// Also the last valid index of the bonus's unlockObjects, which holds one row for each count from
// 0 to 3.
constexpr int kPaidPackages = 3;

int BoughtCount() { return offers::CountOwned({Promotion_Package_1, Promotion_Package_2, Promotion_Package_3}); }

}  // namespace

// Needed once before the first RefreshUI. ProductType is set ahead of the calls to Product(),
// which are given no type of their own.
void PromotionPackage_Product::Initialize(Enums::ProductType productType, Action onPromotionPackageUIRefresh) {
    ProductType = productType;
    OnPurchaseSuccess = std::move(onPromotionPackageUIRefresh);
    valueMark->Show(Product().value_tag);
    rewardRow->Show(Product().items);
    OnTap(buyButton, this, &PromotionPackage_Product::Buy);
}

void PromotionPackage_Product::RefreshUI() {
    // Undoes SkeletonAnimationStop from the last closing. Play leaves a clip that is already
    // running alone, so a refresh after a purchase does not restart it.
    unitSkeleton->SetActive(true);
    unitSkeleton->Play(animation);
    buyButton->interactable = CanBuy();
    ShowPrice(buyButton);
    soldOutObject->SetActive(!CanBuy());
}

void PromotionPackage_Product::SkeletonAnimationStop() { unitSkeleton->SetActive(false); }

void PromotionPackage_Bonus::Initialize(Action onPromotionPackageUIRefresh) {
    ProductType = Promotion_Package_Bonus;
    OnPurchaseSuccess = std::move(onPromotionPackageUIRefresh);
    rewardRow->Show(Product().items);
    OnTap(buyButton, this, &PromotionPackage_Bonus::Buy);
}

void PromotionPackage_Bonus::RefreshUI() {
    const int bought = BoughtCount();
    // Lights the one row whose index equals the count: with two packages bought, row 2 is shown
    // and rows 0, 1 and 3 are hidden.
    for (int count = 0; count <= kPaidPackages; ++count) unlockObjects[count]->SetActive(count == bought);
    getObject->SetActive(CanBuy());
    lockObject->SetActive(!CanBuy());
    buyButton->interactable = CanBuy();
}

// The bonus needs all three paid packages as well as the usual conditions of a product; with two
// bought the base class is not even asked.
bool PromotionPackage_Bonus::CanBuy() const { return BoughtCount() == kPaidPackages && ProductView::CanBuy(); }

void PromotionPackage_Bonus::ShowPurchase(const RewardList& items) {
    purchase::ShowPurchased(items);
    offers::Icons()->promotionPackageIcon->RefreshUI();
}

void PromotionPackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    // Refreshes the whole panel and not just the package bought, since the bonus's stars, lock and
    // button depend on all three, and owning the bonus must close the popup.
    const Action refresh = [this] { RefreshUI(); };
    product_1->Initialize(Promotion_Package_1, refresh);
    product_2->Initialize(Promotion_Package_2, refresh);
    product_3->Initialize(Promotion_Package_3, refresh);
    product_bonus->Initialize(refresh);
    PlayerDataArchive::Instance()->OnRemainTimePromotionPackageExpired.Add(
        this, &PromotionPackageUIController::RefreshRemainingTime);
}

void PromotionPackageUIController::SetOnUI(bool) {
    // The panel opens before RefreshUI, which closes it again if the bonus is already owned;
    // OfferPanel::CloseUI hands the top bar back only from an open panel.
    OfferPanel::SetOnUI();
    PlayerDataArchive::Instance()->ResetPromotionPackageNotiTime();
    offers::Icons()->promotionPackageIcon->RefreshUI();
    RefreshUI();
    StartRoutine(ScrollToWhatIsLeft());
}

Routine PromotionPackageUIController::ScrollToWhatIsLeft() {
    co_await WaitFrame();
    // The first package alone decides: while it is unowned the list goes to position 1, even if
    // the second or third is owned; otherwise it goes to 0.
    scrollRect->SetVerticalPosition(offers::IsOwned(Promotion_Package_1) ? 0 : 1);
}

void PromotionPackageUIController::RefreshUI() {
    // Leaves before the packages are refreshed, which would switch on the skeletons that CloseUI
    // has just hidden.
    if (offers::IsOwned(Promotion_Package_Bonus)) return CloseUI();
    for (const auto& product : {product_1, product_2, product_3}) product->RefreshUI();
    product_bonus->RefreshUI();
}

void PromotionPackageUIController::RefreshRemainingTime(TimeSpan remaining_time) {
    if (remaining_time <= TimeSpan::Zero()) return ShowCountdown(remainingTimeTMP, remaining_time);
    // Hours are the total, cut to a whole number, so days are folded in: 2 days, 3 hours, 4
    // minutes and 5 seconds give 51 hours, then 4 and 5 as two digits each. Zero or less has gone
    // to ShowCountdown above.
    remainingTimeTMP->Localize("shop_product_repurchase_time", static_cast<int>(remaining_time.TotalHours()),
                               FormatTwoDigits(remaining_time.Minutes()), FormatTwoDigits(remaining_time.Seconds()));
}

void PromotionPackageUIController::CloseUI() {
    OfferPanel::CloseUI();
    for (const auto& product : {product_1, product_2, product_3}) product->SkeletonAnimationStop();
}

}  // namespace bf
