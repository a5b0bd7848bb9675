#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/quests/QuestBoard.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The daily quests, which start again at UTC midnight. Their rules are those of `QuestBoard`.
class DailyChallengeDataArchive : public DataArchive<DailyChallengeDataArchive>, public QuestBoard {
public:
    static constexpr const char* dbkey = "challenge_daily";

    using DailyChallengeQuest = Quest;
    using DailyChallengeReward = PointReward;

    /// A stored daily quest, whose claim time is spelt differently from a weekly one's.
    struct ResponseDailyChallengeQuest : QuestState {
        DateTime receivedRewardTime;
        BF_FIELDS(challengeType, progress, isReceived, isClear, challengeResetTime, challengeCompleteTime,
                  receivedRewardTime, clear_count)
    };

    struct ResponseDailyChallenge {
        std::vector<ResponseDailyChallengeQuest> daily_challenge_quest;
        std::vector<PointReward> daily_challenge_reward;
        DateTime last_reset_time;
        int level = 1;
        int daily_challenge_clear_count = 0;
        BF_FIELDS(daily_challenge_quest, daily_challenge_reward, last_reset_time, level, daily_challenge_clear_count)
    };

    DailyChallengeDataArchive() : QuestBoard(Enums::ChallengeType::Daily) {}

    QuestDict& DailyChallengeQuestDict = Quests;
    RewardDict& DailyChallengeRewardDict = Rewards;
    int& DailyChallengeClearCount = ClearCount;

    void SetData(const std::optional<ResponseDailyChallenge>& record);
    ResponseDailyChallenge GetResponseData() const;

    void RenewalDailyChallenge(Enums::DailyChallengeType challengeType, int addCount);
    /// Starts a new period on a new UTC day; polled once a second.
    void ResetCheck();
    int GetDailyPoint() const { return Points(); }
};

}  // namespace bf
