#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The shock wave and the timed aura that come with a hero (row 1) or an enemy champion (row 2).
class HeroAuraConfig {
public:
    /// Plain multipliers.
    struct HeroAuraFactor {
        float atk = 0;
        float atk_spd = 0;
        float move_spd = 0;
        BF_FIELDS(atk, atk_spd, move_spd)
    };

    struct Aura {
        int aura_idx = 0;
        float aura_duration = 0;
        HeroAuraFactor aura_factor;
        std::vector<float> knockback_area;     ///< three distance bounds, nearest first
        std::vector<float> knockback_range_1;  ///< least and greatest push within the first bound
        std::vector<float> knockback_range_2;
        std::vector<float> knockback_range_3;
        float knockback_stun = 0;
        BF_FIELDS(aura_idx, aura_duration, aura_factor, knockback_area, knockback_range_1, knockback_range_2,
                  knockback_range_3, knockback_stun)
    };

    static inline OrderedMap<int, Aura> heroAuraDict;

    static void SetConfig(const std::vector<Aura>& rows);
};

}  // namespace bf
