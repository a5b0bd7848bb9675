#include "config/shop/AdsControllerConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/ui/Image.h"
#include "ui/shop/ShopTest.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

DateTime At(int day, int hour, int minute) { return {2026, 3, day, hour, minute, 0, DateTime::Zone::Utc}; }

/// What the daily shop's slots offer, by slot.
std::vector<int> Offers() {
    std::vector<int> products;
    for (const auto& [number, slot] : DailyShopDataArchive::Instance()->DailyShopDict)
        products.push_back(slot.product_idx);
    return products;
}

class DailyShop : public ShopTest {
protected:
    /// What the record holds for the slots, by slot.
    std::vector<int> StoredOffers() {
        std::vector<int> products;
        for (const Json& slot : DbGet("user_data_live/$user/daily_shop/slots")) products.push_back(slot["product_idx"]);
        return products;
    }
    void OpenShop() {
        Open("ShopUIController:daily");
        Settle();
    }
    /// Killed, as a phone ends a game: nothing more is written. Then started again and the shop opened.
    void KillAndReopen() {
        const std::vector<int> shown = Offers();
        Restart();
        // The driver's every start draws from the same seed, where a phone's draws from another: the record must
        // hold what was shown.
        EXPECT_EQ(StoredOffers(), shown);
        Launch();
        Wait(1);
        OpenShop();
    }
};

TEST_F(DailyShop, TheOffersDrawnAtTheTurnAreTheOnesFoundAfterTheGameIsKilled) {
    struct Case {
        const char* where;
        std::function<void()> passTheTurn;
    };
    const Case cases[] = {
        {"in the open shop", [this] { Wait(70); }},
        {"in the lobby, the shop closed",
         [this] {
             Back();
             Wait(70);
             OpenShop();
         }},
        {"while the game is away", [this] { Skip(70); }},
    };
    for (const Case& turn : cases) {
        SCOPED_TRACE(turn.where);
        StartAt({.stage = 5});
        Relaunch(At(2, 15, 59));
        OpenShop();
        const std::vector<int> before = Offers();

        turn.passTheTurn();
        Settle();
        const std::vector<int> drawn = Offers();
        ASSERT_NE(drawn, before) << "the turn at 16:00 drew nothing new";

        KillAndReopen();
        EXPECT_EQ(Offers(), drawn);
    }
}

TEST_F(DailyShop, ATurnInAnOutageAsksNothingOfThePlayerAndTheNextSaveWritesIt) {
    StartAt({.stage = 5});
    Relaunch(At(2, 15, 59));
    OpenShop();
    SetReachable(false);
    Wait(70);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));

    SetReachable(true);
    BFNetworkManager::Instance()->SaveData();
    Settle();
    KillAndReopen();
}

TEST_F(DailyShop, AnOfferOfPiecesThatTheShopReplacesOnceTheyAreNeedlessStaysReplacedAfterTheGameIsKilled) {
    StartAt({.stage = 5, .ownsEverything = true, .prepare = [] {
                 const auto shop = DailyShopDataArchive::Instance();
                 shop->RefreshSlot();
                 for (const auto& [id, product] : DailyShopConfig::DailyShopDict) {
                     if (product.include_type != Enums::ItemIndex::Unit_Piece) continue;
                     shop->DailyShopDict[product.slot_idx] = {.slot_idx = product.slot_idx, .product_idx = id};
                     break;
                 }
                 shop->NextDailyShopRefreshAt = calendar::Now().AddHours(8);
                 shop->LastDailyShopTicketRefreshAt = calendar::Today();
             }});
    OpenShop();
    const std::vector<int> shown = Offers();

    KillAndReopen();
    EXPECT_EQ(Offers(), shown);
}

// The ad slot sells its item once for each ad that its row allows, saying "Purchased!" each time, where an offer paid
// in gold or diamonds says what a reward says.
TEST_F(DailyShop, TheAdSlotSellsOnceForEachAdItAllowsAndEachPurchaseIsTitledByHowItWasPaid) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 9000}, {Item::Diamond, 9000}}});
    AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::DailyShopAdsProduct).use = 3;
    OpenShop();
    const auto titled = [this](const char* key) {
        WaitForPanel("InstantRewardUIController");
        return Text("InstantRewardUIController/dungeon_clear_pu_title") ==
               LocalizationManager::Instance()->GetText(key);
    };
    for (const char* left : {"3/3", "2/3", "1/3"}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Text("slot/ad"), left);
        Tap("slot#4");
        Wait(0.5);
        EXPECT_EQ(Text("ConfirmPurchaseUIController/ad"), left);
        Tap("ConfirmPurchaseUIController/ad");
        FinishAd();
        EXPECT_TRUE(titled("shop_purchase_pu_title"));
        Settle();
    }
    EXPECT_TRUE(DailyShopDataArchive::Instance()->DailyShopDict.at(4).is_buy);
    EXPECT_FALSE(IsTappable("slot#4"));

    Tap("slot");
    Wait(0.5);
    Tap("ConfirmPurchaseUIController/buy");
    EXPECT_TRUE(titled("dungeon_clear_pu_title"));
}

// An offer whose price the wallet falls short of can be pressed once stage 1-5 has been played: the press closes the
// popup and leads to the guide of gold or diamonds, or for any other currency nowhere, and spends nothing.
TEST_F(DailyShop, AShortWalletLeadsToTheGuideOfItsCurrencyOnlyForGoldOrDiamondsAndOnlyFromStage5) {
    struct Case {
        const char* story;
        int stagesWon;
        ItemCount price;
        bool pressable;
        const char* guide;
    };
    const Case cases[] = {
        {"gold before stage 1-5", 4, {Item::Gold, 300}, false, nullptr},
        {"gold after it", 5, {Item::Gold, 300}, true, "Get More Gold"},
        {"diamonds after it", 5, {Item::Diamond, 300}, true, "Get More Diamonds"},
        {"no-ads tickets after it", 5, {Item::Noads_Ticket, 300}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        StartAt({.stage = c.stagesWon, .balances = {{c.price.Kind(), 250}}});
        OpenShop();
        DailyShopConfig::DailyShopDict.at(DailyShopDataArchive::Instance()->DailyShopDict.at(1).product_idx).cost =
            c.price;
        ShopUIController::Instance()->RefreshUI();
        const auto before = Holdings();
        Tap("slot");
        Wait(0.5);
        EXPECT_EQ(Text("ConfirmPurchaseUIController/buy"), "300");
        ASSERT_EQ(IsTappable("ConfirmPurchaseUIController/buy"), c.pressable);
        if (!c.pressable) continue;

        Tap("ConfirmPurchaseUIController/buy");
        Wait(0.5);
        EXPECT_FALSE(IsOpen("ConfirmPurchaseUIController"));
        EXPECT_EQ(IsOpen("CurrencyGuideUIController"), c.guide != nullptr);
        if (c.guide) {
            EXPECT_TRUE(Shows(c.guide));
        }
        Settle();
        EXPECT_FALSE(DailyShopDataArchive::Instance()->DailyShopDict.at(1).is_buy);
        EXPECT_THAT(ChangedSince(before), testing::IsEmpty());
    }
}

// A slot that offers experience for a unit's card shows that unit's shard, and the first unit's for a card not yet
// released, marked as experience either way.
TEST_F(DailyShop, ASlotOfCardExperienceShowsItsUnitsShardOrTheFirstUnitsForAnUnreleasedCard) {
    StartAt({.stage = 5});
    OpenShop();
    auto& card = NewCardConfig::CardDict.at(NewCardConfig::CardDict.back().first);
    ASSERT_NE(card.unit_id, 1);
    auto& row = DailyShopConfig::DailyShopDict.at(DailyShopDataArchive::Instance()->DailyShopDict.at(1).product_idx);
    row.include_type = Item::Card;
    row.include_item = {card.card_id, 10};
    // The experience mark stands on the icon.
    const auto icon = [] {
        Ref<Node> icon = ScreenReader::Item("slot/icon/shop_exp_tag").node;
        while (icon->name != "icon") icon = icon->Parent();
        return icon->Get<Image>()->sprite;
    };
    for (const bool isReleased : {true, false}) {
        SCOPED_TRACE(isReleased ? "released" : "not released");
        card.release = isReleased;
        ShopUIController::Instance()->RefreshUI();
        EXPECT_EQ(icon(), ItemSpriteContainer::Instance()->GetUnitShard(isReleased ? card.unit_id : 1));
        EXPECT_TRUE(IsVisible("slot/icon/shop_exp_tag"));
    }
}

}  // namespace
}  // namespace bf
