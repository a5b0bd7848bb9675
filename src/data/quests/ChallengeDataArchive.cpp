/*
 * Keeps counters that climb ladders of targets, whose rewards are claimed one step at a time.
 * SetData builds the map from the stored records, adds the counters they lack and then settles the
 * shared total of completed steps. The Renewal methods raise progress through Advance, which
 * counts the targets passed. Progress and claims run apart: one advance can pass several targets,
 * while NextStep moves on by a single step. The archives read by StartingProgress must hold their
 * data before SetData runs.
 */
#include "data/quests/ChallengeDataArchive.h"

#include <algorithm>

#include "config/quests/ChallengeSpecificConfig.h"
#include "config/quests/ChallengeTypeConfig.h"
#include "core/QuenUtility.h"
#include "data/castle/CastleDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Type = Enums::ChallengeClearType;
using Challenge = ChallengeDataArchive::Challenge;
using Step = ChallengeSpecificConfig::ChallengeSpecific;

constexpr auto kFamily = Enums::ChallengeType::Achievement;

// Both records go out together, because each counter's clear_count is drawn from the total that
// the second record holds.
void MarkDirty() {
    BFNetworkManager::PrepareForSave({ChallengeDataArchive::dbkey, ChallengeDataArchive::dbkey_clear_count});
}

// Expects a type that the step table has; LoadCounter and AddMissingCounters put no other type
// into CurrentChallengeDict.
const auto& StepsOf(Type type) { return ChallengeSpecificConfig::ChallengeClearTypeDict.at(type); }
const Step& CurrentStep(const Challenge& counter) { return StepsOf(counter.challenge_type).at(counter.current_step); }

/// The progress that the other archives show for a counter that is being created.
int StartingProgress(Type type) {
    const auto bestLevel = [](Enums::Dungeon dungeon) {
        return DungeonDataArchive::Instance()->DungeonDict.at(dungeon).best_level;
    };
    const auto cards = CardDataArchive::Instance();
    const auto heroes = HeroDataArchive::Instance();
    const auto& castle = CastleDataArchive::Instance()->CastleData;
    switch (type) {
        case Type::NormalStageClear: return StageDataArchive::Instance()->BestStageIndex_Normal;
        case Type::HardStageClear: return StageDataArchive::Instance()->BestStageIndex_Hard;
        case Type::GoldRushDungeonClear: return bestLevel(Enums::Dungeon::GoldRush);
        case Type::ConquerorDungeonClear: return bestLevel(Enums::Dungeon::Conqueror);
        case Type::BossDungeonClear: return bestLevel(Enums::Dungeon::Boss);
        case Type::UnlockedWarriorCount: return UnitDataArchive::Instance()->GetUnlockedUnitCount();
        case Type::WarriorCountAtLevel_3: return cards->GetCardCount_UpperCardLevel(3);
        case Type::WarriorCountAtLevel_6: return cards->GetCardCount_UpperCardLevel(6);
        case Type::WarriorCountAtLevel_9: return cards->GetCardCount_UpperCardLevel(9);
        case Type::WarriorCountAtLevel_12: return cards->GetCardCount_UpperCardLevel(12);
        case Type::WarriorCountAtLevel_15: return cards->GetCardCount_UpperCardLevel(15);
        case Type::WarriorCountAtPromotion_1: return cards->GetCardCount_UpperPromotionLevel(1);
        case Type::WarriorCountAtPromotion_2: return cards->GetCardCount_UpperPromotionLevel(2);
        case Type::UnlockedHeroCount: return heroes->GetUnlockedHeroCount();
        case Type::HeroCountAtLevel_5: return heroes->GetCount_UpperLevel(5);
        case Type::HeroCountAtLevel_10: return heroes->GetCount_UpperLevel(10);
        case Type::HeroCountAtLevel_20: return heroes->GetCount_UpperLevel(20);
        case Type::HeroCountAtLevel_30: return heroes->GetCount_UpperLevel(30);
        case Type::FortressUpgradeCount: return castle.hp_lv + castle.atk_lv;
        default: return 0;
    }
}

// Puts the counter on the last step with its reward taken, the state in which a fully claimed
// ladder rests. The last step is known by its next_step of 0, not by its number.
void Finish(Challenge& counter) {
    const auto& steps = StepsOf(counter.challenge_type);
    const auto* last = FindIf(steps, [](const auto& entry) { return entry.second.next_step == 0; });
    counter.current_step = last ? last->first : 1;
    counter.clear_count = last ? 1 : 0;
    counter.get_reward = true;
}

/// Records older than the steps name a table row, or none once the counter was finished.
void MigrateToSteps(Challenge& counter) {
    if (counter.current_challenge_idx == 0) return Finish(counter);
    std::vector<Step> steps = StepsOf(counter.challenge_type).Values();
    // The walk below stops at the first target not yet passed, so the steps have to be in order of
    // target.
    std::ranges::stable_sort(steps, {}, &Step::target_count);
    counter.current_step = 1;
    counter.clear_count = 0;
    counter.get_reward = false;
    for (const Step& step : steps) {
        // A target equal to the progress counts as reached but unclaimed. With targets 10, 20 and
        // 30 and a progress of 20, step 1 is passed, clear_count becomes 1 and step 2 is current,
        // its reward open to claim at once.
        if (step.target_count >= counter.current_challenge_progress) break;
        ++counter.clear_count;
        counter.current_step = step.next_step != 0 ? step.next_step : step.step;
    }
}

/// Unlock notices are not repeated for the steps that the player has already passed.
void StartUnlockNotices(const Challenge& counter) {
    const auto player = PlayerDataArchive::Instance();
    if (counter.challenge_type == Type::UnlockedWarriorCount && player->UnitUnlockNotifyStep == 0) {
        player->SetUnitUnlockNotifyStep(counter.current_step);
    }
    if (counter.challenge_type == Type::UnlockedHeroCount && player->HeroUnlockNotifyStep == 0) {
        player->SetHeroUnlockNotifyStep(counter.current_step);
    }
}

/// Moves on from a claimed step, and answers whether there was a further one.
bool LeaveClaimedStep(Challenge& counter) {
    const int next = CurrentStep(counter).next_step;
    // On the last step nothing changes, so get_reward stays set; LoadCounter relies on that to
    // carry on when a further step appears.
    if (next == 0) return false;
    counter.current_step = next;
    counter.get_reward = false;
    return true;
}

}  // namespace

// Takes for granted that the current target is reached. Before the last step get_reward is set
// only for a moment, since LeaveClaimedStep clears it for the next step, which may be claimable at
// once.
void Challenge::NextStep() {
    get_reward = true;
    if (LeaveClaimedStep(*this)) clear_count = 0;
    BFNetworkManager::PrepareForSave(dbkey);
}

void ChallengeDataArchive::SetData(const std::vector<Challenge>& res,
                                   const std::optional<ChallengeClearCount>& res_clear_count) {
    CurrentChallengeDict.clear();
    for (const Challenge& stored : res) LoadCounter(stored);
    AddMissingCounters();

    const bool isNewPlayer = res.empty();
    if (isNewPlayer) {
        PollenEventController::QuestAvailable(kFamily, 1);
        MarkDirty();
        BFNetworkManager::Instance()->SaveData();
    }
    challengeClearCount = res_clear_count.value_or(ChallengeClearCount{});
    if (!res_clear_count) {
        // Without a stored total it is counted again from the progress of each counter, with
        // analytics events only for a new player.
        SetClearCount(isNewPlayer);
        QuenUtility::LogFormat("clear Count : {}", Enums::EndPoint::QA, challengeClearCount.challenge_clear_count);
        MarkDirty();
    }
}

void ChallengeDataArchive::LoadCounter(Challenge counter) {
    if (!ChallengeSpecificConfig::ChallengeClearTypeDict.contains(counter.challenge_type)) return;
    // Has to come before the next check, which would take step 0 for one beyond the table and mark
    // the whole ladder as claimed.
    if (counter.current_step == 0) MigrateToSteps(counter);
    // A step beyond a table that has shrunk: every reward that is left was taken.
    if (!StepsOf(counter.challenge_type).contains(counter.current_step)) Finish(counter);
    counter.current_challenge_idx = 0;
    // Runs before a claimed step is left, so the notice step is the one the counter rests on, not
    // its successor.
    StartUnlockNotices(counter);
    // A finished counter goes on when the table has grown.
    if (counter.get_reward) {
        // Advance never takes progress beyond the last target, so once the table has grown the
        // stored figure may lag behind the units unlocked since; it is read again from their
        // archive.
        if (counter.challenge_type == Type::UnlockedWarriorCount) {
            counter.current_challenge_progress = StartingProgress(counter.challenge_type);
        }
        LeaveClaimedStep(counter);
    }
    CurrentChallengeDict.TryAdd(counter.challenge_type, counter);
}

void ChallengeDataArchive::AddMissingCounters() {
    for (Type type : EnumValues<Type>()) {
        if (CurrentChallengeDict.contains(type) || !ChallengeSpecificConfig::ChallengeClearTypeDict.contains(type))
            continue;
        // Starts at step 1 however high the progress is, so that each reward is claimed in turn.
        // With targets 10, 20 and 30 and a progress of 25, two claims are open one after the
        // other.
        CurrentChallengeDict[type] = {
            .challenge_type = type, .current_step = 1, .current_challenge_progress = StartingProgress(type)};
    }
}

// Expects a total of 0 on entry and gives each counter the total as it stood at its last completed
// step. If the first counter has passed two targets and the second one, they get 2 and 3.
void ChallengeDataArchive::SetClearCount(bool report) {
    for (auto& [type, counter] : CurrentChallengeDict) {
        for (const auto& [number, step] : StepsOf(type)) {
            // Ends the walk at the first target out of reach, so it counts on the table listing
            // its steps by rising target.
            if (step.target_count == 0 || step.target_count > counter.current_challenge_progress) break;
            counter.clear_count = ++challengeClearCount.challenge_clear_count;
            if (report) PollenEventController::QuestDone(kFamily, ToInt(type));
        }
    }
}

std::vector<Challenge> ChallengeDataArchive::GetResponseData() const { return CurrentChallengeDict.Values(); }

void ChallengeDataArchive::RenewalWithData(Type challengeType, int data) {
    Challenge* counter = CurrentChallengeDict.Find(challengeType);
    if (!counter || counter->current_challenge_progress >= data) return;
    Advance(*counter, data);
    PollenEventController::QuestProgress(kFamily, ToInt(challengeType));
}

void ChallengeDataArchive::RenewalWithValue(Type challengeType, int addCount) {
    Challenge* counter = CurrentChallengeDict.Find(challengeType);
    if (!counter || addCount <= 0) return;
    // The sum is made in 64 bits, as an int could overflow; Advance then cuts it down to the last
    // target, which fits an int again.
    const bool completedStep = Advance(*counter, int64_t{counter->current_challenge_progress} + addCount);
    if (!completedStep) PollenEventController::QuestProgress(kFamily, ToInt(challengeType));
}

/// Raises the progress, no further than the last target, and answers whether that completed a step.
bool ChallengeDataArchive::Advance(Challenge& counter, int64_t progress) {
    const int lastTarget = ChallengeSpecificConfig::GetLastStepTargetCount(counter.challenge_type);
    const int previous = counter.current_challenge_progress;
    // A counter at its last target is left alone, so it is neither marked for saving nor counted
    // again.
    if (previous >= lastTarget) return false;
    counter.current_challenge_progress = static_cast<int>(std::min<int64_t>(progress, lastTarget));
    const bool completedStep = ChallengeClearCheck(counter, previous, counter.current_challenge_progress);
    MarkDirty();
    if (IsAllClear()) PollenEventController::AllQuestCompleted(kFamily, ToInt(counter.challenge_type));
    return completedStep;
}

bool ChallengeDataArchive::ChallengeClearCheck(Challenge& counter, int previousProgress, int currentProgress) {
    bool completedStep = false;
    for (const auto& [number, step] : StepsOf(counter.challenge_type)) {
        // Takes the targets above the old progress and up to the new one, so successive raises
        // count each target once. A raise from 8 to 25 over targets 10, 20 and 30 completes two
        // steps, and one from 25 to 30 the third.
        if (step.target_count <= previousProgress || step.target_count > currentProgress) continue;
        counter.clear_count = ++challengeClearCount.challenge_clear_count;
        PollenEventController::QuestDone(kFamily, ToInt(counter.challenge_type));
        completedStep = true;
    }
    return completedStep;
}

bool ChallengeDataArchive::IsAllClear() const {
    return std::ranges::all_of(CurrentChallengeDict, [](const auto& entry) {
        return entry.second.get_reward && CurrentStep(entry.second).next_step == 0;
    });
}

bool ChallengeDataArchive::HasReceivableChallengeReward() const {
    return std::ranges::any_of(CurrentChallengeDict, [](const auto& entry) {
        const auto& [type, counter] = entry;
        const auto* row = ChallengeTypeConfig::ChallengeTypeDict.Find(type);
        // A type that is switched off or has no row shows no claim, though its counter keeps
        // rising.
        return row && row->on_off == 1 && !counter.get_reward &&
               counter.current_challenge_progress >= CurrentStep(counter).target_count;
    });
}

}  // namespace bf
