/*
 * Puts the offer popups on the shared canvas: ad removal, membership, daily rewards, and the hero,
 * unit, starter and timed packages. Each is built through its class's own static Build, and
 * PackageManager follows as a bare component. Several classes share a header with another, so an
 * include may be needed even where its own name is not used below.
 */
#include "app/screens/Screens.h"
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/no_ads/AdsRemovePackageUIController.h"
#include "ui/shop/offers/promotion/PromotionPackageUIController.h"
#include "ui/shop/offers/starter/StarterPackageItem.h"
#include "ui/shop/offers/three_days/Day3PackageUIController.h"
#include "ui/shop/offers/timed/PackageManager.h"
#include "ui/shop/offers/timed/PackagePopupUIController.h"
#include "ui/shop/offers/units/UnitDestroyerPackageUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"
#include "ui/shop/offers/vip/DailyRewardPopup.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"

namespace bf {

void BuildOfferScreens(Node& canvas) {
    AdRemovalCardUIController::Build(canvas);
    AB_AdRemovalCardUIController::Build(canvas);
    AdsRemovePackageUIController::Build(canvas);
    VIPBenefitsUIController::Build(canvas);
    MembershipInfoUIController::Build(canvas);
    VIPDailyReawrdUIController::Build(canvas);
    DailyRewardUIController_RewardNoAds5D::Build(canvas);
    Day3PackageUIController::Build(canvas);
    HeroPackageUIController::Build(canvas);
    HeroPackageSpecialOfferUIController::Build(canvas);
    PromotionPackageUIController::Build(canvas);
    UnitPackageUIController::Build(canvas);
    UnitDestroyerPackageUIController::Build(canvas);
    UnitUpgradePackageUIController::Build(canvas);
    DailyUnitUIController::Build(canvas);
    WinterLevelUpUnitUIController::Build(canvas);
    StarterSinglePackageUIController::Build(canvas);
    StarterChainPackageUIController::Build(canvas);
    PackagePopupUIController::Build(canvas);
    // PackageManager is added by hand to a node named here, with no Build of its own called. It
    // comes last, when the nineteen popups above have been built.
    canvas.AddChild("PackageManager").Add<PackageManager>();
}

}  // namespace bf
