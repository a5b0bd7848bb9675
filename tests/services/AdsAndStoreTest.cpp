/*
 * Plays rewarded ads, unasked ads and purchases through the game's sheets, and checks what each
 * one pays, costs and records. The ad tests log callbacks into one string, so their order is
 * compared as well as their presence. The store tests look at the other side of a purchase: it is
 * delivered once however often it is asked for, and one that fails closes the loading popup and
 * leaves the balance and the purchase count as they were.
 */
#include "config/shop/PurchaseConfig.h"
#include "core/popups/LoadingPopup.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "harness/GameTest.h"
#include "platform/Platform.h"
#include "platform/store/Store.h"
#include "services/ads/AdMgr.h"
#include "services/ads/InterstitialAdsManager.h"
#include "services/store/Storefront.h"
#include "support/record/Json.h"
#include "ui/stand_ins/HouseAdSheet.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::ProductType;

class Ads : public GameTest {
protected:
    void AskForRewardedAd() {
        // Emptied for each request, so the string holds one ad's callbacks in the order they ran:
        // "closed failed " means that the closing was told before the failure.
        calls.clear();
        AdMgr::Instance()->ShowRewardedAd(
            screen, PollenEventController::AdPlacement::ad_rewarded_get_gold,
            [this](bool watched) { calls += watched ? "watched " : "skipped "; }, [this] { calls += "failed "; },
            [this] { calls += "closed "; });
    }

    /// Which of the two ads that nobody asks for the player gets.
    std::string UnaskedAds() {
        // The words join into one result: "banner " alone keeps its trailing space, and both give
        // "banner interstitial". An interstitial that opens is left open, so the caller has to
        // finish it.
        AdMgr::Instance()->ShowBanner();
        InterstitialAdsManager::Instance()->ShowInterstitialAds();
        Wait(0.5);
        return std::string(scene::Kept().Find("HouseBanner") ? "banner " : "") +
               (IsOpen("HouseAdSheet") ? "interstitial" : "");
    }

    // Marks the product as bought on its record directly, without the store or its sheet. A
    // product missing from the dictionary throws.
    static void Own(ProductType product) { PurchaseDataArchive::Instance()->PurchaseDict.at(product).BuyPackage(); }
    static int Tickets() { return WalletDataArchive::Of(ItemIndex::Noads_Ticket).Value(); }
    static int Views() { return PlayerDataArchive::Instance()->TotalAdsViewCount; }

    Object screen;
    std::string calls;
};

TEST_F(Ads, ARewardedAdPaysOnlyWhenWatchedAndStopsGameTime) {
    // With no tickets the ad has to be shown; a single ticket would be spent in its place.
    StartAt({.chapter = 1, .stage = 3, .balances = {{ItemIndex::Noads_Ticket, 0}}});
    AskForRewardedAd();
    const double gameTime = Time::Elapsed();
    Wait(1);
    // Exact equality holds because game time stands still under the ad, though a second of waiting
    // has passed.
    EXPECT_EQ(Time::Elapsed(), gameTime);
    CloseAd();
    EXPECT_GT(Time::Elapsed(), gameTime);
    EXPECT_EQ(calls, "closed failed ");
    EXPECT_EQ(Views(), 0);

    AskForRewardedAd();
    FinishAd();
    EXPECT_EQ(calls, "watched closed ");
    EXPECT_EQ(Views(), 1);

    // Without a connection the caller hears the same two callbacks as when the ad is closed early,
    // so it needs no separate case.
    SetReachable(false);
    AskForRewardedAd();
    EXPECT_EQ(calls, "closed failed ");
}

TEST_F(Ads, ARewardedAdCountsOnlyTheSecondsItIsSeen) {
    StartAt({.chapter = 1, .stage = 3, .balances = {{ItemIndex::Noads_Ticket, 0}}});
    AskForRewardedAd();
    Wait(1);
    Skip(60);
    EXPECT_FALSE(IsVisible("HouseAdSheet/finish")) << "the ad was watched while the game was away";
    // One second was seen before the skip, so this brings the seen time to kRewardSeconds - 0.5,
    // half a second short. Had the 60 seconds away counted, the finish button would already show.
    Wait(HouseAdSheet::kRewardSeconds - 1.5);
    EXPECT_FALSE(IsVisible("HouseAdSheet/finish"));
    FinishAd();
    EXPECT_EQ(calls, "watched closed ");
}

TEST_F(Ads, ATicketOrAnEntitlementSkipsTheAdAndOnlyTheTicketIsSpent) {
    StartAt({.chapter = 1, .stage = 3, .balances = {{ItemIndex::Noads_Ticket, 2}}});
    AskForRewardedAd();
    // The reward callback runs with false, so the caller can tell a skipped ad from a watched one,
    // and the view count stays at 0.
    EXPECT_EQ(calls, "closed skipped ");
    EXPECT_EQ(Tickets(), 1);
    EXPECT_EQ(TakeEvents("skip_ad_outcome").at(0)["extra1"], "use_noads_ticket");

    Own(ProductType::Reward_NoAds_5d);
    // Read after the purchase, so that tickets the product itself might grant do not disturb the
    // comparison.
    const int tickets = Tickets();
    AskForRewardedAd();
    EXPECT_EQ(calls, "closed skipped ");
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_EQ(Views(), 0);
}

TEST_F(Ads, BannersAndInterstitialsStartAtTheirStageUnlessBoughtOff) {
    // Stage 10 is the first with unasked ads. Either of the first two products stops both kinds,
    // while Reward_NoAds_5d, which skips rewarded ads, stops neither. That case has to stay last:
    // the steps after the loop finish the interstitial it leaves open.
    const std::tuple<int, ProductType, const char*> cases[] = {
        {9, ProductType::None, ""},
        {10, ProductType::Interstitial_NoAds_B, ""},
        {10, ProductType::Permanent_NoAds, ""},
        {10, ProductType::Reward_NoAds_5d, "banner interstitial"},
    };
    for (const auto& [stage, product, expected] : cases) {
        StartAt({1, stage});
        if (product != ProductType::None) Own(product);
        EXPECT_EQ(UnaskedAds(), expected) << EnumName(product);
    }
    FinishAd();
    EXPECT_EQ(PlayerDataArchive::Instance()->InterstitialAdsViewCount, 1);
    // Drops the events gathered so far, so the single offer counted below belongs to the second
    // request, which is tracked although no interstitial follows so soon.
    TakeEvents();
    EXPECT_EQ(UnaskedAds(), "banner ") << "too soon for another";
    EXPECT_EQ(TakeEvents("TrackInterstitialOffer").size(), 1u);
}

using Store = GameTest;

TEST_F(Store, DeliversAPurchaseOnceAndReleasesTheLoadingPopupOtherwise) {
    StartAt({1, 5});
    const std::string product = PurchaseConfig::ProductDict.at(ProductType::Permanent_NoAds).product_id;
    Object shop;
    int delivered = 0;
    Storefront::OnPurchaseSuccess.Add(shop, [&](const std::string& id, const Action&) { delivered += id == product; });
    // Opens the popup by hand, starts the purchase, lets the given action answer it, and tells
    // whether the popup has closed half a second later.
    const auto isReleasedAfter = [&](const std::string& id, const Action& answer) {
        LoadingPopup::Instance()->SetOnUI();
        Storefront::Purchase(id);
        answer();
        Wait(0.5);
        return !LoadingPopup::Instance()->IsOpen();
    };
    EXPECT_TRUE(isReleasedAfter(product, [this] { TapWhenReady("StoreSheet/cancel"); }));
    EXPECT_TRUE(isReleasedAfter("no.such.product", [] {}));
    // The connection is lost only while the purchase is confirmed, so the sheet has opened
    // normally and the failure comes from the confirmation.
    EXPECT_TRUE(isReleasedAfter(product, [this] {
        SetReachable(false);
        ConfirmPurchase();
        SetReachable(true);
    }));
    EXPECT_EQ(delivered, 0);

    Storefront::Purchase(product);
    Storefront::Purchase(product);
    Wait(0.5);
    // The point is taken once, before the first tap, because the sheet may be gone by the second.
    // Two requests and two taps must still deliver once.
    const Vec2 buy = Screen::ToPixel(Item("StoreSheet/buy").tapPoint);
    Tap(buy);
    Tap(buy);
    Wait(0.5);
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(IsOpen("StoreSheet"));
}

/// A diamond pack that the store cannot sell: the player reads why, and nothing is taken or given.
TEST_F(Store, APackThatTheStoreCannotSellSaysWhyAndLeavesTheWalletAsItWas) {
    struct Case {
        const char* what;
        // Either step may be null and is then passed over. A case without onTheSheet expects the
        // error straight after the tap on the pack, with no confirmation in between.
        std::function<void(GameTest&)> before, onTheSheet;
        const char* reason;
    };
    const Case cases[] = {
        {"offline at the tap", [](GameTest& test) { test.SetReachable(false); }, nullptr, "store_error_unreachable"},
        {"the line lost while the sheet asks", nullptr, [](GameTest& test) { test.SetReachable(false); },
         "store_error_unreachable"},
        {"no longer listed by the store", [](GameTest&) { platform::Platform::Current().store->Open({}); }, nullptr,
         "store_error_not_on_sale"},
    };
    for (const Case& sale : cases) {
        SCOPED_TRACE(sale.what);
        StartAt({1, 5});
        OpenScreen("ShopUIController:diamonds");
        Wait(0.5);
        // Taken before the case breaks anything, as the balance that the failed purchase must
        // leave.
        const int diamonds = WalletDataArchive::Of(ItemIndex::Diamond).Value();
        if (sale.before) sale.before(*this);
        Tap("diamonds/buy");
        Wait(0.5);
        if (sale.onTheSheet) {
            sale.onTheSheet(*this);
            ConfirmPurchase();
            Wait(0.5);
        }
        ASSERT_TRUE(IsOpen("StoreErrorSheet"));
        EXPECT_TRUE(IsVisible(std::string("StoreErrorSheet/") + sale.reason));
        EXPECT_FALSE(LoadingPopup::Instance()->IsOpen());
        Tap("StoreErrorSheet/ok");
        Wait(0.5);
        EXPECT_FALSE(IsOpen("StoreErrorSheet"));
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Diamond).Value(), diamonds);
        // The purchase count is checked beside the balance, since a failed sale that counted would
        // use up a purchase without giving anything.
        EXPECT_EQ(PurchaseDataArchive::Instance()->PurchaseDict.at(ProductType::Dia_1).curr_buy_cnt, 0);
    }
}

}  // namespace
}  // namespace bf
