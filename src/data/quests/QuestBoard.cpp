/*
 * Counts daily and weekly quests under one set of rules, with a Family record supplying the tables
 * and settings in which the two differ. Load fills the quests and point rewards and sets isLoaded,
 * without which no period ends. Advance raises a quest and hands it to Complete at its target; a
 * claim then turns it into points, which Points works out afresh from the claimed quests.
 * StartPeriod clears progress and claims alike but keeps the quests themselves.
 */
#include "data/quests/QuestBoard.h"

#include <algorithm>

#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/time/Calendar.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

using Enums::ChallengeType;

/// All that tells the daily quests from the weekly ones, apart from when they reset.
struct Family {
    const char* dbkey;
    // References to the live tables, so rows loaded into them later are seen here too.
    const decltype(ChallengeDailyWeeklyQuestConfig::DailyQuestDict)& quests;
    const decltype(ChallengeDailyWeeklyRewardConfig::DailyRewardDict)& rewards;
    const char* rewardSource;
    int periodDays;
    bool earnsPassPoints;
};

const Family kDaily{DailyChallengeDataArchive::dbkey,
                    ChallengeDailyWeeklyQuestConfig::DailyQuestDict,
                    ChallengeDailyWeeklyRewardConfig::DailyRewardDict,
                    "daily_challenge_reward",
                    1,
                    true};
const Family kWeekly{WeeklyChallengeDataArchive::dbkey,
                     ChallengeDailyWeeklyQuestConfig::WeeklyQuestDict,
                     ChallengeDailyWeeklyRewardConfig::WeeklyRewardDict,
                     "weekly_challenge_reward",
                     7,
                     false};

// Any family other than Daily gets the weekly rules.
const Family& RulesOf(ChallengeType family) { return family == ChallengeType::Daily ? kDaily : kWeekly; }

/// Null for a kind that a stored record holds and the tables no longer have.
const auto* RowOf(const QuestBoard::Quest& quest) { return RulesOf(quest.family).quests.Find(quest.challengeType); }

/// A kind without a row is kept for the record's sake and counts for nothing.
bool IsSwitchedOn(const QuestBoard::Quest& quest) { return RowOf(quest) && RowOf(quest)->on_off != 0; }

/// Whether the quest counts and has reached its target.
bool IsDone(const QuestBoard::Quest& quest) {
    return IsSwitchedOn(quest) && quest.progress >= RowOf(quest)->quest_value;
}

// Leaves kind and family alone, so a quest that has just been created needs both set by the
// caller.
void Restart(QuestBoard::Quest& quest) {
    quest.progress = 0;
    quest.isReceived = quest.isClear = false;
    quest.challengeResetTime = calendar::Now();
    quest.challengeCompleteTime = quest.receiveRewardTime = DateTime::Min();
}

}  // namespace

void QuestBoard::Quest::ReceiveReward() {
    isReceived = true;
    if (RulesOf(family).earnsPassPoints && RowOf(*this))
        SeasonPassDataArchive::Instance()->AddDailySeasonPassPoint(RowOf(*this)->quest_reward_value);
    receiveRewardTime = calendar::Now();
    Of(family).MarkDirty();
}

RewardList QuestBoard::PointReward::ReceiveReward() {
    const Family& rules = RulesOf(family);
    isReceived = true;
    Of(family).MarkDirty();
    return ItemConfig::ReceiveReward(rules.rewards.at(rewardNumber).challenge_reward, rules.rewardSource);
}

QuestBoard& QuestBoard::Of(ChallengeType family) {
    if (family == ChallengeType::Daily) return *DailyChallengeDataArchive::Instance();
    return *WeeklyChallengeDataArchive::Instance();
}

void QuestBoard::AdvanceBoth(Enums::DailyChallengeType kind, int amount) {
    Of(ChallengeType::Daily).Advance(ToInt(kind), amount);
    Of(ChallengeType::Weekly).Advance(ToInt(kind), amount);
}

void QuestBoard::Load(const std::optional<std::vector<Quest>>& quests, const std::vector<PointReward>& rewards) {
    Quests.clear();
    if (quests) {
        // A kind that the record lacks comes with its first advance.
        for (Quest stored : *quests) {
            // The family is not among the stored fields. Left at its default of Daily, a weekly
            // quest would be measured against the daily tables.
            stored.family = family;
            Quests.TryAdd(stored.challengeType, stored);
        }
    } else {
        for (int kind : RulesOf(family).quests.Keys()) {
            Quest& quest = Quests[kind];
            Restart(quest);
            quest.challengeType = kind;
            quest.family = family;
        }
    }
    Rewards.clear();
    for (int number : RulesOf(family).rewards.Keys()) {
        const PointReward* stored = FindIf(rewards, [&](const PointReward& row) { return row.rewardNumber == number; });
        // The table decides which rewards exist; the record adds only whether one was claimed. A
        // stored number without a row is dropped, and a new row starts unclaimed.
        Rewards[number] = {number, stored && stored->isReceived, family};
    }
    isLoaded = true;
}

void QuestBoard::Advance(int kind, int amount) {
    Quest* quest = Quests.Find(kind);
    if (!quest) {
        // Counted from here; only a later advance can clear it.
        Quest& added = Quests[kind];
        Restart(added);
        added.challengeType = kind;
        added.family = family;
        added.progress = amount;
        return;
    }
    // A cleared quest stops counting until StartPeriod restarts it.
    if (quest->isClear) return;
    quest->progress = AddToCount(quest->progress, amount);
    // Without a row there is no target, so such a quest counts on and never completes.
    if (const auto* row = RowOf(*quest); row && quest->progress >= row->quest_value) Complete(*quest);
    MarkDirty();
    if (const auto lobby = MainMenuUIController::Instance()) lobby->RefreshChallengeIcon();
    // An advance that clears the quest has already been reported by Complete.
    if (!quest->isClear) PollenEventController::QuestProgress(family, kind);
}

void QuestBoard::Complete(Quest& quest) {
    // Set before IsAllClear is asked, or the last open quest would count as unfinished.
    quest.isClear = true;
    quest.challengeCompleteTime = calendar::Now();
    quest.clear_count = ++ClearCount;
    PollenEventController::QuestDone(family, quest.challengeType);
    if (IsAllClear()) PollenEventController::AllQuestCompleted(family, quest.challengeType);
}

bool QuestBoard::IsPeriodOver() const { return isLoaded && NextResetTime() <= calendar::Now(); }

void QuestBoard::StartPeriod(DateTime firstDay) {
    for (auto& [kind, quest] : Quests) Restart(quest);
    for (auto& [number, reward] : Rewards) reward.isReceived = false;
    ClearCount = 0;
    LastResetTime = firstDay;
    // Level goes up before it is reported, so a new player's 0 becomes period 1.
    PollenEventController::QuestAvailable(family, ++Level);
    MarkDirty();
}

void QuestBoard::MarkDirty() const { BFNetworkManager::PrepareForSave(RulesOf(family).dbkey); }

// Counts from the start of the reset day, whatever the hour. After a reset on day 3 at 15:00 a
// daily period ends as day 4 begins, and a weekly one as day 10 begins.
DateTime QuestBoard::NextResetTime() const { return LastResetTime.Date().AddDays(RulesOf(family).periodDays); }

int QuestBoard::Points() const {
    int points = 0;
    for (const auto& [kind, quest] : Quests) {
        // Progress is held against the present table, so a claimed quest whose target has since
        // been raised above its progress gives no points.
        if (IsDone(quest) && quest.isReceived) points += RowOf(quest)->quest_reward_value;
    }
    return points;
}

int QuestBoard::MaxRewardPoint() const {
    int most = 0;
    for (const auto& [number, row] : RulesOf(family).rewards) most = std::max(most, row.need_reward_point);
    return most;
}

bool QuestBoard::ReceivableReward() const {
    for (const auto& [kind, quest] : Quests) {
        if (IsDone(quest) && !quest.isReceived) return true;
    }
    const int points = Points();
    for (const auto& [number, reward] : Rewards) {
        // Load made one reward for each table row, so the lookup finds its row. With 40 points a
        // reward that needs 40 is open and one that needs 60 is not.
        if (!reward.isReceived && RulesOf(family).rewards.at(number).need_reward_point <= points) return true;
    }
    return false;
}

bool QuestBoard::IsAllClear() const {
    // Quests switched off or without a row cannot hold this back; cleared ones count even before
    // they are claimed.
    return std::ranges::all_of(Quests,
                               [](const auto& entry) { return entry.second.isClear || !IsSwitchedOn(entry.second); });
}

}  // namespace bf
