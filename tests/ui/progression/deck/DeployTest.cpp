#include "battle/flow/GameManager.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "drive/openers/Openers.h"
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

// A player who edits the decks in their own record, or whose record was damaged: each deck reads as the deck screen
// would have written it, each unit once and no id that no unit has, and the lobby shows it.
TEST_F(DeckEditor, AStoredDeckWithUnknownOrRepeatedUnitsReadsWithoutThem) {
    struct Case {
        std::string deck;
        Json stored;
        std::vector<int> read;
    };
    const Case cases[] = {
        {"stage_deck", {1, 2, 3, 5}, {1, 2, 3, 5}},
        {"stage_deck", {-7, 1, 1, 99999, 2, 5}, {1, 2, 5}},
        {"gold_dungeon_deck", {4, -7, 4, 6}, {4, 6}},
        {"raid_deck", {99999}, {}},
    };
    StartAt({.chapter = 1, .stage = 4, .ownsEverything = true});
    for (const Case& row : cases) {
        SCOPED_TRACE(row.deck + " " + row.stored.dump());
        WaitForSaves();
        DbSet("user_data_live/$user/player/data_1_13/" + row.deck, row.stored);
        Restart();
        Launch();
        Wait(1);
        EXPECT_TRUE(IsOpen("MainMenuUIController"));
        OpenScreen("AchievementUIController");
        Wait(0.5);
        Back();
        Wait(0.5);
        const auto& decks = Decks();
        const std::vector<int>& read = row.deck == "stage_deck"          ? decks.stage_deck
                                       : row.deck == "gold_dungeon_deck" ? decks.gold_dungeon_deck
                                                                         : decks.raid_deck;
        EXPECT_EQ(read, row.read);
    }
}

// The raid deck is written whenever its screen opens, even unchanged, and a dungeon's only on its first opening: what
// is written goes with the next save of anything, so a game ended at the deck screen keeps it.
TEST_F(DeckEditor, TheRaidDeckIsWrittenOnEveryOpeningAndADungeonsOnItsFirst) {
    using enum Enums::GameMode;
    struct Case {
        Enums::GameMode mode;
        std::vector<int> stored;
        bool isWritten;
    };
    const Case cases[] = {
        {RaidMode, {3, 1, 2}, true},
        {RaidMode, {}, true},
        {GoldRushMode, {}, true},
        {GoldRushMode, {3, 1, 2}, false},
    };
    StartAt({.chapter = 1, .stage = 15, .ownsEverything = true, .prepare = [] {
                 Decks().SetDeck(Enums::GameMode::NormalMode, {1, 2, 3});
             }});
    for (const Case& row : cases) {
        SCOPED_TRACE(fmt::format("mode {} holding {}", ToInt(row.mode), fmt::join(row.stored, ",")));
        Decks().SetDeck(row.mode, row.stored);
        BFNetworkManager::Instance()->SaveData();
        WaitForSaves();
        ASSERT_FALSE(Contains(BFNetworkManager::Instance()->DirtyKeys(), "player"));

        DeployUIController::Instance()->SetOnUI(row.mode);
        EXPECT_EQ(Contains(BFNetworkManager::Instance()->DirtyKeys(), "player"), row.isWritten);
        EXPECT_EQ(Decks().GetDeck(row.mode), row.stored.empty() ? Decks().stage_deck : row.stored);
        EXPECT_EQ(Edited(), Decks().GetDeck(row.mode));
        DeployUIController::Instance()->CloseUI();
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
