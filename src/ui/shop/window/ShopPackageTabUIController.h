/*
 * Declares the packages tab, which holds references to its categories, to the packages that need a
 * condition of their own, and to the roulette that decides its dot.
 */
#pragma once

#include "ui/shop/window/ShopTabUIController.h"

namespace bf {

class ChapterPackageScroll;
class DailyEnergyPackageItem;
class GrandRoulette;
class NotiObject;
class PackageItem;
class RandomRewardPackageItem;

/// The shop's tab of packages, in categories that show only while they have something to offer.
class ShopPackageTabUIController : public ShopTabUIController {
public:
    static ShopPackageTabUIController& Build(Node& parent, Node& tabButton);

    void Initialized() override;
    void SetOnUI() override;
    void RefreshUI() override;
    // Works out the dot alone, without touching the packages or categories.
    void NotiRefresh();
    // Static, as it reads the stage and the card levels and no widget of the tab.
    static bool IsShownPromotionPackage();

    void SetScroll_DungeonTicket();
    void SetScroll_Roulette() { ScrollToSection(grandRouletteRect); }

protected:
    void RearmAdOffers() override;

private:
    Ref<NotiObject> packageTabNotiObject;
    // In each category the first child has to be the header and the rest offers; a refresh hides
    // the category when no offer in it is active.
    Ref<Node> specialPackageCategory, chapterPackageCategory, limitedPackageCategory;
    Ref<Node> dailyPackageCategory, weeklyPackageCategory, grandRouletteRect;
    Ref<ChapterPackageScroll> chapterPackageScroll;
    Ref<DailyEnergyPackageItem> energyPackageItem;
    Ref<PackageItem> unitPromotionPackage, unitPromotionWeeklyPackage, dungeonTicketPackage;
    Ref<GrandRoulette> grandRoulette;
    Ref<RandomRewardPackageItem> randomRewardPackage;
};

}  // namespace bf
