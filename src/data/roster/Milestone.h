#pragma once

#include <functional>
#include <span>

#include "core/Enums.h"

namespace bf {

/// A level that an achievement watches, as in "have five heroes at level 10".
struct Milestone {
    int level;
    Enums::ChallengeClearType achievement;
};

/// If `newLevel` is one of the milestones, tells its achievement how many have reached the level that it asks for.
void ReportMilestone(std::span<const Milestone> milestones, int newLevel,
                     const std::function<int(int level)>& countAtOrAbove);

}  // namespace bf
