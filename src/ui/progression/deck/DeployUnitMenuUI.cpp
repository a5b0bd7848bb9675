/*
 * Lists the units a deck can hold and puts the chosen one into the selected slot. The cells are
 * made once, on the first refresh, and afterwards only redrawn and reordered. A choice changes the
 * editor's CurrentDeck and nothing stored; the editor saves it later.
 */
#include "ui/progression/deck/DeployUnitMenuUI.h"

#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/panel/Controls.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"

namespace bf {
namespace {

bool IsFieldable(const UnitConfig::Unit& unit) {
    using enum Enums::UnitType;
    constexpr std::array kSummonedHelpers{Mini_Golem, King_Goblin, Knight_Goblin};
    return !Contains(kSummonedHelpers, unit.unit_type) && unit.unit_id <= UnitConfig::kFirstEnemyId &&
           NewCardConfig::GetCardId(unit.unit_id) != 0;
}

}  // namespace

void DeployUnitMenuUI::OnCreate() {
    OnTap(sortTypeButton, this, [this] {
        sortType = sortType == SortType::Tier ? SortType::Level : SortType::Tier;
        Sort();
    });
    OnTap(sortOrderButton, this, [this] {
        sortOrder = sortOrder == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
        Sort();
    });
}

void DeployUnitMenuUI::RefreshUI(int slotIndex) {
    // Set before the cells are refreshed, because each of them reads it back to decide on its
    // selection frame.
    selectedIndex = slotIndex;
    if (unitItemDict.empty()) BuildCells();
    for (const auto& [id, cell] : unitItemDict) cell->RefreshUI();
    Sort();
    for (int i = 0; i < Count(arrowObj); ++i) arrowObj[i]->SetActive(i == selectedIndex);
}

void DeployUnitMenuUI::BuildCells() {
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        if (!IsFieldable(unit)) continue;
        unitItemDict.Set(id, unitItemPool.Get());
        unitItemDict.at(id)->Initialized(id);
    }
}

void DeployUnitMenuUI::Sort() {
    const bool isAscending = sortOrder == SortOrder::Ascending;
    auto cells = unitItemDict.Values();
    // Unlocked units come first in either direction, as false sorts before true and only the key
    // is negated. Levels 2 and 7 become -2 and -7 when descending, so 7 leads. Ties fall back to
    // the config's place order.
    std::ranges::stable_sort(cells, {}, [&](const Ref<DeployUnitItem>& cell) {
        const int key = sortType == SortType::Tier ? ToInt(cell->unit_tier) : cell->CardLevel();
        return std::tuple(!cell->IsUnlocked(), isAscending ? key : -key, cell->unit_place_order);
    });
    // Moving each cell to the end in turn leaves the grid's children in sorted order.
    for (const auto& cell : cells) cell->GetNode().SetAsLastSibling();

    sortTMP->LocalizeByKey(sortType == SortType::Tier ? "ui_unit_filter_grade" : "ui_unit_filter_level");
    sortAscendingObject->SetActive(isAscending);
    sortDescendidngObject->SetActive(!isAscending);
}

void DeployUnitMenuUI::SetSelectedUnit(int unitId) {
    const auto editor = DeployUIController::Instance();
    // With 3 units and slot 4 selected, the unit is appended at index 3, which keeps the deck
    // without gaps.
    if (selectedIndex < Count(editor->CurrentDeck)) {
        editor->CurrentDeck[selectedIndex] = unitId;
    } else {
        editor->CurrentDeck.push_back(unitId);
    }
    editor->RefreshUnitsInfo();
    RefreshUI(selectedIndex);
    MainMenuUIController::Instance()->RefreshDeckButtonInfo();
}

}  // namespace bf
