/*
 * Splits the quest rows into a daily and a weekly table keyed by quest_mission, and finds them
 * again by idx. Each stored row is a copy whose unlock_stage has been worked out through
 * BattleConfig at load time.
 */
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"

#include "config/TableFill.h"
#include "config/battle/BattleConfig.h"

namespace bf {

namespace {

using Quest = ChallengeDailyWeeklyQuestConfig::ChallengeDailyWeeklyQuest;

// Works on its own copy, so the caller's rows stay as they were. An index of 0 or less gives
// Normal 1-1 without asking BattleConfig.
Quest WithUnlockStage(Quest quest) {
    quest.unlock_stage = quest.quest_unlock_stage > 0 ? BattleConfig::NormalStageAt(quest.quest_unlock_stage)
                                                      : Stage{Enums::StageDifficulty::Normal, 1, 1};
    return quest;
}

}  // namespace

void ChallengeDailyWeeklyQuestConfig::SetConfig(const std::vector<Quest>& rows) {
    DailyQuestDict.clear();
    WeeklyQuestDict.clear();
    for (const auto& row : rows) {
        if (row.challenge_type == Enums::ChallengeType::Daily)
            DailyQuestDict.TryAdd(row.quest_mission, WithUnlockStage(row));
        if (row.challenge_type == Enums::ChallengeType::Weekly)
            WeeklyQuestDict.TryAdd(row.quest_mission, WithUnlockStage(row));
    }
}

const Quest* ChallengeDailyWeeklyQuestConfig::GetDailyQuest(int idx) {
    // The table key is the mission, so an idx has to be matched against the rows.
    return FindRow(DailyQuestDict, [&](const Quest& quest) { return quest.idx == idx; });
}

const Quest* ChallengeDailyWeeklyQuestConfig::GetWeeklyQuest(int idx) {
    return FindRow(WeeklyQuestDict, [&](const Quest& quest) { return quest.idx == idx; });
}

}  // namespace bf
