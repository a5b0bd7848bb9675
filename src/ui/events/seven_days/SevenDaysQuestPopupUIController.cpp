/*
 * Runs the popup of the seven-day event over the state in SevenDaysQuestDataArchive. The first
 * opening builds tabs and chests; each opening then picks a day and shows it. RefreshUI is the one
 * path from the archive to the screen: it redraws tabs, chests, core bar and the quests of
 * `currentDay`, so whoever changes the archive or the day calls it afterwards.
 */
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"

#include "battle/flow/debug/CheatManager.h"
#include "config/quests/AttendantSevenDaysCoreRewardConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardFxManager.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/seven_days/SevenDaysViews.h"

namespace bf {

void SevenDaysQuestPopupUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &SevenDaysQuestPopupUIController::CloseUI);
    BindDeveloperButtons();
}

void SevenDaysQuestPopupUIController::BindDeveloperButtons() {
    using enum Enums::AttendantQuestType;
    CheatManager::Instance()->ShowToDevelopers(cheatObject);
    for (const auto& [button, type] : {std::pair{dayPlusButton, Attendance},
                                       {skillPlusButton, UseSkill},
                                       {dungeonPlusButton, EnterDungeon},
                                       {adsPlusButton, WatchedAds}}) {
        // `type` is copied into the handler, because the list that the loop runs over is gone by
        // the time of a tap.
        OnTap(button, this, [this, type = type] {
            const auto event = SevenDaysQuestDataArchive::Instance();
            ++event->dailyQuestProgressDict[type];
            // Attendance is kept twice: as progress for the quests, and as the number of days that
            // have come, which unlocks the tabs. Both must rise for the next day to open.
            if (type == Attendance) ++event->attendance;
            RefreshUI(true);
        });
    }
    OnTap(saveButton, this, [] { BFNetworkManager::Instance()->SaveData(true); });
}

void SevenDaysQuestPopupUIController::SetOnUI() {
    // Tabs and chests are built once and reused by later openings, which only refresh them.
    if (tabUIDict.empty() && chestUIList.empty()) BuildTabsAndTrack();
    PanelController::SetOnUI();
    ShowDay(SetHighestDay(), true);
}

void SevenDaysQuestPopupUIController::BuildTabsAndTrack() {
    RewardFxManager::Instance()->medalAnchor = coreProgressText->GetNode();
    // The last day leads the bar, down to the first.
    for (int day = SevenDaysQuestDataArchive::Instance()->maxDay; day >= 1; --day) {
        const auto tab = scene::Instantiate(*tabParent, SevenDays_DayTabUI::Build);
        tab->SetDayUI(day);
        tab->OnClick = [this](int tapped) {
            // A tap on the day already shown is ignored, so it doesn't throw the list back to its
            // top.
            if (tapped != currentDay) ShowDay(tapped, false);
        };
        tabUIDict.Set(day, tab);
    }

    const auto& rewards = AttendantSevenDaysCoreRewardConfig::AttendantSevenDaysCoreRewardDict;
    // A pass of its own, since the greatest requirement must be known before any chest can be
    // placed. With a greatest of 100, a chest at 50 stands at 30 + 565 * 0.5 = 312.5.
    for (const auto& [index, row] : rewards) progressMaxValue = std::max(progressMaxValue, row.reward_progress);
    for (const auto& [index, row] : rewards) {
        const float along = static_cast<float>(row.reward_progress) / static_cast<float>(progressMaxValue);
        const auto view =
            scene::Instantiate(*chestParent, SevenDays_CoreRewardUI::Build, row.reward_type, Lerp(minX, maxX, along));
        view->SetCoreReward(row.reward_type, index);
        chestUIList.push_back(view);
    }
}

// Changes nothing and only returns the day; the caller passes it on. With 7 days and an attendance
// of 9, the search starts at 7; if 7 and 6 are complete and 5 is not, it gives 5. If all are
// complete, it gives 7.
int SevenDaysQuestPopupUIController::SetHighestDay() {
    const auto event = SevenDaysQuestDataArchive::Instance();
    const int today = std::min(event->maxDay, event->attendance);
    for (int day = today; day >= 1; --day) {
        if (!event->IsCompleteDailyQuest(day)) return day;
    }
    return today;
}

void SevenDaysQuestPopupUIController::ShowDay(int day, bool isPopupOpen) {
    SetDay(day);
    RefreshUI(isPopupOpen);
    // Stops a scroll still under way, which could otherwise carry the new day's list off its top.
    scrollRect->StopMovement();
    scrollRect->content->SetAnchoredPosition({});
}

void SevenDaysQuestPopupUIController::RefreshUI(bool isPopupOpen) {
    for (const auto& [day, tab] : tabUIDict) {
        // Set before the tab's RefreshUI, which reads it to show the selection.
        tab->isSelected = day == currentDay;
        tab->RefreshUI();
    }
    for (const auto& view : chestUIList) view->RefreshUI();
    RefreshCoreBar(isPopupOpen);
    RefreshQuests();
}

void SevenDaysQuestPopupUIController::RefreshCoreBar(bool atOnce) {
    const int progress = SevenDaysQuestDataArchive::Instance()->coreRewardProgress;
    // The maximum is 0 while the reward table is empty, hence the floor of 1 under the division.
    // Progress beyond the last reward is clamped to a full bar.
    const float fraction = static_cast<float>(progress) / static_cast<float>(std::max(progressMaxValue, 1));
    const float width = Lerp(minX, maxX, std::clamp(fraction, 0.f, 1.f));
    coreProgressText->SetText(ToText(progress));
    // An earlier animation may still be running and would go on changing the width against the new
    // one.
    tween::Kill(gaugeRect);
    if (atOnce) {
        gaugeRect->SetWidth(width);
    } else {
        tween::SizeDelta(gaugeRect, {width, gaugeRect->SizeDelta().y}, 0.2f).RealTime();
    }
}

void SevenDaysQuestPopupUIController::RefreshQuests() {
    const auto event = SevenDaysQuestDataArchive::Instance();
    auto quests = AttendantSevenDaysQuestConfig::GetDayQuest(currentDay);
    // Claimable, in progress, claimed.
    std::ranges::stable_sort(quests, {}, [&](const auto& quest) {
        // False sorts before true: claimable is (false, false), in progress (false, true), and
        // claimed starts with true. Being stable, the sort keeps the table's order within each
        // group.
        return std::pair(event->IsQuestClaimed(quest.quest_idx), !event->IsClear(quest.quest_idx));
    });
    // Rows are added but not removed. After a day with 5 quests, one with 3 reuses the first three
    // rows and hides the other two.
    while (questUIList.size() < quests.size()) {
        questUIList.push_back(scene::Instantiate(*scrollRect->content, SevenDays_QuestUI::Build));
    }
    for (size_t index = 0; index < questUIList.size(); ++index) {
        questUIList[index]->SetActive(index < quests.size());
        if (index < quests.size()) questUIList[index]->SetQuest(quests[index]);
    }
}

// Relies on RefreshQuests, which binds the rows in sorted order, so the first match is also the
// topmost. Hidden spare rows are passed over by IsReceivable.
Ref<Node> SevenDaysQuestPopupUIController::GetReceivableItem() const {
    for (const auto& row : questUIList) {
        if (row->IsReceivable()) return row->GetReceiveButtonRect();
    }
    return {};
}

}  // namespace bf
