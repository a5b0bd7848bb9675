/*
 * Turns the rows in CardDict into bonuses, experience and gold by linear formulas, and finds the
 * card that belongs to a unit. SetConfig has to run before the lookups, and GetCardId also needs
 * UnitConfig's table for units without a card of their own.
 */
#include "config/units/NewCardConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "config/units/UnitConfig.h"

namespace bf {

const OrderedMap<Enums::Tier, int> NewCardConfig::CardRarityPerDict = {
    {Enums::Tier::Normal, 6}, {Enums::Tier::Rare, 3}, {Enums::Tier::Epic, 2}};

float NewCardConfig::ResponseCard::GetStat(int current_level) const {
    // Levels above max_card_level count as the maximum. With start 0.1, plus 0.05 and maximum 10,
    // level 3 gives 0.1 + 0.05 x 2 = 0.2.
    if (current_level == 0) return 0;
    return upgrade_value_start + upgrade_value_plus * static_cast<float>(std::min(current_level, max_card_level) - 1);
}

int NewCardConfig::ResponseCard::GetExp(int current_level) const {
    // The level is not reduced by one here: start 10 and plus 5 give 15 at level 1.
    return upgrade_start_cost + current_level * upgrade_cost_plus;
}

int NewCardConfig::ResponseCard::GetUpgradeCost(int current_level) const {
    return card_upgrade_gold_value.at(0) + card_upgrade_gold_value.at(1) * GetExp(current_level);
}

void NewCardConfig::SetConfig(const std::vector<ResponseCard>& rows) {
    FillLastWins(CardDict, rows, &ResponseCard::card_id);
}

int NewCardConfig::GetCardId(int unit_id) {
    const auto cardOf = [](int id) {
        const auto* found = FindRow(CardDict, [&](const ResponseCard& card) { return card.unit_id == id; });
        return found ? found->card_id : 0;
    };
    if (const int own = cardOf(unit_id)) return own;
    switch (UnitConfig::UnitDict.at(unit_id).unit_type) {
        using enum Enums::UnitType;
        case Mini_Golem: return cardOf(UnitConfig::GetUnitId(Golem));
        case King_Goblin:
        case Knight_Goblin: return cardOf(UnitConfig::GetUnitId(Goblin));
        default: return 0;
    }
}

int NewCardConfig::GetExpForUpgrade(int card_id, int level) {
    const auto& card = CardDict.at(card_id);
    // The sum starts at 1, so level 1 needs 1 and level 3 needs 1 + GetExp(1) + GetExp(2).
    int total = 1;
    for (int i = 1; i < level; ++i) total += card.GetExp(i);
    return total;
}

}  // namespace bf
