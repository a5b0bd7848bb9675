/*
 * Loads the achievement kinds, then works out in a second pass the stage at which each one
 * unlocks.
 */
#include "config/quests/ChallengeTypeConfig.h"

#include "config/TableFill.h"
#include "config/battle/BattleConfig.h"

namespace bf {

void ChallengeTypeConfig::SetConfig(const std::vector<ResponseChallengeType>& rows) {
    FillFirstWins(ChallengeTypeDict, rows, &ChallengeType::challenge_type_idx);
    for (auto& [kind, row] : ChallengeTypeDict) {
        // With on_off at 0, even an unlock_stage of 12 gives Normal 1-1.
        const bool isGated = row.on_off != 0 && row.unlock_stage > 0;
        row.unlockStage =
            isGated ? BattleConfig::NormalStageAt(row.unlock_stage) : Stage{Enums::StageDifficulty::Normal, 1, 1};
    }
}

}  // namespace bf
