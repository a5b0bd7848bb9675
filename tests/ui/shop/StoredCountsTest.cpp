/*
 * Writes out-of-range counts straight into a player's stored record, restarts the game on them and
 * checks what the screens show and what can be claimed or drawn. A test starts a player first,
 * because the damaged value replaces one in a record that must already exist. The tests that only
 * look compare a label with its expected text. Those that claim or draw compare balances and
 * counters, so a value that looks right but grants too much still fails.
 */
#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/shop/ShopTest.h"

namespace bf {
namespace {

using Enums::ProductType;

/// A player who edits the counts in their own record, or whose record was damaged: the game reads them back within
/// what it would have written itself, and grants no more than the day, the product or the guarantee allows.
class StoredCountsTest : public ShopTest {
protected:
    /// The record's path of a product's purchases since its last reset.
    std::string PurchasesPath(ProductType product) {
        const Json products = DbGet("user_data_live/$user/purchase/product_data");
        // Rows are addressed by position, so the product has to be found by name first: a match in
        // row 4 gives ".../product_data/4/curr_buy_cnt".
        for (size_t row = 0; row < products.size(); ++row) {
            if (products[row]["product_type"] == EnumName(product))
                return fmt::format("user_data_live/$user/purchase/product_data/{}/curr_buy_cnt", row);
        }
        // Throwing stops a test that would otherwise write its count to a path that belongs to no
        // product.
        throw std::runtime_error("no stored row of " + std::string(EnumName(product)));
    }

    /// Once the game's saves are done, writes the value into its stored record and starts the game again on it.
    void StoreAndRelaunch(const std::string& path, const Json& value) {
        // A save still under way could otherwise land after the write and replace the damaged
        // value.
        WaitForSaves();
        DbSet(path, value);
        Relaunch();
    }
};

TEST_F(StoredCountsTest, ADaysUsesStoredBelowZeroOrItsLeftoversAboveItsMostShowWhatTheDayGives) {
    struct Case {
        std::string path;
        int stored;
        std::string screen;
        std::string shown;
        std::string expected;
    };
    StartAt({.chapter = 5, .stage = 10, .ownsEverything = true});
    // Built after StartAt, since PurchasesPath searches the stored rows. Most rows hold uses: -5
    // used must read as 0, leaving 3/3, where a plain 3 - (-5) would leave 8. The sweep count
    // holds what is left, so 1000 must come down to 2.
    const Case cases[] = {
        {"user_data_live/$user/player/normal_drop_box_ads_count", -5, "ShopUIController", "normal_box/ad", "3/3"},
        {"user_data_live/$user/player/epic_drop_box_ads_count", -5, "ShopUIController", "epic_box/ad", "1/1"},
        {PurchasesPath(ProductType::Spin_Token_Ads), -5, "RouletteUIController", "RouletteUIController/ad/value",
         "2/2"},
        {"user_data_live/$user/player/get_hero_gem_ads_count", -4, "FreeShardUIController",
         "FreeShardUIController/remaining", "Left today: 2/2"},
        {"user_data_live/$user/player/patrol_auto_sweep_count", 1000, "PatrolSweepUIController",
         "PatrolSweepUIController/text", "Left today: 2/2"},
        {"user_data_live/$user/daily_shop/slots/3/watch_ad_count", -5, "ShopUIController:daily", "slot/ad", "2/2"},
    };
    // One player goes through all the cases, so values stored by earlier rows are not put back
    // before later ones.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.path);
        StoreAndRelaunch(row.path, row.stored);
        Open(row.screen);
        EXPECT_EQ(Text(row.shown), row.expected);
        Back();
        Wait(0.5);
    }
}

TEST_F(StoredCountsTest, ACastleOrAHeroStoredBelowLevelZeroOpensItsScreenAtLevelZero) {
    const struct {
        std::string path;
        std::string screen;
        std::string shown;
        std::string expected;
    } cases[] = {
        {"user_data_live/$user/castle/atk_lv", "EnhanceUIController:castle", "castle/atk/level", "0"},
        {"user_data_live/$user/hero/hero_data/0/level", "UnitHeroUIController:heroes", "hero_1/active/level", "Lv. 0"},
    };
    StartAt({.chapter = 10, .stage = 20, .ownsEverything = true});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path);
        StoreAndRelaunch(row.path, -3);
        Open(row.screen);
        Wait(0.5);
        EXPECT_EQ(Text(row.shown), row.expected);
        Back();
        Wait(0.5);
    }
}

TEST_F(StoredCountsTest, ADailyGiftStoredAsTakenFewerThanNoTimesIsTakenOnce) {
    // Gold starts at zero so that the final balance can be compared with the gift itself.
    StartAt(AskedToLink({.chapter = 5, .stage = 10, .balances = {{Item::Gold, 0}}}));
    StoreAndRelaunch(PurchasesPath(ProductType::Premium_Gold_Free), -3);
    Open("ShopUIController:premium");
    const int gift = purchase::Contents(ProductType::Premium_Gold_Free).at(0).cnt;
    // Counting up from -3 would pass -2, -1 and 0, so three taps are enough to expose a repeated
    // gift. An unreachable button ends the loop early.
    for (int tap = 0; tap < 3; ++tap) {
        if (!TapIfReachable("premium_gift/buy")) break;
        Settle();
        Back();
        Wait(0.5);
    }
    EXPECT_EQ(Balance(Item::Gold), gift);
    // The second look, after a restart, proves that the single grant and the used-up state were
    // saved, not just held in memory.
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), gift);
    EXPECT_TRUE(purchase::IsBoughtOut(ProductType::Premium_Gold_Free));
}

TEST_F(StoredCountsTest, AFreeRefreshAndAFreeTokenStoredAsOwedManyTimesAreEachGivenOnce) {
    StartAt(AskedToLink({.chapter = 5, .stage = 10, .balances = {{Item::Token, 0}}, .ownsEverything = true}));
    // The day's tickets are handed out when the shop is first opened that day.
    Open("ShopUIController:daily");
    // Lets the handout reach the record before the 50 is written over it.
    Settle();
    StoreAndRelaunch("user_data_live/$user/daily_shop/ads_ticket", 50);
    StoreAndRelaunch("user_data_live/$user/roulette/get_free_token_count", -5);

    Open("ShopUIController:daily");
    Tap("reroll_free");
    Settle();
    EXPECT_FALSE(IsVisible("reroll_free"));

    for (int tap = 0; tap < 3; ++tap) {
        Open("TokenUIController");
        if (!TapIfReachable("free_token/take")) break;
        Settle();
        Back();
        Wait(0.5);
    }
    EXPECT_EQ(Balance(Item::Token), RouletteConfig::FreeTokenCount);
    EXPECT_FALSE(RouletteUIController::HasFreeToken());
}

TEST_F(StoredCountsTest, AGuaranteeStoredAsLongOverdueIsMetOnceAndCountsAfreshFromThen) {
    StartAt({.chapter = 5, .stage = 10, .balances = {{Item::Diamond, 2500}}, .ownsEverything = true});
    const int epic = NewDropConfig::GetGuaranteedIndex(Enums::DropType::PremiumBox, 1);
    const int every = NewDropConfig::GuaranteedDict.at(epic).guaranteed_count;
    Json counters = Json::array();
    // The whole counter list is replaced, so every rule gets an entry and only the one under test
    // is overdue.
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict)
        counters.push_back({{"idx", idx}, {"used_count", idx == epic ? 1000000 : 0}});
    StoreAndRelaunch("user_data_live/$user/drop_guaranteed", counters);

    Open("ShopUIController");
    Tap("premium_box/diamonds_10");
    WaitForPanel("GachaResultUIController");
    WaitForSaves();
    // The draw uses up all 2500 diamonds, which shows that it was really paid for.
    EXPECT_EQ(Balance(Item::Diamond), 0);
    // A counter below the rule's own count has started again instead of carrying the million
    // forward.
    EXPECT_LT(GuaranteedDataArchive::Instance()->GuaranteedDict.at(epic), every);
}

}  // namespace
}  // namespace bf
