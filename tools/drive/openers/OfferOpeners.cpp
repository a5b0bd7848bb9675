/*
 * Pairs the names of shop offers with actions that open them, and for the store sheets goes on to
 * press buy. Offers that depend on the player's purchase data first get that data written to
 * PurchaseDataArchive, since their popups would otherwise have nothing running to show. The
 * templates cover popups that are opened in the same way and differ in type.
 */
#include "data/time/Calendar.h"
#include "drive/openers/Openers.h"
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/no_ads/AdsRemovePackageUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/timed/PackagePopupUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"

namespace bf {

namespace {

using Enums::PackageType;
using Enums::ProductType;

constexpr int kSampleUnit = 13;

Action TimedPackage(PackageType shown) {
    return [shown] {
        // Both packages are started, whichever one is shown, so the popup finds the same two
        // running offers for either look. The edits go through a reference into the archive and
        // therefore stay after the popup is closed.
        for (const auto type : {PackageType::Brita_LvUp_1, PackageType::Sylph_LvUp_2}) {
            auto& package = PurchaseDataArchive::Instance()->PackageDict.at(type);
            package.is_showed = true;
            package.expired_time = calendar::Now().AddDays(1);
        }
        PackagePopupUIController::Instance()->SetOnUI(shown, false);
    };
}

Action UpgradeOffer(ProductType shown) {
    return [shown] {
        // Adds both offers before the popup opens, so the one asked for is present and has a
        // second one beside it. This is repeated on each opening.
        for (const auto offer : {ProductType::LvUp_Unit_13_1, ProductType::Promotion_Unit_19_2})
            PurchaseDataArchive::Instance()->AddUpgradePackage(offer);
        UnitUpgradePackageUIController::Instance()->SetOnUI(shown);
    };
}

template <class Popup>
void OpenCardOffer() {
    // The unit has to be set first, because SetOnUI takes no arguments here and the popup can
    // learn of it just from this field.
    Popup::Instance()->unit_id = kSampleUnit;
    Popup::Instance()->SetOnUI();
}

void OpenHeroes() { HeroPackageUIController::Instance()->SetOnUI(false, {}); }

/// Opens the popup and presses the buy button of its offer.
template <class Popup, class Offer>
void BuyFrom() {
    Popup::Instance()->SetOnUI();
    // Searches the popup's own nodes for the offer item, so it must come after the popup is open,
    // and Offer must be a type that the popup contains.
    Popup::Instance()->GetNode().template GetInChildren<Offer>()->Buy();
}

void OpenHeroBundle() {
    // The bundle popup goes on top of the hero package screen, so that screen is opened beneath it
    // first.
    OpenHeroes();
    HeroPackageSpecialOfferUIController::Instance()->SetOnUI();
}

}  // namespace

Openers OfferOpeners() {
    return {
        {"AdRemovalCardUIController",
         [] { AdRemovalCardUIController::Instance()->SetOnUI(false, offers::CurrentInterstitial()); }},
        {"AdRemovalCardUIController:5days",
         [] { AdRemovalCardUIController::Instance()->SetOnUI(false, ProductType::Reward_NoAds_5d); }},
        {"HeroPackageUIController", OpenHeroes},
        {"HeroPackageSpecialOfferUIController", OpenHeroBundle},
        {"StoreSheet:bundle",
         [] {
             // Reuses the opener of the bundle, so the store sheet appears over the same screens
             // as in the look without a purchase.
             OpenHeroBundle();
             HeroPackageSpecialOfferUIController::Instance()->Buy();
         }},
        {"StoreSheet:speed", BuyFrom<AdsRemovePackageUIController, SpeedUpPackageItem>},
        {"StoreSheet:vip", BuyFrom<VIPBenefitsUIController, MembershipPackageItem>},
        {"UnitUpgradePackageUIController", UpgradeOffer(ProductType::LvUp_Unit_13_1)},
        {"UnitUpgradePackageUIController:promotion", UpgradeOffer(ProductType::Promotion_Unit_19_2)},
        {"PackagePopupUIController", TimedPackage(PackageType::Brita_LvUp_1)},
        {"PackagePopupUIController:strips", TimedPackage(PackageType::Sylph_LvUp_2)},
        {"DailyUnitUIController", OpenCardOffer<DailyUnitUIController>},
        {"WinterLevelUpUnitUIController", OpenCardOffer<WinterLevelUpUnitUIController>},
    };
}

}  // namespace bf
