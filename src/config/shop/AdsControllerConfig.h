#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The parameters and limits of the features that a rewarded ad pays for.
class AdsControllerConfig {
public:
    struct AdsController {
        Enums::AdsType ads_idx{};
        float factor_1 = 0;  ///< TimerBoost: the speed factor
        float factor_2 = 0;  ///< TimerBoost: seconds
        float factor_3 = 0;
        int use = 0;
        int max_use = 0;
        int stage_idx = 0;  ///< from which the feature shows
        BF_FIELDS(ads_idx, factor_1, factor_2, factor_3, use, max_use, stage_idx)
    };

    static inline OrderedMap<Enums::AdsType, AdsController> AdsControllerDict;

    static void SetConfig(const std::vector<AdsController>& rows);
    static const AdsController& TimerBoost() { return AdsControllerDict.at(Enums::AdsType::TimerBoost); }
};

}  // namespace bf
