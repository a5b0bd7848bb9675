#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The choice experience that each in-battle level needs.
class NeedXpLvConfig {
public:
    struct ResponseXp {
        int battle_lv = 0;
        int need_xp = 0;  ///< from the level below to this one
        BF_FIELDS(battle_lv, need_xp)
    };

    static inline OrderedMap<int, ResponseXp> XpDict;

    static void SetConfig(const std::vector<ResponseXp>& rows);
    static int TotalXp(int max_lv);
    /// The factor that makes killing all of `units` (idx the unit id) worth exactly the levels up to `max_lv`.
    static float XpFactor(int max_lv, const std::vector<ItemCount>& units);
};

}  // namespace bf
