#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// A reward or a price: an item kind, an amount and the id of the thing the kind refers to.
/// For the kinds Unit and Hero, `cnt` holds the unit id or the hero type instead of an amount.
struct ItemCount {
    int idx = 0;  ///< an Enums::ItemIndex; in wave tables, a unit id
    int cnt = 0;
    int factor = 0;  ///< the card, unit, skill, hero, album card or cosmetic; 0 for the other kinds
    BF_FIELDS(idx, cnt, factor)

    ItemCount() = default;
    ItemCount(int idx, int cnt, int factor = 0) : idx(idx), cnt(cnt), factor(factor) {}
    ItemCount(Enums::ItemIndex kind, int cnt, int factor = 0) : ItemCount(static_cast<int>(kind), cnt, factor) {}

    Enums::ItemIndex Kind() const { return static_cast<Enums::ItemIndex>(idx); }
    bool operator==(const ItemCount&) const = default;
};

using RewardList = std::vector<ItemCount>;

/// What already owned album cards turned into, keyed by their position in the granted list.
using DuplicateRewards = OrderedMap<int, ItemCount>;

/// The item kinds, the one way to merge a list of rewards, and the dispatcher that grants them.
/// Granting changes the player's archives and marks them dirty; the caller commits the save.
class ItemConfig {
public:
    using ItemCount = bf::ItemCount;

    struct RandomItem : ItemCount {
        float per = 0;
        BF_FIELDS(idx, cnt, factor, per)

        RandomItem() = default;
        RandomItem(int idx, int cnt, float per, int factor) : ItemCount(idx, cnt, factor), per(per) {}
    };

    struct Item {
        Enums::ItemIndex item_idx{};
        Enums::ItemType item_type{};
        BF_FIELDS(item_idx, item_type)
    };
    using ResponseItem = Item;

    static inline OrderedMap<Enums::ItemIndex, Item> ItemDict;

    static void SetConfig(const std::vector<ResponseItem>& rows);

    /// One entry per kind and factor, in order of first appearance. Units, heroes and album cards are never summed.
    static RewardList MergeRewards(const RewardList& list);
    /// MergeRewards, sorted by kind.
    static RewardList ArrangeRewardList(const RewardList& list);
    /// The merged replacements, unsorted.
    static RewardList ArrangeRewardList(const DuplicateRewards& duplicated_reward);
    /// The arranged `a`, with the arranged `b` merged onto its end.
    static RewardList CombineReward(const RewardList& a, const RewardList& b);

    static void ReceiveReward(int idx, int cnt, const std::string& source, int factor = 0);
    static void ReceiveReward(Enums::ItemIndex idx, int cnt, const std::string& source, int factor = 0);
    static void ReceiveReward(const ItemCount& item, const std::string& source);
    /// Grants the arranged list and returns it.
    static RewardList ReceiveReward(const RewardList& list, const std::string& source);
    /// The same, but an album card the player already has is replaced by its duplication reward.
    static RewardList ReceiveReward(const RewardList& list, const std::string& source,
                                    DuplicateRewards& duplicated_reward);
    static void ReceiveReward_UnitCard(int card_id, int cnt);
    /// Whether granting the list now would land whole: false when it would raise a count of the record past the
    /// largest that it holds, as a currency, pieces, experience, tickets or what an owned unit or hero turns into. A
    /// card that a pooled entry picks at random counts as landing.
    static bool CanReceiveWhole(const RewardList& list);
};

}  // namespace bf
