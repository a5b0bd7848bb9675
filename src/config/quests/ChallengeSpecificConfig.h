#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The steps of each long-term achievement, with their targets and rewards.
class ChallengeSpecificConfig {
public:
    struct ChallengeSpecific {
        int challenge_idx = 0;
        int challenge_type_idx = 0;  ///< an Enums::ChallengeClearType
        int target_count = 0;
        int step = 0;
        int next_step = 0;  ///< 0 at the last step
        RewardList rewards;
        BF_FIELDS(challenge_idx, challenge_type_idx, target_count, step, next_step, rewards)
    };

    static inline OrderedMap<int, ChallengeSpecific> ChallengeSpecificDict;
    /// Kind, then step.
    static inline OrderedMap<Enums::ChallengeClearType, OrderedMap<int, ChallengeSpecific>> ChallengeClearTypeDict;

    static void SetConfig(const std::vector<ChallengeSpecific>& rows);
    static int GetLastStepTargetCount(Enums::ChallengeClearType challengeType);
};

}  // namespace bf
