#include "battle/flow/GameManager.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"

namespace bf {
namespace {

class DeckEditor : public GameTest {
protected:
    void TearDown() override {
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
        GameTest::TearDown();
    }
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

// A dungeon's deck is edited on the way into its battle. Its screen opens on the units to choose from, below the slot
// that a choice fills: the first empty one.
TEST_F(DeckEditor, TheGoldRushsDeckOpensOnTheUnitsToChooseFromForItsFirstEmptySlot) {
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1280, 720}}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        Screen::FitToWindow(width, height);
        StartAt({.chapter = 1, .stage = 10, .ownsEverything = true, .prepare = [] {
                     Decks().SetDeck(Enums::GameMode::GoldRushMode, {1, 2, 3});
                 }});
        TapWhenReady("BottomTabUIController/dungeon");
        TapWhenReady("DungeonTabUIController/enter#1");
        TapWhenReady("DungeonEnterUIController/enter");
        WaitForPanel("DeployUIController");
        Wait(0.5);
        const std::vector<UiItem> items = Items();
        const auto offered = std::ranges::find_if(items, [](const UiItem& item) {
            const std::string name = item.node->name;
            return item.tappable && name.starts_with("unit_") && !Contains(Edited(), std::stoi(name.substr(5)));
        });
        ASSERT_NE(offered, items.end()) << shape << ": no unit to choose from";
        const int unitId = std::stoi(offered->node->name.substr(5));
        Tap(offered->path);
        EXPECT_EQ(Edited(), (std::vector{1, 2, 3, unitId})) << shape;
    }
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
