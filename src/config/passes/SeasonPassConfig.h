#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The steps of the season, diamond and gold passes, each with a free and two bought rewards.
class SeasonPassConfig {
public:
    struct SeasonPass {
        int idx = 0;
        Enums::SeasonPassType pass_type{};
        int step = 0;
        int step_point = 0;   ///< pass points needed to reach the step
        int unlock_item = 0;  ///< the Enums::ItemIndex paid to skip to the step
        int unlock_cost = 0;
        ItemCount normal_reward;
        ItemCount epic_reward;
        ItemCount legendary_reward;
        BF_FIELDS(idx, pass_type, step, step_point, unlock_item, unlock_cost, normal_reward, epic_reward,
                  legendary_reward)
    };

    /// Pass, then step.
    static inline OrderedMap<Enums::SeasonPassType, OrderedMap<int, SeasonPass>> SeasonPassDict;
    static inline OrderedMap<Enums::SeasonPassType, int> lastStepDict;

    static void SetConfig(const std::vector<SeasonPass>& rows);
};

}  // namespace bf
