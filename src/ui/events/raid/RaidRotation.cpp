/*
 * Works out which raid stage is on, turning the stages by one per week from the first one found
 * with a start date.
 */
#include "ui/events/raid/RaidRotation.h"

#include "config/dungeons/RaidConfig.h"
#include "support/collections/Lists.h"

namespace bf::RaidRotation {

int GetBossIndex(int startStage, DateTime start, DateTime now, int stageCount) {
    constexpr int kWeek = 7;
    const int days = static_cast<int>((now < start ? start - now : now - start).TotalDays());
    // Before the start, the weeks count backwards: 3 days early is 1 back, 10 days early 2.
    const int weeksBack = days <= kWeek ? 1 : days / kWeek + 1;
    const int steps = now < start ? -weeksBack : days / kWeek;
    // Adding stageCount keeps the remainder from going negative: stage 1 of 4, one step back,
    // gives 4.
    return ((startStage - 1 + steps) % stageCount + stageCount) % stageCount + 1;
}

int StageAt(DateTime now) {
    for (const auto& [index, stage] : RaidConfig::StageDict) {
        if (stage.content_start_time.empty()) continue;
        const DateTime start = DateTime::Parse(stage.content_start_time).WithZone(DateTime::Zone::Utc);
        return GetBossIndex(index, start, now, Count(RaidConfig::StageDict));
    }
    return 1;
}

}  // namespace bf::RaidRotation
