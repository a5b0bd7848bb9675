#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The achievements: long-running counters, each climbing a ladder of targets whose rewards are claimed one step at a
/// time. Whoever owns a counted event advances its counter, either to a value or by an amount.
class ChallengeDataArchive : public DataArchive<ChallengeDataArchive> {
public:
    static constexpr const char* dbkey = "challenge";
    static constexpr const char* dbkey_clear_count = "challenge_clear_count";

    /// One counter, live and stored.
    struct Challenge {
        Enums::ChallengeClearType challenge_type = Enums::ChallengeClearType::None;
        int current_step = 0;  ///< From 1; 0 in records older than the steps.
        int current_challenge_progress = 0;
        bool get_reward = false;  ///< The current step's reward is taken; stays set only on the last step.
        bool notification_sent = false;
        int clear_count = 0;            ///< The count over all counters when this one last completed a step.
        int current_challenge_idx = 0;  ///< The table row of the step, in old records only.
        BF_FIELDS(challenge_type, current_step, current_challenge_progress, get_reward, notification_sent, clear_count,
                  current_challenge_idx)

        /// Records the claim of the current step; the caller grants its rewards.
        void NextStep();
    };

    struct ChallengeClearCount {
        int challenge_clear_count = 0;
        BF_FIELDS(challenge_clear_count)
    };

    /// One counter for each type that has steps in the table.
    OrderedMap<Enums::ChallengeClearType, Challenge> CurrentChallengeDict;
    /// Steps completed over all counters.
    ChallengeClearCount challengeClearCount;

    void SetData(const std::vector<Challenge>& res, const std::optional<ChallengeClearCount>& res_clear_count);
    std::vector<Challenge> GetResponseData() const;
    ChallengeClearCount GetResponseData_ClearCount() const { return challengeClearCount; }

    /// Raises a counter to `data`; it never falls.
    void RenewalWithData(Enums::ChallengeClearType challengeType, int data);
    /// Raises a counter by `addCount`.
    void RenewalWithValue(Enums::ChallengeClearType challengeType, int addCount);
    bool HasReceivableChallengeReward() const;

private:
    void LoadCounter(Challenge counter);
    void AddMissingCounters();
    void SetClearCount(bool report);
    bool Advance(Challenge& counter, int64_t progress);
    bool ChallengeClearCheck(Challenge& counter, int previousProgress, int currentProgress);
    bool IsAllClear() const;
};

}  // namespace bf
