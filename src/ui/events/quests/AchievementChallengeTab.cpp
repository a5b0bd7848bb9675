/*
 * Lists one row per achievement that the config switches on, and lets one button claim all steps
 * reached so far. Initialize creates the rows once, and RefreshUI then brings the dot, the
 * button's look and the rows up to date. ReceiveAll gathers the rewards of all goals first and
 * hands them on as one list, so there is a single save and a single display.
 */
#include "ui/events/quests/AchievementChallengeTab.h"

#include "config/quests/ChallengeSpecificConfig.h"
#include "config/quests/ChallengeTypeConfig.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/quests/ChallengeDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/quests/ChallengeItem.h"

namespace bf {
namespace {

/// In display order.
std::vector<Enums::ChallengeClearType> SwitchedOnGoals() {
    const auto& types = ChallengeTypeConfig::ChallengeTypeDict;
    auto goals = types.Keys();
    std::erase_if(goals, [&](auto goal) { return !types.at(goal).on_off; });
    // The stable sort keeps goals with the same order value in the sequence that Keys() gave.
    std::ranges::stable_sort(goals, {}, [&](auto goal) { return types.at(goal).order; });
    return goals;
}

/// Moves the achievement past every step that it has reached, and adds their rewards to the list.
void TakeReachedSteps(Enums::ChallengeClearType goal, RewardList& rewards) {
    auto& counter = ChallengeDataArchive::Instance()->CurrentChallengeDict.at(goal);
    const auto& steps = ChallengeSpecificConfig::ChallengeClearTypeDict.at(goal);
    auto numbers = steps.Keys();
    // Ascending order matters, because the loop stops at the first step that is not reached.
    std::ranges::sort(numbers);
    for (const int number : numbers) {
        const auto& step = steps.at(number);
        // Checked on each turn, since NextStep may have changed the counter. With targets 10, 30
        // and 100, progress 50 and current step 2, step 1 is skipped, step 2 pays out and step 3
        // ends the loop.
        if (counter.get_reward || counter.current_challenge_progress < step.target_count) return;
        // Earlier steps are behind the counter already; adding their rewards again would pay them
        // twice.
        if (number < counter.current_step) continue;
        std::ranges::copy(step.rewards, std::back_inserter(rewards));
        counter.NextStep();
    }
}

}  // namespace

void AchievementChallengeTab::Initialize() {
    for (const auto goal : SwitchedOnGoals()) {
        const auto row = achievementItemList.emplace_back(scene::Instantiate(*list->content, ChallengeItem::Build));
        row->Initialize_Achievement(goal, this);
    }
    RefreshUI();
    OnTap(receiveAllButton, this, &AchievementChallengeTab::ReceiveAll);
}

bool AchievementChallengeTab::HasReward() const {
    return ChallengeDataArchive::Instance()->HasReceivableChallengeReward();
}

void AchievementChallengeTab::RefreshUI() {
    using enum ChallengeItem::ChallengeClearType;
    RefreshDot();
    // Sprite 1 is the look while something can be claimed, 0 the look while nothing can.
    receiveAllButton->GetNode().Get<SpriteChangeController>()->SetSprite(HasReward() ? 1 : 0);
    ChallengeItem::RefreshList(achievementItemList, *list, {Reward, Clear, None});
}

void AchievementChallengeTab::SetOnOff(bool isOn) {
    SetActive(isOn);
    RefreshUI();
}

void AchievementChallengeTab::ReceiveAll() {
    RewardList rewards;
    for (const auto goal : SwitchedOnGoals()) TakeReachedSteps(goal, rewards);
    // With no step reached the list is empty, and the tap neither saves nor opens anything.
    if (!rewards.empty()) SaveThenShow(ItemConfig::ReceiveReward(rewards, "challenge_achievement_reward"));
}

}  // namespace bf
