#include "battle/flow/GameManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/MonkeyWatch.h"
#include "harness/GameTest.h"
#include "ui/lobby/account/DeleteAccountUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;

/// Random input must not crash the game, log an error or overdraw a balance, and must leave a record that loads.
class MonkeyPlay : public GameTest {
protected:
    void Endure(const Progress& progress) {
        constexpr int kRounds = 40, kInputsPerRound = 15;
        StartAt(progress);
        for (int round = 0; round < kRounds; ++round) {
            Monkey(kInputsPerRound);
            ExpectNoDebts();
        }
        Restart();
        Launch();
        ExpectNoDebts();
    }

    static void ExpectNoDebts() {
        const auto wallet = WalletDataArchive::Instance();
        if (!wallet) return;  // between two accounts
        for (const auto& [currency, balance] : wallet->WalletDict) EXPECT_GE(balance->Value(), 0) << EnumName(currency);
    }
};

TEST_F(MonkeyPlay, OfANewPlayer) { Endure({.stage = 0, .tutorialsDone = false, .quietLobby = false}); }

TEST_F(MonkeyPlay, InTheFirstChapter) {
    Endure({.stage = 14, .balances = {{ItemIndex::Gold, 2000}, {ItemIndex::Diamond, 300}}, .quietLobby = false});
}

TEST_F(MonkeyPlay, OfAVeteran) {
    Endure({.chapter = 5,
            .stage = 3,
            .balances = {{ItemIndex::Gold, 200000}, {ItemIndex::Diamond, 9000}},
            .quietLobby = false,
            .ownsEverything = true,
            .cardLevel = 6});
}

TEST_F(MonkeyPlay, StopsAtAScreenOnWhichNothingCanBeTapped) {
    StartAt({.stage = 14});
    TouchBlockUIController::Instance()->SetOnOffTouchBlockPanel(true);
    EXPECT_THAT([&] { Monkey(MonkeyWatch::kMostInputsWithoutControl + 10); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("nothing could be tapped")));
}

// A long run keeps the record it started on: the monkey, kept on the deletion popup, never consents to it.
TEST_F(MonkeyPlay, NeverConsentsToDeletingTheAccount) {
    StartAt({.stage = 14});
    for (int input = 0; input < 120; ++input) {
        if (!ScreenReader::IsOpen("DeleteAccountUIController")) DeleteAccountUIController::Instance()->SetOnUI();
        Monkey(1);
        ASSERT_FALSE(ScreenReader::IsTappable("DeleteAccountUIController/delete")) << "after input " << input;
    }
    // The box that the monkey leaves alone is the one that arms the deletion.
    if (!ScreenReader::IsOpen("DeleteAccountUIController")) DeleteAccountUIController::Instance()->SetOnUI();
    Wait(1);
    Tap(kDeletionConsent);
    EXPECT_TRUE(ScreenReader::IsTappable("DeleteAccountUIController/delete"));
}

}  // namespace
}  // namespace bf
