#include "data/castle/CastleDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/trait/TraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "harness/GameTest.h"
#include "ui/progression/enhance/EnhanceUIController.h"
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
