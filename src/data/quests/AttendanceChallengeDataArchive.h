#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The cycle of seven login rewards. Every UTC day on which the game runs counts, missed days break nothing, and the
/// day after the seventh starts a new cycle. Each player has exactly one cycle paid from the new reward table.
class AttendanceChallengeDataArchive : public DataArchive<AttendanceChallengeDataArchive> {
public:
    static constexpr const char* dbkey = "challenge_attendance";
    static constexpr int firstDay = 1;
    static constexpr int lastDay = 7;

    /// One day of the cycle, live and stored.
    struct AttendanceChallenge {
        int idx = 0;
        bool isReceived = false;
        bool isClear = false;  ///< Attended.
        DateTime challengeResetTime;
        DateTime challengeCompleteTime;
        DateTime receiveRewardTime;
        BF_FIELDS(idx, isReceived, isClear, challengeResetTime, challengeCompleteTime, receiveRewardTime)
    };

    struct ResponseAttendanceChallenge {
        int attendance_days = 0;
        DateTime last_login_time;
        std::vector<AttendanceChallenge> attendance_challenge;
        int level = 1;
        int attendance_challenge_clear_count = 0;
        bool is_new_reward_use_1_13 = false;
        bool already_received_new_reward_1_13 = false;
        BF_FIELDS(attendance_days, last_login_time, attendance_challenge, level, attendance_challenge_clear_count,
                  is_new_reward_use_1_13, already_received_new_reward_1_13)
    };

    /// By day; holds all seven once loaded.
    OrderedMap<int, AttendanceChallenge> AttendanceChallengeDict;
    DateTime LastLoginTime;  ///< The last day counted.
    int AttendanceDays = 0;
    int Level = 0;  ///< The number of the cycle.
    int AttendanceChallengeClearCount = 0;
    bool isNewRewardUser_1_13 = false;  ///< This cycle pays from the new table.
    bool alreadyReceivedNewReward_1_13 = false;

    void SetData(const std::optional<ResponseAttendanceChallenge>& record);
    ResponseAttendanceChallenge GetResponseData() const;

    /// Counts today unless it is counted; polled once a second.
    void Attend();
    bool ReceivableReward() const;
    /// Claims every attended day and returns the merged rewards, empty when nothing was due.
    RewardList ReceiveReward();
    /// What a day pays in this cycle.
    RewardList RewardOfDay(int day) const;

private:
    void CountDay();
    void StartCycle();
    bool MarkAttended(int day);
};

}  // namespace bf
