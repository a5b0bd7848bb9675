/*
 * Turns a reward and its progress into what a pass cell shows. StateOf reduces three facts to one
 * state, and Show maps that state to the marks and draws the reward as an icon with a count or as
 * an animated figure. The reward is kept so that Explain can describe it later.
 */
#include "ui/events/passes/PassRewardCell.h"

#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/gacha/bubble/BubbleTextManager.h"

namespace bf {

using Enums::ItemIndex;

// The order of the tests sets the precedence. A step not reached hides the other facts, and a
// taken reward stays Taken whether or not the track is owned. Reached, not owned and not taken
// gives Locked.
PassRewardCell::State PassRewardCell::StateOf(bool isReached, bool isOwned, bool isTaken) {
    if (!isReached) return State::Unreached;
    if (isTaken) return State::Taken;
    return isOwned ? State::Claimable : State::Locked;
}

void PassRewardCell::Show(const ItemCount& item, State state) {
    reward = item;
    const bool isEmpty = reward.idx == 0;
    // Overrides the caller's state, so an empty cell can show no claim, check or lock.
    if (isEmpty) state = State::Unreached;
    button->interactable = !isEmpty;
    ShowReward();

    dimObject->SetActive(state == State::Unreached || state == State::Taken);
    activeObject->SetActive(state == State::Claimable);
    claimObject->SetActive(state == State::Claimable);
    checkObject->SetActive(state == State::Taken);
    lockObject->SetActive(state == State::Locked);
}

void PassRewardCell::ShowReward() {
    const bool isHero = reward.Kind() == ItemIndex::Hero;
    const bool isFigure = isHero || reward.Kind() == ItemIndex::Unit;
    // An empty reward is not an item either, so icon and count stay hidden.
    const bool isItem = !isFigure && reward.idx != 0;
    unitSkeleton->SetActive(isFigure);
    rewardImage->SetActive(isItem);
    rewardCount->SetActive(isItem);
    if (isItem) {
        rewardImage->sprite = ItemSpriteContainer::Instance()->GetItemIcon(reward.idx, reward.factor);
        rewardCount->SetText(std::to_string(reward.cnt));
    } else if (isFigure) {
        const auto figures = ItemSpineContainer::Instance();
        // For figures `cnt` picks the hero or unit, which is why no count is shown beside them.
        const SkeletonData* figure = isHero ? figures->GetHeroSpine(reward.cnt) : figures->GetUnitSpine(reward.cnt);
        unitSkeleton->SetData(figure, isHero ? "default" : BFR::Constants::GetPromotionSkinName(0));
        unitSkeleton->Play(BFR::Constants::GetIdleUIAnimName(figure), true);
    }
}

void PassRewardCell::Explain() const { BubbleTextManager::Instance()->Play(reward, GetNode()); }

void PassStepBadge::Show(int step, bool isReached) {
    face->sprite = isReached ? "passes/step_reached" : "passes/step";
    stepText->SetText(std::to_string(step));
    stepText->color = isReached ? kit::kWhite : kit::kMuted;
}

}  // namespace bf
