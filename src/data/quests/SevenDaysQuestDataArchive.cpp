/*
 * Runs a quest event that opens day by day and pays out quest rewards and core rewards.
 * CheckNextDay counts a day of attendance when its date has come and then leaves the following
 * days to timed events. Quest claims feed coreRewardProgress, and both kinds of claim end in
 * SaveClaim, whose isSaving flag makes SaveDay and the loading popup wait until that save is done.
 */
#include "data/quests/SevenDaysQuestDataArchive.h"

#include <algorithm>
#include <utility>

#include "battle/flow/GameManager.h"
#include "config/battle/BattleConfig.h"
#include "config/quests/AttendantSevenDaysCoreRewardConfig.h"
#include "config/quests/AttendantSevenDaysQuestConfig.h"
#include "config/rewards/ItemConfig.h"
#include "core/popups/LoadingPopup.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/TimeEventManager.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"

namespace bf {

SevenDaysQuestDataArchive::ResponseAttendantSevenDays SevenDaysQuestDataArchive::GetResponseData() const {
    ResponseAttendantSevenDays record{
        attendance, coreRewardProgress, NextAttendanceDate, {}, dailyQuestRewardDict.Values(), {}};
    for (const auto& [type, progress] : dailyQuestProgressDict) record.daily_quest_progress.push_back({type, progress});
    for (const auto& [index, isReceived] : coreRewardDict) record.core_reward.push_back({index, isReceived});
    return record;
}

void SevenDaysQuestDataArchive::GetDailyQuestReward(int index) {
    const auto* quest = AttendantSevenDaysQuestConfig::AttendantSevenDaysQuestDict.Find(index);
    if (!quest || IsQuestClaimed(index)) return;
    dailyQuestRewardDict[index].index = index;
    dailyQuestRewardDict[index].isGetReward = true;
    coreRewardProgress += quest->quest_progress;
    for (const auto& item : quest->quest_reward) ItemConfig::ReceiveReward(item, "seven_days_quest_reward");
    SaveClaim();
}

void SevenDaysQuestDataArchive::GetCoreReward(int index) {
    const auto* core = AttendantSevenDaysCoreRewardConfig::AttendantSevenDaysCoreRewardDict.Find(index);
    // Marks the reward as claimed and reads the old mark in one go, so a second call stops here.
    // The test for a row comes first, which keeps unknown numbers out of the dictionary.
    if (!core || std::exchange(coreRewardDict[index], true)) return;
    if (core->reward_type == Enums::AttendantQuestCoreRewardType::Hero) {
        HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Kreek).Unlock();
    } else {
        for (const auto& item : core->reward)
            ItemConfig::ReceiveReward(item.idx, item.cnt, "seven_days_core_reward", 0);
    }
    SaveClaim();
}

void SevenDaysQuestDataArchive::SaveClaim() {
    // Set before the save starts; set afterwards, it would stay on for good if the callback had
    // already run.
    isSaving = true;
    BFNetworkManager::PrepareForSave(dbkey);
    BFNetworkManager::Instance()->SaveData(
        this, [this] { isSaving = false; }, false);
}

void SevenDaysQuestDataArchive::CheckRewardSave() {
    if (isSaving) StartRoutine(WaitForSave());
}

Routine SevenDaysQuestDataArchive::WaitForSave() {
    if (auto popup = LoadingPopup::Instance()) popup->SetOnUI();
    co_await WaitUntil([this] { return !isSaving; });
    // Looked up again, as the popup may have come or gone during the wait.
    if (auto popup = LoadingPopup::Instance()) popup->CloseUI();
}

void SevenDaysQuestDataArchive::CheckNextDay() {
    // Adds one day at most, however long the player was away: after three missed midnights an
    // attendance of 2 becomes 3. It must precede WatchNextDay, which registers the date that
    // AdvanceDay has just moved.
    if (calendar::Now() >= NextAttendanceDate) AdvanceDay();
    if (!std::exchange(linkToEventManager, true)) WatchNextDay();
}

void SevenDaysQuestDataArchive::WatchNextDay() {
    TimeEventManager::Instance()->AddEvent(this, NextAttendanceDate, [this] {
        // Moves the date on before the next event is registered, or that event would be due at
        // once.
        AdvanceDay();
        WatchNextDay();
    });
}

void SevenDaysQuestDataArchive::AdvanceDay() {
    ++attendance;
    NextAttendanceDate = calendar::NextMidnight();
    BFNetworkManager::PrepareForSave(dbkey);
    StartRoutine(SaveDay());
}

Routine SevenDaysQuestDataArchive::SaveDay() {
    // Keeps this save from overlapping that of a claim.
    co_await WaitUntil([this] { return !isSaving; });
    // A battle is not held up for it.
    const bool withLoading = !GameManager::IsPlaying();
    BFNetworkManager::Instance()->SaveData(
        this,
        [] {
            // Asked when the save is done, since the popup may have been closed in the meantime.
            const auto popup = SevenDaysQuestPopupUIController::Instance();
            if (popup && popup->IsOpen()) popup->RefreshUI(true);
        },
        withLoading);
}

bool SevenDaysQuestDataArchive::IsClear(int questIndex) const {
    const auto* quest = AttendantSevenDaysQuestConfig::AttendantSevenDaysQuestDict.Find(questIndex);
    // The day gate holds even when the progress is complete: with an attendance of 2 a quest of
    // day 3 is not clear.
    if (!quest || attendance < quest->day_condition) return false;
    if (quest->quest_type != Enums::AttendantQuestType::GameClear) {
        return dailyQuestProgressDict.ValueOr(quest->quest_type) >= quest->quest_require;
    }
    // Here quest_require names a stage and not a count; the stage is looked up only for an index
    // that the table knows.
    return BattleConfig::StageIndexDict.contains(quest->quest_require) &&
           StageDataArchive::Instance()->IsStageClear(BattleConfig::NormalStageAt(quest->quest_require));
}

bool SevenDaysQuestDataArchive::IsQuestClaimed(int questIndex) const {
    return dailyQuestRewardDict.ValueOr(questIndex).isGetReward;
}

bool SevenDaysQuestDataArchive::HasUnreceiveReward(int day) const {
    return std::ranges::any_of(AttendantSevenDaysQuestConfig::GetDayQuest(day), [&](const auto& quest) {
        return IsClear(quest.quest_idx) && !IsQuestClaimed(quest.quest_idx);
    });
}

bool SevenDaysQuestDataArchive::IsCompleteDailyQuest(int day) const {
    // True as well for a day without quests.
    return std::ranges::all_of(AttendantSevenDaysQuestConfig::GetDayQuest(day),
                               [&](const auto& quest) { return IsQuestClaimed(quest.quest_idx); });
}

}  // namespace bf
