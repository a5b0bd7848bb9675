/*
 * Declares one row shape that serves as both the parsed input and the stored record, with the
 * table and the top levels that SetConfig derives from it.
 */
#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The levels of the fortress's two upgrade tracks, HP and attack.
class CastleUpgradeConfig {
public:
    struct CastleUpgrade {
        Enums::CastleUpgradeType upgrade_type{};
        int upgrade_lv = 0;  ///< the level reached
        int castle_upgrade_value = 0;
        RewardList castle_upgrade_cost;
        BF_FIELDS(upgrade_type, upgrade_lv, castle_upgrade_value, castle_upgrade_cost)
    };
    using ResponseCastleUpgrade = CastleUpgrade;

    // Track, then the level reached.
    static inline OrderedMap<Enums::CastleUpgradeType, OrderedMap<int, CastleUpgrade>> UpgradeDict;
    // Stays 0 until SetConfig has run, like MaxAtkLevel.
    static inline int MaxHpLevel = 0;
    static inline int MaxAtkLevel = 0;

    static void SetConfig(const std::vector<ResponseCastleUpgrade>& rows);
};

}  // namespace bf
