#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The promotion steps of each unit tier: what they need and what they add to attack and HP.
class PromotionConfig {
public:
    struct Promotion {
        Enums::Tier unit_tier{};
        int promotion_level = 0;
        int need_level = 0;  ///< card level
        ItemCount need_currency;
        float add_spec_atk = 0;
        float add_spec_hp = 0;
        BF_FIELDS(unit_tier, promotion_level, need_level, need_currency, add_spec_atk, add_spec_hp)
    };
    using ResponsePromotion = Promotion;

    static inline OrderedMap<Enums::Tier, OrderedMap<int, Promotion>> PromotionDict;
    static inline OrderedMap<Enums::Tier, int> PromotionMaxLevel;

    static void SetConfig(const std::vector<ResponsePromotion>& rows);
    /// The summed bonus of the steps up to that level, as a fraction.
    static float GetPromotionHp(Enums::Tier tier, int promotion_level);
    static float GetPromotionAtk(Enums::Tier tier, int promotion_level);
};

}  // namespace bf
