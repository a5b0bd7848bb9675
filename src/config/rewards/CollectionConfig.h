#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The monthly card collection: album cards, their books, one season a month, and the missions that earn coins.
/// Each `collecting_reward_1` is paid on the first round and `collecting_reward_2` on later ones.
class CollectionConfig {
public:
    struct ResponseCollectionItem {
        int collection_id = 0;
        int book_id = 0;
        int collection_tier = 0;
        RewardList duplication_reward;
        RewardList collecting_reward_1;
        RewardList collecting_reward_2;
        BF_FIELDS(collection_id, book_id, collection_tier, duplication_reward, collecting_reward_1, collecting_reward_2)
    };

    struct ResponseCollectionBook {
        int book_id = 0;
        int book_group = 0;
        RewardList collecting_reward_1;
        RewardList collecting_reward_2;
        BF_FIELDS(book_id, book_group, collecting_reward_1, collecting_reward_2)
    };

    struct ResponseCollectionSeason {
        int collection_season = 0;
        int book_group = 0;
        int season_month = 0;
        RewardList collecting_reward_1;
        RewardList collecting_reward_2;
        BF_FIELDS(collection_season, book_group, season_month, collecting_reward_1, collecting_reward_2)
    };

    struct ResponseCollectionMission {
        int mission_id = 0;
        Enums::CollectionMission type{};
        int mission_count = 0;
        int mission_count_add = 0;  ///< added to the target on every repeat
        RewardList reward_item;
        BF_FIELDS(mission_id, type, mission_count, mission_count_add, reward_item)
    };

    static constexpr int RotateMaxCount = 2;  ///< rounds in which a season can be completed

    static inline OrderedMap<int, ResponseCollectionItem> ItemDict;
    static inline OrderedMap<int, ResponseCollectionBook> BookDict;
    static inline OrderedMap<int, ResponseCollectionSeason> SeasonDict;
    static inline OrderedMap<int, ResponseCollectionMission> MissionDict;
    static inline int MaxCardCount = 0;

    static void SetConfig(const std::vector<ResponseCollectionItem>& items,
                          const std::vector<ResponseCollectionBook>& books,
                          const std::vector<ResponseCollectionSeason>& seasons,
                          const std::vector<ResponseCollectionMission>& missions);
    static std::vector<int> GetBookIds(int group_id);
    static std::vector<int> GetCollectionIds(int book_id);
};

}  // namespace bf
