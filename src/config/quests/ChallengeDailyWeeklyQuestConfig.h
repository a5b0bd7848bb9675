#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The daily and the weekly quests, keyed by their mission kind.
class ChallengeDailyWeeklyQuestConfig {
public:
    struct ChallengeDailyWeeklyQuest {
        int idx = 0;
        Enums::ChallengeType challenge_type{};
        int on_off = 0;
        int quest_mission = 0;  ///< an Enums::DailyChallengeType or Enums::WeeklyChallengeType
        int quest_value = 0;
        int quest_reward_type = 0;  ///< an Enums::ItemIndex
        int quest_reward_value = 0;
        int quest_unlock_stage = 0;  ///< a stage index; 0 or less for always
        int order = 0;
        BF_FIELDS(idx, challenge_type, on_off, quest_mission, quest_value, quest_reward_type, quest_reward_value,
                  quest_unlock_stage, order)

        Stage unlock_stage;
    };

    static inline OrderedMap<int, ChallengeDailyWeeklyQuest> DailyQuestDict;
    static inline OrderedMap<int, ChallengeDailyWeeklyQuest> WeeklyQuestDict;

    static void SetConfig(const std::vector<ChallengeDailyWeeklyQuest>& rows);
    /// By the row's idx, not by its mission; null when there is none.
    static const ChallengeDailyWeeklyQuest* GetDailyQuest(int idx);
    static const ChallengeDailyWeeklyQuest* GetWeeklyQuest(int idx);
};

}  // namespace bf
