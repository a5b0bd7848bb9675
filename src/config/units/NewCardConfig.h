#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The unit cards: what a card level is worth and costs, and the draw of random cards.
class NewCardConfig {
public:
    struct ResponseCard {
        int card_id = 0;
        int unit_id = 0;
        float upgrade_value_start = 0;
        float upgrade_value_plus = 0;
        int upgrade_start_cost = 0;
        int upgrade_cost_plus = 0;
        int max_card_level = 0;
        std::vector<int> card_upgrade_gold_value;  ///< base, and gold per point of experience
        int info_movie = 0;
        bool release = false;
        BF_FIELDS(card_id, unit_id, upgrade_value_start, upgrade_value_plus, upgrade_start_cost, upgrade_cost_plus,
                  max_card_level, card_upgrade_gold_value, info_movie, release)

        /// The attack and HP bonus, as a fraction.
        float GetStat(int current_level) const;
        /// Card experience from this level to the next.
        int GetExp(int current_level) const;
        /// Gold from this level to the next.
        int GetUpgradeCost(int current_level) const;
    };

    static inline OrderedMap<int, ResponseCard> CardDict;
    static const OrderedMap<Enums::Tier, int> CardRarityPerDict;

    static void SetConfig(const std::vector<ResponseCard>& rows);
    /// The unit's card, or that of the unit that summons it; 0 when there is none.
    static int GetCardId(int unit_id);
    static int GetExpForUpgrade(int card_id, int level);
    static int TotalTierUnitCount(Enums::Tier tier, bool isOnlyHave);

    /// Draws a card, adds it to the player's cards and returns its id.
    static int GetRandomCard();
    static std::vector<int> GetRandomCard(int count);
    static std::vector<int> GetSummonCard(int count);
    static std::vector<int> GetAdsSummonCard(int count);

    /// The list with its first Random_EXP entry turned into experience for units and skills the player has,
    /// and with a card chosen for each pooled card entry. What it returns is ready to be granted and shown.
    static RewardList RepairsReward_ToUnitCard(const RewardList& list);
    /// The list with its card entries pooled into one that names no card yet (factor 0).
    static RewardList RepairsReward_ToRandomCard(const RewardList& list);
};

}  // namespace bf
