#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The layouts of rocks, swamps and neutral buildings on the battle grid.
class FieldMapConfig {
public:
    struct FieldMap {
        int field_map_idx = 0;
        /// Gimmick ids by row and column, 0 for an empty cell. The document lists the top row first, the table the
        /// bottom row.
        std::vector<std::vector<int>> field_map_content;
        BF_FIELDS(field_map_idx, field_map_content)
    };
    using ResponseFieldMap = FieldMap;

    static constexpr int X = 22;
    static constexpr int Y = 5;

    static inline OrderedMap<int, FieldMap> FieldMapDict;

    static void SetConfig(const std::vector<ResponseFieldMap>& rows);
};

}  // namespace bf
