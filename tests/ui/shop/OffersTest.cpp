#include "ui/shop/OffersTest.h"
#include "battle/flow/GameManager.h"
#include "config/shop/PurchasePackageConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "services/publisher/Tessaline.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/shared/PageControl.h"
#include "ui/shop/offers/three_days/Day3PackageUIController.h"
#include "ui/shop/offers/timed/PackagePopupUIController.h"
#include "ui/shop/offers/units/UnitDestroyerPackageUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"
#include "ui/shop/window/ShopPackageTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

namespace {

using Enums::HeroType;
using Enums::PackageType;
using Product = Enums::ProductType;

constexpr double kHour = 3600, kDay = 24 * kHour;

void StartTimedPackage() {
    auto& package = PurchaseDataArchive::Instance()->PackageDict.at(PackageType::Brita_LvUp_1);
    package.is_showed = true;
    package.expired_time = calendar::Now().AddDays(1);
    BFNetworkManager::PrepareForSave(PurchaseDataArchive::dbkey_package);
}

void StartUpgradeOffer() { PurchaseDataArchive::Instance()->AddUpgradePackage(Product::LvUp_Unit_13_1); }

void StartPromotion() {
    auto& player = *PlayerDataArchive::Instance();
    player.IsSetPromotionPackageExpiredTime = true;
    player.PromotionPackageExpiredTime = calendar::Now().AddDays(7);
}

/// A countdown of hours, minutes and seconds, such as "23:59:58", in seconds.
double CountdownSeconds(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3)
        ADD_FAILURE() << "not a countdown: " << text;
    return hours * kHour + minutes * 60 + seconds;
}

/// What a list of rewards holds, whatever the order it is shown in.
std::multiset<std::pair<int, int>> KindsAndCounts(const RewardList& items) {
    std::multiset<std::pair<int, int>> held;
    for (const ItemCount& item : items) held.emplace(item.idx, item.cnt);
    return held;
}

float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }

/// Each caption of the offer column that shows at all shows whole, and nothing of the column lies over it: no other
/// icon's timer, no edge of the frame, no folder button.
void ExpectCaptionsUncovered(const std::string& where) {
    const Node& column = offers::Icons()->GetNode();
    std::vector<UiItem> captions, others;
    for (const UiItem& item : ScreenReader::Items()) {
        if (!item.node->IsWithin(column)) continue;
        const Node* owner = item.node->Parent();
        (!item.isControl && owner && owner->Get<OfferIcon>() ? captions : others).push_back(item);
    }
    EXPECT_GE(captions.size(), 6u) << where;
    for (const UiItem& caption : captions) {
        EXPECT_GE(Area(caption.rect), 0.99f * Area(caption.bounds)) << where << ": cut off: " << caption.path;
        for (const UiItem& other : others) {
            if (caption.node->IsWithin(*other.node)) continue;
            EXPECT_FALSE(other.rect.Overlaps(caption.rect))
                << where << ": " << other.path << " covers " << caption.path;
        }
    }
}

/// No text of the lobby outside the column lies under the column's icons, captions or folder button.
void ExpectLobbyTextsClearOfTheColumn(const std::string& where) {
    const Node& column = offers::Icons()->GetNode();
    std::vector<UiItem> inside, texts;
    for (const UiItem& item : ScreenReader::Items()) {
        if (item.node->IsWithin(column)) {
            // The list's own area reaches past its icons, so that their dots and captions show whole.
            if (!item.node->Get<ScrollView>()) inside.push_back(item);
        } else if (item.node->Get<Label>() && !item.text.empty() && !item.rect.IsEmpty()) {
            texts.push_back(item);
        }
    }
    for (const UiItem& text : texts) {
        for (const UiItem& item : inside) {
            EXPECT_FALSE(item.rect.Overlaps(text.rect)) << where << ": " << item.path << " covers " << text.path;
        }
    }
}

struct Offer {
    std::string icon, panel;
    Progress tooEarly, onSale;
    RewardList pictured = {};
    /// Its time on sale in seconds, if that is limited.
    double lifetime = 0;
    bool endsWithPurchase = false;
};

const Offer kOffers[] = {
    {"noAds", "AdRemovalCardUIController", {1, 3}, {1, 4}, {}, 0, true},
    {"unitOffer", "UnitPackageUIController", {1, 2}, {1, 3}, {}, 0, true},
    {"threeDays", "Day3PackageUIController", {1, 4}, {1, 5}},
    {"heroOffer",
     "HeroPackageUIController",
     {.stage = 6, .ownsEverything = true},
     {1, 6},
     {{Enums::ItemIndex::Hero, ToInt(HeroType::Hero_Wizard)}}},
    {"promotionOffer",
     "PromotionPackageUIController",
     {.stage = 6, .cardLevel = 3},
     {.stage = 6, .cardLevel = 4},
     {},
     7 * kDay},
    {"upgradeOffer",
     "UnitUpgradePackageUIController",
     {1, 2},
     {.stage = 2, .prepare = StartUpgradeOffer},
     {},
     kDay,
     true},
    {"timeOffer", "PackagePopupUIController", {1, 2}, {.stage = 2, .prepare = StartTimedPackage}, {}, kDay},
};

class EachOfferTest : public OffersTest, public testing::WithParamInterface<Offer> {};

TEST_P(EachOfferTest, AppearsGrantsWhatItShowsAndEnds) {
    const Offer& offer = GetParam();
    const std::string icon = "offers/" + offer.icon;
    Start(offer.tooEarly);
    EXPECT_FALSE(IsVisible(icon));

    Start(offer.onSale);
    Press(icon);
    ASSERT_TRUE(IsOpen(offer.panel));
    EXPECT_THAT(OverflowingTexts(), testing::IsEmpty());
    ExpectToGrantWhatItShows(offer.panel + "/buy", offer.pictured);
    EXPECT_EQ(IsOpen(offer.panel), !offer.endsWithPurchase);
    if (IsOpen(offer.panel)) Press(offer.panel + "/close");
    EXPECT_EQ(TopBar(), TopState::Main);

    const Holdings bought = Owned();
    Relaunch();
    Wait(1);
    EXPECT_EQ(Owned(), bought);
    EXPECT_EQ(IsVisible(icon), !offer.endsWithPurchase);
    if (offer.lifetime == 0) return;

    Start(offer.onSale);
    Skip(offer.lifetime - kHour);
    Wait(2);
    EXPECT_TRUE(IsVisible(icon));
    Press(icon);
    EXPECT_TRUE(Shows("59"));
    Skip(kHour);
    Wait(2);
    EXPECT_FALSE(IsVisible(icon));
    EXPECT_EQ(IsOpen(offer.panel), offer.icon == "promotionOffer");
}

INSTANTIATE_TEST_SUITE_P(Lobby, EachOfferTest, testing::ValuesIn(kOffers),
                         [](const auto& row) { return row.param.icon; });

// Ten minutes into the week, the player sets the phone's clock back with the game open. Set back further than the
// week has run, the week ends seven days from the clock as set; either way the icon goes as the week ends, in the open
// lobby.
TEST_F(OffersTest, ThePromotionIconGoesAsTheWeekEndsAfterTheClockIsSetBack) {
    for (const double setBackMinutes : {24 * 60.0, 3 * 24 * 60.0, 5.0}) {
        SCOPED_TRACE(fmt::format("set back {} minutes", setBackMinutes));
        Start({.stage = 6, .cardLevel = 4});
        const auto player = PlayerDataArchive::Instance();
        const DateTime endsFirst = player->PromotionPackageExpiredTime;
        Skip(10 * 60);
        SetClock(calendar::Now().AddMinutes(-setBackMinutes));
        Wait(2);
        const DateTime ends = player->PromotionPackageExpiredTime;
        EXPECT_NEAR((ends - std::min(endsFirst, calendar::Now().AddDays(7))).TotalSeconds(), 0, 3) << ends.ToIso();

        Skip((ends - calendar::Now()).TotalSeconds() - 30);
        Wait(20);
        EXPECT_TRUE(IsVisible("offers/promotionOffer"));
        Wait(12);
        EXPECT_FALSE(IsVisible("offers/promotionOffer")) << "the week ended at " << ends.ToIso();
    }
}

TEST_F(OffersTest, ThePopupsThatNoIconOpensGrantWhatTheyShow) {
    // A whole unit's item names the unit twice, as its count and as its factor.
    const ItemCount samurai{Item::Unit, 11, 11}, destroyer{Item::Unit, 21, 21};
    const std::pair<std::string, RewardList> popups[] = {
        {"DailyUnitUIController", {}},
        {"WinterLevelUpUnitUIController", {}},
        {"UnitDestroyerPackageUIController", {destroyer}},
        {"StarterSinglePackageUIController", {samurai}},
    };
    Start({1, 6});
    for (const auto& [panel, pictured] : popups) {
        SCOPED_TRACE(panel);
        Open(panel);
        ExpectToGrantWhatItShows(panel + "/buy", pictured);
        if (IsOpen(panel)) Press(panel + "/close");
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_EQ(TopBar(), TopState::Main);
    }

    Open("StarterChainPackageUIController");
    Press("StarterChainPackageUIController/buy#3");
    EXPECT_FALSE(offers::IsOwned(Product::Starter_Package_3));
    ExpectToGrantWhatItShows("StarterChainPackageUIController/buy#2");
    const Holdings bought = Owned();
    Press("StarterChainPackageUIController/buy#2");
    Settle();
    EXPECT_EQ(Owned(), bought);
}

// The starter popup offers the first of the three packages not yet bought; the first counts as bought in any of its
// sale variants, and with all three bought the popup closes as it opens.
TEST_F(OffersTest, TheStarterPopupOffersTheFirstPackageNotYetBought) {
    constexpr Product kStarters[] = {Product::Starter_Package_1, Product::Starter_Package_1_B,
                                     Product::Starter_Package_1_C, Product::Starter_Package_2,
                                     Product::Starter_Package_3};
    const std::pair<std::vector<Product>, std::optional<Product>> cases[] = {
        {{}, Product::Starter_Package_1},
        {{Product::Starter_Package_1_B}, Product::Starter_Package_2},
        {{Product::Starter_Package_1_C, Product::Starter_Package_3}, Product::Starter_Package_2},
        {{Product::Starter_Package_2}, Product::Starter_Package_1},
        {{Product::Starter_Package_1, Product::Starter_Package_2}, Product::Starter_Package_3},
        {{Product::Starter_Package_1_B, Product::Starter_Package_2, Product::Starter_Package_3}, std::nullopt},
    };
    Start({1, 6});
    for (const auto& [bought, offered] : cases) {
        std::string names = "bought:";
        for (const Product product : bought) names += " " + std::string(EnumName(product));
        SCOPED_TRACE(names);
        for (const Product product : kStarters)
            purchase::Record(product).curr_buy_cnt = std::ranges::count(bought, product);
        Open("StarterSinglePackageUIController");
        ASSERT_EQ(IsOpen("StarterSinglePackageUIController"), offered.has_value());
        if (!offered) continue;
        EXPECT_EQ(SoldBy("StarterSinglePackageUIController/buy"), EnumName(*offered));
        Press("StarterSinglePackageUIController/close");
        EXPECT_EQ(TopBar(), TopState::Main);
    }
}

// A unit that comes again before the lobby has announced it comes as its cards, and the reward popup shows them as it
// does for a unit owned longer: the starter package bought after the Samurai Pack paid the Samurai's cards unseen.
TEST_F(OffersTest, AUnitThatComesAgainBeforeItIsAnnouncedShowsTheCardsItBecame) {
    Start({3, 5});
    Open("ShopUIController:dice");
    Press("Samurai/buy");
    ConfirmPurchase();
    Finish();
    ASSERT_TRUE(UnitDataArchive::Instance()->UnitDict.at(Enums::UnitType::Samurai).is_new);

    const Holdings before = Owned();
    Open("StarterSinglePackageUIController");
    Press("StarterSinglePackageUIController/buy");
    ConfirmPurchase();
    WaitForPanel("InstantRewardUIController");
    const RewardList shown = ShownInRewardPopup();
    Finish();
    EXPECT_EQ(Owned(), With(before, shown));
}

TEST_F(OffersTest, TheHeroBundleUnlocksEveryHero) {
    Start({.stage = 6, .prepare = [] { HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Knight).Unlock(); }});
    Press("offers/heroOffer");
    Press("HeroPackageUIController/bundle");
    ExpectToGrantWhatItShows("HeroPackageSpecialOfferUIController/buy");
    EXPECT_EQ(HeroDataArchive::Instance()->GetUnlockedHeroCount(), 6);
    EXPECT_FALSE(IsOpen("HeroPackageUIController"));
    EXPECT_FALSE(IsVisible("offers/heroOffer"));
}

TEST_F(OffersTest, AThreeDayPackagePaysOutDayByDay) {
    Start({1, 5});
    Press("offers/threeDays");
    Press("Day3PackageUIController/buy");
    ConfirmPurchase();
    Finish();
    EXPECT_FALSE(IsVisible("day2/claim"));

    Skip(kDay);
    Wait(2);
    EXPECT_FALSE(IsVisible("day3/claim"));
    Press("day2/claim");
    Settle();
    EXPECT_TRUE(offers::IsOwned(Product::New_Day3_Package_1_d2));
    Press("Day3PackageUIController/close");

    Skip(kDay);
    Press("offers/threeDays");
    Settle();
    EXPECT_EQ(purchase::Record(Product::New_Day3_Package_1_d3).curr_buy_cnt, 1);
    EXPECT_TRUE(Shows("All collected!"));
}

/// Bought while the device's clock ran a year ahead, the package counts its days from the start on the clock put
/// right: its second day opens a day later, not a year and a day.
TEST_F(OffersTest, AThreeDayPackageBoughtWhileTheClockRanAheadPaysItsNextDayADayAfterTheClockIsPutRight) {
    Start({1, 5});
    const DateTime rightTime = Now();
    Relaunch(rightTime.AddYears(1));
    Press("offers/threeDays");
    Press("Day3PackageUIController/buy");
    ConfirmPurchase();
    Finish();
    Press("Day3PackageUIController/close");

    // Started again ten minutes on, the day is counted from then, and it stays counted from then at the next start.
    for (const auto& [minutesOn, left] : {std::pair{10, kDay}, {20, kDay - 10 * 60}}) {
        Relaunch(rightTime.AddMinutes(minutesOn));
        Press("offers/threeDays");
        EXPECT_NEAR(CountdownSeconds(Text("day2/locked/text")), left, 60) << minutesOn << " minutes on";
    }
    Skip(kDay);
    Wait(2);
    Press("day2/claim");
    Settle();
    EXPECT_TRUE(offers::IsOwned(Product::New_Day3_Package_1_d2));
}

// A player who left packages unclaimed finds the older package of the epic tier shown first, the older ones coming
// before the newer and the tiers in order, with its second day claimed on sight and its third waiting for its button;
// once that is claimed the tier offers its newer package. A package bought 23 hours ago opens its second day in an
// hour.
TEST_F(OffersTest, AThreeDayPackageLeftUnclaimedIsShownFirstAndPaysItsSecondDayOnSight) {
    Start({1, 5});
    const auto bought = [](Product package, double hoursAgo) {
        auto& record = purchase::Record(package);
        record.curr_buy_cnt = 1;
        record.purchase_date = calendar::Now().AddSeconds(-hoursAgo * kHour);
    };
    const Product olderEpic = BFR::Constants::GetProductByVersion(Product::Day3_Package_3_d1);
    bought(Product::New_Day3_Package_1_d1, 23);
    bought(Product::New_Day3_Package_2_d1, 80);
    bought(olderEpic, 75);
    const auto popup = Day3PackageUIController::Instance();

    OpenScreen("Day3PackageUIController");
    Settle();
    EXPECT_EQ(popup->PackageType, olderEpic);
    EXPECT_TRUE(offers::IsOwned(Product(ToInt(olderEpic) + 1)));
    EXPECT_FALSE(offers::IsOwned(Product(ToInt(olderEpic) + 2)));
    EXPECT_FALSE(offers::IsOwned(Product::New_Day3_Package_2_d2));

    Press("day3/claim");
    Settle();
    EXPECT_TRUE(offers::IsOwned(Product(ToInt(olderEpic) + 2)));
    EXPECT_EQ(popup->PackageType, Product::New_Day3_Package_3_d1);
    EXPECT_TRUE(IsVisible("Day3PackageUIController/buy"));

    Press("Day3PackageUIController/normal");
    EXPECT_EQ(popup->PackageType, Product::New_Day3_Package_1_d1);
    bought(Product::New_Day3_Package_1_d1, 23);
    popup->RefreshUI();
    EXPECT_EQ(Text("day2/locked/text"), "1:0:0");
}

TEST_F(OffersTest, ThePromotionBonusFollowsAllThreePackagesAndEndsTheOffer) {
    Start({.stage = 6, .cardLevel = 4});
    Press("offers/promotionOffer");
    for (const char* package : {"epic", "normal", "rare"}) {
        EXPECT_FALSE(offers::IsOwned(Product::Promotion_Package_Bonus));
        EXPECT_FALSE(IsTappable("bonus/claim")) << "before " << package;
        ExpectToGrantWhatItShows(fmt::format("ui_bm_promotion_packge_{}_title/buy", package));
    }
    Press("PromotionPackageUIController/close");
    Press("offers/promotionOffer");
    ExpectToGrantWhatItShows("bonus/claim");
    EXPECT_FALSE(IsOpen("PromotionPackageUIController"));
    EXPECT_FALSE(IsVisible("offers/promotionOffer"));
}

// A week of promotion counts down in hours alone, as a timed package and a unit's growth offer do, each in its own way.
TEST_F(OffersTest, TheOffersCountTheirTimeInWholeHoursWhateverTheDays) {
    const struct {
        const char* icon;
        Action prepare;
        std::function<void(DateTime)> endAt;
        const char* shown;
    } cases[] = {
        {"offers/promotionOffer", StartPromotion,
         [](DateTime end) { PlayerDataArchive::Instance()->PromotionPackageExpiredTime = end; }, "149:03:"},
        {"offers/timeOffer", StartTimedPackage,
         [](DateTime end) {
             PurchaseDataArchive::Instance()->PackageDict.at(PackageType::Brita_LvUp_1).expired_time = end;
         },
         "149h 03m "},
        {"offers/upgradeOffer", StartUpgradeOffer,
         [](DateTime end) {
             PurchaseDataArchive::Instance()->UpgradePackageDict.at(Product::LvUp_Unit_13_1).expired_time = end;
         },
         "149h 3m"},
    };
    for (const auto& [icon, prepare, endAt, shown] : cases) {
        SCOPED_TRACE(icon);
        Start({.stage = 6, .cardLevel = 4, .prepare = prepare});
        endAt(calendar::Now().AddDays(6).AddHours(5).AddMinutes(3).AddSeconds(30));
        Press(icon);
        Wait(1);
        const auto texts = ScreenReader::Items();
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const UiItem& item) { return item.text.starts_with(shown); }));
    }
}

// The list opens on what is left to buy: at the top, or at the bonus once the first package is bought.
// The week of promotion begins with the first card that can be promoted, and not before.
TEST_F(OffersTest, ThePromotionWeekWaitsForACardThatCanBePromoted) {
    Start({.stage = 6, .cardLevel = 0});
    EXPECT_FALSE(IsVisible("offers/promotionOffer"));
    EXPECT_FALSE(PlayerDataArchive::Instance()->IsSetPromotionPackageExpiredTime);

    CardDataArchive::Instance()->CardDict.begin()->second.level.SetValue(4);
    MainMenuUIController::Instance()->RefreshUI();
    Wait(1);
    EXPECT_TRUE(IsVisible("offers/promotionOffer"));
}

TEST_F(OffersTest, ThePromotionListOpensAtTheBonusOnceTheFirstPackageIsBought) {
    for (const bool isFirstBought : {false, true}) {
        SCOPED_TRACE(isFirstBought);
        Start({.stage = 6, .cardLevel = 4, .prepare = [isFirstBought] {
                   if (isFirstBought) purchase::Record(Product::Promotion_Package_1).BuyPackage();
               }});
        Press("offers/promotionOffer");
        EXPECT_EQ(IsVisible("ui_bm_promotion_packge_normal_title/ui_bm_promotion_packge_normal_title"), !isFirstBought);
        EXPECT_EQ(IsVisible("bonus/claim"), isFirstBought);
    }
}

TEST_F(OffersTest, ThePromotionHintLiesClearOfTheCardsItPointsTo) {
    Start({.stage = 6, .cardLevel = 4});
    Press("offers/promotionOffer");
    const Rect hint = ScreenReader::Item("PromotionPackageUIController/offer_promotion_hint").rect;
    const Rect list = ScreenReader::Item("PromotionPackageUIController/list").rect;
    EXPECT_GT(Area(hint), 0);
    EXPECT_FALSE(hint.Overlaps(list));
}

// A package of three steps shown after one of four, on the same layout, leaves none of the fourth step behind.
TEST_F(OffersTest, APackageShowsItsOwnStepsWithAnArrowBetweenEachTwo) {
    Start({.stage = 2, .prepare = [] {
               StartTimedPackage();
               auto& package = PurchaseDataArchive::Instance()->PackageDict.at(PackageType::Sylph_LvUp_1);
               package.is_showed = true;
               package.expired_time = calendar::Now().AddDays(1);
           }});
    const std::function<int(const Node&, std::string_view)> countShown = [&](const Node& node, std::string_view name) {
        int count = 0;
        for (int index = 0; index < node.ChildCount(); ++index) {
            const Node& child = node.Child(index);
            if (child.IsActiveSelf()) count += (child.name == name) + countShown(child, name);
        }
        return count;
    };
    const auto shown = [&](std::string_view name) {
        return countShown(PackagePopupUIController::Instance()->GetNode(), name);
    };
    PurchasePackageConfig::PackageDict.at(PackageType::Sylph_LvUp_1).purchase_ids.resize(3);
    PackagePopupUIController::Instance()->SetOnUI(PackageType::Brita_LvUp_1, false);
    Wait(0.6);
    EXPECT_EQ(std::pair(shown("step"), shown("arrow")), std::pair(4, 3));
    Press("Sylph_LvUp_1");
    EXPECT_EQ(std::pair(shown("step"), shown("arrow")), std::pair(3, 2));
}

TEST_F(OffersTest, AFreeStepLeftInAnEndedPackageIsHandedOutOnce) {
    Start({.stage = 2, .prepare = StartTimedPackage});
    Press("offers/timeOffer");
    EXPECT_FALSE(IsTappable("step/free"));
    Press("step/buy");
    ConfirmPurchase();
    Finish();
    EXPECT_TRUE(IsTappable("step/free"));

    const Holdings expected = With(Owned(), ShownWith("step/free"));
    Skip(kDay);
    WaitForPanel("InstantRewardUIController", 5);
    Settle();
    EXPECT_EQ(Owned(), expected);
}

TEST_F(OffersTest, APackageWhoseStepWasLeftAtTheStoreStillClosesWhenItEnds) {
    Start({.stage = 2, .prepare = StartTimedPackage});
    Press("offers/timeOffer");
    Press("step/buy");
    Tap("StoreSheet/cancel");
    Settle();
    ASSERT_TRUE(IsOpen("PackagePopupUIController"));

    Skip(kDay);
    Wait(2);
    EXPECT_FALSE(IsOpen("PackagePopupUIController"));
    EXPECT_FALSE(IsVisible("offers/timeOffer"));
}

TEST_F(OffersTest, ARunningPrivilegePaysOnceADayUntilItEnds) {
    const std::string gift = kFiveDaysGift;
    Start({1, 6});
    const int keys = Balance(Item::Gold_Key);
    BuyFiveDaysWithoutAds();

    for (const auto& [away, paid] : {std::pair{kHour, 1}, {kDay, 2}, {5 * kDay, 2}}) {
        Skip(away);
        Relaunch();
        if (IsOpen(gift)) Press(gift + "/ok");
        Settle();
        EXPECT_EQ(Balance(Item::Gold_Key), keys + paid);
    }
}

// A player who holds both the five days without ads and the membership comes back the next day: the lobby hands out the
// five days' gift first, then the membership's, and only then what it offers of itself.
TEST_F(OffersTest, TheFiveDaysGiftComesBeforeTheMembershipsAndBothBeforeTheLobbysOwnPopups) {
    const std::string gift = kFiveDaysGift;
    const std::string vip = "VIPDailyReawrdUIController";
    Start({.chapter = 3, .stage = 5, .quietLobby = false});
    for (int popup = 0; popup < 10 && Panels().size() > 1; ++popup) {  // those of the first visit
        Back();
        Wait(1);
    }
    BuyFiveDaysWithoutAds();
    Open("VIPBenefitsUIController");
    Press("VIPBenefitsUIController/vip/buy");
    ConfirmPurchase();
    Wait(3);
    if (IsOpen(vip)) Press(vip + "/ok");
    Settle();

    Skip(kDay);
    Relaunch();
    WaitForPanel(gift, 5);
    EXPECT_THAT(Panels(), testing::Not(testing::Contains(vip)));
    EXPECT_FALSE(IsOpen("ChallengeUIController"));
    Press(gift + "/ok");
    WaitForPanel(vip, 5);
    EXPECT_FALSE(IsOpen("ChallengeUIController"));
    Press(vip + "/ok");
    WaitForPanel("ChallengeUIController", 5);
}

TEST_F(OffersTest, ABoughtMembershipShowsTheTimeItHasLeftInPlaceOfACheckMark) {
    Start({3, 5});
    Open("VIPBenefitsUIController");
    Press("VIPBenefitsUIController/vip/buy");
    ConfirmPurchase();
    Wait(3);
    if (IsOpen("VIPDailyReawrdUIController")) Press("VIPDailyReawrdUIController/ok");
    Settle();
    ASSERT_TRUE(offers::IsOwned(Product::Monthly_Vip));
    ASSERT_TRUE(IsOpen("VIPBenefitsUIController"));
    EXPECT_TRUE(IsVisible("VIPBenefitsUIController/vip/timeLeft/text"));
    EXPECT_FALSE(IsVisible("VIPBenefitsUIController/vip/activated/offer_active"));
    EXPECT_FALSE(IsVisible("VIPBenefitsUIController/vip/buy"));

    // Whole hours, however many days they make; a time that has run out, not yet reset, reads as none.
    const std::pair<TimeSpan, const char*> clocks[] = {
        {TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4),
         "26:03:04"},
        {TimeSpan::FromDays(29) + TimeSpan::FromSeconds(59.9), "696:00:59"},
        {TimeSpan::Zero(), "00:00:00"},
        {-TimeSpan::FromSeconds(5), "00:00:00"}};
    for (const auto& [left, reads] : clocks) {
        PurchaseDataArchive::Instance()->OnTimeChangeVip(left);
        EXPECT_EQ(Text("VIPBenefitsUIController/vip/timeLeft/text"), reads);
        EXPECT_FALSE(IsVisible("VIPBenefitsUIController/vip/buy"));
        EXPECT_EQ(OverflowingTexts(), std::vector<std::string>()) << reads;
    }
}

struct SaleState {
    bool isOn;
    int adsSeen;
    bool showsFullPrice;
};

class TheDiscountedCard : public OffersTest, public testing::WithParamInterface<SaleState> {};

// The shop's cell shows the full price at the deepest discount alone; the discounted card whenever the sale is on.
TEST_P(TheDiscountedCard, ShowsTheFullPriceWheneverTheSaleIsOn) {
    Start({1, 6});
    BFR::Constants::interstitial_sale_control = GetParam().isOn;
    AutoPopupDataArchive::Instance()->interstitialNoAdsPopupCountAfterInterstitialAd = GetParam().adsSeen;
    Open("AB_AdRemovalCardUIController");
    Wait(0.3);
    ASSERT_TRUE(IsOpen("AB_AdRemovalCardUIController"));
    EXPECT_EQ(IsVisible("AB_AdRemovalCardUIController/fullPrice"), GetParam().showsFullPrice);
}

INSTANTIATE_TEST_SUITE_P(OffersTest, TheDiscountedCard,
                         testing::Values(SaleState{true, 1000, true}, SaleState{true, 0, true},
                                         SaleState{false, 1000, false}));

// Every view of the interstitial offer sells the variant that the sale has come to, 59 while it is off, and only the
// deepest discount shows the full price in the shop and hands the ad-removal card over to its own card.
TEST_F(OffersTest, EveryViewOfTheInterstitialOfferSellsTheVariantThatTheSaleHasComeTo) {
    const int sale = Tessaline::gameConfig().interstitial_ads_sale;
    ASSERT_GT(sale, 0);
    struct Case {
        bool isOn;
        int popupsSeen;
        const char* sold;
        bool isDeepest;
    };
    const Case cases[] = {
        {false, sale, "Interstitial_NoAds", false},
        {true, sale - 1, "Interstitial_NoAds_B", false},
        {true, sale, "Interstitial_NoAds_C", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sold);
        Start({1, 6});
        BFR::Constants::interstitial_sale_control = c.isOn;
        AutoPopupDataArchive::Instance()->interstitialNoAdsPopupCountAfterInterstitialAd = c.popupsSeen;
        Open("ShopUIController:premium");
        EXPECT_EQ(SoldBy("noAds/buy"), c.sold);
        EXPECT_EQ(IsVisible("noAds/fullPrice"), c.isDeepest);

        Open("AdRemovalCardUIController");
        EXPECT_EQ(IsOpen("AdRemovalCardUIController"), !c.isDeepest);
        EXPECT_EQ(IsOpen("AB_AdRemovalCardUIController"), c.isDeepest);
        const char* card =
            c.isDeepest ? "AB_AdRemovalCardUIController/noAds/buy" : "AdRemovalCardUIController/noAds/buy";
        EXPECT_EQ(SoldBy(card), c.sold);
    }
}

// A player whose ads have ended for good without this offer sees it as active in its card, while the discounted card,
// which sells nothing else, closes.
TEST_F(OffersTest, AnAdRemovalOwnedForGoodShowsTheOfferActiveAndClosesTheDiscountedCard) {
    Start({1, 6});
    purchase::Record(Product::Permanent_NoAds).curr_buy_cnt = 1;
    Open("AdRemovalCardUIController");
    EXPECT_TRUE(IsOpen("AdRemovalCardUIController"));
    EXPECT_TRUE(IsVisible("AdRemovalCardUIController/activated/offer_active"));
    EXPECT_FALSE(IsVisible("AdRemovalCardUIController/noAds/buy"));

    Open("AB_AdRemovalCardUIController");
    EXPECT_FALSE(IsOpen("AB_AdRemovalCardUIController"));
}

TEST_F(OffersTest, TheDiscountedCardHoldsItsCloseButtonBackAndRestoresTheTopBar) {
    Start({1, 6});
    BFR::Constants::interstitial_sale_control = true;
    AutoPopupDataArchive::Instance()->interstitialNoAdsPopupCountAfterInterstitialAd = 1000;
    Press("offers/noAds");
    Back();
    Wait(0.3);
    EXPECT_TRUE(IsOpen("AB_AdRemovalCardUIController"));
    EXPECT_FALSE(IsOpen("AdRemovalCardUIController"));
    Press("AB_AdRemovalCardUIController/close");
    EXPECT_EQ(TopBar(), TopState::Main);
}

// The shop's unit cards come on sale at their stages, the Samurai's from 1-3, the Destroyer's from 1-15 and the
// Dragon's from 2-3, and each leaves once its unit is unlocked, in whatever way.
TEST_F(OffersTest, TheUnitCardsOfTheShopComeOnSaleAtTheirStagesWhileTheirUnitsAreLocked) {
    const std::pair<Progress, std::string> cases[] = {
        {{1, 3}, "Samurai"},
        {{1, 14}, "Samurai"},
        {{1, 15}, "Samurai Destroyer"},
        {{2, 3}, "Samurai Destroyer Dragon"},
    };
    const auto onSale = [] {
        std::string cards;
        for (const auto& card :
             ShopUIController::Instance()->PackageTabUI->GetNode().GetAllInChildren<UnitPackageItem>(true)) {
            if (card->IsActiveSelf()) cards += (cards.empty() ? "" : " ") + card->GetNode().name;
        }
        return cards;
    };
    for (const auto& [player, cards] : cases) {
        Start(player);
        Open("ShopUIController:package");
        EXPECT_EQ(onSale(), cards) << player.chapter << "-" << player.stage;
    }
    UnitDataArchive::Instance()->UnitDict.at(Enums::UnitType::Destroyer).is_unlocked = true;
    ShopUIController::Instance()->RefreshUI();
    EXPECT_EQ(onSale(), "Samurai Dragon");
}

// The Destroyer's popup shows its value until it is bought, and its reward leaves out the unit, which is announced
// apart.
TEST_F(OffersTest, TheDestroyerPopupShowsItsValueUntilOwnedAndItsRewardLeavesOutTheUnit) {
    Start({1, 15});
    Open("UnitDestroyerPackageUIController");
    const auto* product = ProductAround("UnitDestroyerPackageUIController/buy");
    ASSERT_TRUE(product);
    EXPECT_TRUE(IsVisible("UnitDestroyerPackageUIController/value/text"));
    const int value = product->value_tag;
    PurchaseConfig::ProductDict.at(product->purchase_item).value_tag = 0;
    UnitDestroyerPackageUIController::Instance()->RefreshUI();
    EXPECT_FALSE(IsVisible("UnitDestroyerPackageUIController/value/text"));
    PurchaseConfig::ProductDict.at(product->purchase_item).value_tag = value;

    Press("UnitDestroyerPackageUIController/buy");
    ConfirmPurchase();
    WaitForPanel("InstantRewardUIController");
    EXPECT_EQ(KindsAndCounts(ShownInRewardPopup()), KindsAndCounts(purchase::WithoutCharacters(product->items)));
    Finish();
    EXPECT_FALSE(IsOpen("UnitDestroyerPackageUIController"));
    Open("UnitDestroyerPackageUIController");
    EXPECT_FALSE(IsVisible("UnitDestroyerPackageUIController/value/text"));
    EXPECT_FALSE(IsVisible("UnitDestroyerPackageUIController/buy"));
}

TEST_F(OffersTest, UnitOffersTurnBySwipeAndSurviveAPreview) {
    Start({2, 3});
    Press("offers/unitOffer");
    Drag({100, 500}, {440, 500});
    Wait(0.3);
    Press("UnitPackageUIController/preview");
    Back();
    Wait(0.6);
    ExpectToGrantWhatItShows("UnitPackageUIController/buy");
    EXPECT_TRUE(UnitDataArchive::Instance()->IsUnlocked(Enums::UnitType::Dragon));
    Press("UnitPackageUIController/close");
    EXPECT_EQ(TopBar(), TopState::Main);
}

// A player past Normal 2-3 who already owns some of the three units: the popup pages through the others, lights the dot
// of the page shown, and wraps round at either end.
TEST_F(OffersTest, TheUnitOfferLightsTheDotOfItsPageAndSwipesRoundTheOffersStillOnSale) {
    using Enums::UnitType;
    const auto shown = [] { return Text("UnitPackageUIController/bgImage/Popup/text#2"); };
    const auto litDot = [] {
        const Node* pages = nullptr;
        const std::function<void(const Node&)> find = [&](const Node& node) {
            for (const auto& child : node.ChildNodes())
                child->name == "pages" ? void(pages = child.get()) : find(*child);
        };
        find(UnitPackageUIController::Instance()->GetNode());
        if (!pages || !pages->IsActiveInHierarchy()) return std::string("none");
        std::string dots;
        for (const auto& dot : pages->ChildNodes())
            if (dot->IsActiveSelf()) dots += dot->Get<SpriteChangeController>()->SpriteIndex() ? "*" : ".";
        return dots;
    };
    struct Case {
        std::vector<UnitType> owned;
        UnitType opensOn;
        std::vector<std::pair<std::string, std::string>> pages;  // shown first, then after each swipe to the left
    };
    const Case cases[] = {
        {{}, UnitType::Dragon, {{"Dragon", "..*"}, {"Destroyer", "*.."}, {"Samurai", ".*."}}},
        {{UnitType::Destroyer}, UnitType::Samurai, {{"Samurai", "*."}, {"Dragon", ".*"}, {"Samurai", "*."}}},
        {{UnitType::Samurai}, UnitType::Samurai, {{"Destroyer", "*."}, {"Dragon", ".*"}}},
        {{UnitType::Samurai, UnitType::Destroyer}, UnitType::Dragon, {{"Dragon", "none"}, {"Dragon", "none"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("opened on {} owning {}", EnumName(test.opensOn), test.owned.size()));
        Start({.chapter = 2, .stage = 3, .prepare = [&] {
                   for (UnitType unit : test.owned) UnitDataArchive::Instance()->UnitDict.at(unit).Unlock();
               }});
        UnitPackageUIController::Instance()->SetOnUI(test.opensOn);
        Wait(0.6);
        for (const auto& [title, dots] : test.pages) {
            EXPECT_EQ(shown(), title);
            EXPECT_EQ(litDot(), dots) << title;
            Drag({440, 500}, {100, 500});
            Wait(0.3);
        }
        Drag({100, 500}, {440, 500});
        Wait(0.3);
        EXPECT_EQ(shown(), test.pages.back().first) << "a swipe to the right turns back";
    }
    Start({.chapter = 2, .stage = 3, .prepare = [] {
               for (UnitType unit : UnitPackageUIController::kPages)
                   UnitDataArchive::Instance()->UnitDict.at(unit).Unlock();
           }});
    for (const UnitType unit : {UnitType::Destroyer, UnitType::Samurai, UnitType::Dragon, UnitType::None}) {
        UnitPackageUIController::Instance()->SetOnUI(unit);
        Wait(0.6);
        EXPECT_FALSE(IsOpen("UnitPackageUIController")) << EnumName(unit);
    }
}

TEST_F(OffersTest, ASixthCountedIconTurnsTheColumnIntoAFolder) {
    Start({.chapter = 1, .stage = 19, .cardLevel = 4, .prepare = StartUpgradeOffer});
    EXPECT_FALSE(IsVisible("offers/unfold"));
    Start({.chapter = 1, .stage = 20, .cardLevel = 4, .prepare = StartUpgradeOffer});
    Press("offers/unfold");
    EXPECT_EQ(offers::Icons()->GetNode().Size().y, 1025);
    Press("offers/fold");
    EXPECT_EQ(offers::Icons()->GetNode().Size().y, 775);
    EXPECT_TRUE(IsTappable("offers/unfold"));
}

// The promotion is one of six counted icons when its week ends in the open lobby. Its icon goes at once, and the
// column keeps its folder until the next that lays it out: the no-ads icon, within the second.
TEST_F(OffersTest, ThePromotionIconLeavesTheColumnToBeLaidOutByTheOthers) {
    Start({.chapter = 1, .stage = 20, .cardLevel = 4, .prepare = StartUpgradeOffer});
    ASSERT_TRUE(IsVisible("offers/promotionOffer"));
    ASSERT_TRUE(IsVisible("offers/unfold"));
    PlayerDataArchive::Instance()->PromotionPackageExpiredTime = calendar::Now();
    offers::Icons()->promotionPackageIcon->RefreshUI();
    EXPECT_FALSE(IsVisible("offers/promotionOffer"));
    EXPECT_TRUE(IsVisible("offers/unfold"));
    Wait(1.1);
    EXPECT_FALSE(IsVisible("offers/unfold"));
}

// The unit and time offers stand in the column without counting toward its folder: five counted icons beside them
// leave it plain, and a sixth one folds it, its dot lit with theirs.
TEST_F(OffersTest, OnlyTheCountedIconsFoldTheColumn) {
    Start({.chapter = 1, .stage = 19, .cardLevel = 4, .prepare = [] {
               StartUpgradeOffer();
               StartTimedPackage();
           }});
    ASSERT_TRUE(IsVisible("offers/unitOffer"));
    ASSERT_TRUE(IsVisible("offers/timeOffer"));
    EXPECT_FALSE(IsVisible("offers/unfold"));

    Start({.chapter = 1, .stage = 20, .cardLevel = 4, .prepare = StartUpgradeOffer});
    EXPECT_TRUE(IsVisible("offers/unfold"));
    EXPECT_TRUE(offers::Icons()->GetNode().Find("folder/redDot")->IsActiveInHierarchy());
}

// Once lit, the chapter package's dot stays through the lobby's refreshes until a chapter popup puts it out; then it
// lights again on the next day's notice or in a new chapter.
TEST_F(OffersTest, TheChapterDotStaysLitUntilItsPopupPutsItOut) {
    Start({.chapter = 1, .stage = 20});
    const auto icon = offers::Icons()->chapterPackageIcon;
    auto& notice = PlayerDataArchive::Instance()->ChapterPackageNotiActiveTime;
    const DateTime tomorrow = calendar::Now().AddDays(1);
    ASSERT_TRUE(icon->IsActiveSelf());
    notice = calendar::Now();
    icon->RefreshUI();
    ASSERT_TRUE(icon->isNotiActive());

    notice = tomorrow;
    icon->RefreshUI();
    EXPECT_TRUE(icon->isNotiActive()) << "a lit dot is not looked at again";
    icon->NotiOnOff(false);
    icon->RefreshUI();
    EXPECT_FALSE(icon->isNotiActive());
    GameManager::Instance()->SetCurrentStage({Enums::StageDifficulty::Normal, 3, 1});
    icon->RefreshUI();
    EXPECT_TRUE(icon->isNotiActive()) << "a new chapter";
}

// The growth offer's countdown gives whole hours past a day, then minutes and seconds.
TEST_F(OffersTest, TheGrowthOffersCountdownCountsWholeHours) {
    Start({.stage = 2, .prepare = StartUpgradeOffer});
    auto& offer = PurchaseDataArchive::Instance()->UpgradePackageDict.at(Product::LvUp_Unit_13_1);
    offer.expired_time = calendar::Now().AddHours(26).AddMinutes(5).AddSeconds(7);
    const auto icon = offers::Icons()->upgradePackageIcon;
    icon->RefreshUI();
    EXPECT_EQ(icon->remainTimeText->Text(), "26:05:07");
}

TEST_F(OffersTest, TheUnfoldedColumnShowsItsCaptionsWholeAndCoversNoTextInEveryLanguageOnShortAndTallWindows) {
    using Language = LocalizationManager::LanguageType;
    const Action withTimedPackage = [] {
        StartPromotion();
        StartTimedPackage();
    };
    for (const Action& prepare : {Action(StartPromotion), withTimedPackage}) {
        Start({.chapter = 5, .stage = 10, .prepare = prepare});
        Press("offers/unfold");
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
            for (const int height : {960, 1170}) {
                Screen::FitToWindow(540, height);
                Frames(2);
                const auto where = fmt::format("{} at {}", EnumName(static_cast<Language>(language)), height);
                ExpectCaptionsUncovered(where);
                ExpectLobbyTextsClearOfTheColumn(where);
            }
        }
    }
}

TEST_F(OffersTest, ANewUpgradeOfferOpensByItselfOnce) {
    Start({.stage = 2, .prepare = StartUpgradeOffer});
    const auto game = GameManager::Instance();
    PurchaseDataArchive::Instance()->AddUpgradePackage(Product::LvUp_Unit_15_1);
    game->PopupAutoUpgradePackage();
    Wait(0.6);
    EXPECT_EQ(ShownWith("UnitUpgradePackageUIController/buy"), purchase::Contents(Product::LvUp_Unit_15_1));
    Press("UnitUpgradePackageUIController/close");
    game->PopupAutoUpgradePackage();
    EXPECT_FALSE(IsOpen("UnitUpgradePackageUIController"));
}

TEST_F(OffersTest, AnUpgradeOfferThatEndsWhileTheStoreAsksIsGrantedAsConfirmedThoughAnotherTakesItsPage) {
    Start({.stage = 2, .prepare = StartUpgradeOffer});
    Skip(kHour);
    PurchaseDataArchive::Instance()->AddUpgradePackage(Product::LvUp_Unit_15_1);
    Open("UnitUpgradePackageUIController");
    const RewardList shown = ShownWith("UnitUpgradePackageUIController/buy");
    ASSERT_EQ(shown, purchase::Contents(Product::LvUp_Unit_13_1)) << "the offer that ends first leads";
    const Holdings expected = With(Owned(), shown);

    Press("UnitUpgradePackageUIController/buy");
    ASSERT_TRUE(IsOpen("StoreSheet"));
    // The first offer runs out while the sheet still asks; the second, an hour younger, stands.
    Skip(UnitUpgradePackageUIController::TimeLeft(Product::LvUp_Unit_13_1).TotalSeconds() + 60);
    Wait(1);
    ASSERT_TRUE(IsOpen("StoreSheet"));
    ConfirmPurchase();
    Finish();
    EXPECT_EQ(purchase::Record(Product::LvUp_Unit_13_1).curr_buy_cnt, 1);
    EXPECT_EQ(purchase::Record(Product::LvUp_Unit_15_1).curr_buy_cnt, 0);
    EXPECT_EQ(Owned(), expected);
    EXPECT_FALSE(LoadingPopup::Instance()->IsOpen());
}

TEST(PageControlTest, TheMiddleDotStandsForTheInnerPages) {
    std::vector<int> dots;
    for (int page = 0; page < 7; ++page) dots.push_back(PageControl::DotOf(page, 7));
    EXPECT_THAT(dots, testing::ElementsAre(0, 1, 2, 2, 2, 3, 4));
}

}  // namespace

}  // namespace bf
