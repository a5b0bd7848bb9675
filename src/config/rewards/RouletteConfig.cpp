/*
 * Rebuilds the roulette table from its rows and then picks the roulette on offer.
 */
#include "config/rewards/RouletteConfig.h"

namespace bf {

void RouletteConfig::SetConfig(const std::vector<ResponseRoulette>& rows) {
    RouletteDict.clear();
    for (const auto& row : rows) {
        // The first row of a drop type wins, and later ones are skipped.
        if (RouletteDict.contains(row.drop_type)) continue;
        const auto start = row.roulette_start_time.empty() ? DateTime::Min() : DateTime::Parse(row.roulette_start_time);
        RouletteDict.Set(row.drop_type,
                         {row.drop_type, row.roulette_type, row.roulette_change_time_num, row.roulette_change_best_num,
                          row.roulette_rate_up_count, row.roulette_rate_up_value, start.WithZone(DateTime::Zone::Utc),
                          row.roulette_change_time, row.roulette_best_id});
    }
    // Has to come last, because the rotation is built from the filled table.
    SetCurrentRoulette();
}

}  // namespace bf
