/*
 * Plays the shop's roulette strip and the token roulette's wheel through taps, and checks that the
 * item which stops at the pointer is the one granted, that each draw takes its price once, and
 * that the odds pages agree with the drop tables. Each test launches the game in a chosen state
 * with StartAt, opens the strip or the wheel or looks at the lobby, then compares what is shown
 * with the balances and records. The configuration tables are shared static state that several
 * tests edit in place; edits to drops or the jackpot's number that a strip or wheel is to be built
 * from come after StartAt and before that screen is opened. The last tests cover the lobby's icon:
 * when it appears, its countdown and red dot, and the timing of its animation frame by frame.
 */
#include <climits>

#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/grand_roulette/GrandRoulette.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/ShopTest.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

namespace {

// Helpers for both roulettes. They assume that StartAt has run, and those that read a strip or a
// wheel also need its screen to have been opened.
class RouletteTest : public ShopTest {
protected:
    /// The cell that stands nearest to the roulette's pointer.
    template <class Cell>
    static Ref<Cell> UnderPointer(const Node& roulette) {
        // The pointer is found by its node's name and the cells by their type, so one search
        // serves the strip and the wheel alike. The roulette must hold a node named "pointer" and
        // at least one cell, since neither lookup handles an empty result.
        const auto images = roulette.GetAllInChildren<Image>();
        const Vec2 pointer = (*FindIf(images, [&](const auto& image) { return image->GetNode().name == "pointer"; }))
                                 ->GetNode()
                                 .Position();
        // Plain distance in world space decides, so it makes no difference whether the cells lie
        // in a row or round a circle.
        return std::ranges::min(roulette.GetAllInChildren<Cell>(), {}, [&](const auto& cell) {
            const Vec2 offset = cell->GetNode().Position() - pointer;
            return std::hypot(offset.x, offset.y);
        });
    }

    /// Waits for the reward popup and reads it.
    RewardList Won() {
        // The cells are read only once the panel is there and has had 0.2 s to fill. The result
        // keeps the order of the cells, so comparing it with a list of one item also proves that
        // nothing else was won.
        WaitForPanel("InstantRewardUIController");
        Wait(0.2);
        RewardList shown;
        for (const auto& cell : InstantRewardUIController::Instance()->GetNode().GetAllInChildren<RewardItem>())
            shown.push_back(cell->itemData);
        return shown;
    }

    // Looked up anew at each call, because a new StartAt may leave an earlier reference pointing
    // at a screen that is gone.
    static Node& Strip() { return ShopUIController::Instance()->GetNode().GetInChildren<GrandRoulette>()->GetNode(); }

    void OpenStrip() {
        Open("ShopUIController:package");
        ShopUIController::Instance()->PackageTabUI->SetScroll_Roulette();
        Wait(1);
    }

    // The popup is read first and the strip straight after it, before Settle lets more time pass
    // and the strip can move on from where it stopped.
    void ExpectStripOnItsReward() {
        const RewardList won = Won();
        EXPECT_EQ(won, RewardList{UnderPointer<RouletteItem>(Strip())->item});
        Settle();
    }

    // A wheel slot carries the number of its drop, not the item, so the item comes from the drop
    // table. That makes the result comparable with what Won() reads from the popup.
    static ItemCount WheelSlot() {
        const auto slot = UnderPointer<RouletteRewardItem>(RouletteUIController::Instance()->GetNode());
        return NewDropConfig::DropIdxDict.at(slot->dropIndex).value;
    }

    void OpenWheel() {
        TapWhenReady("features/roulette");
        Wait(0.5);
    }
};

// Goes through the strip's three prices in the order in which it offers them. The double taps
// check that a second press neither pays nor spins again.
TEST_F(RouletteTest, TheStripIsSpunFreeThenForAdsThenForDiamondsAndStopsOnWhatItGrants) {
    StartAt({.stage = 8, .balances = {{Item::Diamond, 60}, {Item::Noads_Ticket, 0}}});
    OpenStrip();
    const int energy = Balance(Item::Energy);
    DoubleTap("GrandRoulette/free");
    ExpectStripOnItsReward();
    EXPECT_EQ(Balance(Item::Energy), energy + 10);

    // The balance is read right after the taps, while the strip still turns: price and prize are
    // both booked at the start of the spin, not when it stops.
    DoubleTap("GrandRoulette/paid");
    // The spin costs 50, so 60 becomes 10. If it wins 150 diamonds the balance is 160, and 160 %
    // 150 is 10 again, so the check holds for either outcome.
    EXPECT_EQ(Balance(Item::Diamond) % 150, 10);  // The strip may pay 150 back.
    // A refresh in the middle of the spin must not rebuild the strip or change where it stops.
    Wait(2);
    ShopUIController::Instance()->RefreshUI();
    ExpectStripOnItsReward();

    // Earlier spins may have won tickets, and a ticket would stand in for the ad. Taking away the
    // whole balance makes sure that the tap really opens one.
    WalletDataArchive::Of(Item::Noads_Ticket).Add(-Balance(Item::Noads_Ticket), "test");
    Tap("GrandRoulette/ad");
    // An ad closed before its end earns nothing: the label still counts three spins of three.
    CloseAd();
    Settle();
    EXPECT_EQ(Text("GrandRoulette/ad"), "Free 3/3");
    // Three tickets pay for the three spins of the loop, which is why no ad is finished there.
    WalletDataArchive::Of(Item::Noads_Ticket).Add(3, "test");
    for (int spin = 0; spin < 3; ++spin) {
        Tap("GrandRoulette/ad");
        ExpectStripOnItsReward();
    }
    // With the three ad spins used up, a countdown from 15 has just begun, so its first part
    // already reads 14.
    EXPECT_THAT(Text("GrandRoulette/wait"), testing::StartsWith("14:"));
}

/// The free spin stops its racing bundle, the list's last, left of the strip's origin; the others follow it in the
/// list's order, each of which would fall behind the left threshold and so comes right after the bundle before it.
// The strip's odds name every drop of its group in the order of the drops' numbers, each as its share of the whole
// group: a piece of a unit already owned, which the strip leaves out, and a drop that can never come, too. A card is
// named as a card, and the list opens at its top however far it was scrolled.
TEST_F(RouletteTest, TheStripsOddsListEveryDropOfItsGroupByNumberAndOpenAtTheTop) {
    StartAt({.stage = 8});
    // The unit must be owned from the start, or its pieces would not be among the things that the
    // strip leaves out; the assertion below guards that.
    const int ownedUnit = UnitConfig::GetUnitId(Enums::UnitType::Hobbit_Warrior);
    ASSERT_TRUE(UnitDataArchive::Instance()->IsUnlocked(ownedUnit));
    const int card = NewCardConfig::GetCardId(ownedUnit);
    const int strip = NewDropConfig::DropTypeDict.at(Enums::DropType::GrandRoulette).drop_group.at(0);
    // The weights add up to 1 + 5 + 1 + 1 = 8, so a weight of 1 is 12.50% and the owned unit's 5
    // is 62.50%. Had its pieces been left out of the total, the others would show 33.33%.
    std::vector<NewDropConfig::Drops> drops = {{9001, strip, {Item::Gold, 100}, 1},
                                               {9002, strip, {Item::Unit_Piece, 10, ownedUnit}, 5},
                                               {9003, strip, {Item::Card, 1, card}, 1},
                                               {9004, strip, {Item::Diamond, 20}, 1}};
    // Eight drops of weight 0 bring the list to twelve rows without changing the total, and must
    // still be listed at 0.00%.
    for (int idx = 9005; idx <= 9012; ++idx) drops.push_back({idx, strip, {Item::Gold, 1}, 0});
    // The table is stored backwards, so the rows come out right only if the popup sorts them by
    // number.
    std::ranges::reverse(drops);
    NewDropConfig::DropsByGroupDict.at(strip) = drops;

    OpenStrip();
    Tap("GrandRoulette/info");
    Wait(0.5);
    const auto popup = GrandRoulleteProbabilityUIController::Instance();
    const auto rows = popup->GetNode().GetAllInChildren<GrandRoulleteProbabilityItem>();
    const auto shown = [&](size_t row, const char* part) {
        return rows.at(row)->GetNode().Find(part)->Get<Label>()->Text();
    };
    std::vector<std::string> percents;
    for (size_t row = 0; row < rows.size(); ++row) percents.push_back(shown(row, "percent"));
    std::vector<std::string> expected = {"12.50%", "62.50%", "12.50%", "12.50%"};
    expected.resize(12, "0.00%");
    EXPECT_EQ(percents, expected);
    // Row 2 is drop 9003, the card.
    EXPECT_EQ(shown(2, "title"), LocalizationManager::Instance()->GetText("item_detail_text_title_card"));

    const auto list = popup->GetNode().GetInChildren<ScrollView>();
    // Position 0 is the bottom of the list and 1 its top, so the popup is closed while scrolled
    // all the way down and has to come back at 1.
    list->SetVerticalPosition(0);
    Tap("GrandRoulleteProbabilityUIController/close");
    Wait(0.5);
    Tap("GrandRoulette/info");
    Wait(0.5);
    EXPECT_EQ(list->VerticalPosition(), 1) << "the top of the list";
}

// With three bundles and the last one at x = stop, the first must stand one bundle's width to its
// right and the second two widths, leaving neither gap nor overlap.
TEST_F(RouletteTest, TheBundlesFollowTheRacingOneInTheListsOrder) {
    StartAt({.stage = 8});
    OpenStrip();
    DoubleTap("GrandRoulette/free");
    WaitForPanel("InstantRewardUIController");
    const auto bundles = Strip().GetAllInChildren<RouletteBundle>();
    ASSERT_EQ(bundles.size(), 3u);
    // Each cell takes up its own width and one spacing, so this is the distance from one bundle's
    // start to the next one's.
    const float width =
        static_cast<float>(bundles[0]->ItemCount()) * (RouletteBundle::ItemWidth + RouletteBundle::Spacing);
    const float stop = bundles[2]->X();
    // Were the racing bundle to stop at or right of the origin, the part of the strip to its left
    // could be empty.
    ASSERT_LT(stop, 0);
    EXPECT_FLOAT_EQ(bundles[0]->X(), stop + width);
    EXPECT_FLOAT_EQ(bundles[1]->X(), stop + 2 * width);
    ExpectStripOnItsReward();
}

TEST_F(RouletteTest, AStripWithNothingToWinKeepsThePriceAndDriftsOn) {
    StartAt({.stage = 8, .balances = {{Item::Diamond, 60}}});
    const int strip = NewDropConfig::DropTypeDict.at(Enums::DropType::GrandRoulette).drop_group.at(0);
    // With every weight at 0 no drop can be drawn. The group is emptied this way before the shop
    // opens, so the strip meets it from the start.
    for (auto& drop : NewDropConfig::DropsByGroupDict.at(strip)) drop.weight = 0;
    OpenStrip();
    DoubleTap("GrandRoulette/paid");
    Settle();
    EXPECT_EQ(Balance(Item::Diamond), 60);
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    const auto bundle = Strip().GetAllInChildren<RouletteBundle>().at(1);
    const float before = bundle->X();
    Wait(1);
    // The idle strip drifts left at about 100 units a second. Moving at that pace shows that the
    // refused spin did not leave it halted or racing.
    EXPECT_NEAR(bundle->X(), before - 100, 10);
    EXPECT_TRUE(IsTappable("GrandRoulette/paid"));
}

// A player who holds as much gold or energy as the record can spins nothing that might win more of it: the strip's
// free spin, its ad and its diamonds, and the wheel's ad and tokens stay, and so do the wheel's counts towards its
// jackpot.
TEST_F(RouletteTest, NoSpinTakesItsPriceForAWinThatThePlayerCouldNotHold) {
    // Each row fills one balance to the largest int, so that adding any win to it would overflow.
    // No tokens make the wheel offer its ad and ten its spin of ten; the strip offers its ad only
    // once the free spin is used.
    const struct {
        Item full;
        bool isFreeSpinUsed;
        int tokens;
        const char* tap;
    } cases[] = {
        {Item::Energy, false, 0, "GrandRoulette/free"},
        {Item::Gold, false, 0, "GrandRoulette/paid"},
        {Item::Gold, true, 0, "GrandRoulette/ad"},
        {Item::Gold, false, 0, "RouletteUIController/ad"},
        {Item::Gold, false, 10, "RouletteUIController/spin10"},
    };
    for (const auto& [full, isFreeSpinUsed, tokens, tap] : cases) {
        SCOPED_TRACE(tap);
        const auto useFreeSpin = [isFreeSpinUsed] {
            if (isFreeSpinUsed) purchase::Record(Enums::ProductType::Grand_Roulette_free).BuyPackage();
        };
        // The 60 diamonds and three tickets make every price affordable, so a refusal can only
        // come from the full balance.
        StartAt(AskedToLink(
            {.stage = 8,
             .balances = {{full, INT_MAX}, {Item::Diamond, 60}, {Item::Token, tokens}, {Item::Noads_Ticket, 3}},
             .prepare = useFreeSpin}));
        // The name of the button tells which of the two roulettes to open.
        if (std::string_view(tap).starts_with("Grand")) {
            OpenStrip();
        } else {
            OpenWheel();
        }
        ExpectDrawRefused(tap, "InstantRewardUIController");
    }
}

TEST_F(RouletteTest, TheStripLeavesOutWhatIsOwnedAndDriftsAgainAfterADrag) {
    StartAt({.stage = 8, .ownsEverything = true});
    OpenStrip();
    // With everything owned, a piece of a unit or a skill would be of no use, so no cell may carry
    // one.
    for (const auto& cell : Strip().GetAllInChildren<RouletteItem>())
        EXPECT_THAT(cell->item.Kind(), testing::Not(testing::AnyOf(Item::Unit_Piece, Item::Skill_Piece)));

    const auto bundle = Strip().GetAllInChildren<RouletteBundle>().at(1);
    // The drag starts at the height of the cell under the pointer, turned from world space into
    // screen pixels so that the touch lands on the strip.
    const Vec2 middle = {
        370, Screen::ToPixel(Canvas::WorldToScreen(UnderPointer<RouletteItem>(Strip())->GetNode().Position())).y};
    const float before = bundle->X();
    Drag(middle, middle - Vec2{200, 0});
    const float dropped = bundle->X();
    // The drag is measured in pixels and the bundle in canvas units, so 200 pixels carry it more
    // than 300 units.
    EXPECT_LT(dropped, before - 300);
    Wait(0.8);
    // The strip rests for a second after the finger lifts. At 0.8 s it has not moved; at 2 s it
    // has drifted for one second, about 100 units.
    EXPECT_EQ(bundle->X(), dropped);
    Wait(1.2);
    EXPECT_NEAR(bundle->X(), dropped - 100, 10);
}

TEST_F(RouletteTest, AStripCellShowsTheUnitOfACardAndTheSkillOfItsExperience) {
    StartAt({.stage = 8});
    OpenStrip();
    const auto sprites = ItemSpriteContainer::Instance();
    const int cardId = NewCardConfig::CardDict.begin()->first;
    const int skill = ToInt(Enums::Skill::Freeze);
    // Both items are named by an index beside their kind. The wrong icon is the one found by
    // looking up the card's own number instead of its unit, or the item's kind instead of its
    // skill.
    const struct {
        ItemCount value;
        Sprite icon, wrongIcon;
    } cases[] = {
        {{Item::Card, 3, cardId},
         sprites->GetUnitFrame(NewCardConfig::CardDict.at(cardId).unit_id),
         sprites->rewardFrameDict[cardId]},
        {{Item::Skill_Exp, 4, skill},
         sprites->skillExpFrameDict[skill],
         sprites->skillExpFrameDict[ToInt(Item::Skill_Exp)]},
    };
    const auto cell = Strip().GetInChildren<RouletteItem>();
    for (const auto& [value, icon, wrongIcon] : cases) {
        // If the two pictures were the same, the check below could not tell a right lookup from a
        // wrong one.
        ASSERT_NE(icon, wrongIcon) << value.idx;
        // The same cell is filled twice, so the second item must also replace what the first one
        // drew.
        cell->SetItem(0, value);
        const auto images = cell->GetNode().GetAllInChildren<Image>();
        EXPECT_TRUE(std::ranges::any_of(images, [&](const auto& image) { return image->sprite == icon; })) << value.idx;
    }
}

TEST_F(RouletteTest, TheWheelStopsOnWhatItGrantsWhereverTheJackpotIsNumbered) {
    StartAt({.stage = 8, .balances = {{Item::Token, 6}}});
    auto& roulette = RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType);
    // Moves the jackpot to a drop numbered six lower, before the wheel is built, so a wheel that
    // counted its slots from a fixed jackpot number would stop on the wrong one.
    roulette.roulette_best_id -= 6;
    OpenWheel();
    EXPECT_FALSE(IsTappable("spin10"));
    // Six tokens give six spins, and the balance after each is 5, 4 and so on to 0, so a double
    // tap must take a single token.
    for (int tokens = 5; tokens >= 0; --tokens) {
        DoubleTap("spin1");
        const RewardList won = Won();
        EXPECT_EQ(won, RewardList{WheelSlot()});
        EXPECT_EQ(Balance(Item::Token), tokens);
        Settle();
    }
    Tap("RouletteUIController/ad");
    // A ticket in hand starts the spin at once without an ad; otherwise the ad has to be watched
    // to its end first.
    if (!RouletteUIController::Instance()->IsSpinning()) FinishAd();
    Won();
    EXPECT_TRUE(Shows("1/2"));
}

TEST_F(RouletteTest, TheWheelsOddsListTheJackpotFirstWithItsGuaranteeAndAddUpToAWhole) {
    StartAt({.stage = 8});
    OpenWheel();
    Tap("RouletteUIController/info");
    Wait(0.5);
    EXPECT_EQ(
        Text("RouletteInformationUIController/title"),
        LocalizationManager::Instance()->GetText(fmt::format("unit_name_{}", RouletteUIController::FeaturedUnitId())));
    EXPECT_THAT(Text("RouletteInformationUIController/percent"), testing::EndsWith("% + guarantee"));
    double total = 0;
    for (const UiItem& item : Items()) {
        // The text of the jackpot's row goes on after its number; stod reads the leading number
        // and ignores the rest, so that row counts towards the total too.
        if (item.path.find("RouletteInformationUIController/") != std::string::npos &&
            item.path.find("/percent") != std::string::npos)
            total += std::stod(item.text);
    }
    EXPECT_NEAR(total, 100, 0.01);
}

// Without a token the wheel offers its ads until the day's are watched, and then a spin that waits for a token; with
// tokens, each spin button is there to press once the tokens cover it.
TEST_F(RouletteTest, TheWheelsButtonsFollowTheTokensHeldAndTheAdsLeft) {
    // 9 and 10 tokens stand on either side of the price of ten spins: the button is visible in
    // both cases but can be pressed only with 10.
    const struct {
        int tokens;
        bool adsWatched;
        bool ad, spin1, spin1Tappable, spin10Tappable;
    } cases[] = {
        {0, false, true, false, false, false},
        {0, true, false, true, false, false},
        {9, false, false, true, true, false},
        {10, false, false, true, true, true},
    };
    for (const auto& [tokens, adsWatched, ad, spin1, spin1Tappable, spin10Tappable] : cases) {
        SCOPED_TRACE(fmt::format("{} tokens, ads watched: {}", tokens, adsWatched));
        const auto watchAds = [adsWatched] {
            // Buys the ad's record until the day's limit is reached, whatever that limit is. When
            // no ads are to be watched, the loop does not run at all.
            while (adsWatched && !purchase::IsBoughtOut(Enums::ProductType::Spin_Token_Ads))
                purchase::Record(Enums::ProductType::Spin_Token_Ads).BuyPackage();
        };
        StartAt({.stage = 8, .balances = {{Item::Token, tokens}}, .prepare = watchAds});
        OpenWheel();
        EXPECT_EQ(IsTappable("RouletteUIController/ad"), ad);
        EXPECT_EQ(IsVisible("spin1"), spin1);
        EXPECT_EQ(IsTappable("spin1"), spin1Tappable);
        EXPECT_TRUE(IsVisible("spin10"));
        EXPECT_EQ(IsTappable("spin10"), spin10Tappable);
    }
}

// The page of the wheel's odds lists its drops by number, its jackpot first; a wheel without a jackpot keeps them all
// in their order, and opening the page again writes it afresh.
TEST_F(RouletteTest, TheWheelsOddsComeInTheirDropsOrderWithTheJackpotFirstAndAreWrittenAfreshAtEachLook) {
    StartAt({.stage = 8});
    OpenWheel();
    // Opens the page, reads it and closes it again, so that every call is a separate look.
    const auto shownPercentages = [this] {
        Tap("RouletteUIController/info");
        Wait(0.5);
        const std::vector<double> shown = ShownPercentages("RouletteInformationUIController/");
        Tap("RouletteInformationUIController/close");
        Wait(0.5);
        return shown;
    };
    const auto roulette = RouletteConfig::CurrentRouletteDropType;
    const int jackpot = RouletteConfig::RouletteDict.at(roulette).roulette_best_id;
    const auto wheel = NewDropConfig::DropsOf(NewDropConfig::DropTypeDict.at(roulette).drop_group.at(0));
    // A copy is sorted, so the configuration that the wheel uses keeps its own order.
    std::vector<NewDropConfig::Drops> drops(wheel.begin(), wheel.end());
    std::ranges::sort(drops, {}, &NewDropConfig::Drops::idx);
    double total = 0;
    for (const auto& drop : drops) total += drop.weight;
    std::vector<double> inDropOrder, jackpotFirst;
    for (const auto& drop : drops) {
        const double percent = 100 * drop.weight / total;
        inDropOrder.push_back(percent);
        // The jackpot goes to the front and the others to the back, which keeps them in order:
        // drops 1, 2, 3 with jackpot 2 become 2, 1, 3.
        jackpotFirst.insert(drop.idx == jackpot ? jackpotFirst.begin() : jackpotFirst.end(), percent);
    }
    // If the jackpot were already the first drop, both orders would be the same and the test would
    // prove nothing.
    ASSERT_NE(jackpotFirst, inDropOrder);

    const auto near = testing::Pointwise(testing::DoubleNear(0.005), jackpotFirst);
    EXPECT_THAT(shownPercentages(), near);
    // A second look would show twice as many rows if the page added to its old ones instead of
    // replacing them.
    EXPECT_THAT(shownPercentages(), near);
    // Both numbers at 0 mean a wheel without a jackpot. The roulette's own roulette_best_id stays
    // as it was, so the page has to go by these two.
    RouletteConfig::CurrentJackpotDropIndex_1 = RouletteConfig::CurrentJackpotDropIndex_2 = 0;
    EXPECT_THAT(shownPercentages(), testing::Pointwise(testing::DoubleNear(0.005), inDropOrder));
}

TEST_F(RouletteTest, TheGuaranteeGivesTheUnitAndTheWheelThenOffersItsExperience) {
    StartAt({.stage = 8, .balances = {{Item::Token, 10}}});
    // With 59 draws on record the next one is the guaranteed sixtieth, hence the 1 at the end of
    // the guarantee's text.
    GuaranteedDataArchive::Instance()->UseDropBox(RouletteConfig::CurrentRouletteDropType, 59);
    OpenWheel();
    EXPECT_THAT(Text("guarantee"), testing::EndsWith(" 1"));
    Tap("spin10");
    Won();
    // The wheel rests on the card although nine other draws came with it.
    EXPECT_EQ(WheelSlot().Kind(), Item::Card);
    Settle();
    // After a relaunch the unit and the spent tokens can only come from the saved data.
    Relaunch();
    EXPECT_TRUE(UnitDataArchive::Instance()->IsUnlocked(RouletteUIController::FeaturedUnitId()));
    EXPECT_EQ(Balance(Item::Token), 0);
}

TEST_F(RouletteTest, TokensAreFreeOncePerRouletteAndASaleGivesWayToItsRegularPackage) {
    StartAt({.stage = 8, .balances = {{Item::Token, 0}}});
    PlayerDataArchive::Instance()->SetIsSuggestAccountLinkedPurchased();
    OpenWheel();
    Tap("RouletteUIController/tokens");
    Wait(0.5);
    DoubleTap("free_token/take");
    Settle();
    EXPECT_FALSE(IsTappable("free_token/take"));
    // The free token makes 1; the sale's package adds 6 for 7, and the regular package that takes
    // its place under the same button adds 3 for 10.
    for (const int balance : {1 + 6, 1 + 6 + 3}) {
        Tap("token_1/buy");
        ConfirmPurchase();
        Settle();
        EXPECT_EQ(Balance(Item::Token), balance);
    }

    // Remembered before the clock moves on, because a week later the next roulette features
    // another unit.
    const int featured = RouletteUIController::FeaturedUnitId();
    Skip(7 * 24 * 3600);
    Settle();
    EXPECT_NE(RouletteUIController::FeaturedUnitId(), featured);
    EXPECT_TRUE(IsTappable("free_token/take"));
}

// The lobby's icon shows once stage 1-7 is won: the time to the next roulette, or its name when none is due, and a dot
// for as long as the free token waits, which the next roulette brings back.
TEST_F(RouletteTest, TheLobbysIconComesAtStageSevenWithItsCountdownAndADotWhileTheFreeTokenWaits) {
    // Stage 7 comes last on purpose: the rest of the test goes on in that game, where the icon is
    // shown.
    for (const int won : {6, 7}) {
        StartAt({.stage = won});
        Settle();
        EXPECT_EQ(IsVisible("features/roulette"), won == 7) << "stage 1-" << won << " won";
    }
    const auto icon = MainMenuUIController::Instance()->rouletteIcon;
    const auto dot = [&] {
        // Inactive images are asked for as well, since the dot has to be found while it is hidden
        // too.
        const auto images = icon->GetNode().GetAllInChildren<Image>(true);
        return (*FindIf(images, [](const auto& image) { return image->GetNode().name == "redDot"; }))
            ->GetNode()
            .IsActiveInHierarchy();
    };
    // The hours may have more than two digits, as up to a week is counted: 168 hours.
    EXPECT_THAT(Text("features/roulette"), testing::MatchesRegex("[0-9]+:[0-9][0-9]:[0-9][0-9]"));
    EXPECT_TRUE(dot());

    OpenWheel();
    Tap("RouletteUIController/tokens");
    Wait(0.5);
    Tap("free_token/take");
    Settle();
    EXPECT_FALSE(dot());
    Skip(7 * 24 * 3600);
    Settle();
    EXPECT_TRUE(dot()) << "a new roulette";

    // The earliest possible time stands for no reset being due, and the refresh makes the icon
    // write its label again.
    RouletteConfig::resetTime = DateTime::Min();
    icon->RefreshUI();
    EXPECT_EQ(Text("features/roulette"), "Roulette");
}

// The icon's wheel spins 2.8 s; then its bulbs light one after another round it and back, blink together and go out,
// about 1.94 s in all, each of their waits ending on a frame; after 2 s of rest it spins again. Hidden, it leaves its
// wheel where it stood and its bulbs off, and shown again it starts a new play.
TEST_F(RouletteTest, TheIconsWheelSpinsThenItsBulbsChaseRoundAndBackBlinkAndRest) {
    StartAt({.stage = 8});
    Settle();
    Node& icon = MainMenuUIController::Instance()->rouletteIcon->GetNode();
    std::vector<Ref<Image>> bulbs;
    Ref<Node> wheel;
    for (const auto& image : icon.GetAllInChildren<Image>()) {
        if (image->sprite == Sprite("roulette/bulb")) bulbs.push_back(image);
        if (image->sprite == Sprite("roulette/icon_wheel")) wheel = image->GetNode();
    }
    ASSERT_EQ(bulbs.size(), 8u);
    const auto lit = [&] {
        std::vector<int> on;
        for (int bulb = 0; bulb < 8; ++bulb)
            if (bulbs[bulb]->color.a > 0.01f) on.push_back(bulb);
        return on;
    };
    // Looks for movement by letting one frame pass, so each call moves the game on by 1/60 s,
    // which the loop below adds to its clock.
    const auto turns = [&] {
        const float before = wheel->Rotation();
        Frames(1);
        return wheel->Rotation() != before;
    };
    // Hiding and showing the icon restarts its play, which gives the measurements a known zero.
    const auto showAgain = [&] {
        icon.SetActive(false);
        icon.SetActive(true);
    };

    showAgain();
    constexpr double kFrame = 1 / 60.;
    double clock = 0, spinEnd = 0, showEnd = 0, nextSpin = 0;
    std::vector<int> lightingOrder, before;
    // The next spin is due by about 2.8 + 1.94 + 0.35 + 2 = 7.09 s; the limit of 7.5 s ends the
    // loop if it never comes.
    while (clock < 7.5 && nextSpin == 0) {
        const bool turning = turns();
        clock += kFrame;
        const std::vector<int> on = lit();
        if (turning && showEnd == 0) spinEnd = clock;
        if (turning && showEnd > 0) nextSpin = clock;
        // A bulb lights as it comes on, or as the others go out for the next chase.
        for (int bulb : on)
            if (!Contains(before, bulb) || on.size() < before.size()) lightingOrder.push_back(bulb);
        // The show ends when all eight bulbs go dark in one frame. From then on a turning wheel
        // counts as the next spin and no longer as the first.
        if (on.empty() && before.size() == 8) showEnd = clock;
        before = on;
    }
    EXPECT_NEAR(spinEnd, 2.8, 3 * kFrame) << "the wheel's last move";
    // Bulb 7 appears twice in a row: the first chase ends with all eight lit, then the way back
    // starts with 7 alone, which the drop from eight to one counts as a new light.
    EXPECT_EQ(lightingOrder, (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Waits that end on a frame can only run long, so the show may last up to 0.35 s more than
    // 1.94 s but not less.
    EXPECT_THAT(showEnd, testing::AllOf(testing::Ge(2.8 + 1.94), testing::Le(2.8 + 1.94 + 0.35)));
    EXPECT_NEAR(nextSpin - showEnd, 2, 2 * kFrame);

    // 1.0 s falls within the spin, when no bulb is lit, and 3.2 s within the chase, when some are.
    for (const double hiddenAt : {1.0, 3.2}) {
        showAgain();
        Wait(hiddenAt);
        EXPECT_EQ(lit().empty(), hiddenAt < 2.8);
        icon.SetActive(false);
        const float stood = wheel->Rotation();
        Wait(1);
        EXPECT_EQ(wheel->Rotation(), stood) << "hidden at " << hiddenAt << " s";
        EXPECT_EQ(lit(), std::vector<int>{}) << "hidden at " << hiddenAt << " s";
        icon.SetActive(true);
        EXPECT_TRUE(turns()) << "shown again after " << hiddenAt << " s";
    }
}

}  // namespace

}  // namespace bf
