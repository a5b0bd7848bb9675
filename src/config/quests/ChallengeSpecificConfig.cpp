/*
 * Keeps the achievement steps in two tables, by challenge_idx and by kind and step, and reads a
 * kind's final target from the second.
 */
#include "config/quests/ChallengeSpecificConfig.h"

#include <algorithm>

#include "config/TableFill.h"

namespace bf {

void ChallengeSpecificConfig::SetConfig(const std::vector<ChallengeSpecific>& rows) {
    FillFirstWins(ChallengeSpecificDict, rows, &ChallengeSpecific::challenge_idx);
    ChallengeClearTypeDict.clear();
    // Walks the filled table, not the incoming rows, so a repeated challenge_idx doesn't count as
    // a repeated step.
    for (const auto& [idx, row] : ChallengeSpecificDict) {
        if (!ChallengeClearTypeDict[static_cast<Enums::ChallengeClearType>(row.challenge_type_idx)].TryAdd(row.step,
                                                                                                           row)) {
            throw std::runtime_error(fmt::format("challenge {} repeats step {} of its kind", idx, row.step));
        }
    }
}

int ChallengeSpecificConfig::GetLastStepTargetCount(Enums::ChallengeClearType challengeType) {
    const auto& steps = ChallengeClearTypeDict.at(challengeType);
    // The highest step number counts as the last; next_step isn't consulted.
    return steps.at(std::max(HighestKey(steps), 1)).target_count;
}

}  // namespace bf
