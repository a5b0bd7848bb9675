#pragma once

#include <span>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// An entry of a running-total table: `weight` is the total up to and including this entry.
struct RandomWeight {
    int idx = 0;
    int weight = 0;
};

/// Every random box of the game: drop boxes, boost packs and roulettes.
/// A box has groups, a group is a weighted list of drops, and a guarantee swaps the groups after enough openings.
class NewDropConfig {
public:
    struct DropType {
        Enums::DropType drop_type{};
        ItemCount drop_price;
        std::vector<int> drop_group;
        int rewards_variation = 0;  ///< group lists taken per opening
        int max_overlap = 0;        ///< times one drop may come out of one opening
        std::vector<int> collection_group;
        int collection_variation = 0;
        int collection_overlap = 0;
        int ads_count = 0;      ///< ad openings per day
        int ads_cool_time = 0;  ///< seconds
        BF_FIELDS(drop_type, drop_price, drop_group, rewards_variation, max_overlap, collection_group,
                  collection_variation, collection_overlap, ads_count, ads_cool_time)
    };

    struct DropGroup {
        int idx = 0;
        bool drop_confirm = false;  ///< always drawn, outside the weighted choice
        int group_weight = 0;
        int display_order = 0;
        int text_type = 0;
        BF_FIELDS(idx, drop_confirm, group_weight, display_order, text_type)
    };

    struct Drops {
        int idx = 0;
        int drop_group_idx = 0;
        ItemCount value;
        int weight = 0;
        BF_FIELDS(idx, drop_group_idx, value, weight)
    };

    struct Guaranteed {
        int idx = 0;
        Enums::DropType drop_type{};
        int guaranteed_number = 0;  ///< 1 is a roulette's jackpot rule
        std::vector<int> drop_group_idx;
        int guaranteed_count = 0;
        BF_FIELDS(idx, drop_type, guaranteed_number, drop_group_idx, guaranteed_count)
    };

    static inline OrderedMap<Enums::DropType, DropType> DropTypeDict;
    static inline OrderedMap<int, DropGroup> DropGroupDict;
    static inline OrderedMap<int, Drops> DropIdxDict;
    static inline OrderedMap<int, std::vector<Drops>> DropsByGroupDict;
    static inline OrderedMap<int, Guaranteed> GuaranteedDict;

    static void SetConfig(const std::vector<DropType>& types, const std::vector<DropGroup>& groups,
                          const std::vector<Drops>& drops, const std::vector<Guaranteed>& rules);
    /// The rule's idx, or 0 when the drop type has no rule of that number.
    static int GetGuaranteedIndex(Enums::DropType dropType, int guaranteedNumber);

    /// Empty for a group that does not exist, such as the 0 of a choice that chose nothing.
    static std::span<const Drops> DropsOf(int group_idx);

    /// The groups of one draw: those of a guarantee that fires, else the confirmed ones and one by weight.
    static std::vector<int> GetGuaranteedRandomGroupIndex(Enums::DropType dropType, bool is_collection);
    /// One drop from each group, converted to what the player can use.
    static RewardList GetRandomReward(const std::vector<int>& groups, const std::vector<int>& collectionGroups,
                                      Enums::DropType drop_type, std::vector<int>& drawnIds);
    static RewardList ReceiveReward(Enums::DropType dropType, const RewardList& list,
                                    DuplicateRewards& duplicated_reward);
    static RewardList ReceiveReward(Enums::DropType dropType, const RewardList& list);
    /// The groups that a pick of the drop type may come from: its own and those of each of its guarantees.
    static std::vector<int> GroupsOf(Enums::DropType dropType, bool is_collection);
    /// Every drop that so many openings could give, as often as they could bring it and in the form that it would be
    /// granted, an album card that would come twice as its duplicate too: whatever the openings draw adds no more to
    /// any count than this list does. Nothing is drawn, and no guarantee moves.
    static RewardList MostOf(Enums::DropType dropType, int openings);
    /// Whether this is a piece of a unit or skill that the player has, which `GetRandomDropIndex` leaves out.
    static bool IsPieceOfSomethingOwned(const ItemCount& value);
    /// One drop id out of all the groups together; 0 when none.
    static int GetRandomDropIndex(const std::vector<int>& groups);

    /// One of the random-experience groups.
    static int GetRandomCardTier();
    /// A drop of the group for a unit or skill the player has; 0 when none.
    static int GetRandomExp(int group_idx);
};

}  // namespace bf
