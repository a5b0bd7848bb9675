#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// When and how often a hero can be summoned in each game mode.
class HeroControllerConfig {
public:
    struct HeroController {
        int idx = 0;           ///< the game mode + 1
        float cooldown_1 = 0;  ///< seconds before the first summon
        float cooldown_2 = 0;  ///< seconds before each further one
        int available_count = 0;
        BF_FIELDS(idx, cooldown_1, cooldown_2, available_count)
    };

    static inline OrderedMap<int, HeroController> heroControllerDict;

    static void SetConfig(const std::vector<HeroController>& rows);
};

}  // namespace bf
