/*
 * Fills the map table, then reverses each map's rows in place, so that row 0 is the bottom one.
 */
#include "config/battle/FieldMapConfig.h"

#include <algorithm>

#include "config/TableFill.h"

namespace bf {

void FieldMapConfig::SetConfig(const std::vector<ResponseFieldMap>& rows) {
    FillUnique(FieldMapDict, rows, &FieldMap::field_map_idx);
    for (auto& [idx, map] : FieldMapDict) std::ranges::reverse(map.field_map_content);
}

}  // namespace bf
