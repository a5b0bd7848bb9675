/*
 * Loads the table of item kinds and reduces reward lists to fewer entries. Both arranging
 * overloads and the combining of two lists go through the same merge, so the rule on which kinds
 * may be summed sits in one place. Each list function builds a new list and leaves its arguments
 * untouched.
 */
#include "config/rewards/ItemConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"

namespace bf {

namespace {

/// The count of a unit or hero is its id, and each album card is revealed on its own.
bool IsSummable(const ItemCount& item) {
    using enum Enums::ItemIndex;
    return item.Kind() != Unit && item.Kind() != Hero && item.Kind() != Collection_Card;
}

}  // namespace

void ItemConfig::SetConfig(const std::vector<ResponseItem>& rows) { FillLastWins(ItemDict, rows, &Item::item_idx); }

RewardList ItemConfig::MergeRewards(const RewardList& list) {
    RewardList merged;
    for (const auto& item : list) {
        const auto isSame = [&](const ItemCount& other) {
            return other.idx == item.idx && other.factor == item.factor;
        };
        // Two summable entries with equal idx and factor and counts of 10 and 7 become one of 17;
        // a kind that can't be summed is appended even when identical.
        if (auto* same = IsSummable(item) ? FindIf(merged, isSame) : nullptr) {
            same->cnt = AddToCount(same->cnt, item.cnt);
        } else {
            merged.push_back(item);
        }
    }
    return merged;
}

RewardList ItemConfig::ArrangeRewardList(const RewardList& list) {
    auto merged = MergeRewards(list);
    // Stable, so entries of one kind with different factors stay in order of first appearance.
    std::ranges::stable_sort(merged, {}, &ItemCount::idx);
    return merged;
}

RewardList ItemConfig::ArrangeRewardList(const DuplicateRewards& duplicated_reward) {
    return MergeRewards(duplicated_reward.Values());
}

RewardList ItemConfig::CombineReward(const RewardList& a, const RewardList& b) {
    auto both = ArrangeRewardList(a);
    std::ranges::copy(ArrangeRewardList(b), std::back_inserter(both));
    // A second merge is needed because both lists may hold the same kind and factor; the sum stays
    // at the position from `a`.
    return MergeRewards(both);
}

}  // namespace bf
