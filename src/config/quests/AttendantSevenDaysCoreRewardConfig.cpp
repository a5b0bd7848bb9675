/*
 * Stores the incoming reward rows in a static table keyed by core_reward_idx, through the shared
 * fill helper.
 */
#include "config/quests/AttendantSevenDaysCoreRewardConfig.h"

#include "config/TableFill.h"

namespace bf {

void AttendantSevenDaysCoreRewardConfig::SetConfig(const std::vector<ResponseAttendantSevenDaysCoreReward>& rows) {
    FillFirstWins(AttendantSevenDaysCoreRewardDict, rows, &AttendantSevenDaysCoreReward::core_reward_idx);
}

}  // namespace bf
