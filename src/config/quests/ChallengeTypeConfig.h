#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The kinds of long-term achievement, and from which stage each one shows.
class ChallengeTypeConfig {
public:
    struct ChallengeType {
        int challenge_type_idx = 0;
        Enums::ChallengeCategory category{};
        Enums::ChallengeClearType clear_type{};
        int clear_value = 0;  ///< the level or promotion that the kind counts
        int on_off = 0;
        int unlock_stage = 0;  ///< a stage index
        int order = 0;
        BF_FIELDS(challenge_type_idx, category, clear_type, clear_value, on_off, unlock_stage, order)

        Stage unlockStage;
    };
    using ResponseChallengeType = ChallengeType;

    static inline OrderedMap<Enums::ChallengeClearType, ChallengeType> ChallengeTypeDict;

    static void SetConfig(const std::vector<ResponseChallengeType>& rows);
};

}  // namespace bf
