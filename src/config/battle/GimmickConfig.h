#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The things that a field map can place: rocks, swamps and neutral buildings.
class GimmickConfig {
public:
    struct Gimmick {
        int gimmick_idx = 0;
        Enums::GimmickType gimmick_type{};
        std::vector<int> collision_size;  ///< columns, rows
        int resource_id = 0;
        float atk = 0;
        float hp = 0;
        float atk_spd = 0;
        float atk_range = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        BF_FIELDS(gimmick_idx, gimmick_type, collision_size, resource_id, atk, hp, atk_spd, atk_range, factor_1,
                  factor_2)
    };
    using ResponseGimmick = Gimmick;

    static inline OrderedMap<int, Gimmick> GimmickDict;

    static void SetConfig(const std::vector<ResponseGimmick>& rows);
    /// Columns and rows of the first gimmick with that art; two zeros when there is none.
    static std::vector<int> GetGimmickSize(int resourceId);
};

}  // namespace bf
