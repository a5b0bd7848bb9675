#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The products of the daily shop, and the weighted draw that fills one of its slots.
class DailyShopConfig {
public:
    struct DailyShop {
        int product_idx = 0;
        int slot_idx = 0;
        Enums::ItemIndex include_type{};
        ItemCount include_item;  ///< for cards, pieces and skill experience, idx is the card, unit or skill
        ItemCount cost;
        int weight = 0;
        int value_tag = 0;
        std::vector<int> min_stage;  ///< difficulty, chapter, stage; empty for no bound
        std::vector<int> max_stage;  ///< the same, exclusive
        BF_FIELDS(product_idx, slot_idx, include_type, include_item, cost, weight, value_tag, min_stage, max_stage)
    };
    using ResponseDailyShop = DailyShop;

    static inline OrderedMap<int, DailyShop> DailyShopDict;

    static void SetConfig(const std::vector<ResponseDailyShop>& rows);
    /// A product the player can use, else the slot's first product; 0 for a slot without any.
    static int GetSlotItem(int slot_idx, int best_stage_index);
};

}  // namespace bf
