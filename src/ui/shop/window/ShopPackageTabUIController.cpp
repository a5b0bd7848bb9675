/*
 * Refreshes the packages tab from the bottom up: each package is first shown or hidden by its own
 * condition, and each category then follows from what is left in it. The tab's dot depends on the
 * grand roulette alone, on its free spin or its ad spin. It is worked out both at start and at the
 * end of each refresh.
 */
#include "ui/shop/window/ShopPackageTabUIController.h"

#include "core/Constants.h"
#include "core/widgets/NotiObject.h"
#include "data/roster/CardDataArchive.h"
#include "ui/events/chapter_packages/ChapterPackageScroll.h"
#include "ui/gacha/grand_roulette/GrandRoulette.h"
#include "ui/shop/energy/DailyEnergyPackageItem.h"
#include "ui/shop/gifts/RandomRewardPackageItem.h"
#include "ui/shop/packages/PackageItem.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Enums::ProductType;
using purchase::IsReached;

constexpr int kCardLevelForPromotionPackages = 5;

/// A category's first child is its header.
void ShowIfItOffersAnything(Node& category) {
    // Needs the header to be there, since skipping one child of an empty list is out of range.
    const auto offers = std::span(category.ChildNodes()).subspan(1);
    // Asks for the offer's own flag and not whether it is visible on screen. Offers in a hidden
    // category are never visible, so by that test a category once hidden could not come back.
    category.SetActive(std::ranges::any_of(offers, [](const auto& offer) { return offer->IsActiveSelf(); }));
}

}  // namespace

void ShopPackageTabUIController::Initialized() {
    ShopTabUIController::Initialized();
    grandRoulette->Initialized();
    // The shop opens on its Normal tab: the day's free spin is told of before this tab is ever shown.
    NotiRefresh();
}

void ShopPackageTabUIController::SetOnUI() {
    grandRoulette->DeactivateOwnedItem();
    ShopTabUIController::SetOnUI();
}

void ShopPackageTabUIController::RefreshUI() {
    dungeonTicketPackage->SetActive(IsReached(UnlockDungeonTicketPackageStage));
    unitPromotionPackage->SetActive(IsShownPromotionPackage());
    unitPromotionWeeklyPackage->SetActive(IsShownPromotionPackage());
    energyPackageItem->SetActive(IsReached(UnlockEnergyPackageStage));
    chapterPackageScroll->RefreshUI();
    ShopTabUIController::RefreshUI();
    grandRoulette->RefreshUI();

    // Must come after all the switches above, as it reads the flags they set. A category with a
    // header and two hidden offers disappears; one shown offer brings it back.
    for (const auto& category : {specialPackageCategory, chapterPackageCategory, grandRouletteRect,
                                 limitedPackageCategory, dailyPackageCategory, weeklyPackageCategory})
        ShowIfItOffersAnything(*category);
    NotiRefresh();
}

void ShopPackageTabUIController::NotiRefresh() {
    const bool isFree = !purchase::IsBoughtOut(ProductType::Grand_Roulette_free);
    // A spin for an ad still earns a dot when the free one is gone; `SetNoti` below tells the two
    // apart.
    const bool hasSpin = isFree || !purchase::IsBoughtOut(ProductType::Grand_Roulette_Ads);
    packageTabNotiObject->SetActive(IsReached(UnlockShop_PackageTabStage) && hasSpin);
    packageTabNotiObject->SetNoti(!isFree);
}

bool ShopPackageTabUIController::IsShownPromotionPackage() {
    const auto isHighEnough = [](const auto& card) {
        return card.second.level.Value() >= kCardLevelForPromotionPackages;
    };
    const auto& cards = CardDataArchive::Instance()->CardDict;
    // One card of level 5 or more is enough, whatever the others are; with no cards at all the
    // answer is false.
    return IsReached(UnlockUnitPromotionPackageStage) && std::any_of(cards.begin(), cards.end(), isHighEnough);
}

void ShopPackageTabUIController::SetScroll_DungeonTicket() {
    // The package and its category may still be hidden from an earlier state, so both are settled
    // before the scroll aims at them.
    RefreshUI();
    ScrollToSection(dungeonTicketPackage->GetNode());
}

void ShopPackageTabUIController::RearmAdOffers() {
    randomRewardPackage->SetRandomDiceAdOOffer();
    grandRoulette->SetGrandRouletteOffer();
}

}  // namespace bf
