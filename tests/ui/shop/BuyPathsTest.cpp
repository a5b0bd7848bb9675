/*
 * Plays the shop and the popups that sell or give things as a player would, by taps, ads and the
 * store's sheet, then compares balances, purchase records and labels with what the config
 * promises. A test first sets up a player through StartAt, opens a screen and acts on it, and
 * where saving matters it calls Relaunch before it reads the archives. Several tests write
 * straight into the purchase records, the config rows or the daily slots, and those changes must
 * be made before the screen is opened or refreshed. Checks on reported offers empty the event
 * queue first, so that what they count belongs to the step under test.
 */
#include <climits>

#include "battle/flow/GameManager.h"
#include "config/shop/DailyShopConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedTMP.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/view/ScreenView.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/Platform.h"
#include "platform/store/FreeStore.h"
#include "ui/kit/Theme.h"
#include "ui/shop/ShopTest.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/packages/PackageItem.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"
#include "ui/shop/window/ShopPackageTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::ProductType;

// Reads the expected amount from the product's contents, so a test holds when the amount is
// retuned. Only the first item counts, and a product with no contents throws at the index.
int Amount(ProductType product) { return purchase::Contents(product).at(0).cnt; }

// Returns the live dictionary by reference: a write through it changes the slot that the game
// itself reads. Callers ask for it anew each time instead of keeping the reference across a
// relaunch.
auto& Slots() { return DailyShopDataArchive::Instance()->DailyShopDict; }

/// The amount labels of one section's tiles, in the order shown.
std::vector<std::string> AmountsOnTiles(std::string_view tile) {
    // The name fills both places, so "gold" looks for labels ending in
    // "shop_section_gold/gold/value".
    const std::string label = fmt::format("shop_section_{0}/{0}/value", tile);
    std::vector<std::string> amounts;
    for (const UiItem& item : ScreenReader::Items()) {
        // Repeated tiles differ by a number after '#', which is cut off before the comparison so
        // that all tiles of the section match. A path without '#' stays whole, since rfind then
        // returns npos and substr takes everything.
        if (item.path.substr(0, item.path.rfind('#')).ends_with(label)) amounts.push_back(item.text);
    }
    return amounts;
}

/// The shop's package card that sells the product.
Ref<PackageItem> PackageCard(ProductType product) {
    // The search has to take in inactive cards: one test below looks up a bought-out package and
    // expects its card to be inactive, and without that card in the list the lookup would end in
    // the throw.
    for (const auto& card : ShopUIController::Instance()->PackageTabUI->GetNode().GetAllInChildren<PackageItem>(true)) {
        if (card->ProductType == product) return card;
    }
    // Throwing names the product in the failure, and spares callers a null check before they use
    // the card.
    throw std::runtime_error(fmt::format("no package card sells {}", EnumName(product)));
}

// Gold starts at zero, so the final balance is the bare sum of the gift, the ad and the exchange,
// and a grant given twice shows as a surplus. The diamonds start high enough to pay for the
// exchange.
TEST_F(ShopTest, EveryBuyPathGrantsOnceForADoubleTapAndSurvivesARestart) {
    StartAt(AskedToLink({.stage = 5, .balances = {{Item::Gold, 0}, {Item::Diamond, 1000}}}));
    Open("ShopUIController:gold");
    // The gift comes before the ad because the ad's button stands behind it until the gift is
    // taken.
    DoubleTap("gold_gift/free");
    Settle();
    DoubleTap("gold_gift/ad");
    FinishAd();
    Settle();
    Tap("gold/buy");
    Wait(0.5);
    // The double tap falls on the confirming button, where a second purchase would cost diamonds
    // as well as grant gold twice.
    DoubleTap("ConfirmPurchaseUIController/buy");
    Settle();
    Open("ShopUIController:diamonds");
    DoubleTap("diamonds/buy");
    ConfirmPurchase();
    WaitForPanel("InstantRewardUIController");
    Settle();

    // The checks come after a relaunch, so they read what was saved and not what the running game
    // still held in memory.
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold),
              Amount(ProductType::Free_Gold) + Amount(ProductType::Gold_Ads) + Amount(ProductType::Gold_1));
    // The gold costs 80 diamonds. Charged once, the 1000 become 920 before the bought diamonds are
    // added; charged twice, they would become 840.
    EXPECT_EQ(Balance(Item::Diamond), 1000 - 80 + Amount(ProductType::Dia_1));
    for (const auto product : {ProductType::Free_Gold, ProductType::Gold_Ads, ProductType::Gold_1, ProductType::Dia_1})
        EXPECT_EQ(purchase::Record(product).curr_buy_cnt, 1) << EnumName(product);
}

// The lobby's save is still waiting when the gift is tapped, so two changes, the 7 gold and the
// gift, compete for the writes that follow. Whatever the moment of the kill, the saved gold and
// the saved purchase count have to agree.
TEST_F(ShopTest, AGiftTakenWhileTheLastSaveWaitsForTheServerIsKeptWholeWhereverTheGameIsKilled) {
    // The game is killed after the first write, after both, or before either.
    for (const int writes : {1, 2, 0}) {
        SCOPED_TRACE(writes);
        StartAt(AskedToLink({.stage = 5, .balances = {{Item::Gold, 0}}}));
        Open("ShopUIController:gold");
        Settle();
        // A quarter of an hour on, the next save first reads the server's maintenance notice.
        Skip(16 * 60);
        Wait(1);
        // The lobby saves a reward in the background just as the player's finger comes down on the gift.
        ItemConfig::ReceiveReward(Item::Gold, 7, "quest");
        BFNetworkManager::Instance()->SaveData();
        // Press and Release are kept apart, so that the cut can be set while the finger is down
        // and before the gift is taken.
        Press(TapPixel("gold_gift/free"));
        // If the save had already finished, the tap would no longer overlap it and the test would
        // pass without having tried anything.
        ASSERT_TRUE(BFNetworkManager::Instance()->isWaitingForSaveData());
        writesBeforeCut = writes;
        Release();
        Wait(1);

        Relaunch();
        const int taken = purchase::Record(ProductType::Free_Gold).curr_buy_cnt;
        // With one write the player must come back with 7 gold plus the gift, so the first write
        // already has to hold both. With none, both are gone: zero gold and zero taken. Using the
        // saved count here ties the gold to the record, and the next check says which count is
        // right.
        EXPECT_EQ(Balance(Item::Gold), (writes > 0 ? 7 : 0) + taken * Amount(ProductType::Free_Gold));
        EXPECT_EQ(taken, writes > 0 ? 1 : 0);
    }
}

// The shop's cells and the offers' popups that sell for money, each by its buy button.
constexpr std::pair<const char*, const char*> kPaidOffers[] = {
    {"ShopUIController:diamonds", "diamonds/buy"},
    {"ShopUIController:gold", "tickets/buy"},
    {"ShopUIController:package", "Samurai/buy"},
    {"ShopUIController:package", "shop_section_special/buy"},
    {"ShopUIController:premium", "noAds/buy"},
    {"AdRemovalCardUIController", "noAds/buy"},
    {"AdRemovalCardUIController:5days", "skipAds/buy"},
    {"HeroPackageUIController", "HeroPackageUIController/buy"},
    {"HeroPackageSpecialOfferUIController", "HeroPackageSpecialOfferUIController/buy"},
    {"DailyUnitUIController", "DailyUnitUIController/buy"},
    {"WinterLevelUpUnitUIController", "WinterLevelUpUnitUIController/buy"},
    {"UnitPackageUIController", "UnitPackageUIController/buy"},
    {"UnitDestroyerPackageUIController", "UnitDestroyerPackageUIController/buy"},
    {"UnitUpgradePackageUIController:promotion", "UnitUpgradePackageUIController/buy"},
    {"PackagePopupUIController", "step/buy"},
    {"PremiumPackageUiController:hard", "PremiumPackageUiController/buy"},
    {"Day3PackageUIController", "Day3PackageUIController/buy"},
    {"PromotionPackageUIController", "PromotionPackageUIController/buy"},
    {"StarterChainPackageUIController", "StarterChainPackageUIController/buy"},
    {"EnergyRefillUIController", "EnergyRefillUIController/buy"},
    {"ChapterPassUnlockUIController", "ChapterPassUnlockUIController/buy"},
    {"TokenUIController", "token_1/buy"},
};

// For each offer the label on the button is compared with the storefront's price in three
// languages, and then the button is tapped to see that the store asks for the same product.
TEST_F(ShopTest, EveryOfferThatAsksForMoneyNamesItsPriceInEveryLanguageBeforeTheStoreAsksTheSame) {
    using Language = LocalizationManager::LanguageType;
    for (const auto& [screen, button] : kPaidOffers) {
        SCOPED_TRACE(button);
        StartAt(AskedToLink({1, 20}));
        Open(screen);
        // A button that is not sold for money would make the price comparison below meaningless,
        // so the test stops here if the table names one.
        ASSERT_TRUE(IsPaid(button));
        // The product is taken from the button on the screen, so the table needs no product ids
        // and follows the config when an offer changes.
        const std::string& productId = ProductAround(button)->product_id;
        // English is the last in the list and therefore in force when the button is tapped below.
        // The language is changed while the screen is open, so the label also has to be redrawn in
        // place, for which it gets one frame.
        for (const Language language : {Language::German, Language::Korean, Language::English}) {
            LocalizationManager::Instance()->ChangeLanguage(language);
            Frames(1);
            EXPECT_EQ(Text(button), Storefront::PriceText(productId)) << EnumName(language);
        }
        Tap(button);
        ExpectTheStoreToAskFirst<int>(productId, [] { return Balance(Item::Diamond); });
    }
}

/// A store that writes every price it sells in one currency, as a player's own store does.
class PricingStore : public platform::FreeStore {
public:
    // Inside the parentheses "price" is the parameter, outside them the member, so the string is
    // moved from one to the other.
    PricingStore(platform::Platform& platform, std::string price) : FreeStore(platform), price(std::move(price)) {}
    std::string PriceText(const std::string& productId) const override {
        // A product for which the base store has no price keeps its empty text. Returning the
        // fixed price for it too would make it look as if it were on sale.
        return FreeStore::PriceText(productId).empty() ? "" : price;
    }

private:
    std::string price;
};

// The pass's tracks sell for money too, by buttons at the head of the pass.
constexpr std::pair<const char*, const char*> kPaidPassTracks[] = {
    {"SeasonPassUIController", "epic/buy_epic"},
    {"SeasonPassUIController", "legendary/buy_legendary"},
};

// A player's own store writes a price in their currency, in up to eighteen letters where the US store writes five
// ("1 099,99 €", "Rp 1.099.000", "₹1,23,456.00", and for the dearest prices a store sets "COP 400.000.000,00" or in
// French "200 000 000,00 IDR", whose amount alone has fourteen), and each stands whole on its button, in letters no
// smaller than any text's: on one line, or on two parted between its currency and its amount.
TEST_F(ShopTest, EveryPriceThatThePlayersStoreWritesStandsWholeOnItsButton) {
    // The two pass tracks are joined to the 22 offers here. With eight prices for each of the 24
    // buttons the game is started 192 times, which is worth knowing before adding a row to either
    // table.
    std::vector<std::pair<const char*, const char*>> buttons(std::begin(kPaidOffers), std::end(kPaidOffers));
    buttons.insert(buttons.end(), std::begin(kPaidPassTracks), std::end(kPaidPassTracks));
    for (const auto& [screen, button] : buttons) {
        // The spaces in these prices are no-break ones, U+00A0 and the narrow U+202F, and they are
        // part of the text that is matched below. An ordinary space in their place would be a
        // different price, and one at which a line may break freely.
        for (const std::string price :
             {"1\u00A0099,99\u00A0\u20AC", "Rp\u00A01.099.000", "\u20B91,23,456.00", "1\u202F699\u202F000,00\u00A0IDR",
              "COP\u00A040.000.000,00", "20\u202F000\u202F000,00\u00A0IDR", "COP\u00A0400.000.000,00",
              "200\u202F000\u202F000,00\u00A0IDR"}) {
            SCOPED_TRACE(fmt::format("{} at {}", price, button));
            StartAt(AskedToLink({1, 20}));
            auto& platform = platform::Platform::Current();
            // The platform takes ownership of the new store. It has to be in place before the
            // screen is opened, so that the buttons are drawn with its prices, and after StartAt,
            // which sets up the game for this round.
            platform.store = std::make_unique<PricingStore>(platform, price);
            Storefront::Open();
            Open(screen);
            int shown = 0;
            for (const UiItem& item : ScreenReader::Items()) {
                // Only an item whose text is exactly the price counts, so a price shown on two
                // lines must still be one text. Items with no letter size have no letters to
                // measure and are passed over.
                if (item.text != price || item.letterSize == 0) continue;
                ++shown;
                EXPECT_FALSE(item.overflow) << item.path;
                // The hundredth allows for rounding in the fitted size, which is a float.
                EXPECT_GE(item.letterSize, kit::kLeastTextSize - 0.01f) << item.path;
            }
            // Without this a button that cut the price short or changed its text would match
            // nothing above, and the test would pass with no check made.
            EXPECT_GT(shown, 0);
        }
    }
}

// A tab's dot is red while something waits there for nothing, a free product or a key, and the ad mark while only an
// ad would give something: the roulette's ad spin, or the gold, diamonds and boxes for ads.
TEST_F(ShopTest, AShopTabShowsARedDotForAGiftTheAdMarkForWhatOnlyAnAdGivesAndNothingOnceAllIsTaken) {
    enum Badge { kNone, kRedDot, kAdMark };
    const auto badgeOn = [](std::string_view tab) {
        const auto badge = ScreenReader::Item(fmt::format("ShopUIController/{}", tab)).node->Find("noti");
        // The badge is one object for both marks. When it is off there is no badge, whatever its
        // parts say; when it is on, the inner exclamation mark being active means the ad mark, and
        // otherwise it is the red dot.
        if (!badge->IsActiveSelf()) return kNone;
        return badge->Get<NotiObject>()->exclamationMarkObject->IsActiveSelf() ? kAdMark : kRedDot;
    };
    const std::vector<ProductType> gifts{ProductType::Free_Gold, ProductType::Dia_Free};
    const std::vector<ProductType> giftsAndAds{ProductType::Free_Gold, ProductType::Dia_Free, ProductType::Gold_Ads,
                                               ProductType::Dia_Ads};
    // The rows for "normal" remove one source after another. With the gifts gone, the gold,
    // diamond and box ads hold the ad mark; with the gold and diamond ads gone too, the box ads
    // alone hold it; with those gone there is no badge; and one silver key then brings the red dot
    // back although no gift or ad is left.
    const struct {
        const char* tab;
        std::vector<ProductType> taken;
        bool areBoxAdsTaken;
        int keys;
        Badge badge;
    } cases[] = {
        {"package", {}, false, 0, kRedDot},
        {"package", {ProductType::Grand_Roulette_free}, false, 0, kAdMark},
        {"package", {ProductType::Grand_Roulette_free, ProductType::Grand_Roulette_Ads}, false, 0, kNone},
        {"normal", {}, false, 0, kRedDot},
        {"normal", gifts, false, 0, kAdMark},
        {"normal", giftsAndAds, false, 0, kAdMark},
        {"normal", giftsAndAds, true, 0, kNone},
        {"normal", giftsAndAds, true, 1, kRedDot},
    };
    for (const auto& [tab, taken, areBoxAdsTaken, keys, badge] : cases) {
        SCOPED_TRACE(fmt::format("{}: {} taken, box ads taken {}, {} keys", tab, taken.size(), areBoxAdsTaken, keys));
        // Runs as StartAt's prepare step and so before the shop is opened. It holds the row's list
        // by reference, which is sound because StartAt is called within the same turn of the loop.
        const auto takeAll = [&taken, areBoxAdsTaken] {
            for (const ProductType product : taken) {
                purchase::Record(product).curr_buy_cnt = purchase::Row(product).purchase_max;
            }
            if (!areBoxAdsTaken) return;
            auto& player = *PlayerDataArchive::Instance();
            // INT_MAX is above any daily limit, so the box ads count as used up without the test
            // knowing what the limit is.
            player.normalDropBoxAdsCount = player.epicDropBoxAdsCount = INT_MAX;
        };
        // Gold and diamond keys are set to zero, so that the silver keys of the row are the only
        // keys that can light the dot.
        StartAt(AskedToLink({.stage = 8,
                             .balances = {{Item::Silver_key, keys}, {Item::Gold_Key, 0}, {Item::Diamond_Key, 0}},
                             .prepare = takeAll}));
        Open("ShopUIController");
        EXPECT_EQ(badgeOn(tab), badge);
    }
}

TEST_F(ShopTest, ATabReportsTheAdOffersThatItShowsAndNoneThatItKeepsHidden) {
    // The gold and diamond ads wait behind the day's gifts, and the package tab keeps the die hidden.
    const std::pair<const char*, std::vector<std::string>> tabs[] = {
        {"package", {"ad_rewarded_grand_roulette"}},
        {"normal",
         {"ad_rewarded_daily_shop", "ad_rewarded_dailyshop_slot_4rd", "ad_rewarded_normal_drop_box",
          "ad_rewarded_epic_drop_box"}},
    };
    StartAt(AskedToLink({5, 5}));
    Open("ShopUIController");
    Wait(1);
    for (const auto& [tab, shown] : tabs) {
        SCOPED_TRACE(tab);
        // Opening the shop may report offers by itself. They are taken off the queue here, so that
        // the list below holds only what the tap on the tab brought.
        TakeEvents();
        Tap(fmt::format("ShopUIController/{}", tab));
        Wait(3);
        std::vector<std::string> reported;
        for (const Json& offer : TakeEvents("trackRewardedOffer")) reported.push_back(offer.at("placement"));
        // The match is exact but for the order: an offer reported twice, or one that is still
        // hidden, fails just as a missing one does.
        EXPECT_THAT(reported, testing::UnorderedElementsAreArray(shown));
    }

    // Once the gift is taken, the ad shows in its place and is reported then.
    Open("ShopUIController:gold");
    Wait(1);
    TakeEvents();
    Tap("gold_gift/free");
    Settle();
    std::vector<std::string> reported;
    for (const Json& offer : TakeEvents("trackRewardedOffer")) reported.push_back(offer.at("placement"));
    // Other offers in view may be reported again along with this one, so it is enough that the
    // gold ad is among them.
    EXPECT_THAT(reported, testing::Contains("ad_rewarded_get_gold"));
}

// The energy for ads waits behind the day's free energy, and is reported as offered when it takes its place: once an
// opening, and not while the popup is shut.
TEST_F(ShopTest, TheEnergyPopupReportsTheAdEnergyOnlyOnceItShows) {
    // Taking the events also empties the queue, so each call counts only the offers reported since
    // the call before. The comparison adds 1 for a match and 0 otherwise.
    const auto energyOffers = [] {
        int offers = 0;
        for (const Json& offer : TakeEvents("trackRewardedOffer"))
            offers += offer.at("placement") == "ad_rewarded_get_energy";
        return offers;
    };
    StartAt(AskedToLink({.stage = 5, .balances = {{Item::Energy, 0}}}));
    TakeEvents();
    Open("EnergyRefillUIController");
    Wait(1);
    EXPECT_EQ(energyOffers(), 0) << "hidden behind the free energy";

    Tap("EnergyRefillUIController/free");
    Settle();
    EXPECT_EQ(energyOffers(), 1) << "in its place";
    Back();
    Settle();
    EXPECT_FALSE(IsOpen("EnergyRefillUIController"));

    Open("ShopUIController:package");
    Tap("shop_section_special/buy");
    ConfirmPurchase();
    Settle();
    EXPECT_EQ(energyOffers(), 0) << "the shut popup redrawn for the package bought in the shop";

    Open("EnergyRefillUIController");
    Wait(1);
    EXPECT_EQ(energyOffers(), 1) << "at the next opening";
}

// The player starts with no ticket, so the first tap has to play a real ad. Closing it early must
// leave the gold at the gift's amount and the counter at 3/3. The ticket is handed over only after
// that, and the second tap then grants the gold without any ad to finish.
TEST_F(ShopTest, AFailedAdCostsNothingAndATicketStandsInForTheNext) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 0}, {Item::Noads_Ticket, 0}}});
    Open("CurrencyGuideUIController");
    Tap("CurrencyGuideUIController/free");
    Settle();
    Tap("CurrencyGuideUIController/ad");
    CloseAd();
    EXPECT_TRUE(Shows("The ad did not play to its end: no reward.")) << "it was ready, and the player closed it";
    Settle();
    EXPECT_EQ(Balance(Item::Gold), Amount(ProductType::Free_Gold));
    EXPECT_EQ(Text("CurrencyGuideUIController/ad"), "Free 3/3");

    ItemConfig::ReceiveReward(Item::Noads_Ticket, 1, "test");
    Tap("CurrencyGuideUIController/ad");
    Settle();
    Relaunch();
    // One ad's gold in all: the closed ad added nothing, and the ticket paid for the one that
    // counted.
    EXPECT_EQ(Balance(Item::Gold), Amount(ProductType::Free_Gold) + Amount(ProductType::Gold_Ads));
    EXPECT_EQ(Balance(Item::Noads_Ticket), 0);
}

TEST_F(ShopTest, TheCurrencyGuideLeadsToThePlacesOfItsCurrencyThatThePlayerHasReached) {
    using Guide = CurrencyGuideUIController::GuideType;
    struct Case {
        int stagesWon;
        Guide type;
        int factor;
        // The places are parted by single spaces and must follow the order of the list in the loop
        // below: free, ad, boxes, shop, dungeon, stage, quests, roulette. Written as "shop free",
        // a row would fail although both are shown.
        std::string places;
    };
    // Stands in the table for a card id that is looked up in the config. The lookup is made in the
    // loop once the game has started; the other rows pass their factor on as it is.
    constexpr int kFreischutzCard = -1;
    const Case cases[] = {
        {0, Guide::Gold, 0, "free dungeon stage"},
        {5, Guide::Gold, 0, "free shop dungeon stage"},
        {1, Guide::Diamond, 0, "free shop"},
        {5, Guide::Diamond, 0, "free shop quests"},
        {5, Guide::Piece_Common, 3, "boxes shop"},
        {5, Guide::Skill_Exp_Common, 1, "boxes shop"},
        {5, Guide::Exp_Freischutz_DragonFighter, kFreischutzCard, "roulette"},
        {5, Guide::Unit_Promotion_Exp, 1, "shop"},
        {16, Guide::Unit_Promotion_Exp, 1, "shop dungeon"},
    };
    for (const Case& row : cases) {
        StartAt({.stage = row.stagesWon});
        const int factor = row.factor == kFreischutzCard
                               ? NewCardConfig::GetCardId(UnitConfig::GetUnitId(Enums::UnitType::Freischutz))
                               : row.factor;
        CurrencyGuideUIController::Instance()->SetOnUI(row.type, factor, {});
        Wait(0.5);
        std::string places;
        for (const char* place : {"free", "ad", "boxes", "shop", "dungeon", "stage", "quests", "roulette"}) {
            if (IsVisible(fmt::format("CurrencyGuideUIController/{}", place)))
                places += (places.empty() ? "" : " ") + std::string(place);
        }
        EXPECT_EQ(places, row.places) << EnumName(row.type) << " after " << row.stagesWon << " stages";
    }
}

// The gold costs 80 diamonds, and 79 is one short. After four stages the confirmation's button is
// simply dead; after five it can be pressed and opens the guide instead of buying.
TEST_F(ShopTest, AShortfallLeadsThroughTheGuideToTheDiamondsOnceTheGuideIsUnlocked) {
    StartAt({.stage = 4, .balances = {{Item::Diamond, 79}}});
    Open("ShopUIController:gold");
    Tap("gold/buy");
    Wait(0.5);
    EXPECT_FALSE(IsTappable("ConfirmPurchaseUIController/buy"));

    StartAt({.stage = 5, .balances = {{Item::Diamond, 79}}});
    Open("ShopUIController:gold");
    Tap("gold/buy");
    TapWhenReady("ConfirmPurchaseUIController/buy");
    Wait(0.5);
    EXPECT_TRUE(Shows("Get More Diamonds"));
    Tap("CurrencyGuideUIController/shop");
    Wait(0.5);
    EXPECT_TRUE(IsTappable("diamond_gift/free"));
    // The sixth diamond tile has to be within reach as well as the gift, so the guide must have
    // brought the whole section into view and not just the top of the shop.
    EXPECT_TRUE(IsTappable("diamonds/buy#6"));
    EXPECT_EQ(Balance(Item::Diamond), 79);
}

TEST_F(ShopTest, ASlotIsBoughtOnceAndNeverAfterItHasChangedUnderThePopup) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 9000}, {Item::Diamond, 9000}}});
    Open("ShopUIController:daily");
    Tap("slot");
    Wait(0.5);
    // The product is remembered because the slot is then changed in the archive while its
    // confirmation is still open.
    const int offered = Slots().at(1).product_idx;
    // A reroll can draw the same product again, so it is repeated until the product differs. The
    // limit of 30 keeps bad luck from hanging the test, and the assertion after it stops the test
    // if the product is still the same.
    for (int roll = 0; roll < 30 && Slots().at(1).product_idx == offered; ++roll)
        DailyShopDataArchive::Instance()->RefreshSlot();
    ASSERT_NE(Slots().at(1).product_idx, offered);
    Tap("ConfirmPurchaseUIController/buy");
    Settle();
    EXPECT_FALSE(IsOpen("ConfirmPurchaseUIController"));
    EXPECT_FALSE(Slots().at(1).is_buy);
    // Either currency may be the price, so the sum is checked: 9000 and 9000 untouched make 18000.
    EXPECT_EQ(Balance(Item::Gold) + Balance(Item::Diamond), 18000);

    // The cost is read after the rerolls, since the slot now sells another product. It is kept as
    // a copy for the check after the relaunch.
    const ItemCount cost = DailyShopConfig::DailyShopDict.at(Slots().at(1).product_idx).cost;
    Tap("slot/cost");
    Wait(0.5);
    DoubleTap("ConfirmPurchaseUIController/buy");
    Settle();
    EXPECT_TRUE(Shows("Sold Out"));
    Relaunch();
    EXPECT_TRUE(Slots().at(1).is_buy);
    EXPECT_EQ(Balance(cost.Kind()), 9000 - cost.cnt);
}

// The confirmation of the middle offer opens with its buy button just where the offer was, under the finger.
TEST_F(ShopTest, ADoubleTapOnADailyOfferOnlyOpensItsConfirmationAndATapThereBuysIt) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 9000}, {Item::Diamond, 9000}}});
    Open("ShopUIController:daily");
    // The point is fixed in pixels before the popup opens, so all three taps land on the same spot
    // of the screen and not on whichever button has a given name.
    const Vec2 offer = TapPixel("slot#5");
    Tap(offer);
    Wait(0.2);
    Tap(offer);
    Wait(0.5);
    EXPECT_FALSE(Slots().at(5).is_buy);
    EXPECT_EQ(Balance(Item::Gold) + Balance(Item::Diamond), 18000);
    ASSERT_TRUE(IsOpen("ConfirmPurchaseUIController"));
    // This proves that the second tap really fell on the buy button. If the popup's layout moved
    // it away, the checks above would hold for the wrong reason. The rectangle is in the screen's
    // own units, hence the conversion from pixels.
    ASSERT_TRUE(ScreenReader::Item("ConfirmPurchaseUIController/buy").rect.Contains(Screen::FromPixel(offer)));

    const ItemCount cost = DailyShopConfig::DailyShopDict.at(Slots().at(5).product_idx).cost;
    // The same spot, some 0.7 seconds after the first tap, has to buy. The popup may therefore
    // ignore a tap just after it opens, but not for much longer.
    Tap(offer);
    Settle();
    EXPECT_TRUE(Slots().at(5).is_buy);
    EXPECT_EQ(Balance(cost.Kind()), 9000 - cost.cnt);
}

TEST_F(ShopTest, ADailyOfferReddensItsPriceWhileShortAndIsGrantedBeforeItsPriceIsSpent) {
    // Slot 5 offers medals for gold: both are reported as they come and go.
    const auto offerMedals = [] {
        for (const auto& [id, row] : DailyShopConfig::DailyShopDict) {
            // Each matching row overwrites the one before, so the last match in the dictionary is
            // the one on offer. If nothing matched, the slot would keep the product it had drawn.
            if (row.slot_idx == 5 && row.include_type == Item::Normal_Currency && row.cost.Kind() == Item::Gold)
                Slots().at(5).product_idx = id;
        }
    };
    StartAt({.stage = 5, .balances = {{Item::Gold, 100}}, .prepare = offerMedals});
    Open("ShopUIController:daily");
    const auto priceColour = [] {
        // The price is the first coloured text of the tile.
        return ScreenReader::Item("slot#5").node->GetInChildren<ColorChangeController>(true)->CurrentIndex();
    };
    EXPECT_EQ(priceColour(), 1);
    // The gold goes straight into the wallet, so the open shop is refreshed by hand before the
    // colour is read again. Index 1 is the colour of a price the player cannot pay, index 0 that
    // of one he can.
    WalletDataArchive::Of(Item::Gold).Add(9000, "test");
    ShopUIController::Instance()->RefreshUI();
    EXPECT_EQ(priceColour(), 0);

    TakeEvents();
    Tap("slot#5");
    Wait(0.5);
    Tap("ConfirmPurchaseUIController/buy");
    Settle();
    // Each currency's change names its reason in a field of its own.
    std::vector<std::string> places;
    // All the events are searched, whatever their name, and in each of them every text field,
    // because the two changes do not keep their reason under the same field.
    for (const Json& call : TakeEvents()) {
        for (const auto& [field, value] : call.items()) {
            if (value.is_string() && value.get<std::string>().starts_with("daily_shop_")) places.push_back(value);
        }
    }
    EXPECT_THAT(places, testing::IsSupersetOf({"daily_shop_buy_product_", "daily_shop_item_buy"}));
    // Gives the index of the first event with that reason. A reason that is absent gives the
    // length of the list, so the check above that both are present has to hold for the comparison
    // to mean anything.
    const auto position = [&](const char* place) { return std::ranges::find(places, place) - places.begin(); };
    EXPECT_LT(position("daily_shop_buy_product_"), position("daily_shop_item_buy")) << testing::PrintToString(places);
}

// The five tickets stand in for the ads, so the rerolls need no ad to be finished. The label shows
// what is left of three: 2/3 after the free reroll, which also shows that its double tap counted
// once, then 1/3, and after the second ad the button is dead.
TEST_F(ShopTest, TheDailyShopRerollsOnceForFreeAndTwiceForAdsUntilMidnight) {
    StartAt({.stage = 5, .balances = {{Item::Noads_Ticket, 5}}});
    Open("ShopUIController:daily");
    DoubleTap("reroll_free");
    Settle();
    for (const char* label : {"Refresh 2/3", "Refresh 1/3"}) {
        EXPECT_EQ(Text("reroll_ad"), label);
        Tap("reroll_ad");
        Settle();
    }
    EXPECT_FALSE(IsTappable("reroll_ad"));

    // The added second carries the clock past midnight and not just up to it.
    Skip((calendar::NextMidnight() - calendar::Now()).TotalSeconds() + 1);
    Settle();
    EXPECT_TRUE(IsTappable("reroll_free"));
}

TEST_F(ShopTest, EnergyIsExchangedOnlyWhileTheDiamondsLastAndThePackageSellsOnceADay) {
    StartAt(AskedToLink({.stage = 5, .balances = {{Item::Diamond, 80}, {Item::Energy, 50}}}));
    Open("EnergyRefillUIController");
    // The button itself is kept, so that it can be clicked later without going through the screen,
    // even when a finger could no longer press it.
    const auto exchange = ScreenReader::Item("exchange").node->Get<Button>();
    DoubleTap("exchange");
    Settle();
    EXPECT_FALSE(IsTappable("exchange"));
    // With the 80 diamonds gone, the click has to be refused by the purchase and not merely by the
    // greyed button. One exchange gives 10 energy, so 50 becomes 60, and a second would show as
    // 70.
    exchange->OnClick();
    EXPECT_EQ(Balance(Item::Diamond), 0);
    EXPECT_EQ(Balance(Item::Energy), 60);

    const auto package = ScreenReader::Item("EnergyRefillUIController/buy").node->Get<Button>();
    package->OnClick();
    ConfirmPurchase();
    Settle();
    package->OnClick();
    Wait(0.5);
    // The second click on the bought package goes to the kept button, which is by now hidden. No
    // store sheet may open for it, and the energy below holds one package only.
    EXPECT_FALSE(IsOpen("StoreSheet"));
    EXPECT_FALSE(IsVisible("EnergyRefillUIController/buy"));
    EXPECT_EQ(Balance(Item::Energy), 60 + Amount(ProductType::Daily_Energy_Package));
}

// The day's free energy gives way to the energy for ads, which stays in view once its ads are used up too, and the
// package is offered from stage 1-3 until it is bought.
TEST_F(ShopTest, TheEnergyForAdsTakesThePlaceOfTheFreeEnergyAndStaysInViewOnceUsedUp) {
    // Asks for every purchase to be left, which is a count of zero. It differs from 0 left, which
    // writes the product's full maximum as already bought.
    constexpr int kAll = -1;
    /// Leaves that many purchases of the product, or all of them.
    const auto leave = [](ProductType product, int left) {
        const int most = purchase::Row(product).purchase_max;
        purchase::Record(product).curr_buy_cnt = left == kAll ? 0 : most - left;
    };
    const struct {
        int stage, freeLeft, adsLeft;
        bool isFreeShown, isAdShown, isAdTappable, isPackageShown;
    } cases[] = {
        {2, 1, kAll, true, false, false, false},
        {3, 0, kAll, false, true, true, true},
        {5, 0, 0, false, true, false, true},
    };
    for (const auto& [stage, freeLeft, adsLeft, isFreeShown, isAdShown, isAdTappable, isPackageShown] : cases) {
        SCOPED_TRACE(fmt::format("stage {} with {} free and {} ads left", stage, freeLeft, adsLeft));
        StartAt(AskedToLink({.stage = stage, .prepare = [&leave, freeLeft, adsLeft] {
                                 leave(ProductType::Energy_Free, freeLeft);
                                 leave(ProductType::Energy_Ads, adsLeft);
                             }}));
        Open("EnergyRefillUIController");
        EXPECT_EQ(IsVisible("EnergyRefillUIController/free"), isFreeShown);
        EXPECT_EQ(IsVisible("EnergyRefillUIController/ad"), isAdShown);
        EXPECT_EQ(IsTappable("EnergyRefillUIController/ad"), isAdTappable);
        const int ads = purchase::Row(ProductType::Energy_Ads).purchase_max;
        if (isAdShown) {
            // The label reads what is left over the maximum: both numbers are the same when
            // nothing was watched, and a used-up ad shows a zero in front of the maximum.
            EXPECT_EQ(Text("EnergyRefillUIController/ad"), fmt::format("({}/{})", adsLeft == kAll ? ads : 0, ads));
        }
        EXPECT_EQ(IsVisible("shop_package_energy"), isPackageShown);
    }
}

// Whatever pays for it, a purchase of what the player already holds as much of as the record can is refused before
// its price: the diamonds and the gold, the day's gift, the daily shop's slot and the store's sheet stay as they were.
TEST_F(ShopTest, NoPriceIsTakenForAGainThatThePlayerCannotHoldAnyMoreOf) {
    const struct {
        const char* screen;
        Item full;
        std::vector<const char*> taps;
    } cases[] = {
        {"ShopUIController:gold", Item::Gold, {"gold/buy", "ConfirmPurchaseUIController/buy"}},
        {"ShopUIController:gold", Item::Gold, {"gold_gift/free"}},
        {"ShopUIController:diamonds", Item::Diamond, {"diamonds/buy"}},
        {"ShopUIController:gold", Item::Noads_Ticket, {"tickets/buy"}},
        {"EnergyRefillUIController", Item::Energy, {"free"}},
        {"EnergyRefillUIController", Item::Energy, {"exchange"}},
        {"EnergyRefillUIController", Item::Energy, {"EnergyRefillUIController/buy"}},
        {"ShopUIController:daily", Item::Normal_Currency, {"slot#5", "ConfirmPurchaseUIController/buy"}},
    };
    const auto offerMedals = [] {
        for (const auto& [id, row] : DailyShopConfig::DailyShopDict) {
            if (row.slot_idx == 5 && row.include_type == Item::Normal_Currency && row.cost.Kind() == Item::Gold)
                Slots().at(5).product_idx = id;
        }
    };
    // Flattens every wallet balance, every purchase count and the slot's state into one list, so a
    // single comparison covers them all. A purchase record that appears in the meantime makes the
    // list longer and fails it too.
    const auto holdings = [] {
        std::vector<int> held;
        for (const auto& [kind, currency] : WalletDataArchive::Instance()->WalletDict)
            held.push_back(currency->Value());
        for (const auto& [product, record] : PurchaseDataArchive::Instance()->PurchaseDict)
            held.push_back(record.curr_buy_cnt);
        held.push_back(Slots().at(5).is_buy);
        return held;
    };
    for (const auto& [screen, full, taps] : cases) {
        SCOPED_TRACE(taps.front());
        StartAt(AskedToLink({.stage = 5,
                             .balances = {{full, INT_MAX}, {Item::Gold, 5000}, {Item::Diamond, 5000}},
                             .prepare = offerMedals}));
        Open(screen);
        // Taken after the screen is open, so that anything opening it does to the records is not
        // put down to the taps.
        const std::vector<int> before = holdings();
        for (const char* tap : taps) {
            Tap(tap);
            Wait(0.6);
        }
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        EXPECT_FALSE(IsOpen("StoreSheet"));
        EXPECT_FALSE(IsOpen("HouseAdSheet"));
        Settle();
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        // Compared after a relaunch, so a change that was saved but not shown is found as well.
        Relaunch();
        EXPECT_EQ(holdings(), before);
    }
}

// The same holds for an ad that doubles a reward: one that cannot land plays no ad and spends no ticket in its place.
TEST_F(ShopTest, NoAdPlaysToDoubleARewardThatThePlayerCannotHoldAnyMoreOf) {
    // The player holds tickets, which would be spent in place of an ad. So it is not enough that
    // no ad sheet opens: the three tickets have to be there still.
    for (const char* screen : {"StagePlayRewardUIController", "DungeonResultUIController:sweep"}) {
        SCOPED_TRACE(screen);
        StartAt(AskedToLink({.stage = 5, .balances = {{Item::Gold, INT_MAX}, {Item::Noads_Ticket, 3}}}));
        GameManager::Instance()->IsDoubleStageRewardAds = true;
        Open(screen);
        TapWhenReady("double");
        Wait(0.6);
        EXPECT_TRUE(Shows("You already hold as much of this as you can."));
        EXPECT_FALSE(IsOpen("HouseAdSheet"));
        EXPECT_FALSE(IsOpen("InstantRewardUIController"));
        EXPECT_EQ(Balance(Item::Noads_Ticket), 3);
    }
}

TEST_F(ShopTest, APurchaseWaitsForItsSaveAndIsGrantedOnceAfterTheRetry) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 0}}});
    Open("ShopUIController:premium");
    // Writes start to fail only once the shop is open, so the first save to be refused is that of
    // the purchase. The reward must stay back while the error is shown and come after the retry,
    // once.
    failWrites = true;
    Tap("premium_gift/buy");
    WaitForPanel("NetworkErrorUIController");
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    failWrites = false;
    TapWhenReady("NetworkErrorUIController/retry");
    WaitForPanel("InstantRewardUIController");
    Settle();
    EXPECT_FALSE(IsTappable("premium_gift/buy"));
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), Amount(ProductType::Premium_Gold_Free));
}

TEST_F(ShopTest, TheFirstRollOfTheDieIsFreeAndTheNextCostsAnAd) {
    // Without a ticket the second roll cannot be paid for any other way, so it has to play the ad.
    StartAt({.stage = 5, .balances = {{Item::Noads_Ticket, 0}}});
    Open("ShopUIController:dice");
    ShopUIController::Instance()->PackageTabUI->SetFixScroll(false);
    Wait(0.2);
    Tap("dice/buy");
    Settle();
    EXPECT_EQ(Text("dice/buy"), "Free 2/3");
    Tap("dice/buy");
    FinishAd();
    Settle();
    EXPECT_EQ(Text("dice/buy"), "Free 1/3");
}

TEST_F(ShopTest, CurrencyTilesWriteTheirAmountsAsPlainlyAsTheirPrices) {
    using enum ProductType;
    StartAt({.stage = 10});
    const struct {
        const char* section;
        const char* tile;
        std::vector<ProductType> products;
    } sections[] = {
        {"ShopUIController:gold", "tickets", {NoAdsTicket_4, NoAdsTicket_5, NoAdsTicket_6}},
        {"ShopUIController:diamonds", "gold", {Gold_1, Gold_3, Gold_5}},
        {"ShopUIController:diamonds", "diamonds", {Dia_1, Dia_2, Dia_3, Dia_4, Dia_5, Dia_6}},
    };
    for (const auto& [section, tile, products] : sections) {
        Open(section);
        std::vector<std::string> amounts;
        // Plain digits with no separator or shortening: an amount of 1000 must read "1000" on its
        // tile and not "1,000" or "1K".
        for (const ProductType product : products) amounts.push_back(std::to_string(Amount(product)));
        // Compares the whole list in order, so a missing, extra or misplaced tile fails as well as
        // a wrongly written amount.
        EXPECT_EQ(AmountsOnTiles(tile), amounts) << tile;
    }
}

TEST_F(ShopTest, ANewPlayerSeesOnlyTheTwoKeyBoxes) {
    StartAt({.stage = 1});
    Open("ShopUIController");
    EXPECT_TRUE(IsVisible("normal_box/key"));
    EXPECT_TRUE(IsVisible("epic_box/key"));
    for (const char* path :
         {"normal_box/ad", "premium_box/diamonds", "slot", "gold/buy", "diamonds/buy", "tickets/buy"})
        EXPECT_FALSE(IsVisible(path)) << path;
    EXPECT_FALSE(IsTappable("ShopUIController/package"));
    EXPECT_FALSE(IsTappable("ShopUIController/premium"));
}

// The Weekly Badges bought out still show what they held: the stamp lies clear of every reward and count on the card.
TEST_F(ShopTest, ASoldOutPackKeepsWhatItHeldInView) {
    using Language = LocalizationManager::LanguageType;
    StartAt({.chapter = 3, .stage = 5, .cardLevel = 5});
    const ProductType weekly = ProductType::UnitPromotion_Weekly;
    // The limit is written into the record and no purchase is made, so the shop has to be
    // refreshed before the card shows its stamp.
    purchase::Record(weekly).curr_buy_cnt = purchase::Row(weekly).purchase_max;
    Open("ShopUIController:package");
    ShopUIController::Instance()->RefreshUI();
    ShopUIController::Instance()->PackageTabUI->scrollRect->SetVerticalPosition(0);
    for (const Language language : {Language::English, Language::German}) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        Frames(2);
        // Measured anew for each language, since the stamp's words and so its width change with
        // it. The two frames before it give the layout time to follow.
        const UiItem stamp = ScreenReader::Item("shop_section_weekly/sold_out/text_sold_out");
        for (const UiItem& item : ScreenReader::Items()) {
            if (!item.node->Get<RewardItem>()) continue;
            EXPECT_FALSE(stamp.bounds.Overlaps(item.bounds))
                << EnumName(language) << ": the stamp covers " << item.path;
        }
    }
}

/// A player far enough on to be sold the promotion packages, at the shop's package tab.
class PackageCards : public ShopTest {
protected:
    static constexpr ProductType kWeekly = ProductType::UnitPromotion_Weekly;

    // Returns the card that is on the screen. The tests rewrite the config row behind it, have the
    // card redrawn and read the same object again.
    Ref<PackageItem> OpenTheWeeklyCard() {
        StartAt({.chapter = 3, .stage = 5, .cardLevel = 5});
        Open("ShopUIController:package");
        return PackageCard(kWeekly);
    }
};

// A package card of the shop marks its limit by how its product's purchases count: one sold a set number of times in
// all or in each period shows its limit and, once reached, its stamp, with no value mark and no press left; one sold
// without end shows neither but cannot be pressed at its most; one that resets has no limit at all here.
TEST_F(PackageCards, APackageCardMarksItsLimitByHowItsPurchasesCount) {
    using Limit = Enums::PurchaseType;
    const Ref<PackageItem> card = OpenTheWeeklyCard();

    struct Case {
        const char* story;
        Limit limit;
        // The maximum is set to 1 for every row, so 1 bought means the limit is reached. A value
        // of 0 stands for a product with no extra value to show, whose mark stays off even while
        // it can be bought.
        int bought, value;
        bool pressable, stamped, limitShown, valueShown;
    };
    const Case cases[] = {
        {"sold once, bought", Limit::Limit, 1, 300, false, true, true, false},
        {"sold once, not yet bought", Limit::Limit, 0, 300, true, false, true, true},
        {"sold once a day, bought today", Limit::Daily, 1, 300, false, true, true, false},
        {"sold once a week, bought this week", Limit::Weekly, 1, 300, false, true, true, false},
        {"sold without end, at its most", Limit::Unlimit, 1, 300, false, false, false, true},
        {"sold again after each reset, at its most", Limit::Resettable, 1, 300, true, false, false, true},
        {"of no extra value", Limit::Weekly, 0, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Changes the config row itself, which the card reads when it is redrawn. The row and the
        // record must both be set before the refresh, or the card would still show the case
        // before.
        auto& row = PurchaseConfig::ProductDict.at(kWeekly);
        row.purchase_type = c.limit;
        row.purchase_max = 1;
        row.value_tag = c.value;
        purchase::Record(kWeekly).curr_buy_cnt = c.bought;
        ShopUIController::Instance()->RefreshUI();
        EXPECT_EQ(card->buyButton->interactable, c.pressable);
        EXPECT_EQ(card->soldOutObj->IsActiveSelf(), c.stamped);
        EXPECT_EQ(card->limitObj->IsActiveSelf(), c.limitShown);
        EXPECT_EQ(card->valueMarkObj->IsActiveSelf(), c.valueShown);
    }

    // The promotion package bought out leaves the tab altogether.
    purchase::Record(ProductType::UnitPromotion).curr_buy_cnt = 1;
    ShopUIController::Instance()->RefreshUI();
    EXPECT_FALSE(PackageCard(ProductType::UnitPromotion)->IsActiveSelf());
}

// A package card that sells again each day or each week counts down to then in hours, days included, minutes and
// seconds, each of two digits at least.
TEST_F(PackageCards, APackageCardCountsDownToItsNextPeriodInWholeHours) {
    using Limit = Enums::PurchaseType;
    const Ref<PackageItem> card = OpenTheWeeklyCard();
    const auto archive = PurchaseDataArchive::Instance();
    // Adds up the parts, so that the table can state a time left as days, hours, minutes and
    // seconds.
    const auto left = [](int days, int hours, int minutes, int seconds) {
        return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
               TimeSpan::FromSeconds(seconds);
    };
    const struct {
        Limit limit;
        TimeSpan left;
        const char* reads;
    } cases[] = {
        {Limit::Daily, left(0, 5, 4, 3), "05:04:03"},
        {Limit::Weekly, left(3, 2, 5, 9), "74:05:09"},
        {Limit::Weekly, left(0, 1, 59, 40), "01:59:40"},
    };
    for (const auto& c : cases) {
        PurchaseConfig::ProductDict.at(kWeekly).purchase_type = c.limit;
        // The purchase type is set first, because the card is to be set up for the period that it
        // counts down to. The matching event is then fired by hand with a chosen time, so the
        // result does not hang on the clock: 3 days and 2 hours make 74 hours, hence "74:05:09".
        card->Initialized(kWeekly);
        (c.limit == Limit::Daily ? archive->OnTimeCountingTomorrow : archive->OnTimeCountingNextWeek)(c.left);
        EXPECT_EQ(card->remainTimeText->Text()->Text(), c.reads);
    }
}

// A card lists a unit that the package holds but no card that has not been released; the list of its contents lists
// that card but leaves out the unit, which comes with an announcement of its own.
TEST_F(PackageCards, APackageCardAndItsContentsListUnitsAndUnreleasedCardsInTurn) {
    const Ref<PackageItem> view = OpenTheWeeklyCard();
    // Whichever card comes first in the config is marked as unreleased, so the test does not
    // depend on a certain card being so.
    auto& hidden = NewCardConfig::CardDict.begin()->second;
    hidden.release = false;
    const ItemCount unit{Item::Unit, 11, 11}, card{Item::Card, 5, hidden.card_id}, gold{Item::Gold, 100};
    // Replaces the weekly product's contents with one item of each kind that matters, the gold
    // being the one that both lists must show.
    PurchaseConfig::ProductDict.at(kWeekly).items = {unit, card, gold};
    view->Initialized(kWeekly);

    // Collects the items in the order of their cells, so the comparisons below check the order
    // too.
    const auto shown = [](const std::vector<Ref<RewardItem>>& cells) {
        RewardList items;
        for (const auto& cell : cells) items.push_back(cell->itemData);
        return items;
    };
    EXPECT_EQ(shown(view->rewardRow->Cells()), (RewardList{unit, gold}));
    view->infoButton->OnClick();
    Wait(0.5);
    ASSERT_TRUE(IsOpen("RewardDetailInfoUIController"));
    EXPECT_EQ(shown(RewardDetailInfoUIController::Instance()->GetNode().GetAllInChildren<RewardItem>()),
              (RewardList{card, gold}));
}

// Every diamond product, given, watched for or bought, counts for the day's and the week's diamond quests by the
// diamonds it holds, and no gold does; a watched diamond ad is offered again while another is left, a gold one not.
TEST_F(ShopTest, DiamondsFromTheShopCountForTheDiamondQuestsAndAWatchedDiamondAdIsOfferedAgain) {
    // All the rows are played in this one game. That is why each gift stands before the ad it
    // hides, why each product appears once, and why the quests are reset for every row.
    StartAt(AskedToLink({.stage = 5, .balances = {{Item::Diamond, 1000}}}));
    enum class Way { Gift, Ad, Diamonds, Store };
    struct Case {
        const char* section;
        const char* button;
        Way way;
        ProductType product;
        int counted;
    };
    const Case cases[] = {
        {"ShopUIController:gold", "gold_gift/free", Way::Gift, ProductType::Free_Gold, 0},
        {"ShopUIController:gold", "gold_gift/ad", Way::Ad, ProductType::Gold_Ads, 0},
        {"ShopUIController:gold", "gold/buy", Way::Diamonds, ProductType::Gold_1, 0},
        {"ShopUIController:diamonds", "diamond_gift/free", Way::Gift, ProductType::Dia_Free,
         Amount(ProductType::Dia_Free)},
        {"ShopUIController:diamonds", "diamond_gift/ad", Way::Ad, ProductType::Dia_Ads, Amount(ProductType::Dia_Ads)},
        {"ShopUIController:diamonds", "diamonds/buy#3", Way::Store, ProductType::Dia_3, Amount(ProductType::Dia_3)},
    };
    // The same number picks the quest among the daily and the weekly ones.
    const int kind = ToInt(Enums::DailyChallengeType::GetDiamondFromShop);
    const auto families = {Enums::ChallengeType::Daily, Enums::ChallengeType::Weekly};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (const auto family : families) {
            auto& quest = QuestBoard::Of(family).Quests[kind];
            // Progress is set back to zero, so that it equals the diamonds of this row alone, and
            // the quest is opened again in case an earlier row completed it.
            quest.progress = 0;
            quest.isClear = false;
        }
        Open(c.section);
        // Opening the shop offers its ads again at the next refresh.
        ShopUIController::Instance()->RefreshUI();
        // Emptied after the refresh, which may report offers itself, so that what is counted below
        // was reported after the ad was watched.
        TakeEvents();
        Tap(c.button);
        if (c.way == Way::Ad) FinishAd();
        if (c.way == Way::Diamonds) TapWhenReady("ConfirmPurchaseUIController/buy");
        if (c.way == Way::Store) ConfirmPurchase();
        Settle();

        // Each product occurs in one row only, so its count is 1 even though the game is not
        // restarted between rows.
        EXPECT_EQ(purchase::Record(c.product).curr_buy_cnt, 1);
        for (const auto family : families)
            EXPECT_EQ(QuestBoard::Of(family).Quests.at(kind).progress, c.counted) << EnumName(family);
        if (c.way != Way::Ad) continue;
        std::vector<std::string> reported;
        for (const Json& offer : TakeEvents("trackRewardedOffer")) reported.push_back(offer.at("placement"));
        const bool isDiamond = c.product == ProductType::Dia_Ads;
        // The watched diamond ad must be reported as offered exactly once more, the gold ad not at
        // all.
        EXPECT_EQ(std::ranges::count(reported, isDiamond ? "ad_rewarded_get_diamond" : "ad_rewarded_get_gold"),
                  isDiamond ? 1 : 0);
    }
}

}  // namespace
}  // namespace bf
