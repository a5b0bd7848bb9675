#pragma once

#include "config/rewards/CollectionConfig.h"
#include "data/collection/CollectionDataArchive.h"

namespace bf {

class Node;

/// What the album's screens read from the player's collection, and the steps that they share.
namespace album {

using Book = CollectionDataArchive::AlbumBook;
using Card = CollectionDataArchive::AlbumCard;

CollectionDataArchive::CollectionData& State();
/// Null in a month without a season.
const CollectionConfig::ResponseCollectionSeason* Season();
/// Null for a card that is not in this season's album.
Card* FindCard(int cardId);
bool HasCardReward(const Book& book);

inline bool IsFirstRound() { return State().complete_count == 0; }

/// What a card, a book or a season pays in the present round.
const RewardList& RewardOfRound(const auto& row) {
    return IsFirstRound() ? row.collecting_reward_1 : row.collecting_reward_2;
}

/// Widens a gauge's fill from its empty to its full width.
void FillGauge(Node& fill, int count, int total, float emptyWidth, float fullWidth);
/// Saves in the background; then shows the reward, if any, and redraws the album and the lobby's icon.
void SaveClaim(Owner owner, const CollectionDataArchive::Reward& reward, Action onSaved);

}  // namespace album

}  // namespace bf
