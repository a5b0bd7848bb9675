#include "core/rewards/RewardItem.h"
#include "ui/shop/OffersTest.h"

namespace bf {
namespace {

/// A player who reads on the store's sheet what they are about to buy, before they pay for it.
class StoreSheetTest : public OffersTest {
protected:
    /// The items on the open sheet, once each of their cells is seen whole: not cut by the window's edges or a mask.
    static RewardList Named() {
        for (const UiItem& item : Items()) {
            if (!item.path.starts_with("StoreSheet/") || !item.node->Get<RewardItem>()) continue;
            EXPECT_EQ(item.rect, item.bounds) << "cut off: " << item.path;
        }
        return ShownWith("StoreSheet/buy");
    }
};

struct Sale {
    std::string what, screen, button;
    /// The product's own items, where the view shows its items by no row of cells.
    bool asStored = false;
};

const Sale kSales[] = {
    {"a currency pack", "ShopUIController:diamonds", "diamonds/buy", true},
    {"the bundle of every hero", "HeroPackageSpecialOfferUIController", "HeroPackageSpecialOfferUIController/buy"},
    {"the unit of the day", "DailyUnitUIController", "DailyUnitUIController/buy"},
};

TEST_F(StoreSheetTest, NamesTheItemsThatTheOfferShowsAndGrantsThemOnceOnlyAfterBuy) {
    for (const Sale& sale : kSales) {
        SCOPED_TRACE(sale.what);
        Start({1, 6});
        Open(sale.screen);
        const auto* product = ProductAround(sale.button);
        ASSERT_TRUE(product);
        const RewardList shown = sale.asStored ? product->items : ShownWith(sale.button);
        ASSERT_FALSE(shown.empty());
        const Holdings before = Owned();

        DoubleTap(sale.button);
        Wait(0.6);
        EXPECT_EQ(Named(), shown);
        ExpectTheStoreToAskFirst<Holdings>(product->product_id, &Owned);

        DoubleTap(sale.button);
        Wait(0.6);
        EXPECT_EQ(Named(), shown);
        DoubleTap("StoreSheet/buy");
        Finish();
        EXPECT_EQ(purchase::Record(product->purchase_item).curr_buy_cnt, 1);
        EXPECT_EQ(Owned(), With(before, shown));
    }
}

/// A product that holds no items, or whose items do not say what it is, and the text that names it on the screen
/// that sells it.
struct NamedSale {
    std::string what, screen, button, title;
};

const NamedSale kNamedSales[] = {
    {"a later chapter's pass", "ChapterPassUnlockUIController:3", "ChapterPassUnlockUIController/buy",
     "ChapterPassUnlockUIController/chapter_pass_title"},
    {"the pass of every chapter", "ChapterPassOfferUIController", "ChapterPassOfferUIController/buy",
     "ChapterPassOfferUIController/chapter_pass_all_title"},
    {"the hard star pass", "PremiumPackageUiController:hard", "PremiumPackageUiController/buy",
     "PremiumPackageUiController/star_pass_title_hard"},
    {"the speed privilege", "AdsRemovePackageUIController", "AdsRemovePackageUIController/buy#2",
     "AdsRemovePackageUIController/offer_speed_title"},
    {"the membership", "VIPBenefitsUIController", "VIPBenefitsUIController/vip/buy",
     "VIPBenefitsUIController/offer_vip_title"},
    {"the ad removal in the shop", "ShopUIController:premium", "noAds/buy",
     "noAds/ui_bracken_fell_interstitial_info_2"},
    {"the ad removal in its card", "AdRemovalCardUIController", "AdRemovalCardUIController/noAds/buy",
     "AdRemovalCardUIController/ui_bracken_fell_interstitial_info_2"},
};

TEST_F(StoreSheetTest, NamesAPassOrAPrivilegeAsTheScreenThatSellsItDoes) {
    for (const NamedSale& sale : kNamedSales) {
        SCOPED_TRACE(sale.what);
        Start({3, 5});
        Open(sale.screen);
        const std::string name = Text(sale.title);
        ASSERT_FALSE(name.empty());

        DoubleTap(sale.button);
        Wait(0.6);
        ASSERT_TRUE(IsOpen("StoreSheet"));
        if (ScreenReader::IsVisible("StoreSheet/name")) {
            const UiItem shown = ScreenReader::Item("StoreSheet/name");
            EXPECT_EQ(shown.text, name);
            EXPECT_EQ(shown.rect, shown.bounds) << "cut off";
            EXPECT_FALSE(shown.overflow);
        } else {
            ADD_FAILURE() << "the sheet does not name " << name;
        }
        Tap("StoreSheet/cancel");
        Wait(0.6);
        EXPECT_FALSE(IsOpen("StoreSheet"));
    }
}

}  // namespace
}  // namespace bf
