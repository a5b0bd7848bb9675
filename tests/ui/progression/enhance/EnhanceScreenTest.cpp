#include "config/castle/CastleUpgradeConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "core/sound/SfxController.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "data/castle/CastleDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/trait/TraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "ui/progression/enhance/CastleUIController.h"
#include "ui/progression/enhance/EnhanceUIController.h"
#include "ui/progression/enhance/TraitItem.h"
#include "ui/progression/enhance/TraitTabUIController.h"
#include "ui/progression/units/UnitCard.h"

namespace bf {
namespace {

using enum Enums::ItemIndex;

class EnhanceScreen : public GameTest {
protected:
    void Open(const std::string& screen) {
        StartAt({.chapter = 1, .stage = 5, .balances = {{TraitPoint, 5000}, {Gold, 6000}, {Stone, 10}}});
        Wait(1);
        OpenScreen(screen);
        Wait(0.5);
    }
    static int Balance(Enums::ItemIndex currency) { return WalletDataArchive::Of(currency).Value(); }
    static int LevelOf(int trait) { return TraitDataArchive::Instance()->TraitDict.at(trait).level; }
};

TEST_F(EnhanceScreen, TheOldTreeOpensNodeByNodeAndAResetRefundsIt) {
    Open("EnhanceUIController");
    const auto tree = EnhanceUIController::Instance()->TraitUI;
    EXPECT_FALSE(IsTappable("traits/reset"));
    while (!IsVisible("traits/max")) {
        Tap("traits/upgrade");
        Wait(2);
    }
    tree->SetSelectedTrait(4);
    EXPECT_TRUE(IsVisible("traits/locked"));
    tree->SetSelectedTrait(1);
    EXPECT_FALSE(IsVisible("traits/locked"));
    EXPECT_LT(Balance(TraitPoint), 5000);

    Tap("traits/reset");
    TapWhenReady("TraitResetUIController/reset");
    Wait(2);
    EXPECT_EQ(LevelOf(1), 0);
    EXPECT_EQ(Balance(TraitPoint), 5000);
    EXPECT_EQ(Balance(Gold), 1000);
    EXPECT_TRUE(IsTappable("traits/upgrade"));
}

// A tap on the tab already shown is no tap at all; the other one clicks and switches, and the screen opens again on
// it.
TEST_F(EnhanceScreen, TheTabShownTakesNoTapAndTheScreenReopensOnTheLastOne) {
    Open("EnhanceUIController");
    const auto screen = EnhanceUIController::Instance();
    const auto click = SfxController::Instance()->Sfx_Button_Normal();
    for (const auto& [tab, shownTab, clicks] : {std::tuple{"traitTab", "traits/upgrade", false},
                                                {"castleTab", "hp/upgrade", true},
                                                {"castleTab", "hp/upgrade", false}}) {
        SCOPED_TRACE(tab);
        click->Stop();
        Tap(std::string("EnhanceUIController/") + tab);
        EXPECT_EQ(click->IsPlaying(), clicks);
        Wait(0.5);
        EXPECT_TRUE(IsVisible(shownTab));
    }
    screen->CloseUI();
    Wait(1);
    screen->SetOnUI();
    Wait(1);
    EXPECT_TRUE(IsVisible("hp/upgrade"));
    EXPECT_FALSE(IsVisible("traits/upgrade"));
}

// With the points for one level of the root and nothing else, the Trait tab's dot goes out with that purchase.
TEST_F(EnhanceScreen, TheTraitDotGoesOutWithTheLastLevelThePointsCover) {
    StartAt({.chapter = 1, .stage = 5, .balances = {{TraitPoint, 10}}});
    Wait(1);
    OpenScreen("EnhanceUIController");
    Wait(0.5);
    const auto screen = EnhanceUIController::Instance();
    EXPECT_TRUE(screen->GetIsTraitTabNoti());
    Tap("traits/upgrade");
    WaitForSaves();
    Wait(1);
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_FALSE(screen->GetIsTraitTabNoti());
}

// A row of four nodes stands 240 apart and a row of five 200 apart, each centred on the root's line.
TEST_F(EnhanceScreen, TheTreesRowsSpreadByTheirNumberOfNodes) {
    StartAt({1, 5});
    Wait(1);
    std::vector<TraitTreeConfig::ResponseTraitTree> rows;
    for (const auto& [id, node] : TraitTreeConfig::TraitTreeDict) {
        rows.push_back({.trait_id = id,
                        .require_trait_id = id == 1 ? std::vector<int>{} : std::vector{1},
                        .trait_tier = id == 1    ? 1
                                      : id <= 5  ? 2
                                      : id <= 10 ? 3
                                                 : 4});
    }
    TraitTreeConfig::SetConfig(rows);
    OpenScreen("EnhanceUIController");
    Wait(0.5);
    const auto tree = EnhanceUIController::Instance()->TraitUI;
    const auto xs = [&](int first, int last) {
        std::vector<float> row;
        for (int id = first; id <= last; ++id) row.push_back(tree->GetTraitItem(id)->GetNode().AnchoredPosition().x);
        return row;
    };
    EXPECT_THAT(xs(2, 5), testing::ElementsAre(-360, -120, 120, 360));
    EXPECT_THAT(xs(6, 10), testing::ElementsAre(-400, -200, 0, 200, 400));
    EXPECT_EQ(tree->GetTraitItem(1)->GetNode().AnchoredPosition().x, 0);
}

// A high trait costs both kinds of points: its button shows both prices, each in the colour of its own balance, and
// takes no tap until both are covered. A trait of trait points alone shows the one price.
TEST_F(EnhanceScreen, ATraitPricedInBothPointsColoursEachPriceByItsOwnBalance) {
    constexpr int kHighTrait = 11;
    StartAt({.chapter = 1, .stage = 5, .balances = {{TraitPoint, 5000}}, .prepare = [] {
                 for (const int id : {9, 10}) TraitDataArchive::Instance()->TraitDict.at(id).level = 1;
             }});
    Wait(1);
    OpenScreen("EnhanceUIController");
    Wait(0.5);
    const auto tree = EnhanceUIController::Instance()->TraitUI;
    const auto& prices = *tree->GetNode().GetInChildren<MultiCurrencyButtonItem>(true);
    const auto colours = [&] {
        std::vector<int> affordable;
        for (const auto& colour : prices.costTextColorContArray) affordable.push_back(colour->CurrentIndex());
        return affordable;
    };
    tree->SetSelectedTrait(kHighTrait);
    EXPECT_TRUE(IsVisible("traits/upgradeHigh"));
    EXPECT_FALSE(IsVisible("traits/upgrade"));
    EXPECT_FALSE(IsTappable("traits/upgradeHigh"));
    EXPECT_THAT(colours(), testing::ElementsAre(1, 0));

    WalletDataArchive::Of(High_TraitPoint).Add(5, "test");
    WalletDataArchive::Of(High_TraitPoint).Refresh();
    Wait(1);
    EXPECT_TRUE(IsTappable("traits/upgradeHigh"));
    EXPECT_THAT(colours(), testing::ElementsAre(1, 1));

    tree->SetSelectedTrait(1);
    EXPECT_TRUE(IsTappable("traits/upgrade"));
    EXPECT_FALSE(IsVisible("traits/upgradeHigh"));
}

// The root's first level runs its lines out from nothing to their length in a second; its second leaves them full.
TEST_F(EnhanceScreen, TheFirstLevelFillsTheNodesLinesAndTheNextDoesNotAgain) {
    Open("EnhanceUIController");
    const auto lines = EnhanceUIController::Instance()->TraitUI->GetNode().GetAllInChildren<TraitGaugeNode>(true);
    const auto& line = *lines.at(0);
    const auto filled = [&] {
        const auto gauge = line.GetNode().Children().at(0);
        return gauge->IsActiveSelf() ? gauge->Size().x / line.GetNode().Size().x : 0.f;
    };
    EXPECT_EQ(filled(), 0);
    std::vector<float> seen;
    for (int level = 1; level <= 2; ++level) {
        Tap("traits/upgrade");
        seen.clear();
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            if (LevelOf(1) == level) seen.push_back(filled());
        }
        ASSERT_FALSE(seen.empty()) << level;
        if (level == 1) {
            EXPECT_LT(*std::ranges::min_element(seen), 0.2f);
        } else {
            EXPECT_FLOAT_EQ(*std::ranges::min_element(seen), 1);
        }
        EXPECT_FLOAT_EQ(seen.back(), 1) << level;
    }
}

// Gold spent while the question stood open leaves the tree as it was; the popup only closes.
TEST_F(EnhanceScreen, AResetThatTheGoldNoLongerCoversOnlyClosesThePopup) {
    Open("EnhanceUIController");
    Tap("traits/upgrade");
    WaitForSaves();
    Wait(1);
    const int points = Balance(TraitPoint);
    Tap("traits/reset");
    WaitForPanel("TraitResetUIController");
    Wait(0.5);
    WalletDataArchive::Of(Gold).Add(-(Balance(Gold) - 4999), "test");
    TapWhenReady("TraitResetUIController/reset");
    Wait(1);
    EXPECT_FALSE(IsOpen("TraitResetUIController"));
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_EQ(Balance(TraitPoint), points);
    EXPECT_EQ(Balance(Gold), 4999);
}

TEST_F(EnhanceScreen, ACastleLevelSpendsAndShowsBothCurrencies) {
    Open("EnhanceUIController:castle");
    int goldRefreshes = 0;
    WalletDataArchive::Of(Gold).OnRefreshWealth.Add(EnhanceUIController::Instance(), [&] { ++goldRefreshes; });
    EXPECT_TRUE(EnhanceUIController::Instance()->GetIsCastleTabNoti());
    Tap("hp/upgrade");
    Wait(3);
    EXPECT_EQ(CastleDataArchive::Instance()->CastleData.hp_lv, 1);
    EXPECT_EQ(Text("hp/level"), "1");
    EXPECT_LT(Balance(Gold), 6000);
    EXPECT_EQ(goldRefreshes, 1);
    EXPECT_FALSE(IsTappable("atk/upgrade")) << "the stone is spent";
    EXPECT_FALSE(EnhanceUIController::Instance()->GetIsCastleTabNoti());
}

// The gauges climb along the column of perks: from a stub of 60 at level 0 to just under five levels' share of their
// height at level 5, and in proportion to the level from then on. A step that the stone covers and the gold does not
// cannot be tapped, shows both its prices short and no dot, and leaves the tab without one.
TEST_F(EnhanceScreen, TheCastleGaugesClimbWithTheLevelsAndAStepShortOfGoldShowsBothPricesShort) {
    Open("EnhanceUIController:castle");
    auto& castle = CastleDataArchive::Instance()->CastleData;
    const auto tab = EnhanceUIController::Instance()->CastleUI;
    const auto& hp = tab->sides[0];
    const float height = hp.gauge->Size().y;
    const auto top = static_cast<float>(CastleUpgradeConfig::MaxHpLevel);
    for (const auto& [level, fill] : {std::pair(0, 60.f),
                                      {5, height / top * 5 - 2},
                                      {6, (height - 2) * 6 / top},
                                      {CastleUpgradeConfig::MaxHpLevel, height - 2}}) {
        castle.hp_lv = level;
        tab->RefreshUI();
        Wait(0.3);
        EXPECT_NEAR(hp.gauge_fill->Size().y, fill, 0.01) << level;
    }

    castle.hp_lv = 0;
    WalletDataArchive::Of(Gold).Add(199 - Balance(Gold), "test");
    tab->RefreshUI();
    EXPECT_EQ(Balance(Stone), 10);
    EXPECT_FALSE(IsTappable("hp/upgrade"));
    EXPECT_THAT(std::tuple(hp.gold.colorCont->CurrentIndex(), hp.stone.colorCont->CurrentIndex()),
                testing::FieldsAre(0, 0));
    EXPECT_FALSE(hp.noti->IsActiveSelf());
    EXPECT_FALSE(tab->IsNoti());
}

// A press that lands twice before the first one is saved, as a finger that bounces does, buys one level and pays for
// one: the second finds the first one's save under way, as on the army's screens.
TEST_F(EnhanceScreen, APriceButtonPressedTwiceInOneFrameBuysOneLevel) {
    struct Case {
        const char* screen;
        const char* button;
        int stone, gold, traitPoints;
    };
    for (const auto [screen, button, stone, gold, traitPoints] :
         {Case{"EnhanceUIController:castle", "hp/upgrade", 90, 5800, 5000},
          Case{"EnhanceUIController", "traits/upgrade", 100, 6000, 4990}}) {
        SCOPED_TRACE(button);
        StartAt({.chapter = 1, .stage = 5, .balances = {{TraitPoint, 5000}, {Gold, 6000}, {Stone, 100}}});
        Wait(1);
        OpenScreen(screen);
        Wait(0.5);
        const auto price = Item(button).node->Get<Button>();
        price->OnClick();
        price->OnClick();
        WaitForSaves();
        Wait(2);
        for (const char* when : {"in play", "after a restart"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(CastleDataArchive::Instance()->CastleData.hp_lv + LevelOf(1), 1);
            EXPECT_THAT(std::tuple(Balance(Stone), Balance(Gold), Balance(TraitPoint)),
                        testing::FieldsAre(stone, gold, traitPoints));
            Restart();
            Launch();
        }
    }
}

/// The levels of the castle's perks whose rows show whole in the column.
std::vector<int> PerksInSight() {
    std::vector<int> levels;
    for (const auto& item : ScreenReader::Items()) {
        const bool isPerkLevel =
            item.path.find("/perks/perk") != std::string::npos && item.path.find("/icon/value") != std::string::npos;
        if (isPerkLevel && item.rect == item.bounds) levels.push_back(std::stoi(item.text));
    }
    return levels;
}

// The column of perks is far taller than its window: a player of a high castle level finds it open at the perk that
// comes next, which both tracks must reach, whenever the tab opens, and at the last one once every perk is gained.
TEST_F(EnhanceScreen, TheCastleTabOpensItsColumnAtThePerkThatComesNext) {
    Open("EnhanceUIController:castle");
    EXPECT_THAT(PerksInSight(), testing::Contains(3));
    struct Case {
        int hp, atk, nextPerk;
    };
    for (const auto [hp, atk, nextPerk] :
         {Case{22, 18, 20}, Case{30, 27, 30}, Case{5, 30, 6}, Case{30, 30, 30}, Case{2, 0, 3}}) {
        SCOPED_TRACE(fmt::format("HP level {}, attack level {}", hp, atk));
        auto& castle = CastleDataArchive::Instance()->CastleData;
        castle.hp_lv = hp;
        castle.atk_lv = atk;
        Tap("traitTab");
        Wait(0.5);
        Tap("castleTab");
        Wait(0.5);
        EXPECT_THAT(PerksInSight(), testing::Contains(nextPerk));
    }
}

TEST_F(EnhanceScreen, MasterCardsMakeUpForTheMissingCards) {
    Open("UseMasterCardUIController");
    const UnitCard card(NewCardConfig::CardDict.front().first);
    card.state.gauge.SetValue(card.NeededExp() - 2);
    const int masterCards = Balance(Normal_Master_Card), goldLeft = Balance(Gold) - card.UpgradeCost();
    Tap("UseMasterCardUIController/upgrade");
    WaitForSaves();
    EXPECT_EQ(std::pair(card.Level(), card.Gauge()), std::pair(1, 0));
    EXPECT_EQ(Balance(Normal_Master_Card), masterCards - 2);
    EXPECT_EQ(Balance(Gold), goldLeft);
    EXPECT_FALSE(IsOpen("UseMasterCardUIController"));
}

}  // namespace
}  // namespace bf
