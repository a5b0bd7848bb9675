/*
 * One card class serves both the free energy and the energy for an ad, and ProductType decides
 * which path a press takes. RefreshUI redraws the card, Press starts the purchase, and Grant runs
 * the ProductView step before its own bookkeeping.
 */
#include "ui/shop/energy/EnergyPackageItem.h"

#include "core/panel/Controls.h"
#include "core/widgets/NotiObject.h"

namespace bf {
namespace {

constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_get_energy;

}  // namespace

void EnergyPackageItem::OnCreate() { OnTap(buyButton, this, &EnergyPackageItem::Press); }

void EnergyPackageItem::RefreshUI() {
    countText->SetText(fmt::format("x{}", Product().items.at(0).cnt));
    buyButton->interactable = CanBuy();
    ShowPrice(buyButton);
    noti->SetActive(CanBuy());
    noti->SetNoti(IsForAd());
    // The count and the offer report below concern the ad card; with 2 of 3 purchases left it
    // reads "(2/3)".
    if (!IsForAd()) return;
    remainText->SetText(fmt::format("({}/{})", purchase::Remaining(ProductType), Product().purchase_max));
    if (CanBuy()) purchase::ReportShownOfferOnce(*this, isGetEnergyAdOffer, kPlacement);
}

void EnergyPackageItem::Press() {
    if (!AcceptsPress()) return;
    if (IsForAd()) return BuyWithAd(kPlacement, buyButton);
    Buy();
    PollenEventController::TrackClick("energy_free_reward_claim", "energy_free_reward_claim_btn");
}

void EnergyPackageItem::Grant() {
    ProductView::Grant();
    if (IsForAd()) SetGetEnergyAdOffer();
}

}  // namespace bf
