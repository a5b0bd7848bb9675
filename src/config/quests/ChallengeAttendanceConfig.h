#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The login rewards by day. The second track's rows are keyed by the day + 100.
class ChallengeAttendanceConfig {
public:
    struct ChallengeAttendance {
        int idx = 0;
        RewardList attendance_reward;
        BF_FIELDS(idx, attendance_reward)
    };

    static inline OrderedMap<int, ChallengeAttendance> ChallengeAttendanceDict;
    static inline OrderedMap<int, ChallengeAttendance> NewChallengeAttendanceDict;

    static void SetConfig(const std::vector<ChallengeAttendance>& rows);
};

}  // namespace bf
