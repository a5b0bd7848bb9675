#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The price of each hero level.
class HeroUpgradeConfig {
public:
    struct ResponseUpgrade {
        int herolevel = 0;
        int need_count = 0;
        int need_gold = 0;
        std::vector<int> type_1;
        std::vector<int> type_2;
        std::vector<int> type_3;
        std::vector<int> type_4;
        BF_FIELDS(herolevel, need_count, need_gold, type_1, type_2, type_3, type_4)
    };

    struct Upgrade {
        int herolevel = 0;  ///< the level reached
        int need_count = 0;
        int need_gold = 0;
        /// By the hero's upgrade type: the weights of red, yellow, green, blue and purple gems.
        OrderedMap<int, std::vector<int>> typeDict;
    };

    static inline OrderedMap<int, Upgrade> UpgradeDict;

    static void SetConfig(const std::vector<ResponseUpgrade>& rows);
    static int GetHeroMaxLevel();
};

}  // namespace bf
