/*
 * Shows the daily slots with the time until they change, and spends tickets on rerolls. Tickets
 * and slots live in the archive, and the section keeps no copy of them. Both reroll buttons end in
 * Reroll, which changes the archive and then has the normal tab redraw. Until Initialized has run,
 * the buttons have no handlers and the countdown gets no timer events.
 */
#include "ui/shop/daily/DailyShopSection.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/shop/daily/DailyItem.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_daily_shop;

int Tickets() { return DailyShopDataArchive::Instance()->AdsTicket.Value(); }

// If the full count were 3, then 3 tickets would make the reroll free, 2 or 1 would ask for an ad,
// and 0 would leave the ad button disabled.
bool IsRerollFree() { return Tickets() >= BFR::Constants::DailyShop_AdsTicketCount; }

}  // namespace

void DailyShopSection::Initialized() {
    OnTap(dailySlotRefreshButton_free, this, &DailyShopSection::RerollForFree);
    OnTap(dailySlotRefreshButton_ads, this, &DailyShopSection::RerollForAd);
    PlayerDataArchive::Instance()->OnDailyShopRefreshTimeChange.Add(
        this, [this](TimeSpan left) { ShowCountdown(dailySlotRefreshRemainTimeTMP, left); });
}

void DailyShopSection::RefreshUI() {
    const auto archive = DailyShopDataArchive::Instance();
    if (!archive->isDailyShopInitialized) return;
    // This runs before the loop, so that whatever it changes in the slots is drawn in the same
    // pass.
    archive->CheckSlotData();
    size_t view = 0;
    // Slots are matched to tiles by position, not by their index. With more slots than tiles, at
    // throws.
    for (const auto& [index, slot] : archive->DailyShopDict) dailyItemList.at(view++)->SetUI(slot);
    ShowCountdown(dailySlotRefreshRemainTimeTMP, archive->NextDailyShopRefreshAt - calendar::Now());
    RefreshButtons();
}

void DailyShopSection::RefreshButtons() {
    dailySlotRefreshButton_free->SetActive(IsRerollFree());
    dailySlotRefreshButton_ads->SetActive(!IsRerollFree());
    dailySlotRefreshButton_ads->interactable = Tickets() > 0;
    dailySlotRefreshButton_ads_count_TMP->Localize("bt_shop_change_product", Tickets(),
                                                   BFR::Constants::DailyShop_AdsTicketCount);
    if (IsRerollFree()) purchase::ReportOfferOnce(ShopUIController::Instance()->isDailyShopAdOffer, kPlacement);
}

// Lets each tile report its ad offer again, at its next SetUI with an unsold ad slot.
void DailyShopSection::RearmAdOffers() {
    for (const auto& item : dailyItemList) item->ResetDailyShopAdsOffer();
}

void DailyShopSection::RerollForFree() {
    if (IsRerollFree() && !purchase::IsUnderWay()) Reroll();
}

void DailyShopSection::RerollForAd() {
    if (Tickets() < 1 || purchase::IsUnderWay()) return;
    purchase::WatchAd(this, kPlacement, dailySlotRefreshButton_ads, [this] {
        ShopUIController::Instance()->isDailyShopAdOffer = false;
        Reroll();
    });
}

void DailyShopSection::Reroll() {
    const auto archive = DailyShopDataArchive::Instance();
    // The free reroll spends a ticket too, and that is what ends the free state: a full 3 becomes
    // 2, and the ad button takes over.
    archive->AdsTicket.SetValue(Tickets() - 1);
    archive->RefreshSlot();
    purchase::Commit(this, [] { ShopUIController::Instance()->NormalTabUI->RefreshUI(); });
}

}  // namespace bf
