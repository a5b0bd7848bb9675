/*
 * Loads the rewarded-ad rows into one shared table with a single row per ad type.
 */
#include "config/shop/AdsControllerConfig.h"

#include "config/TableFill.h"

namespace bf {

void AdsControllerConfig::SetConfig(const std::vector<AdsController>& rows) {
    FillUnique(AdsControllerDict, rows, &AdsController::ads_idx);
}

}  // namespace bf
