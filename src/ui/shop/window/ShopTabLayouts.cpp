/*
 * Lays out the shop's three tabs. Each Build gets a hidden list with its controller from ShopTab,
 * adds sections to it, and passes product views through Sell, which puts them on the tab's shelf
 * in the order written. The base class later walks that shelf to bind and refresh the views, so a
 * view missing from it gets neither from there. The drop boxes, the daily shop, the chapter scroll
 * and the roulette are such views: they are only stored in fields of their tab.
 */
#include "core/widgets/NotiObject.h"
#include "ui/events/chapter_packages/ChapterPackageScroll.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/grand_roulette/GrandRoulette.h"
#include "ui/shop/currency/DiamondPackageItem.h"
#include "ui/shop/currency/GoldPackageItem.h"
#include "ui/shop/currency/NoAdsTicketPackageItem.h"
#include "ui/shop/daily/DailyShopSection.h"
#include "ui/shop/energy/DailyEnergyPackageItem.h"
#include "ui/shop/gifts/PremiumFreeGoldItem.h"
#include "ui/shop/gifts/RandomRewardPackageItem.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"
#include "ui/shop/packages/PackageItem.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

using namespace kit;
using Product = Enums::ProductType;

namespace {

/// Starts a tab: its list of sections, with the controller on it.
template <class Tab>
std::pair<Tab&, ListBox> ShopTab(Box parent) {
    // Hidden until the tab's SetOnUI makes it active, so building all the tabs does not show them
    // on top of each other.
    auto list = parent.List(44).Fill().Pad({kMargin, 12, kMargin, 110}).Hidden();
    // The controller sits on the list's own node, so showing or hiding the tab shows or hides the
    // whole list.
    auto& self = list.Add<Tab>();
    list.Name(ClassName(self));
    // ResetScroll and ShowSection go through this reference without testing it, so it must be set
    // before the tab is first shown.
    self.scrollRect = list;
    return {self, list};
}

}  // namespace

ShopNormalTabUIController& ShopNormalTabUIController::Build(Node& parent, Node& tabButton) {
    auto [self, list] = ShopTab<ShopNormalTabUIController>(parent);
    // Built on the button and not in the list, so it does not vanish when the tab is hidden.
    self.normalTabNotiObject = NotiObject::Build(tabButton);

    auto boxes = ShopSection(list, "shop_section_boxes", Hue::Orange);
    self.dropBoxObj = boxes;
    // The premium box goes straight into the section, while the normal and epic boxes share the
    // grid made after it.
    self.premiumDropBoxItem = DropBoxItem::Build(boxes, Enums::DropType::PremiumBox);
    auto keyBoxes = boxes.Grid(2);
    self.normalDropBoxItem = DropBoxItem::Build(keyBoxes, Enums::DropType::NormalBox);
    self.epicDropBoxItem = DropBoxItem::Build(keyBoxes, Enums::DropType::EpicBox);

    auto daily = ShopSection(list, "shop_section_daily", Hue::Green);
    self.dailyShopObj = daily;
    self.dailyShop = DailyShopSection::Build(daily);

    auto tickets = ShopSection(list, "shop_section_tickets", Hue::Red);
    self.ticketObj = tickets;
    auto ticketTiles = tickets.Grid(3);
    // No field holds these tiles: the shelf alone keeps them bound and refreshed.
    self.Sell(Product::NoAdsTicket_4, NoAdsTicketPackageItem::Build(ticketTiles, "shop/tickets_1"));
    self.Sell(Product::NoAdsTicket_5, NoAdsTicketPackageItem::Build(ticketTiles, "shop/tickets_2"));
    self.Sell(Product::NoAdsTicket_6, NoAdsTicketPackageItem::Build(ticketTiles, "shop/tickets_3"));

    auto gold = ShopSection(list, "shop_section_gold", Hue::Yellow);
    self.goldObj = gold;
    // Both gifts come from one builder, told apart by its flag: false for Free_Gold, true for
    // Gold_Ads. Sell returns the view it was given, so the same call can also fill a field.
    self.gold_package_free = self.Sell(Product::Free_Gold, GoldPackageItem::BuildGift(gold, false));
    self.gold_package_ads = self.Sell(Product::Gold_Ads, GoldPackageItem::BuildGift(gold, true));
    auto goldTiles = gold.Grid(3);
    // Product and picture numbers differ here: Gold_1 shows gold_2, Gold_3 shows gold_3 and Gold_5
    // shows gold_4.
    self.Sell(Product::Gold_1, GoldPackageItem::Build(goldTiles, "shop/gold_2"));
    self.Sell(Product::Gold_3, GoldPackageItem::Build(goldTiles, "shop/gold_3"));
    self.Sell(Product::Gold_5, GoldPackageItem::Build(goldTiles, "shop/gold_4"));

    auto diamonds = ShopSection(list, "shop_section_diamonds", Hue::Blue);
    self.diamondObj = diamonds;
    self.dia_package_free = self.Sell(Product::Dia_Free, DiamondPackageItem::BuildGift(diamonds, false));
    self.dia_package_ads = self.Sell(Product::Dia_Ads, DiamondPackageItem::BuildGift(diamonds, true));
    auto diamondTiles = diamonds.Grid(3);
    // Unlike the gold tiles, products and pictures here share their numbers, from 1 to 6.
    self.Sell(Product::Dia_1, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_1"));
    self.Sell(Product::Dia_2, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_2"));
    self.Sell(Product::Dia_3, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_3"));
    self.Sell(Product::Dia_4, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_4"));
    self.Sell(Product::Dia_5, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_5"));
    self.Sell(Product::Dia_6, DiamondPackageItem::Build(diamondTiles, "shop/diamonds_6"));
    return self;
}

ShopPackageTabUIController& ShopPackageTabUIController::Build(Node& parent, Node& tabButton) {
    auto [self, list] = ShopTab<ShopPackageTabUIController>(parent);
    self.packageTabNotiObject = NotiObject::Build(tabButton);

    auto special = ShopSection(list, "shop_section_special", Hue::Red);
    self.specialPackageCategory = special;
    using UnitPackage = UnitPackageItem::UnitPackageType;
    self.Sell(Product::Samurai_Offer, UnitPackageItem::Build(special, UnitPackage::Samurai));
    self.Sell(Product::Destroyer_Offer, UnitPackageItem::Build(special, UnitPackage::Destroyer));
    self.Sell(Product::Dragon_Offer, UnitPackageItem::Build(special, UnitPackage::Dragon));
    // The unit offers above live on the shelf alone, while this view is also kept in a field.
    self.energyPackageItem = self.Sell(Product::Daily_Energy_Package, DailyEnergyPackageItem::Build(special));

    auto chapters = ShopSection(list, "shop_section_chapter", Hue::Green);
    self.chapterPackageCategory = chapters;
    // Not passed through Sell, as the scroll is not bound to one product; the base class's
    // Initialized and RefreshUI do not reach it.
    self.chapterPackageScroll = ChapterPackageScroll::Build(chapters);

    auto roulette = ShopSection(list, "shop_section_roulette", Hue::Purple);
    self.grandRouletteRect = roulette;
    self.grandRoulette = GrandRoulette::Build(roulette);

    auto limited = ShopSection(list, "shop_section_limited", Hue::Orange);
    self.limitedPackageCategory = limited;
    self.unitPromotionPackage =
        self.Sell(Product::UnitPromotion,
                  PackageItem::Build(limited, "shop_package_promotion", "shop/promotion_chest", Hue::Orange));

    auto daily = ShopSection(list, "shop_section_daily_packages", Hue::Teal);
    self.dailyPackageCategory = daily;
    self.dungeonTicketPackage = self.Sell(
        Product::DungeonTicket, PackageItem::Build(daily, "shop_package_dungeon", "shop/dungeon_gate", Hue::Teal));
    self.randomRewardPackage = self.Sell(Product::RandomItem, RandomRewardPackageItem::Build(daily));
    // Hidden only after it has joined the shelf, so it is still bound and refreshed while
    // inactive.
    self.randomRewardPackage->SetActive(false);

    auto weekly = ShopSection(list, "shop_section_weekly", Hue::Blue);
    self.weeklyPackageCategory = weekly;
    self.unitPromotionWeeklyPackage =
        self.Sell(Product::UnitPromotion_Weekly,
                  PackageItem::Build(weekly, "shop_package_promotion_weekly", "shop/promotion_sack", Hue::Purple));
    return self;
}

ShopPremiumTabUIController& ShopPremiumTabUIController::Build(Node& parent) {
    auto [self, list] = ShopTab<ShopPremiumTabUIController>(parent);

    auto privileges = ShopSection(list, "shop_section_premium", Hue::Purple);
    constexpr auto kInShop = PrivilegeCard::Place::Shop;
    self.Sell(Product::Interstitial_NoAds, InterstitialNoAdsItem::Build(privileges, kInShop));
    // The field is needed by RefreshUI, which sets this card's visibility after the shelf has been
    // refreshed.
    self.membershipItem = self.Sell(Product::Monthly_Vip, MembershipPackageItem::Build(privileges, kInShop));
    // Starts hidden, yet stays on the shelf: Sell returns the view by reference, so it can be
    // switched off in the same statement.
    self.Sell(Product::Reward_NoAds_5d, RewardNoAds5DPackageItem::Build(privileges, kInShop)).SetActive(false);
    self.Sell(Product::Premium_Gold_Free, PremiumFreeGoldItem::Build(privileges));
    return self;
}

}  // namespace bf
