/*
 * Draws one quest or achievement row from the config tables and the saved counters, and pays its
 * reward when claimed. The Initialize methods fix what a row stands for; after that each redraw
 * looks up the progress afresh, works out one of three states and hands it to ShowState. Claim
 * redraws first and goes on only from the claimable state, then passes the reward to the tab,
 * which saves and shows it. A row must be initialized before it is redrawn, since its type and
 * kind choose the lookups.
 */
#include "ui/events/quests/ChallengeItem.h"

#include "config/battle/BattleConfig.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "engine/ui/ScrollView.h"
#include "services/analytics/PollenEventController.h"
#include "ui/events/quests/ChallengeTab.h"
#include "ui/events/quests/QuestRoutes.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {
namespace {

using Enums::ChallengeType;
using Goal = Enums::ChallengeClearType;
using Kind = Enums::DailyChallengeType;

const ChallengeDailyWeeklyQuestConfig::ChallengeDailyWeeklyQuest& QuestRow(ChallengeType family, Kind kind) {
    using Config = ChallengeDailyWeeklyQuestConfig;
    return (family == ChallengeType::Daily ? Config::DailyQuestDict : Config::WeeklyQuestDict)
        .at(static_cast<int>(kind));
}

/// A kind that the board does not hold yet shows as not begun.
const QuestBoard::Quest& QuestOf(ChallengeType family, Kind kind) {
    // Static, because the caller gets a reference that must outlive the call.
    static const QuestBoard::Quest kNotBegun;
    const auto* quest = QuestBoard::Of(family).Quests.Find(static_cast<int>(kind));
    return quest ? *quest : kNotBegun;
}

ChallengeDataArchive::Challenge& CounterOf(Goal goal) {
    return ChallengeDataArchive::Instance()->CurrentChallengeDict.at(goal);
}

/// A counter beyond the table stands on the last step.
const ChallengeSpecificConfig::ChallengeSpecific& CurrentStep(Goal goal) {
    const auto& steps = ChallengeSpecificConfig::ChallengeClearTypeDict.at(goal);
    const auto* step = steps.Find(CounterOf(goal).current_step);
    return step ? *step : steps.back().second;
}

/// The progress at which the bar is empty: stages are counted from where the step before ended.
int StartOfStep(Goal goal, int step) {
    // With 200 Normal stages, the first Hard step starts at 200: a target of 210 and a progress of
    // 205 fill the bar by 5 of 10, one half. A later step starts at the target of the step before
    // it. Other goals fill from zero at every step.
    if (goal != Goal::NormalStageClear && goal != Goal::HardStageClear) return 0;
    if (step > 1) return ChallengeSpecificConfig::ChallengeClearTypeDict.at(goal).at(step - 1).target_count;
    return goal == Goal::HardStageClear ? NormalStageCount() : 0;
}

// A target of zero or less counts as full, which also avoids a division by zero. The result can
// leave the range 0 to 1; ShowState clamps it.
float Fraction(int progress, int target) {
    return target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1;
}

}  // namespace

std::string AchievementTitleKey(Goal type) {
    const Goal worded = type == Goal::NewTraitCount ? Goal::TraitUpgradeCount : type;
    return progression::NewestKey(fmt::format("challenge_mission_{}", static_cast<int>(worded)));
}

int NormalStageCount() { return BattleConfig::HighestChapter * BFR::Constants::StageCount; }

void ChallengeItem::RefreshList(const std::vector<Ref<ChallengeItem>>& rows, ScrollView& list,
                                std::initializer_list<ChallengeClearType> order) {
    // Redrawn first, because the grouping below reads the ClearType that the redraw sets.
    for (const auto& row : rows) row->RefreshUI();
    for (const auto state : order) {
        // Each pass moves its rows to the end, so the states end up in the given order and rows of
        // one state keep their order in `rows`. With the order Reward, None, Clear, the rows A
        // None, B Reward, C Clear, D Reward become B, D, A, C.
        for (const auto& row : rows) {
            if (row->ClearType == state) row->GetNode().SetAsLastSibling();
        }
    }
    // Stopped before the jump, or a list still gliding from a swipe could drift away from the top.
    list.StopMovement();
    list.content->SetAnchoredPosition({});
}

void ChallengeItem::OnCreate() {
    OnTap(claimButton, this, &ChallengeItem::Claim);
    OnTap(goButton, this, &ChallengeItem::Go);
}

void ChallengeItem::Initialize_DailyWeekly(ChallengeType challengeType, int questMission, Ref<ChallengeTab> ownTab,
                                           Action onGaugeRefresh) {
    Type = challengeType;
    questKind = static_cast<Kind>(questMission);
    tab = ownTab;
    OnGaugeRefresh = std::move(onGaugeRefresh);
    const auto& row = QuestRow(Type, questKind);
    // A quest's reward is fixed, so it is set once here; an achievement's changes by step and is
    // set at each redraw.
    reward = {row.quest_reward_type, row.quest_reward_value};
    rewardItem->SetReward(reward);
    RefreshUI();
}

void ChallengeItem::Initialize_Achievement(Goal challengeType, Ref<ChallengeTab> ownTab) {
    Type = ChallengeType::Achievement;
    achievementChallengeType = challengeType;
    tab = ownTab;
    RefreshUI();
}

void ChallengeItem::RefreshUI() { IsAchievement() ? RefreshUI_Achievement() : RefreshUI_DailyWeekly(); }

void ChallengeItem::RefreshUI_DailyWeekly() {
    using enum ChallengeClearType;
    const auto& quest = QuestOf(Type, questKind);
    const int target = QuestRow(Type, questKind).quest_value;
    // The title gets the raw progress, while the count below is capped: 7 of 5 reads as 5 of 5.
    ShowQuestTitle(quest.progress, target);
    progressText->Localize("challenge_count", std::min(quest.progress, target), target);
    ShowState(quest.progress < target ? None : quest.isReceived ? Clear : Reward, Fraction(quest.progress, target));
}

void ChallengeItem::ShowQuestTitle(int progress, int target) {
    const char* family = Type == ChallengeType::Daily ? "daily" : "weekly";
    switch (questKind) {
        case Kind::UseSkill: titleText->Localize("7days_quest_mission_skill", progress, target); break;
        case Kind::UseEnergy: titleText->Localize("challenge_mission_23", target); break;
        case Kind::Attendance: titleText->Localize("7days_quest_mission_attendance"); break;
        default: titleText->Localize(fmt::format("{}_mission_{}", family, static_cast<int>(questKind)), target);
    }
}

void ChallengeItem::RefreshUI_Achievement() {
    using enum ChallengeClearType;
    const Goal goal = achievementChallengeType;
    const auto& step = CurrentStep(goal);
    const int progress = CounterOf(goal).current_challenge_progress;
    const int target = step.target_count;
    reward = step.rewards.at(0);
    rewardItem->SetReward(reward);
    ShowAchievementTitle(target);

    // Hard progress and targets count the Normal stages too, so these are taken off for the text:
    // with 200 of them, 205 of 210 reads as 5 of 10.
    const int skipped = goal == Goal::HardStageClear ? NormalStageCount() : 0;
    progressText->Localize("challenge_count", progress >= skipped ? progress - skipped : progress, target - skipped);

    // Only the last step, whose next_step is 0, can show as claimed. On an earlier step the claim
    // moves the counter on, and the row shows the next step instead.
    const bool isFinished = step.next_step == 0 && CounterOf(goal).get_reward;
    // Takes step.step rather than the counter's own step, which may lie beyond the table.
    const int start = StartOfStep(goal, step.step);
    ShowState(progress < target ? None : isFinished ? Clear : Reward, Fraction(progress - start, target - start));
}

void ChallengeItem::ShowAchievementTitle(int target) {
    const Goal goal = achievementChallengeType;
    if (goal == Goal::NormalStageClear || goal == Goal::HardStageClear) {
        const auto& battle = BattleConfig::StageIndexDict.at(target);
        titleText->LocalizeByKey(AchievementTitleKey(goal), {"@", "#"},
                                 {ToText(battle.chapter_id), ToText(battle.battle_id)});
    } else {
        titleText->Localize(AchievementTitleKey(goal), target);
    }
}

void ChallengeItem::ShowState(ChallengeClearType state, float fraction) {
    ClearType = state;
    goButton->SetActive(state == ChallengeClearType::None);
    claimButton->SetActive(state == ChallengeClearType::Reward);
    clearObject->SetActive(state == ChallengeClearType::Clear);
    // The state's number is the index into the card sprites, so the enum and the list in Build
    // must keep the same order.
    cardSpriteCont->SetSprite(static_cast<int>(state));
    // Half the progress gives 35 + 0.5 * 365 = 217.5, and an empty bar still shows 35.
    gaugeRect->SetWidth(Lerp(kEmptyGauge, kFullGauge, std::clamp(fraction, 0.f, 1.f)));
}

void ChallengeItem::Claim() {
    // The row may be behind the archive: after a first tap, or after a reset.
    RefreshUI();
    if (ClearType != ChallengeClearType::Reward) return;
    IsAchievement() ? ClaimAchievement() : ClaimQuest();
}

void ChallengeItem::ClaimQuest() {
    const char* family = Type == ChallengeType::Daily ? "daily" : "weekly";
    QuestBoard::Of(Type).Quests.at(static_cast<int>(questKind)).ReceiveReward();
    PollenEventController::QuestRewardClaimed(Type, static_cast<int>(questKind));
    PollenEventController::TrackClick(fmt::format("quests_{}_claim", family),
                                      fmt::format("quests_{}_claim_btn", family));
    ItemConfig::ReceiveReward(reward, fmt::format("challenge_{}_reward", family));
    tab->SaveAndShow({reward}, OnGaugeRefresh);
}

void ChallengeItem::ClaimAchievement() {
    // `reward` belongs to the step being claimed until the next redraw, so it can still be handed
    // over after NextStep has been called.
    ItemConfig::ReceiveReward(reward, "challenge_achievement_reward");
    CounterOf(achievementChallengeType).NextStep();
    tab->SaveAndShow({reward});
}

void ChallengeItem::Go() {
    if (IsAchievement()) {
        GoToAchievement(achievementChallengeType, CurrentStep(achievementChallengeType).challenge_idx);
    } else {
        GoToQuest(Type, questKind, QuestRow(Type, questKind).unlock_stage);
    }
}

}  // namespace bf
