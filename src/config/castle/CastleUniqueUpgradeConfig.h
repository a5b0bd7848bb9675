#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The fortress's perks, each unlocked when both upgrade tracks reach its level.
class CastleUniqueUpgradeConfig {
public:
    struct ResponseUniqueUpgrade {
        int unique_upgrade_id = 0;
        int need_unique_lv = 0;
        Enums::CastleUniqueType upgrade_type{};
        float upgrade_factor_1 = 0;
        int upgrade_factor_2 = 0;
        int upgrade_factor_3 = 0;
        BF_FIELDS(unique_upgrade_id, need_unique_lv, upgrade_type, upgrade_factor_1, upgrade_factor_2, upgrade_factor_3)
    };

    struct UniqueUpgrade {
        int unique_id = 0;
        int need_lv = 0;
        Enums::CastleUniqueType upgrade_type{};
        float factor_1 = 0;  ///< the amount
        int factor_2 = 0;    ///< the castle skin it switches to, or 0
        int factor_3 = 0;    ///< the tower skin it switches to, or 0
    };

    static inline OrderedMap<int, UniqueUpgrade> UniqueUpgradeDict;

    static void SetConfig(const std::vector<ResponseUniqueUpgrade>& rows);

    // Of the player's own fortress.
    static int GetTowerCount();
    static int GetCastleSkin();
    static int GetTowerSkin();
};

}  // namespace bf
