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

}  // namespace
}  // namespace bf
