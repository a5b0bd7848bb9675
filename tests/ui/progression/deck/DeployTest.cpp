#include "battle/flow/GameManager.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"

namespace bf {
namespace {

class DeckEditor : public GameTest {
protected:
    static PlayerData_1_13& Decks() { return PlayerDataArchive::Instance()->Data_1_13; }
    static const std::vector<int>& Edited() { return DeployUIController::Instance()->CurrentDeck; }
    /// Also reaches a cell that is scrolled out of sight.
    static void Choose(int unitId) {
        DeployUIController::Instance()->unitMenuUI->GetUnitItem(unitId)->itemButton->OnClick();
    }
};

TEST_F(DeckEditor, FillsAndReplacesSlotsAndSavesOnOk) {
    StartAt({.chapter = 1, .stage = 4, .ownsEverything = true, .prepare = [] {
                 Decks().SetDeck(Enums::GameMode::NormalMode, {1, 2, 3});
             }});
    TapWhenReady("MainMenuUIController/deck");
    TapWhenReady("DeployUIController/slot#6");
    Choose(5);
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3, 5}));

    Tap("DeployUIController/slot#1");
    Tap("DeployUIController/unit_2");
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3, 5}));
    Tap("DeployUIController/unit_6");
    Back();
    Tap("DeployUIController/ok");
    ASSERT_TRUE(WaitUntil([] { return !IsOpen("DeployUIController"); }));

    Restart();
    Launch();
    EXPECT_EQ(Decks().stage_deck, (std::vector{6, 2, 3, 5}));
}

TEST_F(DeckEditor, RefusesALockedUnit) {
    StartAt({.chapter = 1, .stage = 1, .prepare = [] { Decks().SetDeck(Enums::GameMode::NormalMode, {1, 2, 3}); }});
    TapWhenReady("MainMenuUIController/deck");
    TapWhenReady("DeployUIController/slot#3");
    Choose(19);
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3}));
}

}  // namespace
}  // namespace bf
