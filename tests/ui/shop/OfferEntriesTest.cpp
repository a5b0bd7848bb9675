/*
 * Drives the game from its lobby, shop, unit screen and battles to the offers they lead to, buys
 * there, and checks what was granted and which entry points vanish. The shared fixture supplies
 * the routes, such as losing a battle or opening the hero choice, and the tests start a player at
 * a chosen stage before taking one. Expected grants are read from the panel before the purchase,
 * so a panel and its product are checked against each other. Two parameterized suites run the same
 * scenario over a table: one for offers that open by themselves after a win, one for the products
 * that speed up battles.
 */
#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/hud/HeroChoiceUIController.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/heroes/HeroConfig.h"
#include "config/shop/AutoPopupConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/localization/LocalizationManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "engine/time/Time.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/shop/OffersTest.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::UnitType;
using Kind = Enums::AutoPopup;
using Product = Enums::ProductType;
using HeroState = HeroChoiceItem::ButtonState;

// The same number stands in Promotion_Unit_13_1, the product expected for this unit below, so the
// two have to change together.
constexpr int kWolfRider = 13;

std::string Say(const std::string& key) { return LocalizationManager::Instance()->GetText(key); }

// Asks the archive anew on each call, so it can be used on both sides of a relaunch.
bool Owns(Product product) { return PurchaseDataArchive::Instance()->IsPurchased(product); }

/// Reaches each offer from the screen that leads to it, as a player would.
class OfferEntries : public OffersTest {
protected:
    // Leaves the defeat tip open for the caller. The choice panel that opens at the start of the
    // battle is closed before the battle is ended.
    void PlayAndLose() {
        Press("MainMenuUIController/play");
        // A fatal assertion in a helper returns from the helper only; the calling test runs on and
        // fails at its own next step.
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
        WaitForPanel("ChoiceUIController_AB");
        ChoiceUIController_AB::Instance()->CloseUI();
        Wait(1);
        EndBattle(false);
        WaitForPanel("DeathTipUIcontroller");
        Wait(0.5);
    }

    /// Back in the lobby after a won battle, with the automatic popups of the table as due as a new player's.
    void ComeBackFromAWin() {
        // Reset before the battle, so that the popup records are already blank when the win brings
        // the player back to the lobby.
        AutoPopupDataArchive::Instance()->SetData(std::nullopt);
        StartBattle(GameManager::Instance()->CurrentStage());
        WaitForPanel("ChoiceUIController_AB");
        ChoiceUIController_AB::Instance()->CloseUI();
        EndBattle(true);
        LeaveResult();
    }

    /// The hero choice in a battle that has gone on long enough for a hero.
    void OpenHeroChoice() {
        StartBattle({Enums::StageDifficulty::Normal, 1, 9});
        WaitForPanel("ChoiceUIController_AB");
        ChoiceUIController_AB::Instance()->CloseUI();
        Wait(0.5);
        auto& fortress = *GameModeManager::Instance()->CurrentModeController()->enemyFortress;
        // Half of the enemy fortress's health is taken away directly, in place of fighting for it,
        // before the summon button is activated.
        fortress.Hp.SetValue(fortress.MaxHp / 2);
        MainBattleUIController::Instance()->ActiveHeroSummonButton();
        Press("summonHero");
        ASSERT_TRUE(IsOpen("HeroChoiceUIController"));
    }

    /// The path of the hero's button in the hero choice, which lists the heroes in the table's order.
    static std::string HeroButton(HeroType hero) {
        // Counts from 1, because the index is raised before the comparison: the first hero in the
        // table gives 1, the third gives 3. A hero that is not in the table would end the loop
        // with the index of the last one, so pass only heroes that HeroDict holds.
        int index = 0;
        for (const auto& [type, row] : HeroConfig::HeroDict) {
            ++index;
            if (type == hero) break;
        }
        // The first match on the screen carries no number, so index 1 becomes "hero" and index 3
        // becomes "hero#3".
        return index == 1 ? "hero" : fmt::format("hero#{}", index);
    }

    static HeroState StateOf(const std::string& button) {
        return ScreenReader::Item(button).node->Get<HeroChoiceItem>()->buttonState();
    }

    // Cards on the units tab are named by card id, not unit id, hence the lookup.
    void OpenUnitInfo(int unitId) {
        Press("BottomTabUIController/units");
        Press(fmt::format("card_{}", NewCardConfig::GetCardId(unitId)));
        ASSERT_TRUE(IsOpen("UnitInfoUIController_New"));
    }
};

// The wanted hero's button goes through Locked, Actived and Selected: the purchase moves it to the
// second state, a further press to the third, and only then is the summon pressed. The hero choice
// has to stay open beneath the offer for this to work.
TEST_F(OfferEntries, ALockedHeroInTheHeroChoiceLeadsToItsOfferAndCanBeSummonedOnceBought) {
    Start({.stage = 8, .prepare = [] { HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Knight).Unlock(); }});
    OpenHeroChoice();
    const HeroType wanted = HeroType::Hero_Seraph;
    const std::string button = HeroButton(wanted);
    ASSERT_EQ(StateOf(button), HeroState::Locked);

    Press(button);
    ASSERT_TRUE(IsOpen("HeroPackageUIController"));
    EXPECT_TRUE(IsOpen("HeroChoiceUIController"));
    // Buying the package of another hero would unlock the wrong one.
    ExpectToGrantWhatItShows("HeroPackageUIController/buy", {{Item::Hero, ToInt(wanted)}});
    // The package may or may not close itself once bought; both are accepted, and the hero choice
    // must be on top for the next press.
    if (IsOpen("HeroPackageUIController")) Press("HeroPackageUIController/close");

    EXPECT_EQ(StateOf(button), HeroState::Actived);
    Press(button);
    EXPECT_EQ(StateOf(button), HeroState::Selected);
    Press("HeroChoiceUIController/summon");
    EXPECT_FALSE(IsOpen("HeroChoiceUIController"));
}

TEST_F(OfferEntries, TheDefeatBannerSellsTheLockedUnitAndLetsGoOfItOnceBought) {
    Start({.stage = 4, .balances = {{Item::Energy, 100}}});
    PlayAndLose();
    ASSERT_TRUE(IsVisible("DeathTipUIcontroller/offer"));
    Press("DeathTipUIcontroller/offer");
    ASSERT_TRUE(IsOpen("UnitPackageUIController"));
    EXPECT_TRUE(IsVisible("UnitPackageUIController/Samurai"));

    ExpectToGrantWhatItShows("UnitPackageUIController/buy");
    EXPECT_TRUE(UnitDataArchive::Instance()->IsUnlocked(UnitType::Samurai));
    EXPECT_FALSE(IsOpen("UnitPackageUIController"));
    EXPECT_FALSE(IsVisible("DeathTipUIcontroller/offer"));
    EXPECT_TRUE(IsTappable("DeathTipUIcontroller/retry"));
}

// The defeat tip stays while starter packages are left to buy and goes with the last of them.
TEST_F(OfferEntries, TheLastStarterPackageBoughtAfterADefeatClosesTheDefeatTip) {
    Start({.stage = 4, .balances = {{Item::Energy, 100}}});
    // With the first package recorded as bought, two are left, and the loop below can end on the
    // last one.
    purchase::Record(Product::Starter_Package_1_B).curr_buy_cnt = 1;
    PlayAndLose();
    // The order matters: the panel is expected to sell package 2 first and package 3 only after
    // it. The defeat tip must therefore still be open after the first round and gone after the
    // second.
    for (const Product last : {Product::Starter_Package_2, Product::Starter_Package_3}) {
        SCOPED_TRACE(EnumName(last));
        Open("StarterSinglePackageUIController");
        ASSERT_EQ(SoldBy("StarterSinglePackageUIController/buy"), EnumName(last));
        Press("StarterSinglePackageUIController/buy");
        ConfirmPurchase();
        Finish();
        ASSERT_TRUE(Owns(last));
        EXPECT_EQ(IsOpen("DeathTipUIcontroller"), last != Product::Starter_Package_3);
        if (IsOpen("StarterSinglePackageUIController")) Press("StarterSinglePackageUIController/close");
    }
    EXPECT_FALSE(IsOpen("StarterSinglePackageUIController"));
}

TEST_F(OfferEntries, TheUnitScreenLeadsToTheUnitsOfferAndOpensANewOneAsItCloses) {
    // A level short of the first promotion, with the cards for that level.
    Start({.stage = 6, .balances = {{Item::Gold, 100000}}, .ownsEverything = true, .prepare = [] {
               const Enums::Tier tier = UnitConfig::UnitDict.at(kWolfRider).unit_tier;
               const int cardId = NewCardConfig::GetCardId(kWolfRider);
               // One upgrade then reaches the promotion's level: with a need_level of 5, the card
               // would start at 4.
               CardDataArchive::Instance()->CardDict.at(cardId).level.SetValue(
                   PromotionConfig::PromotionDict.at(tier).at(1).need_level - 1);
               CardDataArchive::Instance()->AddCard(cardId, 1000);
               // Drops upgrade offers already on record, so that the one seen after the upgrade
               // can only come from it.
               PurchaseDataArchive::Instance()->UpgradePackageDict.clear();
           }});
    OpenUnitInfo(kWolfRider);
    EXPECT_FALSE(IsVisible("UnitInfoUIController_New/offer"));
    Press("upgrade");
    // An upgrade may bring up the ability panel, which would cover the offer.
    if (IsOpen("AbilityUpgradeUIController")) Press("AbilityUpgradeUIController/outside");
    ASSERT_TRUE(IsVisible("UnitInfoUIController_New/offer"));

    Press("UnitInfoUIController_New/close");
    // Nothing is pressed here: closing the unit screen has to open the new offer by itself. The
    // second visit reaches the same offer through its button.
    WaitForPanel("UnitUpgradePackageUIController", 3);
    EXPECT_EQ(ShownWith("UnitUpgradePackageUIController/buy"), purchase::Contents(Product::Promotion_Unit_13_1));
    Press("UnitUpgradePackageUIController/close");

    OpenUnitInfo(kWolfRider);
    Press("UnitInfoUIController_New/offer");
    ASSERT_TRUE(IsOpen("UnitUpgradePackageUIController"));
    ExpectToGrantWhatItShows("UnitUpgradePackageUIController/buy");
    EXPECT_TRUE(Owns(Product::Promotion_Unit_13_1));
    if (IsOpen("UnitUpgradePackageUIController")) Press("UnitUpgradePackageUIController/close");
    EXPECT_FALSE(IsVisible("UnitInfoUIController_New/offer"));
    Press("UnitInfoUIController_New/close");
    // Gives an offer time to open, without which the check for its absence would pass too early.
    Wait(1);
    EXPECT_FALSE(IsOpen("UnitUpgradePackageUIController"));
}

TEST_F(OfferEntries, TheChapterIconSellsTheFinishedChaptersPackage) {
    Start({2, 1});
    ASSERT_TRUE(IsVisible("offers/chapterOffer"));
    Press("offers/chapterOffer");
    ASSERT_TRUE(IsOpen("ChapterPackageUIController_All"));
    // Worked out before the purchase, as the panel may be gone afterwards. The exact comparison
    // also fails if the double tap grants the contents twice.
    const Holdings expected = With(Owned(), ShownWith("ChapterPackageUIController_All/buy"));
    DoubleTap("ChapterPackageUIController_All/buy");
    ConfirmPurchase();
    Finish();
    EXPECT_EQ(Owned(), expected);
    if (IsOpen("ChapterPackageUIController_All")) Press("ChapterPackageUIController_All/close");
    EXPECT_FALSE(IsVisible("offers/chapterOffer"));
    EXPECT_EQ(TopBar(), TopState::Main);
}

TEST_F(OfferEntries, TheShopsOfferCellsGrantWhatTheyShowAndLeaveOnceBought) {
    Start({1, 20});
    for (const auto& [tab, button] : {std::pair{"ShopUIController:package", "Samurai/buy"},
                                      {"ShopUIController:package", "Destroyer/buy"},
                                      {"ShopUIController:premium", "noAds/buy"}}) {
        SCOPED_TRACE(button);
        Open(tab);
        ExpectToGrantWhatItShows(button);
        EXPECT_FALSE(IsVisible(button));
    }
    // Purchases made in the shop must also take the matching offer icons out of the lobby.
    EXPECT_TRUE(Owns(Product::Interstitial_NoAds));
    Press("BottomTabUIController/battle");
    EXPECT_FALSE(IsVisible("offers/noAds"));
    EXPECT_FALSE(IsVisible("offers/unitOffer"));
}

// One row of the table: the popup to queue, the player who qualifies for it and the panel that
// should open. An empty text skips the check of which offer is shown.
struct QueuedOffer {
    Kind kind;
    Progress player;
    std::string panel;
    /// A text that tells which of the panel's offers it opened on.
    std::string shows = {};
};

class EachQueuedOffer : public OfferEntries, public testing::WithParamInterface<QueuedOffer> {};

TEST_P(EachQueuedOffer, OpensByItselfAfterABattleAndLetsTheLobbyRestOnceClosed) {
    const QueuedOffer& offer = GetParam();
    Start(offer.player);
    const auto kind = offer.kind;
    // Replaces the whole table with a single row, so no other automatic popup can open first or
    // follow.
    AutoPopupConfig::SetConfig({{ToInt(kind), kind, Enums::AutoPopupPlace::Main_Victory, 1, 1, 0, 1, 0, {}}});
    ComeBackFromAWin();
    WaitForPanel(offer.panel, 10);
    Wait(2);
    if (!offer.shows.empty()) {
        EXPECT_TRUE(Shows(Say(offer.shows)));
    }
    EXPECT_THAT(OverflowingTexts(), testing::IsEmpty());
    // Tried repeatedly, since the close button may not be reachable as soon as the panel is open.
    ASSERT_TRUE(WaitUntil([&] { return TapIfReachable(offer.panel + "/close"); }, 5));
    ASSERT_TRUE(WaitUntil([] { return MainUIController::Instance()->PopupAndTutorialIsDone; }, 5));
    EXPECT_FALSE(IsOpen(offer.panel));
    EXPECT_EQ(TopBar(), TopState::Main);
}

// The first three rows share one panel and differ only in the unit it sells, so they name the text
// that tells them apart.
const QueuedOffer kQueuedOffers[] = {
    {Kind::StarterPackage, {1, 3}, "UnitPackageUIController", "unit_name_11"},
    {Kind::DestroyerPackage, {1, 15}, "UnitPackageUIController", "unit_name_26"},
    {Kind::DragonPackage, {2, 3}, "UnitPackageUIController", "unit_name_19"},
    {Kind::InterstitialNoAds, {1, 4}, "AdRemovalCardUIController"},
    {Kind::ThreeDaysPackage, {1, 8}, "Day3PackageUIController"},
    {Kind::HeroPackage, {1, 6}, "HeroPackageUIController"},
    {Kind::PromotionPackage, {.stage = 6, .cardLevel = 4}, "PromotionPackageUIController"},
    {Kind::ChapterPackage_Single, {1, 20}, "ChapterPackageUIController"},
};

// Tests are named after the kind, and names within a suite must be unique, so a kind can appear in
// the table only once.
INSTANTIATE_TEST_SUITE_P(Lobby, EachQueuedOffer, testing::ValuesIn(kQueuedOffers),
                         [](const auto& row) { return std::string(EnumName(row.param.kind)); });

TEST_F(OfferEntries, AChapterPackageBoughtWhileAnEarlierPopupIsOpenIsNotOfferedAgainAfterIt) {
    Start({2, 20});
    const auto victory = Enums::AutoPopupPlace::Main_Victory;
    AutoPopupConfig::SetConfig({{1, Kind::ThreeDaysPackage, victory, 1, 1, 0, 1, 0, {}},
                                {2, Kind::ChapterPackage_Single, victory, 2, 1, 0, 1, 0, {}}});
    ComeBackFromAWin();
    WaitForPanel("Day3PackageUIController", 10);
    const auto purchases = PurchaseDataArchive::Instance();
    // Bought behind the open popup, while the chapter offer is still waiting its turn. The offer
    // that follows must then be for chapter 1, not chapter 2.
    purchases->PurchaseDict.at(purchases->GetChapterPackageProductType(2)).BuyPackage();
    ASSERT_TRUE(WaitUntil([this] { return TapIfReachable("Day3PackageUIController/close"); }, 5));

    WaitForPanel("ChapterPackageUIController", 10);
    const auto titleOf = [](int chapter) {
        return LocalizationManager::Instance()->Format("main_package_popup_chapter_title", chapter);
    };
    EXPECT_TRUE(ScreenReader::Shows(titleOf(1)));
    EXPECT_FALSE(ScreenReader::Shows(titleOf(2)));
}

struct SpeedProduct {
    const char* buy;
    Product product;
    /// What it turns into at the next start.
    std::vector<Product> becomes;
    // Expected both of the ownership of Permanent_NoAds after the relaunch and of the gift's ad
    // being skipped.
    bool skipsAds;
};

class EachSpeedProduct : public OfferEntries, public testing::WithParamInterface<SpeedProduct> {};

TEST_P(EachSpeedProduct, SpeedsUpBattlesSellsOutBothAndBecomesAMembershipAtTheNextStart) {
    const SpeedProduct& bought = GetParam();
    Start({.stage = 6, .balances = {{Item::Noads_Ticket, 0}}});
    // Switched off first, so that finding it on afterwards shows the purchase did it.
    PlayerDataArchive::Instance()->SetOnOffSpeedUp(false);
    Open("AdsRemovePackageUIController");
    DoubleTap(bought.buy);
    ConfirmPurchase();
    Settle();
    EXPECT_EQ(purchase::Record(bought.product).curr_buy_cnt, 1);
    EXPECT_TRUE(PlayerDataArchive::Instance()->IsSpeedUpOn);
    EXPECT_FALSE(IsOpen("AdsRemovePackageUIController"));
    Open("AdsRemovePackageUIController");
    EXPECT_FALSE(IsVisible("AdsRemovePackageUIController/buy"));
    Press("AdsRemovePackageUIController/close");

    Relaunch();
    // The restart swaps the bought product for those in the becomes list, so it must no longer
    // count as owned itself.
    EXPECT_FALSE(Owns(bought.product));
    for (const Product product : bought.becomes) EXPECT_TRUE(Owns(product)) << EnumName(product);
    EXPECT_EQ(Owns(Product::Permanent_NoAds), bought.skipsAds);
    WaitForPanel("VIPDailyReawrdUIController", 5);
    Press("VIPDailyReawrdUIController/ok");
    Settle();

    Open("ShopUIController:gold");
    // The free gift is taken before the balance is read; otherwise its gold could be mistaken for
    // the ad's.
    Tap("gold_gift/free");
    Settle();
    const int gold = Balance(Item::Gold);
    Tap("gold_gift/ad");
    Wait(1);
    // Gold within a second means no ad was in the way. For the product that keeps ads, the balance
    // must not have risen yet, and the open ad is closed afterwards.
    EXPECT_EQ(Balance(Item::Gold) > gold, bought.skipsAds) << "the ad is skipped";
    if (!bought.skipsAds) CloseAd();
    Settle();
    Press("BottomTabUIController/battle");

    StartBattle({Enums::StageDifficulty::Normal, 1, 6});
    WaitForPanel("ChoiceUIController_AB");
    ChoiceUIController_AB::Instance()->CloseUI();
    Wait(1);
    // Battles run at 1.5 times the normal speed while the speed-up is on, and tapping its button
    // returns them to 1.
    EXPECT_FLOAT_EQ(Time::Scale(), 1.5f);
    Tap("speedOn");
    Wait(0.2);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, EachSpeedProduct,
    testing::Values(SpeedProduct{"AdsRemovePackageUIController/buy",
                                 Product::No_Ads,
                                 {Product::Monthly_Vip, Product::Permanent_NoAds},
                                 true},
                    SpeedProduct{"AdsRemovePackageUIController/buy#2", Product::Speed, {Product::Monthly_Vip}, false}),
    [](const auto& row) { return std::string(EnumName(row.param.product)); });

}  // namespace
}  // namespace bf
