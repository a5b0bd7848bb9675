#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

/// A quest of an activity; a player's personal quests have the same form.
struct ActivityQuest {
    Text QuestId, Name;
    int ClaimsAmount = 0, MaxClaimsAmount = 0;
    JsonValue Settings;
    std::optional<DateTime> LastClaimedAt;
    PBS_FIELDS(QuestId, Name, {"claimed", ClaimsAmount}, {"max_claims", MaxClaimsAmount}, Settings, LastClaimedAt)
};

struct ActivityQuestsList {
    List<ActivityQuest> Quests;
    PBS_FIELDS(Quests)
};

using UserQuest = ActivityQuest;
using UserQuestsList = ActivityQuestsList;

BF_ENUM(ActivityStatus, None, Preparing, Running, Finished, Paused);

struct ActivityState {
    ActivityStatus Status{};
    std::optional<DateTime> LastResetTime, NextResetTime;
    PBS_FIELDS(Status, LastResetTime, NextResetTime)
};

struct ActivityConfig {
    Text ActivityId, ActivityName;
    DateTime StartTime, EndTime;
    int ResetIntervalSeconds = 0;
    JsonValue Settings;
    PBS_FIELDS(ActivityId, {"name", ActivityName}, StartTime, EndTime, {"reset_interval", ResetIntervalSeconds},
               Settings)

    /// Kept once it is other than zero: a later change of `ResetIntervalSeconds` leaves the interval that callers have
    /// already seen, while a zero one is read again.
    TimeSpan ResetInterval() const {
        if (keptInterval == TimeSpan{}) keptInterval = TimeSpan::FromSeconds(ResetIntervalSeconds);
        return keptInterval;
    }

private:
    mutable TimeSpan keptInterval;
};

struct ActivityGroupProgress {
    Text ActivityId, GroupId;
    JsonValue Progress;
    PBS_FIELDS(ActivityId, GroupId, Progress)
};

struct ActivityGroupState {
    std::optional<pollenbrook::ActivityState> ActivityState;
    std::optional<pollenbrook::ActivityConfig> ActivityConfig;
    std::optional<ActivityGroupProgress> GroupProgress;
    PBS_FIELDS({"state", ActivityState}, {"config", ActivityConfig}, {"progress", GroupProgress})
};

}  // namespace pollenbrook
