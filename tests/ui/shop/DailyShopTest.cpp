#include "config/shop/DailyShopConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/shop/ShopTest.h"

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

}  // namespace
}  // namespace bf
