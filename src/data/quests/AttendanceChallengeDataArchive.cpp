/*
 * Counts login days up to the seventh, pays their rewards and then begins the next cycle. Attend
 * does nothing until SetData has filled the dictionary; after that, a new day goes either to
 * CountDay or, when the seventh is already counted, to StartCycle. ReceiveReward pays the
 * unclaimed days up to AttendanceDays, and isNewRewardUser_1_13 selects the table for the whole
 * cycle.
 */
#include "data/quests/AttendanceChallengeDataArchive.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "config/quests/ChallengeAttendanceConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using Day = AttendanceChallengeDataArchive::AttendanceChallenge;

constexpr auto kFamily = Enums::ChallengeType::Login;
// The new table's rows are keyed by day plus this offset: day 3 is row 103 there and row 3 in the
// other table.
constexpr int kNewTableOffset = 100;

void MarkDirty() { BFNetworkManager::PrepareForSave(AttendanceChallengeDataArchive::dbkey); }

Day FreshDay(int number) {
    Day day;
    day.idx = number;
    day.challengeResetTime = calendar::Now();
    return day;
}

}  // namespace

void AttendanceChallengeDataArchive::SetData(const std::optional<ResponseAttendanceChallenge>& record) {
    const ResponseAttendanceChallenge stored = record.value_or(ResponseAttendanceChallenge{});
    // CountDay uses this number as a key, so it has to stay in range. A stored 9 becomes 7, and
    // the next new day then starts a cycle.
    AttendanceDays = std::clamp(stored.attendance_days, 0, lastDay);
    LastLoginTime = stored.last_login_time;
    Level = stored.level;
    AttendanceChallengeClearCount = stored.attendance_challenge_clear_count;
    for (int number = firstDay; number <= lastDay; ++number) {
        // Missing days are filled in and rows with other numbers are dropped, so the dictionary
        // holds exactly days 1 to 7 and the later lookups with at cannot fail.
        const Day* day = FindIf(stored.attendance_challenge, [&](const Day& row) { return row.idx == number; });
        AttendanceChallengeDict[number] = day ? *day : FreshDay(number);
    }
    // Whoever has claimed nothing in this cycle can still have it from the new table.
    alreadyReceivedNewReward_1_13 = stored.already_received_new_reward_1_13;
    // The stored flag keeps a player on the new table after day 1 is claimed, when the second
    // condition no longer holds.
    isNewRewardUser_1_13 = stored.is_new_reward_use_1_13 ||
                           (!alreadyReceivedNewReward_1_13 && !AttendanceChallengeDict.at(firstDay).isReceived);
}

AttendanceChallengeDataArchive::ResponseAttendanceChallenge AttendanceChallengeDataArchive::GetResponseData() const {
    // The values are matched to the record's fields by position. The two flags at the end have the
    // same type, so swapping them would compile and go unnoticed.
    return {AttendanceDays,
            LastLoginTime,
            AttendanceChallengeDict.Values(),
            Level,
            AttendanceChallengeClearCount,
            isNewRewardUser_1_13,
            alreadyReceivedNewReward_1_13};
}

void AttendanceChallengeDataArchive::Attend() {
    const bool isLoaded = !AttendanceChallengeDict.empty();
    if (isLoaded && calendar::HoldBack(LastLoginTime, calendar::Today())) MarkDirty();
    if (!isLoaded || LastLoginTime >= calendar::Today()) return;
    LastLoginTime = calendar::Today();
    // After six counted days the next one makes seven; the new day after that becomes day 1 of the
    // next cycle.
    if (AttendanceDays < lastDay) {
        CountDay();
    } else {
        StartCycle();
    }
    MarkDirty();
    if (const auto lobby = MainMenuUIController::Instance()) lobby->RefreshChallengeIcon();
    if (const auto window = ChallengeUIController::Instance(); window && window->IsOpen()) {
        window->CloseUI();
        window->SetOnUI();
    }
}

void AttendanceChallengeDataArchive::CountDay() {
    // Zero occurs before the first counted day. Later cycles begin at day 1 in StartCycle, which
    // announces them itself.
    if (AttendanceDays == 0) PollenEventController::QuestAvailable(kFamily, Level);
    if (MarkAttended(++AttendanceDays)) PollenEventController::QuestDone(kFamily, AttendanceDays);
    if (AttendanceDays == lastDay) PollenEventController::AllQuestCompleted(kFamily, AttendanceDays);
}

void AttendanceChallengeDataArchive::StartCycle() {
    // This must come before the next line. A cycle on the new table is marked as used up, and the
    // coming one goes back to the old table; a player with both flags false gets the new table for
    // the coming cycle.
    alreadyReceivedNewReward_1_13 |= isNewRewardUser_1_13;
    isNewRewardUser_1_13 = !alreadyReceivedNewReward_1_13;
    // This clears the claims too, so rewards left unclaimed from the old cycle lapse here.
    for (auto& [number, day] : AttendanceChallengeDict) day = FreshDay(number);
    AttendanceChallengeClearCount = 0;
    AttendanceDays = firstDay;
    MarkAttended(firstDay);
    PollenEventController::QuestAvailable(kFamily, ++Level);
}

/// False when the day was attended already.
bool AttendanceChallengeDataArchive::MarkAttended(int number) {
    Day& day = AttendanceChallengeDict.at(number);
    if (std::exchange(day.isClear, true)) return false;
    day.challengeCompleteTime = calendar::Now();
    ++AttendanceChallengeClearCount;
    return true;
}

bool AttendanceChallengeDataArchive::ReceivableReward() const {
    return std::ranges::any_of(AttendanceChallengeDict, [&](const auto& entry) {
        // Being due depends on the day count, not on isClear: with four days counted, days 1 to 4
        // are due until they are received.
        return entry.first <= AttendanceDays && !entry.second.isReceived;
    });
}

RewardList AttendanceChallengeDataArchive::ReceiveReward() {
    RewardList items;
    for (auto& [number, day] : AttendanceChallengeDict) {
        if (number > AttendanceDays || day.isReceived) continue;
        // Setting the flag as each day is collected keeps a second call from paying it again. With
        // four days counted and days 1 and 2 received, this call takes 3 and 4.
        day.isReceived = true;
        day.receiveRewardTime = calendar::Now();
        std::ranges::copy(RewardOfDay(number), std::back_inserter(items));
        PollenEventController::QuestRewardClaimed(kFamily, AttendanceDays);
    }
    MarkDirty();
    return ItemConfig::ReceiveReward(items, "attendance_challenge_reward");
}

RewardList AttendanceChallengeDataArchive::RewardOfDay(int day) const {
    const auto* row = isNewRewardUser_1_13
                          ? ChallengeAttendanceConfig::NewChallengeAttendanceDict.Find(day + kNewTableOffset)
                          : ChallengeAttendanceConfig::ChallengeAttendanceDict.Find(day);
    // A day without a row in the selected table pays nothing, yet ReceiveReward still marks it as
    // received.
    return row ? row->attendance_reward : RewardList{};
}

}  // namespace bf
