#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "engine/time/Routine.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The state of the seven-day event for new players: quests by day that pay items and progress, and core rewards opened
/// by that progress. The event does not run, as its tables are empty and its record is never loaded; only the length of
/// the temporary no-ads reward matters to the rest of the game.
class SevenDaysQuestDataArchive : public DataArchive<SevenDaysQuestDataArchive> {
public:
    static constexpr const char* dbkey = "attendant_sevendays";
    /// Seconds that one grant of temporary no-ads lasts.
    static constexpr int NoAdsCoreRewardDuration = 86400;

    struct ResponseDailyQuest {
        int index = 0;
        bool isGetReward = false;
        bool isNotification = false;
        BF_FIELDS(index, isGetReward, isNotification)
    };

    struct ResponseQuestProgress {
        Enums::AttendantQuestType questType = Enums::AttendantQuestType::Attendance;
        int progress = 0;
        BF_FIELDS(questType, progress)
    };

    struct ResponseCoreReward {
        int index = 0;
        bool isReceived = false;
        BF_FIELDS(index, isReceived)
    };

    struct ResponseAttendantSevenDays {
        int attendance = 0;
        int progress = 0;
        DateTime next_attendance_date;
        std::vector<ResponseQuestProgress> daily_quest_progress;
        std::vector<ResponseDailyQuest> daily_quest_reward;
        std::vector<ResponseCoreReward> core_reward;
        BF_FIELDS(attendance, progress, next_attendance_date, daily_quest_progress, daily_quest_reward, core_reward)
    };

    // A missing entry means no progress, or not claimed.
    OrderedMap<Enums::AttendantQuestType, int> dailyQuestProgressDict;
    OrderedMap<int, ResponseDailyQuest> dailyQuestRewardDict;
    OrderedMap<int, bool> coreRewardDict;

    DateTime NextAttendanceDate;
    int coreRewardProgress = 0;
    int attendance = 0;  ///< The current day of the event.
    int maxDay = 0;
    bool linkToEventManager = false;  ///< Whether the event's day timer runs.
    bool isSaving = false;

    ResponseAttendantSevenDays GetResponseData() const;

    // The claims commit by themselves. An index that the table lacks, or one already claimed, is ignored.
    void GetDailyQuestReward(int index);
    void GetCoreReward(int index);
    /// Shows the loading popup for as long as a claim is being saved.
    void CheckRewardSave();
    /// Moves on to the next event day once its UTC midnight has come, and from then on at each midnight; an open popup
    /// shows the new day once it is saved. Nothing arms it in the game, as the event's record is never loaded.
    void CheckNextDay();

    bool IsClear(int questIndex) const;
    bool IsQuestClaimed(int questIndex) const;
    bool HasUnreceiveReward(int day) const;
    bool IsCompleteDailyQuest(int day) const;

private:
    void SaveClaim();
    Routine WaitForSave();
    void WatchNextDay();
    void AdvanceDay();
    Routine SaveDay();
};

}  // namespace bf
