#pragma once

#include "support/collections/OrderedMap.h"
#include "ui/progression/roster/RosterList.h"

namespace bf {

class CardItem;

/// The Unit tab: the cards of the units that the player owns, then those of the others, each section in an order of
/// the player's choosing. A tap on a card opens the unit info screen.
class CardUIController : public WithInstance<CardUIController, RosterList> {
public:
    BF_NESTED_ENUM(SortType, Basic = 0, Tier = 1, Level = 2);
    BF_NESTED_ENUM(SortOrder, Ascending = 0, Descending = 1);

    static CardUIController& Build(Node& parent);

    void SetOnUI();
    void RefreshUI() override;
    /// Gives every card the look of its promotion again.
    void CarSkinRefresh();
    /// Scrolls to the units that are still locked.
    void SetScroll_UnlockUnit();
    /// Empty for a card that the list does not hold.
    Ref<CardItem> GetCard(int cardId) const { return cardDict.ValueOr(cardId); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// One section's order and the controls that change it.
    struct Sorting {
        static Sorting Build(Node& header, const std::string& name, SortType lastType);

        SortType lastType = SortType::Level;
        Ref<LocalizedTMP> sortTMP;
        Ref<Button> typeButton;
        Ref<Button> orderButton;
        Ref<Node> ascendingObject;
        Ref<Node> descendingObject;

        SortType type = SortType::Basic;
        SortOrder order = SortOrder::Ascending;
    };

    void CreateCards();
    void BindSorting(Sorting& sorting);
    void Sort();
    static void Sort(std::vector<Ref<CardItem>> cards, const Sorting& sorting);
    Routine ScrollToUnowned();

    Sorting ownedSort;
    Sorting unownedSort;

    /// All three are in the units' place order, which the sections show sorted.
    OrderedMap<int, Ref<CardItem>> cardDict;
    std::vector<Ref<CardItem>> ownedCardList;
    std::vector<Ref<CardItem>> unownedCardList;
};

}  // namespace bf
