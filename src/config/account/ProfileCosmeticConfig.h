#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The portraits, frames, name effects and trophies of the player's profile.
class ProfileCosmeticConfig {
public:
    struct ResponseProfileCosmetic {
        int idx = 0;
        Enums::ItemIndex item_idx{};
        std::string expiration_date;
        int default_display = 0;
        int default_owned = 0;
        int season = 0;
        BF_FIELDS(idx, item_idx, expiration_date, default_display, default_owned, season)
    };

    struct ProfileCosmetic {
        int idx = 0;
        Enums::ItemIndex item_idx{};
        DateTime expiration_date;  ///< the maximum date-time when it never expires
        int default_display = 0;   ///< 1: listed before it is owned
        int default_owned = 0;
        int season = 0;  ///< the collection season in which it shows; 0 for all
    };

    static inline OrderedMap<int, ProfileCosmetic> profileDict;

    static void SetConfig(const std::vector<ResponseProfileCosmetic>& rows);
};

}  // namespace bf
