#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The quests of the seven-day event. The document has no list for them, so the table stays empty.
class AttendantSevenDaysQuestConfig {
public:
    struct AttendantSevenDaysQuest {
        int quest_idx = 0;
        int attendant_event = 0;
        int day_condition = 0;
        Enums::AttendantQuestType quest_type{};
        int quest_connect = 0;
        int quest_require = 0;
        RewardList quest_reward;
        int quest_progress = 0;
        BF_FIELDS(quest_idx, attendant_event, day_condition, quest_type, quest_connect, quest_require, quest_reward,
                  quest_progress)
    };
    using ResponseAttendantSevenDaysQuest = AttendantSevenDaysQuest;

    static inline OrderedMap<int, AttendantSevenDaysQuest> AttendantSevenDaysQuestDict;

    static void SetConfig(const std::vector<ResponseAttendantSevenDaysQuest>& rows);
    static std::vector<AttendantSevenDaysQuest> GetDayQuest(int day);
    /// Null when the day has no quest of that kind.
    static const AttendantSevenDaysQuest* GetDayQuest(int day, Enums::AttendantQuestType questType);
};

}  // namespace bf
