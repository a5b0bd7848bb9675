/*
 * Answers what is owned and what is on sale for the offers and their icons, from the purchase and
 * roster archives. Nothing is cached, so each answer reflects the archives at the moment of the
 * call. The unit offers live in one constant table, through which the lookups and the sale rule
 * work.
 */
#include "ui/shop/offers/shared/Offers.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/roster/UnitDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/progression/units/UnitInfoUIController_New.h"

namespace bf {

namespace offers {
namespace {

using enum Enums::ProductType;
using Enums::UnitType;
using namespace BFR::Constants;

// Kept in the order of sale, which UnitOffers passes on to its callers; each row joins a unit to
// its product, the stage that opens it and its texts.
constexpr UnitOffer kUnitOffers[] = {
    {UnitType::Samurai, Samurai_Offer, UnlockSamuraiPackageStage, "unit_offer_1_title", "unitoffer_subtitle_1"},
    {UnitType::Destroyer, Destroyer_Offer, UnlockDestroyerPackageStage, "unit_offer_2_title", "unitoffer_subtitle_2"},
    {UnitType::Dragon, Dragon_Offer, UnlockDragonPackageStage, "unit_offer_3_title", "unitoffer_subtitle_3"},
};

}  // namespace

bool IsOwned(Enums::ProductType product) { return PurchaseDataArchive::Instance()->IsPurchased(product); }

int CountOwned(std::initializer_list<Enums::ProductType> products) {
    return static_cast<int>(std::ranges::count_if(products, IsOwned));
}

Enums::ProductType CurrentInterstitial() { return GetDiscountProduct(Interstitial_NoAds); }

// Checks all three variants, since the one on sale now need not be the one the player bought.
bool OwnsInterstitial() { return CountOwned({Interstitial_NoAds, Interstitial_NoAds_B, Interstitial_NoAds_C}) > 0; }

// Owning the permanent removal ends this sale too, although OwnsInterstitial is then still false.
bool IsInterstitialOnSale() { return !OwnsInterstitial() && !IsOwned(Permanent_NoAds); }

// Asks the roster and not the purchases, so a unit unlocked in another way also ends its offer.
bool UnitOffer::IsOnSale() const { return purchase::IsReached(gate) && !UnitDataArchive::Instance()->IsUnlocked(unit); }

int UnitOffer::UnitId() const { return UnitConfig::GetUnitId(unit); }

std::span<const UnitOffer> UnitOffers() { return kUnitOffers; }

// The result points into the constant table: it stays valid for the whole run and must not be
// freed.
const UnitOffer* FindUnitOffer(UnitType unit) {
    return FindIf(kUnitOffers, [unit](const UnitOffer& offer) { return offer.unit == unit; });
}

void PreviewUnit(UnitType unit) {
    using Tab = UnitInfoUIController_New::Tab;
    const auto info = UnitInfoUIController_New::Instance();
    // The screen wants a card id, so the type is turned into a unit id and that into a card id. It
    // opens on the Card tab first, and the Preview tab is then chosen as if tapped.
    info->SetOnUI(NewCardConfig::GetCardId(UnitConfig::GetUnitId(unit)), true, Tab::Card);
    info->ClickTab(Tab::Preview);
}

// Goes through the main menu's instance, so the main menu must exist when this is called.
Ref<IconScrollView> Icons() { return MainMenuUIController::Instance()->iconScrollView; }

void RefreshNoAdsIcons() {
    Icons()->noAdsIcon->RefreshUI();
    Icons()->adsSkipIcon->RefreshUI();
}

}  // namespace offers

}  // namespace bf
