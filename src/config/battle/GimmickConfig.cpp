/*
 * Loads the gimmicks by their own index, but looks up a footprint by art id, which takes a scan
 * over the rows.
 */
#include "config/battle/GimmickConfig.h"

#include "config/TableFill.h"

namespace bf {

void GimmickConfig::SetConfig(const std::vector<ResponseGimmick>& rows) {
    FillUnique(GimmickDict, rows, &Gimmick::gimmick_idx);
}

std::vector<int> GimmickConfig::GetGimmickSize(int resourceId) {
    const auto* found = FindRow(GimmickDict, [&](const Gimmick& gimmick) { return gimmick.resource_id == resourceId; });
    return found ? found->collision_size : std::vector{0, 0};
}

}  // namespace bf
