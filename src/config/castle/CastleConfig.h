#pragma once

#include <vector>

#include "support/record/Fields.h"

namespace bf {

/// The base stats of the player's fortress.
class CastleConfig {
public:
    struct ResponseCastle {
        double castle_hp = 0;
        double castle_atk = 0;
        float atk_spd = 0;  ///< tower attacks per second
        float atk_range = 0;
        float factor_1 = 0;  ///< radius of the towers' area attack
        float factor_2 = 0;  ///< its share of the damage
        BF_FIELDS(castle_hp, castle_atk, atk_spd, atk_range, factor_1, factor_2)
    };

    static ResponseCastle Castle;

    static void SetConfig(const std::vector<ResponseCastle>& rows);
};

}  // namespace bf
