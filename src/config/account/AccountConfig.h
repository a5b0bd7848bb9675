#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The account experience that each battle outcome gives, and the account levels.
class AccountConfig {
public:
    struct ResponseAccountGetXp {
        Enums::AccountXpType idx{};
        int get_xp = 0;
        BF_FIELDS(idx, get_xp)
    };

    struct AccountGetXp {
        Enums::AccountXpType xp_type{};
        int get_xp = 0;
    };

    struct ResponseAccountLevel {
        int lv = 0;
        int need_xp = 0;  ///< the total at which the level starts
        int trait_grade = 0;
        BF_FIELDS(lv, need_xp, trait_grade)
    };

    static inline OrderedMap<Enums::AccountXpType, AccountGetXp> GetXpDict;
    static inline OrderedMap<int, ResponseAccountLevel> LevelDict;
    static inline int MaxLevel = 0;

    static void SetConfig(const std::vector<ResponseAccountGetXp>& gains,
                          const std::vector<ResponseAccountLevel>& levels);
};

}  // namespace bf
