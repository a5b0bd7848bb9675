#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The unit roulettes and their rotation. One roulette is on offer at a time, for its slot of hours.
class RouletteConfig {
public:
    struct ResponseRoulette {
        Enums::DropType drop_type{};
        Enums::RouletteType roulette_type{};
        int roulette_change_time_num = 0;
        int roulette_change_best_num = 0;
        int roulette_rate_up_count = 0;
        int roulette_rate_up_value = 0;
        std::string roulette_start_time;
        int roulette_change_time = 0;
        int roulette_best_id = 0;
        BF_FIELDS(drop_type, roulette_type, roulette_change_time_num, roulette_change_best_num, roulette_rate_up_count,
                  roulette_rate_up_value, roulette_start_time, roulette_change_time, roulette_best_id)
    };

    struct Roulette {
        Enums::DropType drop_type{};
        Enums::RouletteType roulette_type{};
        int roulette_change_time_num = 0;
        int roulette_change_best_num = 0;  ///< drop type of the roulette that gives the second jackpot
        int roulette_rate_up_count = 0;
        int roulette_rate_up_value = 0;
        DateTime roulette_start_time;  ///< the minimum date-time when the row names none
        int roulette_change_time = 0;  ///< hours
        int roulette_best_id = 0;      ///< drop id of the jackpot
    };

    static constexpr int FreeTokenCount = 1;

    static inline OrderedMap<Enums::DropType, Roulette> RouletteDict;
    static inline Enums::DropType CurrentRouletteDropType = Enums::DropType::Roulette_Freischutz_1;
    static inline int CurrentJackpotDropIndex_1 = 0;
    static inline int CurrentJackpotDropIndex_2 = 0;
    static inline DateTime resetTime;  ///< end of the current slot; the minimum date-time without a rotation

    static void SetConfig(const std::vector<ResponseRoulette>& rows);
    /// Picks the roulette of the present moment and schedules the next change.
    static void SetCurrentRoulette();
    /// Picks it and hands it to the player's roulette; for a clock set back, whose next change lies nearer.
    static void Rotate();
};

}  // namespace bf
