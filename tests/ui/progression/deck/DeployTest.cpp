#include "battle/flow/GameManager.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "harness/GameTest.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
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

// A deck of three in six slots: a unit chosen for the fifth joins the end of the deck, in the fourth slot, and the menu
// goes on filling the fifth. The empty slots call with their dot only while the player has units to spare.
TEST_F(DeckEditor, AUnitChosenForAnEmptySlotJoinsTheEndOfTheDeck) {
    StartAt({.chapter = 1, .stage = 15, .prepare = [] { Decks().SetDeck(Enums::GameMode::NormalMode, {1, 2, 3}); }});
    TapWhenReady("MainMenuUIController/deck");
    const auto editor = DeployUIController::Instance();
    const auto dots = [&] {
        std::vector<bool> shown;
        for (int slot = 0; slot < 6; ++slot) {
            shown.push_back(editor->GetUnitSlot(slot)->GetNode().Find("redDot")->IsActiveSelf());
        }
        return shown;
    };
    std::vector<int> spare;
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        const auto cell = editor->unitMenuUI->GetUnitItem(id);
        if (cell && cell->IsUnlocked() && !Contains(Edited(), id)) spare.push_back(id);
    }
    ASSERT_EQ(Count(spare) + 3, UnitDataArchive::Instance()->GetUnlockedUnitCount());
    ASSERT_GE(spare.size(), 1u);
    ASSERT_LE(spare.size(), 3u);
    EXPECT_EQ(dots(), (std::vector{false, false, false, true, true, true}));

    TapWhenReady("DeployUIController/slot#5");
    Choose(spare.front());
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3, spare.front()}));
    EXPECT_EQ(editor->GetUnitSlot(3)->unit_id, spare.front());
    EXPECT_EQ(editor->unitMenuUI->SelectedIndex(), 4);
    for (size_t i = 1; i < spare.size(); ++i) Choose(spare[i]);
    EXPECT_EQ(dots(), std::vector<bool>(6, false));
}

// A unit already in the deck stays where it is when chosen again, and its new-unit mark goes; a deck edited back to
// how it opened closes on OK without a save.
TEST_F(DeckEditor, ChoosingADeckUnitOnlyClearsItsMarkAndAnUnchangedDeckClosesWithoutSaving) {
    StartAt({.chapter = 1, .stage = 4, .ownsEverything = true, .prepare = [] {
                 Decks().SetDeck(Enums::GameMode::NormalMode, {1, 2, 3});
                 UnitDataArchive::Instance()->UnitDict.at(UnitConfig::GetUnitType(2)).is_noti = true;
             }});
    TapWhenReady("MainMenuUIController/deck");
    TapWhenReady("DeployUIController/slot#1");
    Choose(2);
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3}));
    EXPECT_FALSE(UnitDataArchive::Instance()->UnitDict.at(UnitConfig::GetUnitType(2)).is_noti);

    Choose(5);
    Choose(1);
    EXPECT_EQ(Edited(), (std::vector{1, 2, 3}));
    WaitForSaves();
    Tap("DeployUIController/ok");
    EXPECT_FALSE(DeployUIController::Instance()->IsOpen());
    EXPECT_TRUE(Contains(BFNetworkManager::Instance()->DirtyKeys(), "player"));
}

// The lobby's deck button shows the three best units of the stage deck, the rarest first and within a rarity the
// highest level, the first of them on top; a deck too small for three keeps what the button showed.
TEST_F(DeckEditor, TheDeckButtonShowsTheRarestUnitsOnTopAndIgnoresASmallDeck) {
    // By rarity, in the order of the table.
    std::map<Enums::Tier, std::vector<int>> units;
    StartAt({.chapter = 1, .stage = 4, .ownsEverything = true, .prepare = [&] {
                 for (const auto& [id, unit] : UnitConfig::UnitDict) {
                     if (id <= UnitConfig::kFirstEnemyId && NewCardConfig::GetCardId(id) != 0)
                         units[unit.unit_tier].push_back(id);
                 }
                 const auto& [normal, rare, epic] =
                     std::tie(units.at(Enums::Tier::Normal), units.at(Enums::Tier::Rare), units.at(Enums::Tier::Epic));
                 Decks().SetDeck(Enums::GameMode::NormalMode,
                                 {normal.at(0), rare.at(0), epic.at(0), rare.at(1), normal.at(1), rare.at(2)});
                 const auto cards = CardDataArchive::Instance();
                 for (const auto& [id, level] : {std::pair{rare.at(0), 2}, {rare.at(1), 7}, {rare.at(2), 4}}) {
                     cards->FindByUnit(id)->level.SetValue(level);
                 }
                 cards->FindByUnit(normal.at(1))->level.SetValue(9);
             }});
    const auto& [normal, rare, epic] =
        std::tie(units.at(Enums::Tier::Normal), units.at(Enums::Tier::Rare), units.at(Enums::Tier::Epic));
    const auto portraits = [] {
        std::vector<Sprite> shown;
        const auto button = MainMenuUIController::Instance()->GetNode().GetAllInChildren<DeckButtonInfo>().at(0);
        for (const auto& image : button->GetNode().GetAllInChildren<Image>()) {
            if (image->sprite.Name().starts_with("portrait/")) shown.push_back(image->sprite);
        }
        return shown;
    };
    const auto frame = [](int id) { return ItemSpriteContainer::Instance()->GetUnitFrame(id, 0); };
    WaitForPanel("MainMenuUIController");
    EXPECT_EQ(portraits(), (std::vector{frame(rare.at(2)), frame(rare.at(1)), frame(epic.at(0))}));

    Decks().SetDeck(Enums::GameMode::NormalMode, {normal.at(0), normal.at(1)});
    MainMenuUIController::Instance()->RefreshDeckButtonInfo();
    EXPECT_EQ(portraits(), (std::vector{frame(rare.at(2)), frame(rare.at(1)), frame(epic.at(0))}));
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
