/*
 * Stores the quest rows by quest_idx and finds them again by day, or by day and quest type,
 * neither of which is the table's key.
 */
#include "config/quests/AttendantSevenDaysQuestConfig.h"

#include "config/TableFill.h"

namespace bf {

using Quest = AttendantSevenDaysQuestConfig::AttendantSevenDaysQuest;

void AttendantSevenDaysQuestConfig::SetConfig(const std::vector<Quest>& rows) {
    FillFirstWins(AttendantSevenDaysQuestDict, rows, &Quest::quest_idx);
}

std::vector<Quest> AttendantSevenDaysQuestConfig::GetDayQuest(int day) {
    // This is a local list, so erasing from it leaves the table intact; a day without quests gives
    // an empty list.
    auto quests = AttendantSevenDaysQuestDict.Values();
    std::erase_if(quests, [&](const Quest& quest) { return quest.day_condition != day; });
    return quests;
}

const Quest* AttendantSevenDaysQuestConfig::GetDayQuest(int day, Enums::AttendantQuestType questType) {
    return FindRow(AttendantSevenDaysQuestDict,
                   [&](const Quest& quest) { return quest.day_condition == day && quest.quest_type == questType; });
}

}  // namespace bf
