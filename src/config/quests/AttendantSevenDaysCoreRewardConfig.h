#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The progress rewards of the seven-day event. The document has no list for them, so the table stays empty.
class AttendantSevenDaysCoreRewardConfig {
public:
    struct AttendantSevenDaysCoreReward {
        int core_reward_idx = 0;
        int attendant_event = 0;
        Enums::AttendantQuestCoreRewardType reward_type{};
        int reward_progress = 0;
        RewardList reward;
        BF_FIELDS(core_reward_idx, attendant_event, reward_type, reward_progress, reward)
    };
    using ResponseAttendantSevenDaysCoreReward = AttendantSevenDaysCoreReward;

    static inline OrderedMap<int, AttendantSevenDaysCoreReward> AttendantSevenDaysCoreRewardDict;

    static void SetConfig(const std::vector<ResponseAttendantSevenDaysCoreReward>& rows);
};

}  // namespace bf
