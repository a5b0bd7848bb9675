/*
 * Drives the cards of the privileges that run for some days, and the popup around the VIP card.
 * Follow binds a card to its product and to the archive's countdown event, whose ticks rewrite the
 * time and refresh the card. A purchase comes back through ShowPurchase, which schedules the first
 * daily reward and refreshes the other views that depend on ownership.
 */
#include "ui/shop/offers/vip/MembershipPackageItem.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/vip/DailyRewardPopup.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

namespace {

// Real seconds until a daily reward that is due opens.
constexpr float kRewardAfterPurchase = 0.5f;
constexpr float kRewardAfterClosing = 0.1f;

}  // namespace

void TimedPrivilegeItem::OnCreate() { OnTap(card.buyButton, this, &TimedPrivilegeItem::Buy); }

void TimedPrivilegeItem::Follow(Enums::ProductType product, Event<TimeSpan>& tick, const char* timeKey) {
    ProductType = product;
    card.rewardRow->Show(Product().items);
    // Drops this view's earlier handler, so that binding it again does not run the tick twice.
    tick.RemoveAll(this);
    tick.Add(this, [this, timeKey](TimeSpan left) {
        ShowCountdown(card.remainTimeTMP, left, timeKey);
        // Ownership is read again with each tick, so the card can return to its buy button when
        // the privilege ends.
        RefreshUI();
    });
    RefreshUI();
}

void TimedPrivilegeItem::RefreshUI() {
    card.ShowOwned(!CanBuy());
    card.valueMark->Show(CanBuy() ? Product().value_tag : 0);
    ShowPrice(card.buyButton);
}

bool TimedPrivilegeItem::CanBuy() const { return !offers::IsOwned(ProductType); }

void MembershipPackageItem::OnCreate() {
    TimedPrivilegeItem::OnCreate();
    OnTap(infoButton, this, [] { MembershipInfoUIController::Instance()->SetOnUI(); });
}

void MembershipPackageItem::Initialized(Enums::ProductType product) {
    Follow(product, PurchaseDataArchive::Instance()->OnTimeChangeVip, "ui_bracken_fell_vip_30days_time");
}

// Leaves out the base method with its list of purchased items; the shop refresh made there is
// therefore repeated here.
void MembershipPackageItem::ShowPurchase(const RewardList&) {
    VIPDailyReawrdUIController::Instance()->OpenIfDue(kRewardAfterPurchase);
    VIPBenefitsUIController::Instance()->RefreshUI();
    ShopUIController::Instance()->RefreshUI();
}

void RewardNoAds5DPackageItem::Initialized(Enums::ProductType product) {
    Follow(product, PurchaseDataArchive::Instance()->OnTimeChangeRewardNoAds5D, "shop_product_repurchase_time");
}

void RewardNoAds5DPackageItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    DailyRewardUIController_RewardNoAds5D::Instance()->OpenIfDue(kRewardAfterPurchase);
    AdRemovalCardUIController::Instance()->RefreshUI();
    offers::RefreshNoAdsIcons();
}

void VIPBenefitsUIController::OnCreate() {
    OfferPanel::OnCreate();
    vipBenefitsItem->Initialized(Enums::ProductType::Monthly_Vip);
}

void VIPBenefitsUIController::SetOnUI(Action onClosed) {
    OfferPanel::SetOnUI();
    PlayerDataArchive::Instance()->ResetNoAdsNotiTime();
    offers::RefreshNoAdsIcons();
    vipBenefitsItem->RefreshUI();
    onClose = std::move(onClosed);
}

void VIPBenefitsUIController::RefreshUI() {
    // MembershipPackageItem calls this after a purchase made in the shop too, when there may be no
    // open popup to close.
    if (!IsOpen()) return;
    vipBenefitsItem->RefreshUI();
    if (offers::IsOwned(Enums::ProductType::Monthly_Vip) && offers::OwnsInterstitial()) CloseUI();
}

void VIPBenefitsUIController::CloseUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::Sweep);
    PanelController::CloseUI();
    // Emptied before it runs, so a callback that reopens the popup with a new action keeps that
    // action.
    Owner(this).Run(std::exchange(onClose, {}));
    // A purchase that also closes the popup asks twice, after 0.5 and 0.1 seconds. Whichever opens
    // first stamps the day, and the other then finds nothing due.
    VIPDailyReawrdUIController::Instance()->OpenIfDue(kRewardAfterClosing);
}

}  // namespace bf
