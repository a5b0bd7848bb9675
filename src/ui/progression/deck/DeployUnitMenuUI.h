#pragma once

#include "core/QuenPool.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Enum.h"

namespace bf {

class Button;
class DeployUnitItem;
class LocalizedTMP;

/// The deck editor's list of every unit that can be fielded, the owned ones first. It fills one slot of the deck.
class DeployUnitMenuUI : public Component {
public:
    BF_NESTED_ENUM(SortType, Tier = 0, Level = 1);
    BF_NESTED_ENUM(SortOrder, Ascending = 0, Descending = 1);

    /// Hidden until a slot is chosen.
    static DeployUnitMenuUI& Build(Node& parent);

    int SelectedIndex() const { return selectedIndex; }
    void RefreshUI(int slotIndex);
    /// A unit chosen for an empty slot lands in the first empty one.
    void SetSelectedUnit(int unitId);
    /// Empty for a unit without a cell.
    Ref<DeployUnitItem> GetUnitItem(int unitId) const { return unitItemDict.ValueOr(unitId); }

private:
    void OnCreate() override;

    void BuildCells();
    void Sort();

    std::vector<Ref<Node>> arrowObj;
    Ref<Button> sortTypeButton, sortOrderButton;
    Ref<LocalizedTMP> sortTMP;
    Ref<Node> sortAscendingObject, sortDescendidngObject;
    QuenPool<DeployUnitItem> unitItemPool;

    OrderedMap<int, Ref<DeployUnitItem>> unitItemDict;
    SortType sortType = SortType::Tier;
    SortOrder sortOrder = SortOrder::Ascending;
    int selectedIndex = 0;
};

}  // namespace bf
