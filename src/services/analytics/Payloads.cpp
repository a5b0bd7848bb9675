/*
 * Builds the player-state records that analytics events carry, reading the archives afresh on each
 * call and keeping nothing between calls. UserData is the widest record and gathers the results of
 * the other builders, while OwnedCards fills its list through CardOf.
 */
#include "services/analytics/Payloads.h"

#include "config/rewards/CollectionConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/account/AccountDataArchive.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"

namespace bf::analytics {
namespace {

/// Counts the cards of finished albums too.
int CollectionCount() {
    const auto album = CollectionDataArchive::Instance();
    // With 2 finished albums and 5 cards in the current one, the result is 5 plus twice
    // MaxCardCount.
    return album->GetCardCount() + album->Collection.complete_count * CollectionConfig::MaxCardCount;
}

}  // namespace

Json_Card CardOf(int unitId) {
    const std::string name = EnumName(UnitConfig::GetUnitType(unitId));
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    // Only the name is given, so the three numbers keep their default of 0.
    if (!card) return {name};
    return {name, card->level.Value(), card->promotion_level.Value(), card->gauge.Value()};
}

std::vector<Json_Card> OwnedCards() {
    std::vector<Json_Card> cards;
    for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
        // A card id of 0 marks a unit that has no card, so such a unit is left out even when
        // unlocked.
        if (unit.is_unlocked && NewCardConfig::GetCardId(unit.unit_id) != 0) cards.push_back(CardOf(unit.unit_id));
    }
    return cards;
}

Json_Trait CurrentTrait() {
    const auto& trait = NewTraitDataArchive::Instance()->CurrentTrait;
    return {trait.normal_trait_grade, trait.special_trait_grade};
}

Json_UserData UserData(std::string mode, std::string levelId) {
    return {std::move(mode),   std::move(levelId), AccountDataArchive::Instance()->Account.player_level,
            CollectionCount(), OwnedCards(),       CurrentTrait()};
}

}  // namespace bf::analytics
