/*
 * Builds the card items once, in OnCreate, and afterwards only moves and redraws them. RefreshUI
 * splits them by ownership into two lists, places each card in its section and then has Sort
 * arrange both sections. Each section has its own Sorting, whose buttons change the type or the
 * direction and sort again without a full refresh. The Gold wallet's refresh event also runs
 * RefreshUI.
 */
#include "ui/progression/units/CardUIController.h"

#include "config/units/GetBonusConfig.h"
#include "core/panel/Controls.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoUIController_New.h"

namespace bf {
namespace {

using Enums::UnitType;
using SortType = CardUIController::SortType;

/// They come with another unit or a hero, and have no card of their own.
constexpr UnitType kCompanions[] = {UnitType::Mini_Golem, UnitType::King_Goblin, UnitType::Golden_Knight,
                                    UnitType::Knight_Goblin};

/// In the order of `SortType`.
constexpr const char* kSortKeys[] = {"ui_unit_filter_basic", "ui_unit_filter_grade", "ui_unit_filter_level"};

std::vector<const UnitConfig::Unit*> CollectableUnits() {
    std::vector<const UnitConfig::Unit*> units;
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        if (id <= UnitConfig::kFirstEnemyId && !Contains(kCompanions, unit.unit_type)) units.push_back(&unit);
    }
    std::ranges::stable_sort(units, {}, &UnitConfig::Unit::place_order);
    return units;
}

/// The key that follows the chosen order, and the one that breaks its ties, always ascending.
std::pair<int, int> SortKeys(const CardItem& card, SortType type) {
    if (type == SortType::Tier) return {ToInt(card.unit_tier), card.unit_place_order};
    if (type == SortType::Level) return {card.card_level, ToInt(card.unit_tier)};
    // A tie here is left to the stable sort, which keeps the order in which the cards came.
    return {card.unit_place_order, 0};
}

}  // namespace

void CardUIController::OnCreate() {
    CreateCards();
    BindSorting(ownedSort);
    BindSorting(unownedSort);
}

void CardUIController::OnStart() {
    WalletDataArchive::Of(Enums::ItemIndex::Gold).OnRefreshWealth.Add(this, &CardUIController::RefreshUI);
}

void CardUIController::CreateCards() {
    for (const auto* unit : CollectableUnits()) {
        const int cardId = NewCardConfig::GetCardId(unit->unit_id);
        if (cardId == 0) continue;
        Ref<CardItem> card;
        scene::BuildApart([&] { card = CardItem::Build(*owned.parent); });
        card->GetNode().name = fmt::format("card_{}", cardId);
        card->SetCard(cardId);
        card->OnClick = [cardId] {
            UnitInfoUIController_New::Instance()->SetOnUI(cardId, false, UnitInfoUIController_New::Tab::Card);
        };
        cardDict.Set(cardId, card);
    }
}

// The handlers keep a reference to the Sorting, so it must live as long as this panel does, as its
// members ownedSort and unownedSort do.
void CardUIController::BindSorting(Sorting& sorting) {
    OnTap(sorting.typeButton, this, [this, &sorting] {
        // The type steps up by one and wraps at the section's own lastType: with lastType Tier the
        // taps go Basic, Tier, Basic, and Level is left out.
        sorting.type = sorting.type == sorting.lastType ? SortType::Basic : SortType(ToInt(sorting.type) + 1);
        Sort();
    });
    OnTap(sorting.orderButton, this, [this, &sorting] {
        sorting.order = sorting.order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
        Sort();
    });
}

void CardUIController::SetOnUI() {
    // Asked before Show, so that a call while the screen is already open is not counted as another
    // visit.
    if (!IsActiveSelf()) PollenEventController::TrackScreen("cards");
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::CardTab);
    Show();
}

void CardUIController::RefreshUI() {
    ownedCardList.clear();
    unownedCardList.clear();
    for (const auto& [cardId, card] : cardDict) {
        const bool isOwned = UnitCard(cardId).ownership.is_unlocked;
        (isOwned ? ownedCardList : unownedCardList).push_back(card);
        Place(card->GetNode(), isOwned, 0.95f);
        card->RefreshUI();
    }
    Sort();
    ShowBonus("ui_unit_total_lv_effect_unit", GetBonusConfig::GetUnitBonus());
    // The figure grows by 40 for each full four cards, as the integer division drops the
    // remainder: 9 locked cards give 70 + 40 * 2 = 150.
    FinishSections(!unownedCardList.empty(), static_cast<float>(70 + 40 * (Count(unownedCardList) / 4)));
}

void CardUIController::Sort() {
    Sort(ownedCardList, ownedSort);
    Sort(unownedCardList, unownedSort);
}

// The cards come as a copy, so the member lists keep the place order and each sort starts from
// that rather than from the order last shown.
void CardUIController::Sort(std::vector<Ref<CardItem>> cards, const Sorting& sorting) {
    const bool isAscending = sorting.order == SortOrder::Ascending;
    sorting.sortTMP->LocalizeByKey(kSortKeys[ToInt(sorting.type)]);
    sorting.ascendingObject->SetActive(isAscending);
    sorting.descendingObject->SetActive(!isAscending);

    std::ranges::stable_sort(cards, {}, [&](const Ref<CardItem>& card) {
        const auto [first, second] = SortKeys(*card, sorting.type);
        // Descending negates the first key alone: tiers 1 and 3 become -1 and -3, so 3 comes
        // first, while the tie-break still ascends.
        return std::pair(isAscending ? first : -first, second);
    });
    for (const auto& card : cards) card->GetNode().SetAsLastSibling();
}

void CardUIController::CarSkinRefresh() {
    for (const auto& [cardId, card] : cardDict) card->SetSkinRefresh();
}

void CardUIController::SetScroll_UnlockUnit() { StartRoutine(ScrollToUnowned()); }

Routine CardUIController::ScrollToUnowned() {
    RebuildLayout(*scrollContent);
    co_await WaitFrame();
    const Node& section = *unowned.object;
    if (!section.IsActiveSelf()) co_return;
    // Half the height leads from the section's middle to its upper edge: at y -900 with a height
    // of 600, the content moves to 900 - 300 = 600.
    const float sectionTop = std::abs(section.AnchoredPosition().y) - 0.5f * section.Size().y;
    scrollContent->SetAnchoredPosition({scrollContent->AnchoredPosition().x, sectionTop});
}

}  // namespace bf
