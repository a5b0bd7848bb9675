// NewCardConfig: drawing random cards among the units that the player has.

#include <fmt/core.h>

#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

bool IsOwned(const NewCardConfig::ResponseCard& card) { return UnitDataArchive::Instance()->IsUnlocked(card.unit_id); }

// The tier belongs to the card's unit and not to the card, so every card in the table needs its
// unit in UnitDict.
std::vector<int> CardsOfTier(Enums::Tier tier, bool isOnlyOwned) {
    std::vector<int> ids;
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        if (UnitConfig::UnitDict.at(card.unit_id).unit_tier == tier && (!isOnlyOwned || IsOwned(card)))
            ids.push_back(id);
    }
    return ids;
}

/// The first card of an owned unit that has never had any experience; 0 when there is none.
int FirstUntouchedCard() {
    for (const auto& [id, card] : NewCardConfig::CardDict) {
        const auto& held = CardDataArchive::Instance()->CardDict.at(id);
        if (IsOwned(card) && held.level.Value() == 0 && held.gauge.Value() == 0) return id;
    }
    return 0;
}

// Puts each tier into the bag as often as its weight says: weights 70 and 30 make 100 entries, 70
// of them the first tier. Tiers for which the archive reports no card are left out, since
// ChooseCard goes on to pick among owned cards of the drawn tier. The remaining tiers then share
// the whole chance.
Enums::Tier DrawTier() {
    std::vector<Enums::Tier> bag;
    for (const auto& [tier, weight] : NewCardConfig::CardRarityPerDict) {
        if (CardDataArchive::Instance()->IsHasTierCard(tier)) bag.insert(bag.end(), weight, tier);
    }
    return Random::Game().Pick(bag);
}

// Chance comes last. A player without any cards gets the Hobbit_Warrior's, then owned units whose
// card is still untouched are served in table order, and only after that are a tier and a card
// drawn.
int ChooseCard() {
    if (CardDataArchive::Instance()->GetTotalCardCount() == 0)
        return NewCardConfig::GetCardId(UnitConfig::GetUnitId(Enums::UnitType::Hobbit_Warrior));
    if (const int untouched = FirstUntouchedCard()) return untouched;
    // Each card is listed once, so the tier's weight sets its chance and the number of owned cards
    // in it does not.
    const auto candidates = CardsOfTier(DrawTier(), true);
    return Random::Game().Pick(candidates);
}

/// Only the three pack sizes have a price.
int SummonPrice(int count) {
    switch (count) {
        case 1: return BFR::Constants::summon_1_cost;
        case 10: return BFR::Constants::summon_10_cost;
        case 100: return BFR::Constants::summon_100_cost;
        default: return 0;
    }
}

void MarkCardsAndPlayer() { BFNetworkManager::PrepareForSave({PlayerDataArchive::dbkey, CardDataArchive::dbkey}); }

}  // namespace

// Counts cards, which equals the number of units as long as each unit has one card.
int NewCardConfig::TotalTierUnitCount(Enums::Tier tier, bool isOnlyHave) {
    return Count(CardsOfTier(tier, isOnlyHave));
}

// Adds the card at once and not at the end of a pack, because ChooseCard reads the archive again
// for the next draw.
int NewCardConfig::GetRandomCard() {
    const int id = ChooseCard();
    CardDataArchive::Instance()->AddCard(id);
    return id;
}

std::vector<int> NewCardConfig::GetRandomCard(int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(GetRandomCard());
    return ids;
}

std::vector<int> NewCardConfig::GetSummonCard(int count) {
    // The price is booked as a negative amount with a reason that names the pack, such as
    // buy_card_10.
    if (const int price = SummonPrice(count))
        WalletDataArchive::Of(Enums::ItemIndex::Gold).Add(-price, fmt::format("buy_card_{}", count));
    auto ids = GetRandomCard(count);
    MarkCardsAndPlayer();
    return ids;
}

// Draws like GetSummonCard but takes no gold; the player archive is told about the ad summon
// before the records are marked for saving.
std::vector<int> NewCardConfig::GetAdsSummonCard(int count) {
    auto ids = GetRandomCard(count);
    PlayerDataArchive::Instance()->GetAdsSummonCard();
    MarkCardsAndPlayer();
    return ids;
}

}  // namespace bf
