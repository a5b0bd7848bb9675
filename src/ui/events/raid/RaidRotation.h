#pragma once

#include "support/time/DateTime.h"

/// Which boss a week has. The stages take turns, one every seven days before and after the first configured start.
namespace bf::RaidRotation {

/// With stages numbered from 1 to `stageCount`, of which `startStage` began or begins at `start`.
int GetBossIndex(int startStage, DateTime start, DateTime now, int stageCount);
/// By the raid's table; stage 1 if no stage has a start.
int StageAt(DateTime now);

}  // namespace bf::RaidRotation
