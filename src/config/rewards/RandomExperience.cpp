// Turning "experience for some unit or skill" into experience for ones that the player owns.

#include <algorithm>

#include "config/rewards/WeightedDraw.h"
#include "config/units/NewCardConfig.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Enums::ItemIndex;

/// The drop groups that random experience comes from: three tiers of unit cards, and the skills.
constexpr int kExperienceGroups[] = {22, 23, 24, 25};
constexpr int kMostRecipients = 3;

bool IsCardExperience(const ItemCount& value) {
    return value.Kind() == ItemIndex::Card || value.Kind() == ItemIndex::Unit_Piece_EXP;
}

bool IsSkillExperience(const ItemCount& value) {
    return value.Kind() == ItemIndex::Skill_Exp || value.Kind() == ItemIndex::Skill_Piece_EXP;
}

bool OwnsUnitOfCard(int cardId) {
    return UnitDataArchive::Instance()->IsUnlocked(NewCardConfig::CardDict.at(cardId).unit_id);
}

// The factor is read as a card id for the card kinds and as a skill for the skill kinds; a drop of
// any other kind is refused, as is one without a positive weight.
bool CanReceive(const NewDropConfig::Drops& drop) {
    if (drop.weight <= 0) return false;
    if (IsCardExperience(drop.value)) return OwnsUnitOfCard(drop.value.factor);
    return IsSkillExperience(drop.value) &&
           SkillDataArchive::Instance()->IsUnlocked(static_cast<Enums::Skill>(drop.value.factor));
}

/// Distinct drop ids; a repeat is not drawn again, so there may be fewer than `draws`.
std::vector<int> DrawRecipients(int draws) {
    std::vector<int> dropIds;
    for (int i = 0; i < draws; ++i) {
        const int dropId = NewDropConfig::GetRandomExp(NewDropConfig::GetRandomCardTier());
        // 0 means that the group had no drop the player could receive.
        if (dropId != 0 && !Contains(dropIds, dropId)) dropIds.push_back(dropId);
    }
    return dropIds;
}

/// Shares the amount out at random, at least 1 to each recipient.
void AppendShares(RewardList& rewards, int amount) {
    // Capped by the amount so that each recipient can get at least 1: an amount of 2 makes two
    // draws, and 0 makes none and appends nothing.
    const std::vector<int> dropIds = DrawRecipients(std::min(amount, kMostRecipients));
    int waiting = Count(dropIds);
    for (const int dropId : dropIds) {
        --waiting;
        // The last recipient takes whatever is left, so the shares add up to the amount: 10 among
        // three may go 4, then 5, then 1. Holding back `waiting` keeps something for those still
        // to come.
        const int share = waiting == 0 ? amount : Random::Range(1, amount - waiting + 1);
        amount -= share;
        const ItemCount& value = NewDropConfig::DropIdxDict.at(dropId).value;
        // Both piece kinds turn into plain card or skill experience here, and the drop's own cnt
        // is ignored in favour of the share.
        rewards.emplace_back(IsCardExperience(value) ? ItemIndex::Card : ItemIndex::Skill_Exp, share, value.factor);
    }
}

/// A card of an owned unit: one that still needs experience, if there is any.
int PickCardForPool() {
    const auto cards = CardDataArchive::Instance();
    const bool anyNeedsIt = cards->HasNotMaxLevelCard();
    WeightedDraw draw;
    for (const auto& [id, card] : cards->CardDict) {
        // Cards at the maximum level stay in the draw when no card needs experience. The equal
        // weight of 1 gives every candidate the same chance.
        if (OwnsUnitOfCard(id) && !(anyNeedsIt && card.IsMaxLevel())) draw.Add(id, 1);
    }
    return draw.Pick();
}

}  // namespace

int NewDropConfig::GetRandomCardTier() {
    WeightedDraw draw;
    for (const int group : kExperienceGroups) {
        // A group without a receivable drop is left out, so that its weight can't win a draw that
        // would then yield nothing.
        if (std::ranges::any_of(DropsOf(group), CanReceive)) draw.Add(group, DropGroupDict.at(group).group_weight);
    }
    const int group = draw.Pick(Random::Game());
    // When no group qualified, the first one stands in; GetRandomExp finds no candidate there, and
    // DrawRecipients skips its 0.
    return group != 0 ? group : kExperienceGroups[0];
}

int NewDropConfig::GetRandomExp(int group_idx) {
    WeightedDraw draw;
    for (const Drops& drop : DropsOf(group_idx)) {
        if (CanReceive(drop)) draw.Add(drop.idx, drop.weight);
    }
    return draw.Pick();
}

RewardList NewCardConfig::RepairsReward_ToUnitCard(const RewardList& list) {
    RewardList rewards = list;
    for (ItemCount& item : rewards) {
        // Each pooled entry is drawn separately, so two of them may land on different cards.
        if (item.Kind() == ItemIndex::Card && item.factor == 0) item.factor = PickCardForPool();
    }
    // One entry is enough for a list that went through MergeRewards, which sums entries of this
    // kind with equal factors.
    const auto random = std::ranges::find_if(
        rewards, [](const ItemCount& item) { return item.Kind() == ItemIndex::Random_EXP && item.factor == 0; });
    if (random == rewards.end()) return rewards;
    // Read before the erase, which invalidates the iterator.
    const int amount = random->cnt;
    rewards.erase(random);
    AppendShares(rewards, amount);
    return rewards;
}

RewardList NewCardConfig::RepairsReward_ToRandomCard(const RewardList& list) {
    RewardList rewards;
    int pooled = 0;
    for (const ItemCount& item : list) {
        if (item.Kind() == ItemIndex::Card) {
            // The card id is dropped here: 30 for one card and 20 for another become a single
            // pooled 50.
            pooled = AddToCount(pooled, item.cnt);
        } else {
            rewards.push_back(item);
        }
    }
    // The entry has factor 0, which RepairsReward_ToUnitCard later resolves to a card. With every
    // card at its maximum level, no card entry is added.
    if (pooled > 0 && CardDataArchive::Instance()->HasNotMaxLevelCard()) rewards.emplace_back(ItemIndex::Card, pooled);
    return rewards;
}

}  // namespace bf
