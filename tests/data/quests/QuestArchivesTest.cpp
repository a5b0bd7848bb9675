/*
 * Checks the counters behind quests and what they leave in the database and the analytics log:
 * achievements with their steps, the daily and weekly boards, the attendance cycle and the
 * seven-day event. Tests advance a counter through its archive, claim what has become claimable,
 * and compare the state, the stored JSON or the exact text of the reports. Reading the reports
 * empties their log, so earlier ones are dropped before the step under test. A record written
 * straight into the database needs a relaunch that does not save, or the running game's state
 * could replace it.
 */
#include "data/quests/QuestBoard.h"

#include "config/quests/AttendantSevenDaysQuestConfig.h"
#include "config/quests/ChallengeAttendanceConfig.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "data/FeatureTest.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/time/Calendar.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using Enums::ChallengeType;
using Counter = Enums::ChallengeClearType;

class Quests : public FeatureTest {
protected:
    void SetUp() override { Launch("2026-06-10T09:00:00Z"); }

    // Fetched anew at each call, so the helpers built on it keep working after a relaunch.
    static Ref<ChallengeDataArchive> Achievements() { return ChallengeDataArchive::Instance(); }
    // Steps are numbered from 1 and kept in order: at(1) is the first, and back() is the last as a
    // pair of number and step.
    static const auto& StepsOf(Counter type) { return ChallengeSpecificConfig::ChallengeClearTypeDict.at(type); }
    static int ClearCount() { return Achievements()->challengeClearCount.challenge_clear_count; }

    /// The events since the last look of the quests of a kind, each as its name, the level, the duration and its
    /// payload's text.
    std::vector<std::string> QuestReports(ChallengeType type) {
        const std::string word = EnumName(type);
        // Events name their type in two ways: the report that all quests are complete carries the
        // bare enum name, such as Login, as its whole payload, while the others hold a lower-case
        // type field inside a longer text.
        const std::string typeField = fmt::format("\"type\": \"{}\"", ToLower(word));
        std::vector<std::string> reports;
        // Taking empties the log for all types, not only the one asked for, so two calls in a row
        // cannot read the reports of two types.
        for (const Json& call : TakeAnalytics()) {
            if (call["call"] != "TrackEvent") continue;
            const std::string name = call["name"];
            const std::string payload = call["extra1"];
            const bool isOfType =
                name == "all_quest_completed" ? payload == word : payload.find(typeField) != std::string::npos;
            // The search for "quest_" also lets "all_quest_completed" through, since that name
            // contains it.
            if (name.find("quest_") == std::string::npos || !isOfType) continue;
            reports.push_back(fmt::format("{} {} {} {}", name, call["param1"].get<int>(), call["param2"].get<int>(),
                                          call["extra1"].get<std::string>()));
        }
        return reports;
    }

    // Reports are compared as text, so line breaks, indents and the order of the fields have to
    // match exactly. A doubled brace is how fmt writes a single one. The last field's name varies:
    // "quest_number" for a completed quest, "step" for progress.
    static std::string Payload(const std::string& name, const std::string& type, int totalSteps, const char* countKey,
                               int count) {
        return fmt::format(
            "{{\n    \"name\": \"{}\",\n    \"type\": \"{}\",\n    \"total_steps\": {},\n    \"{}\": {}\n}}", name,
            type, totalSteps, countKey, count);
    }
};

TEST_F(Quests, AnAchievementCompletesEveryStepItJumpsAndStopsAtTheLast) {
    const auto& steps = StepsOf(Counter::TotalEnergyConsumed);
    auto& counter = Achievements()->CurrentChallengeDict.at(Counter::TotalEnergyConsumed);
    // Taken before the first advance, so the check below measures only what this test adds.
    const int cleared = Achievements()->challengeClearCount.challenge_clear_count;

    // Starting from zero, adding the second target passes steps 1 and 2 in one call, so the count
    // rises by 2. The RenewalWithData call after it gives a total of 1, which is below what is
    // held and changes nothing.
    Achievements()->RenewalWithValue(Counter::TotalEnergyConsumed, steps.at(2).target_count);
    Achievements()->RenewalWithData(Counter::TotalEnergyConsumed, 1);
    EXPECT_EQ(Achievements()->challengeClearCount.challenge_clear_count, cleared + 2);
    EXPECT_TRUE(Achievements()->HasReceivableChallengeReward());

    // The largest int on top of existing progress has to end at the last target and not wrap round
    // to a negative number.
    Achievements()->RenewalWithValue(Counter::TotalEnergyConsumed, INT_MAX);
    EXPECT_EQ(counter.current_challenge_progress, steps.back().second.target_count);
    // Moves on one step at a time. As many calls as there are steps end on the last step with
    // get_reward set, not on a step beyond the table.
    for (size_t i = 0; i < steps.size(); ++i) counter.NextStep();
    EXPECT_EQ(std::pair(counter.current_step, counter.get_reward), std::pair(steps.back().first, true));
}

// What the dashboards read of an achievement: one "quest_done" for every step that an advance passes, numbered by the
// count over all achievements, and a "quest_progress"; both name the step that is shown, the first until it is claimed.
// A counter that follows a value reports its progress after every rise, also past its last target, where it stays; one
// that adds amounts reports it only when no step was completed.
TEST_F(Quests, AnAchievementReportsEveryStepItPassesAndItsProgressAsItsFormTells) {
    using Advance = void (ChallengeDataArchive::*)(Counter, int);
    // RenewalWithData takes the new total and RenewalWithValue an amount to add, which the names
    // hardly tell. Both are held as member pointers so that each case can pick one.
    constexpr Advance kTo = &ChallengeDataArchive::RenewalWithData;
    constexpr Advance kBy = &ChallengeDataArchive::RenewalWithValue;
    const auto name = [](Counter type, int target) { return fmt::format("{}_{}", EnumName(type), target); };
    // Nothing is claimed in this test, so the name and the target stay those of step 1 even when
    // the fourth step is completed; only the number moves on.
    const auto done = [&](Counter type, int number) {
        const int target = StepsOf(type).at(1).target_count;
        return "quest_done 1 0 " + Payload(name(type, target), "achievement", target, "quest_number", number);
    };
    const auto progress = [&](Counter type, int progress) {
        const int target = StepsOf(type).at(1).target_count;
        return "quest_progress 1 0 " + Payload(name(type, target), "achievement", target, "step", progress);
    };
    constexpr Counter kTraits = Counter::TraitUpgradeCount;
    constexpr Counter kEnergy = Counter::TotalEnergyConsumed;
    const int traitsLast = ChallengeSpecificConfig::GetLastStepTargetCount(kTraits);
    const int energyFirst = StepsOf(kEnergy).at(1).target_count;
    // Both counters number their reports on from this one count: the traits take n + 1 to n + 4,
    // and energy takes n + 5.
    const int n = ClearCount();
    struct Case {
        const char* story;
        Counter type;
        Advance advance;
        int value;
        std::vector<std::string> reports;
    };
    // The cases run in this order on the same two counters, each going on from where the last one
    // left its counter. A lower total neither takes progress back nor reports anything. Energy
    // stands one below its first target before the last case, so adding 1 lands exactly on it, and
    // the completion is reported in place of the progress.
    const Case cases[] = {
        {"past two targets",
         kTraits,
         kTo,
         StepsOf(kTraits).at(2).target_count,
         {done(kTraits, n + 1), done(kTraits, n + 2), progress(kTraits, StepsOf(kTraits).at(2).target_count)}},
        {"back to the first target", kTraits, kTo, StepsOf(kTraits).at(1).target_count, {}},
        {"far past the last",
         kTraits,
         kTo,
         traitsLast + 5,
         {done(kTraits, n + 3), done(kTraits, n + 4), progress(kTraits, traitsLast)}},
        {"further still", kTraits, kTo, traitsLast + 9, {progress(kTraits, traitsLast)}},
        {"nothing spent", kEnergy, kBy, 0, {}},
        {"a refund", kEnergy, kBy, -4, {}},
        {"short of the first target", kEnergy, kBy, energyFirst - 1, {progress(kEnergy, energyFirst - 1)}},
        {"onto the first target", kEnergy, kBy, 1, {done(kEnergy, n + 5)}},
    };
    // The jump past the end is expected to complete steps 3 and 4 and no more, which holds only
    // for a table of four steps.
    ASSERT_EQ(StepsOf(kTraits).size(), 4u);
    // Drops the reports of the launch, which would otherwise show up in the first case.
    TakeAnalytics();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.story);
        (*Achievements().*row.advance)(row.type, row.value);
        EXPECT_EQ(QuestReports(ChallengeType::Achievement), row.reports);
    }
    EXPECT_EQ(ClearCount(), n + 5);
}

// A record from before the count over all achievements was kept: the count is rebuilt from what each counter holds,
// without reporting again the steps that the dashboards heard of when they were completed.
TEST_F(Quests, AClearCountThatTheRecordLacksIsRebuiltSilently) {
    const auto& steps = StepsOf(Counter::TotalEnergyConsumed);
    // Passes three steps in one jump and claims none, so the rebuilt count has to include steps
    // that are completed but unclaimed.
    Achievements()->RenewalWithValue(Counter::TotalEnergyConsumed, steps.at(3).target_count);
    const int cleared = ClearCount();
    ASSERT_GE(cleared, 3);
    Save();
    // Writing null removes the count while the counters' own progress stays stored. The relaunch
    // must not save, because the running game still holds the count and could write it back.
    DbSet(UserPath("challenge_clear_count"), nullptr);
    TakeAnalytics();
    RelaunchWithoutSaving();
    EXPECT_EQ(ClearCount(), cleared);
    EXPECT_THAT(QuestReports(ChallengeType::Achievement), testing::IsEmpty());
    EXPECT_EQ(Achievements()->CurrentChallengeDict.at(Counter::TotalEnergyConsumed).clear_count, ClearCount());
}

TEST_F(Quests, AchievementsOfOldRecordsFindTheirStep) {
    const int secondTarget = StepsOf(Counter::TotalEnergyConsumed).at(2).target_count;
    // Rows with gaps or impossible steps. The one with an index and a progress lands on step 2,
    // whose target equals that progress. The one that is only a name ends on the last step,
    // claimed. A claimed step 1 moves on to step 2, unclaimed. Step 999 is brought back to the
    // last step, claimed.
    DbSet(UserPath("challenge"),
          Json::array({{{"challenge_type", "TotalEnergyConsumed"},
                        {"current_challenge_idx", 7},
                        {"current_challenge_progress", secondTarget}},
                       {{"challenge_type", "TotalAdsWatched"}},
                       {{"challenge_type", "RaidDungeonClear"}, {"current_step", 1}, {"get_reward", true}},
                       {{"challenge_type", "BossDungeonClear"}, {"current_step", 999}},
                       {{"challenge_type", 77}, {"current_step", 1}}}));
    RelaunchWithoutSaving();

    const auto stepOf = [](Counter type) {
        const auto& counter = Achievements()->CurrentChallengeDict.at(type);
        return std::pair(counter.current_step, counter.get_reward);
    };
    EXPECT_EQ(stepOf(Counter::TotalEnergyConsumed), std::pair(2, false));
    EXPECT_EQ(stepOf(Counter::TotalAdsWatched), std::pair(StepsOf(Counter::TotalAdsWatched).back().first, true));
    EXPECT_EQ(stepOf(Counter::RaidDungeonClear), std::pair(2, false));
    EXPECT_EQ(stepOf(Counter::BossDungeonClear), std::pair(StepsOf(Counter::BossDungeonClear).back().first, true));
    EXPECT_EQ(stepOf(Counter::NewTraitCount), std::pair(1, false));
    // The record has only five rows, so loading itself has to supply the remaining counters.
    EXPECT_EQ(Achievements()->CurrentChallengeDict.size(), 25);
}

TEST_F(Quests, ClaimedQuestsEarnPointsAndOnlyDailyOnesFeedThePass) {
    // Far above the targets, so that a single advance per kind clears the quests on both boards.
    for (auto kind : EnumValues<Enums::DailyChallengeType>()) QuestBoard::AdvanceBoth(kind, 100000);
    for (auto [family, table] : {std::pair(ChallengeType::Daily, &ChallengeDailyWeeklyQuestConfig::DailyQuestDict),
                                 {ChallengeType::Weekly, &ChallengeDailyWeeklyQuestConfig::WeeklyQuestDict}}) {
        QuestBoard& board = QuestBoard::Of(family);
        EXPECT_TRUE(board.IsAllClear());
        // Clearing alone earns no points; they come with the claim.
        EXPECT_EQ(board.Points(), 0);
        // Switched-off quests are passed over, and the others still bring in enough points for the
        // highest reward of the board.
        for (auto& [kind, quest] : board.Quests) {
            if (table->at(kind).on_off) quest.ReceiveReward();
        }
        EXPECT_GE(board.Points(), board.MaxRewardPoint());
        EXPECT_TRUE(board.ReceivableReward());
        for (auto& [number, reward] : board.Rewards) EXPECT_FALSE(reward.ReceiveReward().empty());
    }

    // Saves and loads again, so the checks below also show that the claims were stored.
    Relaunch();
    EXPECT_FALSE(QuestBoard::Of(ChallengeType::Daily).ReceivableReward());
    EXPECT_FALSE(QuestBoard::Of(ChallengeType::Weekly).ReceivableReward());
    // Both boards were claimed in full, so a pass total equal to the daily points alone means that
    // the weekly claims added nothing.
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GoldSeasonPassPoint,
              DailyChallengeDataArchive::Instance()->GetDailyPoint());
    // The two records spell the time of a claim differently: "receivedRewardTime" for a daily
    // quest, "receiveRewardTime" for a weekly one. Making them alike in the code would change the
    // stored format.
    EXPECT_TRUE(DbGet(UserPath("challenge_daily/daily_challenge_quest/0")).contains("receivedRewardTime"));
    EXPECT_TRUE(DbGet(UserPath("challenge_weekly/weekly_challenge_quest/0")).contains("receiveRewardTime"));
}

// A new player's first second starts the first day and the first week: each board is at period 1 and has counted the
// day's attendance. The day's quests are then cleared while the switched-off crow quest is not, which does not hold
// back the report that all are clear; a cleared quest counts no further and says nothing more. On the week's board the
// crow quest clears, but lights nothing and earns no points.
TEST_F(Quests, OnlySwitchedOnQuestsCountAndAClearQuestStaysAsItWas) {
    using Kind = Enums::DailyChallengeType;
    // The log still holds what the launch in SetUp reported.
    const auto reports = QuestReports(ChallengeType::Daily);
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports.front(), testing::StartsWith("quest_available 1 "));
    for (const ChallengeType family : {ChallengeType::Daily, ChallengeType::Weekly}) {
        EXPECT_EQ(QuestBoard::Of(family).Level, 1);
        EXPECT_EQ(QuestBoard::Of(family).Quests.at(ToInt(Kind::Attendance)).progress, 1);
    }

    const auto daily = DailyChallengeDataArchive::Instance();
    // The same object seen as a board, so an advance through the archive shows up here.
    QuestBoard& day = *daily;
    const auto& table = ChallengeDailyWeeklyQuestConfig::DailyQuestDict;
    const int crow = ToInt(Kind::GetMeatFromAdCrow);
    ASSERT_EQ(table.at(crow).on_off, 0);
    // Progress is set directly to one below each target, so that the next loop completes the
    // quests with an advance of 1.
    for (auto& [kind, quest] : day.Quests) {
        if (table.at(kind).on_off) quest.progress = table.at(kind).quest_value - 1;
    }
    TakeAnalytics();
    for (auto& [kind, quest] : day.Quests) {
        if (table.at(kind).on_off) daily->RenewalDailyChallenge(static_cast<Kind>(kind), 1);
    }
    const auto completed = QuestReports(ChallengeType::Daily);
    EXPECT_EQ(
        std::ranges::count_if(completed, [](const auto& line) { return line.starts_with("all_quest_completed"); }), 1);
    EXPECT_EQ(day.Quests.at(crow).progress, 0);

    // Compared with the value before the advance, since a cleared quest has to ignore the 3 and
    // not merely stop at some limit.
    const int victories = day.Quests.at(ToInt(Kind::Victory)).progress;
    daily->RenewalDailyChallenge(Kind::Victory, 3);
    EXPECT_EQ(day.Quests.at(ToInt(Kind::Victory)).progress, victories);
    EXPECT_THAT(QuestReports(ChallengeType::Daily), testing::IsEmpty());

    QuestBoard& week = QuestBoard::Of(ChallengeType::Weekly);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::GetMeatFromAdCrow, 100);
    EXPECT_TRUE(week.Quests.at(crow).isClear) << "a switched-off quest still counts";
    EXPECT_FALSE(week.ReceivableReward());
    // Claimed directly although the board offers nothing to claim, to show that no points come of
    // it even then.
    week.Quests.at(crow).ReceiveReward();
    EXPECT_EQ(week.Points(), 0);
    EXPECT_FALSE(week.ReceivableReward());
}

TEST_F(Quests, AStoredBoardHoldsWhatItStoredAndCountsAMissingKindFromItsFirstAdvance) {
    // The stored reset time is on the day of the launch, so the board counts as current and keeps
    // its content. Kind 10 comes twice, and the first entry wins: its progress is 1, not 7.
    DbSet(UserPath("challenge_daily"), Json::parse(R"({"last_reset_time": "2026-06-10T00:00:00Z",
        "daily_challenge_quest": [{"challengeType": 99, "progress": 5}, {"challengeType": 10, "progress": 1},
                                  {"challengeType": 10, "progress": 7}]})"));
    RelaunchWithoutSaving();
    const auto daily = DailyChallengeDataArchive::Instance();
    // The stored order is kept, and loading does not fill in the kinds that the record lacks.
    EXPECT_EQ(daily->Quests.Keys(), (std::vector<int>{99, 10}));
    EXPECT_EQ(daily->Quests.at(10).progress, 1);
    EXPECT_FALSE(daily->ReceivableReward());

    // The first advance of a kind that the record lacks counts, and clears it only at the next one.
    const auto kind = Enums::DailyChallengeType::UpgradeUnit;
    const int target = ChallengeDailyWeeklyQuestConfig::DailyQuestDict.at(ToInt(kind)).quest_value;
    daily->RenewalDailyChallenge(kind, target);
    EXPECT_EQ(daily->Quests.at(ToInt(kind)).progress, target);
    EXPECT_FALSE(daily->Quests.at(ToInt(kind)).isClear);
    daily->RenewalDailyChallenge(kind, 1);
    EXPECT_TRUE(daily->Quests.at(ToInt(kind)).isClear);

    // This relaunch saves first, so the late clear and the entry for kind 99 have to survive being
    // written out and read back.
    Relaunch();
    EXPECT_TRUE(DailyChallengeDataArchive::Instance()->Quests.at(ToInt(kind)).isClear);
    EXPECT_EQ(DailyChallengeDataArchive::Instance()->Quests.at(99).progress, 5);
}

TEST_F(Quests, TheFirstAttendanceCyclePaysFromTheNewTableAndLaterOnesFromTheOld) {
    const auto attendance = AttendanceChallengeDataArchive::Instance();
    RewardList firstWeek;
    // Seven attendance days with growing gaps: the clock moves on by 2 days, then 3, and so on up
    // to 7, which makes 27 days in all. The expected sum comes from the new table, whose keys for
    // these days are 101 to 107.
    for (int day = 1; day <= 7; ++day) {
        firstWeek = ItemConfig::CombineReward(
            firstWeek, ChallengeAttendanceConfig::NewChallengeAttendanceDict.at(day + 100).attendance_reward);
        // Missed days break nothing.
        if (day > 1) PlayUntil(calendar::Now().AddDays(day));
    }
    // One claim pays all seven days together. The order of the items is left open, and a second
    // claim finds nothing.
    EXPECT_THAT(attendance->ReceiveReward(), testing::UnorderedElementsAreArray(firstWeek));
    EXPECT_THAT(attendance->ReceiveReward(), testing::IsEmpty());

    // The first login day after the seventh opens cycle 2.
    Relaunch(calendar::NextMidnight());
    EXPECT_EQ(AttendanceChallengeDataArchive::Instance()->Level, 2);
    // The cycle number has to survive a save and a load, as it decides the table: the claim below
    // pays from key 1 of the old table and not from key 101 of the new one.
    Relaunch();
    EXPECT_EQ(
        AttendanceChallengeDataArchive::Instance()->ReceiveReward(),
        ItemConfig::ArrangeRewardList(ChallengeAttendanceConfig::ChallengeAttendanceDict.at(1).attendance_reward));
}

// A player who comes every day for a week: the first day opens cycle 1 and is done at once, the seventh day is the last
// of seven steps and completes the week, and a claim made then reports every day it pays with that day's count and
// that day's rewards, one pair of lines each.
TEST_F(Quests, TheSeventhLoginDayCompletesTheWeekAndItsClaimsListTheDaysRewardsInOrder) {
    const auto attendance = AttendanceChallengeDataArchive::Instance();
    const auto firstDay = QuestReports(ChallengeType::Login);
    ASSERT_EQ(firstDay.size(), 8u) << "the cycle's seven days made available, then the first done";
    for (int day = 0; day < 7; ++day) EXPECT_THAT(firstDay[day], testing::StartsWith("quest_available 1 "));
    EXPECT_EQ(firstDay.back(), "quest_done 1 0 " + Payload("login_day_1", "login", 7, "quest_number", 1));
    // Five midnights bring days 2 to 6; the launch already counted day 1.
    for (int day = 2; day <= 6; ++day) PlayUntil(calendar::NextMidnight());
    ASSERT_EQ(attendance->AttendanceDays, 6);
    TakeAnalytics();
    PlayUntil(calendar::NextMidnight());
    const auto& seventh = attendance->AttendanceChallengeDict.at(7);
    // The reported duration runs from the seventh entry's reset time to its completion, so it is
    // worked out from the same two times and not written as a fixed number.
    const auto sinceStart =
        static_cast<int>((seventh.challengeCompleteTime - seventh.challengeResetTime).TotalSeconds());
    EXPECT_THAT(QuestReports(ChallengeType::Login),
                testing::ElementsAre("quest_done 7 0 " + Payload("login_day_7", "login", 7, "quest_number", 7),
                                     fmt::format("all_quest_completed 7 {} Login", sinceStart)));

    std::string rewardLines;
    // These fields have no space after the colon, unlike those that Payload writes, and the
    // comparison is exact.
    for (const ItemCount& item : attendance->RewardOfDay(7)) {
        rewardLines +=
            fmt::format(",\n    \"reward_type\":\"{}\",\n    \"reward_amount\":{}", EnumName(item.Kind()), item.cnt);
    }
    ASSERT_EQ(attendance->RewardOfDay(7).size(), 2u);
    std::string head = Payload("login_day_7", "login", 7, "quest_number", 7);
    // Cuts off the closing brace so that the reward lines can follow the last field; the
    // comparison below puts it back.
    head.erase(head.rfind("\n}"));
    attendance->ReceiveReward();
    // Seven days are paid, which gives seven identical reports: each carries the number and the
    // rewards of the seventh day, on which the claim is made, and not those of the day it pays
    // for.
    EXPECT_EQ(QuestReports(ChallengeType::Login),
              std::vector<std::string>(7, "quest_reward_claimed 7 0 " + head + rewardLines + "\n}"));
}

TEST_F(Quests, ASevenDayQuestPaysOnceAndSavesByItself) {
    const auto event = SevenDaysQuestDataArchive::Instance();
    EXPECT_TRUE(event->IsCompleteDailyQuest(1));
    // Fills in row 5 for the test. The chained assignment sets the row's day, its requirement and
    // the player's attendance to 1, so that only a cleared stage is still missing.
    auto& quest = AttendantSevenDaysQuestConfig::AttendantSevenDaysQuestDict[5];
    quest.quest_idx = 5;
    quest.quest_type = Enums::AttendantQuestType::GameClear;
    quest.day_condition = quest.quest_require = event->attendance = 1;
    quest.quest_progress = 10;
    EXPECT_FALSE(event->HasUnreceiveReward(1));
    // One cleared stage meets the GameClear requirement of 1 and makes the reward claimable.
    ClearStagesUpTo(1, 1);
    EXPECT_TRUE(event->HasUnreceiveReward(1));

    // Claimed twice, but the quest's progress is added once: the stored value ends at 10 and not
    // at 20.
    event->GetDailyQuestReward(5);
    event->GetDailyQuestReward(5);
    // The test never calls Save. CheckRewardSave sets off the write, and Settle lets it finish
    // before isSaving and the database are read.
    event->CheckRewardSave();
    Settle();
    EXPECT_FALSE(event->isSaving);
    EXPECT_EQ(DbGet(UserPath("attendant_sevendays/progress")), 10);
}

TEST_F(Quests, AStoredSevenDayRecordIsNeitherLoadedNorWrittenOverByAStart) {
    DbSet(UserPath("attendant_sevendays"), {{"attendance", 3}, {"progress", 40}});
    RelaunchWithoutSaving();
    // The start commits what loading changed, and a later save what the player changed.
    ClearStagesUpTo(1, 2);
    Save();

    // The event is at 0 in memory while the database holds 3, so the save above must have left
    // this record alone; otherwise the 0 would have replaced it.
    EXPECT_EQ(SevenDaysQuestDataArchive::Instance()->attendance, 0);
    EXPECT_EQ(DbGet(UserPath("attendant_sevendays/attendance")), 3);
    EXPECT_EQ(DbGet(UserPath("attendant_sevendays/progress")), 40);
}

}  // namespace
}  // namespace bf
