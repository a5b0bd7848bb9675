#pragma once

#include "core/Stage.h"

/// Where the quests window's go buttons lead. A player who has not come far enough is told which stage opens the way.
namespace bf {

void GoToQuest(Enums::ChallengeType family, Enums::DailyChallengeType kind, const Stage& unlockStage);
/// `stepIndex` is the table index of the achievement's current step, for analytics.
void GoToAchievement(Enums::ChallengeClearType goal, int stepIndex);

}  // namespace bf
