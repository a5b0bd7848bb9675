// The senders of PollenEventController that report quests. A quest that the archives or tables lack is not reported.
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "core/Constants.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/time/ServerTimeManager.h"
#include "services/analytics/PollenEventController.h"
#include "services/publisher/TLManager.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using Enums::ChallengeType;
using Attendance = AttendanceChallengeDataArchive;
using QuestRow = ChallengeDailyWeeklyQuestConfig::ChallengeDailyWeeklyQuest;
using AchievementStep = ChallengeSpecificConfig::ChallengeSpecific;
namespace Constants = BFR::Constants;

struct Json_Quest {
    std::string name;
    std::string type;
    BF_FIELDS(name, type)
};

// BF_FIELDS names the inherited fields again, ahead of the new ones. In a braced initializer the
// Json_Quest base comes first as one value.
struct Json_Quest_Progress : Json_Quest {
    int total_steps = 0;
    int step = 0;
    BF_FIELDS(name, type, total_steps, step)
};

/// Also the head of the reward payload.
struct Json_Quest_Done : Json_Quest {
    int total_steps = 0;
    int quest_number = 0;
    BF_FIELDS(name, type, total_steps, quest_number)
};

// Has no BF_FIELDS because RewardJson writes these two values by hand.
struct Json_Quest_Base_Reward {
    std::string reward_type;
    int reward_amount = 0;
};

/// A quest of any kind, in the terms of the events. Durations are whole seconds.
struct QuestFacts {
    Json_Quest identity;
    // The attendance day for logins and the board's level for daily and weekly quests;
    // achievements keep the 1.
    int level = 1;
    int totalSteps = 0;
    // Logins leave this at 0, which keeps them out of quest_progress.
    int progress = 0;
    // The attendance day for logins, otherwise the quest's clear count.
    int questNumber = 0;
    // Time from the quest's reset to its completion; filled for daily and weekly quests only.
    int64_t secondsToComplete = 0;
    // Time from completion to the claim; filled for daily and weekly quests only.
    int64_t secondsToClaim = 0;
    int64_t secondsSinceReset = 0;
    // Stays empty for achievements.
    std::vector<Json_Quest_Base_Reward> rewards;

    std::string DoneJson() const { return Constants::ToJson(Json_Quest_Done{identity, totalSteps, questNumber}); }
};

// The cast drops the fraction, so 90.7 seconds become 90. The result is negative when to lies
// before from.
int64_t Seconds(DateTime from, DateTime to) { return static_cast<int64_t>((to - from).TotalSeconds()); }

int64_t SecondsSince(DateTime from) { return Seconds(from, ServerTimeManager::Instance()->UniversalNow()); }

// Accepts an enum or a plain integer, since the value is cast to ItemIndex before its name is
// looked up.
template <class Item>
std::string ItemName(Item item) {
    return EnumName(static_cast<Enums::ItemIndex>(item));
}

// Every type other than Daily gets the weekly table, so callers must handle Login and Achievement
// first, as Facts and AllQuests do.
const OrderedMap<int, QuestRow>& QuestRows(ChallengeType type) {
    return type == ChallengeType::Daily ? ChallengeDailyWeeklyQuestConfig::DailyQuestDict
                                        : ChallengeDailyWeeklyQuestConfig::WeeklyQuestDict;
}

// Day 3 gives the name login_day_3 and the type login.
Json_Quest LoginIdentity(int day) { return {fmt::format("login_day_{}", day), "login"}; }

Json_Quest Identity(ChallengeType type, const QuestRow& row) {
    // The quest_mission number is read through the enum that belongs to the quest's type, so one
    // number can name different missions in the daily and weekly tables.
    const std::string mission = type == ChallengeType::Daily
                                    ? EnumName(static_cast<Enums::DailyChallengeType>(row.quest_mission))
                                    : EnumName(static_cast<Enums::WeeklyChallengeType>(row.quest_mission));
    return {fmt::format("{}_{}", mission, row.quest_value), ToLower(EnumName(type))};
}

// AllQuests and AchievementFacts both name steps here, so a step has the same name when announced
// and when done.
Json_Quest Identity(const AchievementStep& step) {
    const auto clearType = static_cast<Enums::ChallengeClearType>(step.challenge_type_idx);
    return {fmt::format("{}_{}", EnumName(clearType), step.target_count), "achievement"};
}

/// Everything but the time since the reset describes the current day, whichever day is asked for.
QuestFacts LoginFacts(int day) {
    const auto attendance = Attendance::Instance();
    // If day 3 is asked for while AttendanceDays is 5, the name is login_day_5 and the level 5,
    // but the reset time is that of day 3.
    const int today = attendance->AttendanceDays;
    QuestFacts facts{
        .identity = LoginIdentity(today), .level = today, .totalSteps = Attendance::lastDay, .questNumber = today};
    // A day without an entry leaves secondsSinceReset at 0.
    if (attendance->AttendanceChallengeDict.contains(day)) {
        facts.secondsSinceReset = SecondsSince(attendance->AttendanceChallengeDict.at(day).challengeResetTime);
    }
    for (const auto& item : attendance->RewardOfDay(today)) facts.rewards.push_back({ItemName(item.idx), item.cnt});
    return facts;
}

std::optional<QuestFacts> BoardFacts(ChallengeType type, int kind) {
    const QuestBoard& board = QuestBoard::Of(type);
    // The kind must be in both the config table and the player's board, because the lines below
    // read both without a further check.
    if (!QuestRows(type).contains(kind) || !board.Quests.contains(kind)) return std::nullopt;
    const QuestRow& row = QuestRows(type).at(kind);
    const QuestBoard::Quest& quest = board.Quests.at(kind);
    // With a reset at second 100, completion at 160 and a claim at 200, secondsToComplete is 60
    // and secondsToClaim is 40. The stamps are read as they stand, so the caller must store the
    // completion or claim time before sending the event that reports it.
    return QuestFacts{.identity = Identity(type, row),
                      .level = board.Level,
                      .totalSteps = row.quest_value,
                      .progress = quest.progress,
                      .questNumber = quest.clear_count,
                      .secondsToComplete = Seconds(quest.challengeResetTime, quest.challengeCompleteTime),
                      .secondsToClaim = Seconds(quest.challengeCompleteTime, quest.receiveRewardTime),
                      .secondsSinceReset = SecondsSince(quest.challengeResetTime),
                      .rewards = {{ItemName(row.quest_reward_type), row.quest_reward_value}}};
}

std::optional<QuestFacts> AchievementFacts(Enums::ChallengeClearType clearType) {
    const auto& counters = ChallengeDataArchive::Instance()->CurrentChallengeDict;
    const auto& ladders = ChallengeSpecificConfig::ChallengeClearTypeDict;
    if (!counters.contains(clearType) || !ladders.contains(clearType)) return std::nullopt;
    const ChallengeDataArchive::Challenge& counter = counters.at(clearType);
    // A counter can stand on a step that its ladder does not list; there is then no target to
    // report.
    if (!ladders.at(clearType).contains(counter.current_step)) return std::nullopt;
    const AchievementStep& step = ladders.at(clearType).at(counter.current_step);
    return QuestFacts{.identity = Identity(step),
                      .totalSteps = step.target_count,
                      .progress = counter.current_challenge_progress,
                      .questNumber = counter.clear_count};
}

// The meaning of index depends on the type: a day, a clear type or a quest kind. Logins always
// give a result, the others may give none.
std::optional<QuestFacts> Facts(ChallengeType type, int index) {
    if (type == ChallengeType::Login) return LoginFacts(index);
    if (type == ChallengeType::Achievement) return AchievementFacts(static_cast<Enums::ChallengeClearType>(index));
    return BoardFacts(type, index);
}

// Reads the config tables and not the player's archives, so the list is the same whatever the
// player has done. Both the first and the last login day are included.
std::vector<Json_Quest> AllQuests(ChallengeType type) {
    std::vector<Json_Quest> quests;
    if (type == ChallengeType::Login) {
        for (int day = Attendance::firstDay; day <= Attendance::lastDay; ++day) quests.push_back(LoginIdentity(day));
    } else if (type == ChallengeType::Achievement) {
        for (const auto& [id, step] : ChallengeSpecificConfig::ChallengeSpecificDict) quests.push_back(Identity(step));
    } else {
        for (const auto& [kind, row] : QuestRows(type)) quests.push_back(Identity(type, row));
    }
    return quests;
}

/// The dashboards expect the two reward keys repeated inside one object, which no JSON writer produces.
std::string RewardJson(const QuestFacts& quest) {
    std::string json = quest.DoneJson();
    // Cuts the closing brace off so that more keys can follow. This relies on ToJson putting that
    // brace on a line of its own: if the text is not found, erase gets npos and throws
    // std::out_of_range.
    json.erase(json.find("\n}"));
    // Two rewards give the pair of keys twice, each led by a comma, and no rewards give the plain
    // quest_done payload. The names are inserted without escaping, which suits enum names.
    for (const Json_Quest_Base_Reward& reward : quest.rewards) {
        json += fmt::format(",\n    \"reward_type\":\"{}\",\n    \"reward_amount\":{}", reward.reward_type,
                            reward.reward_amount);
    }
    return json + "\n}";
}

// Fixes the number slots for all quest events: the level goes first and the duration second, with
// 0 where an event has no duration.
void Track(const char* event, int level, int64_t seconds, const std::string& payload) {
    TLManager::TrackEvent(event, "", level, seconds, 0, payload, "");
}

}  // namespace

// Sends one event per quest of the type, all with the caller's level.
void PollenEventController::QuestAvailable(ChallengeType type, int level) {
    for (const Json_Quest& quest : AllQuests(type)) Track("quest_available", level, 0, Constants::ToJson(quest));
}

void PollenEventController::QuestRedirect(ChallengeType type, int quest_idx) {
    // Logins and achievements send no redirect event.
    if (type != ChallengeType::Daily && type != ChallengeType::Weekly) return;
    if (const auto quest = Facts(type, quest_idx))
        Track("quest_redirect", quest->level, 0, Constants::ToJson(quest->identity));
}

void PollenEventController::QuestProgress(ChallengeType type, int quest_idx) {
    const auto quest = Facts(type, quest_idx);
    // A quest without progress is not reported, and that covers every login.
    if (!quest || quest->progress == 0) return;
    Track("quest_progress", quest->level, 0,
          Constants::ToJson(Json_Quest_Progress{quest->identity, quest->totalSteps, quest->progress}));
}

void PollenEventController::QuestDone(ChallengeType type, int quest_idx) {
    // For logins and achievements the duration sent is 0.
    if (const auto quest = Facts(type, quest_idx))
        Track("quest_done", quest->level, quest->secondsToComplete, quest->DoneJson());
}

void PollenEventController::QuestRewardClaimed(ChallengeType type, int quest_idx) {
    if (type == ChallengeType::Achievement) return;
    if (const auto quest = Facts(type, quest_idx))
        Track("quest_reward_claimed", quest->level, quest->secondsToClaim, RewardJson(*quest));
}

void PollenEventController::AllQuestCompleted(ChallengeType type, int quest_idx) {
    // Achievements skip the lookup and use default facts, so their event always goes out, with
    // level 1 and 0 seconds. The payload is the bare name of the type, not JSON.
    const auto quest = type == ChallengeType::Achievement ? QuestFacts() : Facts(type, quest_idx);
    if (quest) Track("all_quest_completed", quest->level, quest->secondsSinceReset, EnumName(type));
}

}  // namespace bf
