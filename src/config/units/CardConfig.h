#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The cards of old saves, which had one card per unit and stat. The document has no list for them, so the table stays
/// empty.
class CardConfig {
public:
    struct ResponseCard {
        int card_id = 0;
        int unit_id = 0;
        int upgrade_type = 0;
        float upgrade_value_start = 0;
        float upgrade_value_plus = 0;
        int upgrade_start_cost = 0;
        int upgrade_cost_plus = 0;
        BF_FIELDS(card_id, unit_id, upgrade_type, upgrade_value_start, upgrade_value_plus, upgrade_start_cost,
                  upgrade_cost_plus)
    };

    struct Card {
        int card_id = 0;
        Enums::UnitType unit_type{};
        Enums::CardType card_type{};
        float upgrade_value_start = 0;
        float upgrade_value_plus = 0;
        int upgrade_start_cost = 0;
        int upgrade_cost_plus = 0;
    };

    static constexpr int MaxLevel = 10;

    static inline OrderedMap<int, Card> CardDict;

    static void SetConfig(const std::vector<ResponseCard>& rows);
    /// 0 when there is no such card.
    static int GetCardId(Enums::UnitType unitType, Enums::CardType cardType);
};

}  // namespace bf
