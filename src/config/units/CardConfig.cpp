/*
 * Converts the old card rows into typed cards and finds a card's id by its unit and stat.
 */
#include "config/units/CardConfig.h"

#include "config/TableFill.h"

namespace bf {

void CardConfig::SetConfig(const std::vector<ResponseCard>& rows) {
    CardDict.clear();
    for (const auto& row : rows) {
        // The values are matched to Card's fields by position, so a reordering of that struct has
        // to be repeated here.
        CardDict.Set(row.card_id, {row.card_id, static_cast<Enums::UnitType>(row.unit_id),
                                   static_cast<Enums::CardType>(row.upgrade_type), row.upgrade_value_start,
                                   row.upgrade_value_plus, row.upgrade_start_cost, row.upgrade_cost_plus});
    }
}

int CardConfig::GetCardId(Enums::UnitType unitType, Enums::CardType cardType) {
    const auto* found =
        FindRow(CardDict, [&](const Card& card) { return card.unit_type == unitType && card.card_type == cardType; });
    // Since 0 stands for no match, no real card may have that id.
    return found ? found->card_id : 0;
}

}  // namespace bf
