/*
 * Writes a complete seven-day event into the two config tables and then sets the player's archive
 * to match. The parts depend on each other's numbers: quest ids follow the order in which quests
 * are added, and the medals of all quests together reach the last core reward.
 */
#include "drive/openers/SevenDaysSample.h"

#include "config/quests/AttendantSevenDaysCoreRewardConfig.h"
#include "config/quests/AttendantSevenDaysQuestConfig.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/time/Calendar.h"

namespace bf {

void StageSevenDaysEvent() {
    using enum Enums::AttendantQuestType;
    using enum Enums::ItemIndex;
    using Core = Enums::AttendantQuestCoreRewardType;
    constexpr int kDays = 7, kMedals = 10;

    std::vector<AttendantSevenDaysQuestConfig::AttendantSevenDaysQuest> quests;
    const auto add = [&](int day, Enums::AttendantQuestType type, int require, RewardList reward) {
        // The id is the list size before the push plus one, so ids run from 1 to 21. Day d has the
        // ids 3d - 2 to 3d, for example 4, 5 and 6 on day 2.
        quests.push_back({static_cast<int>(quests.size()) + 1, 1, day, type, 0, require, std::move(reward), kMedals});
    };
    for (int day = 1; day <= kDays; ++day) {
        add(day, Attendance, day, {{Diamond, 20}});
        add(day, GameClear, 2 * day, {{Gold, 500 * day}, {Energy, 10}});
        add(day, UseSkill, 5 * day, {{Silver_key, 1}});
    }
    AttendantSevenDaysQuestConfig::SetConfig(quests);
    // The fourth number is the medals needed. All 21 quests at 10 medals give 210, exactly what
    // the hero costs, so changing kDays, kMedals or the quests per day means changing these too.
    AttendantSevenDaysCoreRewardConfig::SetConfig({
        {1, 1, Core::Chest, 30, {{Gold, 2000}}},
        {2, 1, Core::Chest, 80, {{Diamond, 100}, {Gold_Key, 1}}},
        {3, 1, Core::Chest, 140, {{Temporary_NoAds, 24}, {Diamond_Key, 1}}},
        {4, 1, Core::Hero, 210, {{Hero, static_cast<int>(Enums::HeroType::Hero_Kreek)}}},
    });

    const auto event = SevenDaysQuestDataArchive::Instance();
    event->maxDay = kDays;
    event->attendance = 3;
    // Attendance 3 meets the login quests of days 1 to 3. Four clears and ten skills meet day 2,
    // which asks for 2 * 2 and 5 * 2, but not day 3, which asks for 6 and 15.
    event->dailyQuestProgressDict = {{Attendance, 3}, {GameClear, 4}, {UseSkill, 10}};
    // Ids 1 to 3 are the quests of day 1. Their 3 * 10 medals make the progress below, which just
    // reaches the first chest at 30.
    for (int index = 1; index <= 3; ++index) event->dailyQuestRewardDict.Set(index, {index, true});
    event->coreRewardProgress = 3 * kMedals;
    // Set before CheckNextDay, so that the check runs against the coming midnight and not against
    // whatever date the archive held.
    event->NextAttendanceDate = calendar::NextMidnight();
    event->CheckNextDay();
}

}  // namespace bf
