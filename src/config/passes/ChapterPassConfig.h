#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The chapter pass: a free and a premium reward for every stage, in two generations of the pass.
class ChapterPassConfig {
public:
    struct ChapterPass {
        int type = 0;   ///< the generation, 1 or 2
        int group = 0;  ///< the chapter
        int value = 0;  ///< the stage number
        ItemCount rewards;
        ItemCount rewards_premium;
        BF_FIELDS(type, group, value, rewards, rewards_premium)
    };

    /// Chapter, then stage number.
    using Generation = OrderedMap<int, OrderedMap<int, ChapterPass>>;

    static inline Generation ChapterPassDict_1;
    static inline Generation ChapterPassDict_2;
    static inline OrderedMap<int, Generation> TotalChapterPassDict;

    static void SetConfig(const std::vector<ChapterPass>& rows);
    /// The merged premium rewards of every chapter whose pass the player has not bought.
    static RewardList GetAllReward();
    /// The merged premium rewards of one chapter, bought or not.
    static RewardList GetAllReward(int chapter);
};

}  // namespace bf
