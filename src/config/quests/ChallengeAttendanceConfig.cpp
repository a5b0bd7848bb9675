/*
 * Splits the rows over two tables by idx, 99 to the first and 100 to the second, with idx
 * unchanged as key.
 */
#include "config/quests/ChallengeAttendanceConfig.h"

namespace bf {

void ChallengeAttendanceConfig::SetConfig(const std::vector<ChallengeAttendance>& rows) {
    ChallengeAttendanceDict.clear();
    NewChallengeAttendanceDict.clear();
    for (const auto& row : rows)
        (row.idx < 100 ? ChallengeAttendanceDict : NewChallengeAttendanceDict).TryAdd(row.idx, row);
}

}  // namespace bf
