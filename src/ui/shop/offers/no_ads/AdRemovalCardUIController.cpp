/*
 * Sells the end of the ads between battles as one item, and runs the two popup cards that hold it.
 * The item follows the current price variant: a refresh that finds its product outdated
 * initialises it again. After a purchase the open cards are refreshed, and a card whose offer is
 * gone closes itself in that refresh. The general card also holds the five-day offer, and passes
 * Interstitial_NoAds_C on to the other card.
 */
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;

constexpr float kCloseDelay = 1.5f;

void RefreshOpenCards() {
    offers::RefreshIfOpen<AdRemovalCardUIController>();
    offers::RefreshIfOpen<AB_AdRemovalCardUIController>();
    offers::RefreshIfOpen<VIPBenefitsUIController>();
}

}  // namespace

void InterstitialNoAdsItem::OnCreate() { OnTap(card.buyButton, this, &InterstitialNoAdsItem::Buy); }

void InterstitialNoAdsItem::Initialized(Enums::ProductType product) {
    // The product sold can differ from the argument: callers pass Interstitial_NoAds and get the
    // variant that GetDiscountProduct picks for it.
    ProductType = BFR::Constants::GetDiscountProduct(product);
    card.rewardRow->Show(Product().items);
    RefreshUI();
}

void InterstitialNoAdsItem::RefreshUI() {
    // Initialized calls back into this method, so GetDiscountProduct has to pick the same variant
    // for Interstitial_NoAds as CurrentInterstitial reports. Otherwise the two would call each
    // other without end.
    if (ProductType != offers::CurrentInterstitial()) return Initialized(Interstitial_NoAds);
    card.ShowOwned(!CanBuy());
    card.valueMark->Show(CanBuy() ? Product().value_tag : 0);
    card.originPriceText->SetActive(ProductType == Interstitial_NoAds_C);
    ShowPrice(card.buyButton);
}

void InterstitialNoAdsItem::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    // A success reported for an offer that is no longer on sale grants nothing and only redraws
    // the open cards.
    if (purchase::HasId(ProductType, product_id) && !CanBuy()) return RefreshOpenCards();
    ProductView::ProcessPurchaseSuccess(product_id, std::move(onSuccess));
}

bool InterstitialNoAdsItem::CanBuy() const { return offers::IsInterstitialOnSale(); }

void InterstitialNoAdsItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    RefreshOpenCards();
    offers::RefreshNoAdsIcons();
}

void AdRemovalCardUIController::OnCreate() {
    OfferPanel::OnCreate();
    interstitialNoAdsItem->Initialized(Interstitial_NoAds);
    rewardNoAds5DItem->Initialized(Reward_NoAds_5d);
}

void AdRemovalCardUIController::SetOnUI(bool, Enums::ProductType productType) {
    currentProductType = productType;
    const bool isInterstitial = productType == offers::CurrentInterstitial();
    interstitialNoAdsItem->SetActive(isInterstitial);
    rewardNoAds5DItem->SetActive(productType == Reward_NoAds_5d);

    // Done before the hand-over below, so that opening the other card resets the notice too. The
    // return there keeps this card from opening.
    if (isInterstitial) PlayerDataArchive::Instance()->ResetNoAdsNotiTime();
    if (productType == Reward_NoAds_5d) PlayerDataArchive::Instance()->ResetRewardNoAdsNotiTime();
    if (isInterstitial && productType == Interstitial_NoAds_C)
        return AB_AdRemovalCardUIController::Instance()->SetOnUI();

    WithholdClose(kCloseDelay);
    OfferPanel::SetOnUI();
    RefreshUI();
}

// Closes the card once the product it was opened for is owned. For a product that is neither of
// the two it changes nothing.
void AdRemovalCardUIController::RefreshUI() {
    if (!IsOpen()) return;
    if (currentProductType == offers::CurrentInterstitial()) {
        titleTMP->LocalizeByKey("ui_bracken_fell_interstitial_info_2");
        offers::OwnsInterstitial() ? CloseUI() : interstitialNoAdsItem->RefreshUI();
    } else if (currentProductType == Reward_NoAds_5d) {
        titleTMP->LocalizeByKey("ui_bracken_fell_noads_info_2");
        offers::IsOwned(Reward_NoAds_5d) ? CloseUI() : rewardNoAds5DItem->RefreshUI();
    }
}

// If the variant changes while the card shows the interstitial offer, currentProductType no longer
// matches and the item is initialised again. On the five-day card the item is hidden, so its
// product is renewed but the card keeps its own.
void AdRemovalCardUIController::RefreshData() {
    if (currentProductType == offers::CurrentInterstitial()) return;
    interstitialNoAdsItem->Initialized(Interstitial_NoAds);
    // The card follows its item, so that it still closes after the purchase.
    if (interstitialNoAdsItem->IsActiveSelf()) currentProductType = interstitialNoAdsItem->ProductType;
}

void AB_AdRemovalCardUIController::OnCreate() {
    OfferPanel::OnCreate();
    Initialized(Interstitial_NoAds);
}

void AB_AdRemovalCardUIController::SetOnUI() {
    WithholdClose(kCloseDelay);
    OfferPanel::SetOnUI();
    RefreshUI();
}

// The card shows the full price whenever the sale is on, whichever of its prices it sells; the shop's cell shows it
// at the deepest discount alone.
void AB_AdRemovalCardUIController::RefreshUI() {
    // The item goes first because its refresh sets the full price by its own rule, which the next
    // line overrides.
    item->RefreshUI();
    item->ShowFullPrice(BFR::Constants::interstitial_sale_control);
    if (!offers::IsInterstitialOnSale()) CloseUI();
}

}  // namespace bf
