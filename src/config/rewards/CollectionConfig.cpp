/*
 * Loads the four tables of the card collection, where the last row with a given id is the one
 * kept, and looks up ids by their parent.
 */
#include "config/rewards/CollectionConfig.h"

#include "config/TableFill.h"

namespace bf {

void CollectionConfig::SetConfig(const std::vector<ResponseCollectionItem>& items,
                                 const std::vector<ResponseCollectionBook>& books,
                                 const std::vector<ResponseCollectionSeason>& seasons,
                                 const std::vector<ResponseCollectionMission>& missions) {
    FillLastWins(ItemDict, items, &ResponseCollectionItem::collection_id);
    FillLastWins(BookDict, books, &ResponseCollectionBook::book_id);
    FillLastWins(SeasonDict, seasons, &ResponseCollectionSeason::collection_season);
    FillLastWins(MissionDict, missions, &ResponseCollectionMission::mission_id);
    // Counts the rows passed in, so it equals the size of ItemDict only if their ids are unique.
    MaxCardCount = static_cast<int>(items.size());
}

// A season's book_group leads here to its books, and GetCollectionIds leads from each book to its
// cards.
std::vector<int> CollectionConfig::GetBookIds(int group_id) {
    return KeysWhere(BookDict, &ResponseCollectionBook::book_group, group_id);
}

std::vector<int> CollectionConfig::GetCollectionIds(int book_id) {
    return KeysWhere(ItemDict, &ResponseCollectionItem::book_id, book_id);
}

}  // namespace bf
