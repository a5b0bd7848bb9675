/*
 * Sells two products that both switch the battle speed-up on. A purchase goes through the ordinary
 * grant, turns the setting on in the player data, then refreshes both items and closes the popup.
 */
#include "ui/shop/offers/no_ads/AdsRemovePackageUIController.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/shop/offers/shared/Offers.h"

namespace bf {

void SpeedUpOffer::OnCreate() { OnTap(buyButton, this, &SpeedUpOffer::Buy); }

void SpeedUpOffer::RefreshUI() {
    buyButton->SetActive(CanBuy());
    ShowPrice(buyButton);
    soldOutButton->SetActive(!CanBuy());
}

bool SpeedUpOffer::CanBuy() const {
    // With No_Ads owned the count is 1, so Speed is sold out as well, and the other way round.
    return offers::CountOwned({Enums::ProductType::No_Ads, Enums::ProductType::Speed}) == 0;
}

std::string SpeedUpOffer::NameBought() const { return LocalizationManager::Instance()->GetText(titleKey); }

void SpeedUpOffer::Grant() {
    ProductView::Grant();
    PlayerDataArchive::Instance()->SetOnOffSpeedUp(true);
}

void SpeedUpOffer::ShowPurchase(const RewardList& items) {
    // A product without items shows no reward popup, but the icons and the popup are still
    // updated.
    if (!items.empty()) purchase::ShowPurchased(items);
    offers::RefreshNoAdsIcons();
    AdsRemovePackageUIController::Instance()->RefreshUI();
    AdsRemovePackageUIController::Instance()->CloseUI();
}

void AdsRemovePackageUIController::SetOnUI() {
    OfferPanel::SetOnUI();
    RefreshUI();
}

void AdsRemovePackageUIController::RefreshUI() {
    AdsRemoveItem->RefreshUI();
    SpeedUpItem->RefreshUI();
    WithholdClose(1, 1);
}

}  // namespace bf
