#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/quests/QuestBoard.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The weekly quests, which start again on Sunday at 00:00 UTC. Their rules are those of `QuestBoard`; their attendance
/// quest counts each day on which the game runs.
class WeeklyChallengeDataArchive : public DataArchive<WeeklyChallengeDataArchive>, public QuestBoard {
public:
    static constexpr const char* dbkey = "challenge_weekly";
    static constexpr DayOfWeek resetDay = DayOfWeek::Sunday;

    using WeeklyChallengeQuest = Quest;
    using WeeklyChallengeReward = PointReward;

    struct ResponseWeeklyChallenge {
        std::vector<Quest> weekly_challenge_quest;
        std::vector<PointReward> weekly_challenge_reward;
        DateTime last_reset_time;
        DateTime last_reset_time_daily;
        int level = 1;
        int weekly_challenge_clear_count = 0;
        BF_FIELDS(weekly_challenge_quest, weekly_challenge_reward, last_reset_time, last_reset_time_daily, level,
                  weekly_challenge_clear_count)
    };

    WeeklyChallengeDataArchive() : QuestBoard(Enums::ChallengeType::Weekly) {}

    QuestDict& WeeklyChallengeQuestDict = Quests;
    RewardDict& WeeklyChallengeRewardDict = Rewards;
    int& WeeklyChallengeClearCount = ClearCount;
    /// The last day counted for the attendance quest.
    DateTime LastResetTime_Daily;

    void SetData(const std::optional<ResponseWeeklyChallenge>& record);
    ResponseWeeklyChallenge GetResponseData() const;

    void RenewalWeeklyChallenge(Enums::WeeklyChallengeType challengeType, int addCount);
    /// Starts a new period in a new week and counts a new day; polled once a second.
    void ResetCheck();
    int GetWeeklyPoint() const { return Points(); }
};

}  // namespace bf
