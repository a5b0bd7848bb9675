#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The schedule of each pass: when it starts, how long a cycle lasts and when it ends for good. All dates are UTC.
class SeasonPassTypeConfig {
public:
    struct ResponseSeasonPassType {
        int idx = 0;
        Enums::SeasonPassType pass_type{};
        int pass_1_purchase_id = 0;  ///< the product that opens the epic track
        int pass_2_purchase_id = 0;  ///< the product that opens the legendary track
        int pass_type_onoff = 0;     ///< 1: offered as the season pass; 2: as the gold pass
        std::string pass_start;
        int season_day = 0;
        std::string pass_end;
        BF_FIELDS(idx, pass_type, pass_1_purchase_id, pass_2_purchase_id, pass_type_onoff, pass_start, season_day,
                  pass_end)
    };

    struct SeasonPassType : ResponseSeasonPassType {
        DateTime SeasonPassStartDateTime;
        DateTime SeasonPassEndDateTime;       ///< of the current cycle
        DateTime SeasonPassExpireDateTime;    ///< of the pass
        DateTime SeasonPassDeadLineDateTime;  ///< the next moment at which something changes
        int cycle = 0;                        ///< whole cycles elapsed

        /// Works out the cycle of the present moment and schedules the next refresh.
        void RefreshCycle();
    };

    static inline OrderedMap<Enums::SeasonPassType, SeasonPassType> SeasonPassTypeDict;

    static void SetConfig(const std::vector<ResponseSeasonPassType>& rows);
};

}  // namespace bf
