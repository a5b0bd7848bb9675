/*
 * Turns a level just reached into achievement progress, counting through the caller's callback
 * only when that level is listed.
 */
#include "data/roster/Milestone.h"

#include "config/quests/ChallengeTypeConfig.h"
#include "data/quests/ChallengeDataArchive.h"

namespace bf {

void ReportMilestone(std::span<const Milestone> milestones, int newLevel,
                     const std::function<int(int level)>& countAtOrAbove) {
    for (const auto& [level, achievement] : milestones) {
        if (level != newLevel) continue;
        // The count is taken at the achievement's own clear_value, not at the level matched above.
        const int asked = ChallengeTypeConfig::ChallengeTypeDict.at(achievement).clear_value;
        ChallengeDataArchive::Instance()->RenewalWithData(achievement, countAtOrAbove(asked));
    }
}

}  // namespace bf
