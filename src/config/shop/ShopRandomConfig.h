#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The rewards of the shop's random product. The document has no list for them, so the table stays empty.
class ShopRandomConfig {
public:
    struct ResponseShopRandom {
        int random_id = 0;
        int item_idx = 0;
        int item_value = 0;
        int weight = 0;
        BF_FIELDS(random_id, item_idx, item_value, weight)
    };

    static inline OrderedMap<int, ResponseShopRandom> RandomDict;

    static void SetConfig(const std::vector<ResponseShopRandom>& rows);
    static std::optional<ItemCount> GetRandomReward(bool isFree);
};

}  // namespace bf
