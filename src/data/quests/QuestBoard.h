#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The rules that daily and weekly quests share. A quest counts one kind of action up to its target, claiming it earns
/// points, and points open a row of rewards, until the period ends. Code that serves both families takes
/// `QuestBoard::Of(family)`.
class QuestBoard {
public:
    /// What the stored forms of both families have in common.
    struct QuestState {
        int challengeType = 0;  ///< The kind: a DailyChallengeType or WeeklyChallengeType, which have the same values.
        int progress = 0;
        bool isReceived = false;
        bool isClear = false;
        DateTime challengeResetTime;
        DateTime challengeCompleteTime;
        int clear_count = 0;  ///< The how-manieth quest of its period to be cleared.
    };

    struct Quest : QuestState {
        DateTime receiveRewardTime;
        Enums::ChallengeType family = Enums::ChallengeType::Daily;
        BF_FIELDS(challengeType, progress, isReceived, isClear, challengeResetTime, challengeCompleteTime,
                  receiveRewardTime, clear_count)

        /// Records the claim; a daily quest also earns pass points. The caller checks that the quest is clear and
        /// unclaimed, and grants its item.
        void ReceiveReward();
    };

    struct PointReward {
        int rewardNumber = 0;
        bool isReceived = false;
        Enums::ChallengeType family = Enums::ChallengeType::Daily;
        BF_FIELDS(rewardNumber, isReceived)

        /// Grants the reward and returns it merged. The caller checks that it is reached and unclaimed.
        RewardList ReceiveReward();
    };

    using QuestDict = OrderedMap<int, Quest>;
    using RewardDict = OrderedMap<int, PointReward>;

    /// The daily or the weekly archive.
    static QuestBoard& Of(Enums::ChallengeType family);
    /// Advances a kind among both the daily and the weekly quests.
    static void AdvanceBoth(Enums::DailyChallengeType kind, int amount);

    /// By kind: a new player's has one for each row of the quest table, a stored one what the record holds, and a
    /// kind that it lacks is added by its first advance.
    QuestDict Quests;
    RewardDict Rewards;  ///< By reward number, one for each row of the reward table.
    DateTime LastResetTime;
    int Level = 0;       ///< The number of the current period.
    int ClearCount = 0;  ///< Quests cleared in this period.

    /// The points of the claimed quests.
    int Points() const;
    /// The points that the last reward needs.
    int MaxRewardPoint() const;
    /// Whether a quest or a point reward can be claimed.
    bool ReceivableReward() const;
    bool IsAllClear() const;
    DateTime NextResetTime() const;

protected:
    explicit QuestBoard(Enums::ChallengeType family) : family(family) {}

    /// Takes the stored quests, or without a record a fresh one of each kind of the table, and a point reward for
    /// each row of the reward table.
    void Load(const std::optional<std::vector<Quest>>& quests, const std::vector<PointReward>& rewards);
    void Advance(int kind, int amount);
    bool IsPeriodOver() const;
    void StartPeriod(DateTime firstDay);
    void MarkDirty() const;

    bool isLoaded = false;

private:
    void Complete(Quest& quest);

    Enums::ChallengeType family;
};

}  // namespace bf
