/*
 * Finds the deck that belongs to a game mode and turns on onboarding flags. Reading and storing a
 * deck share one lookup, which yields a pointer to the member, so both agree on the mode's deck.
 * Each setter then marks the "player" record for saving.
 */
#include "data/player/PlayerData.h"

#include "data/player/PlayerDataArchive.h"

namespace bf {
namespace {

using DeckField = std::vector<int> PlayerData_1_13::*;

DeckField FindDeck(Enums::GameMode mode) {
    switch (mode) {
        case Enums::GameMode::NormalMode: return &PlayerData_1_13::stage_deck;
        case Enums::GameMode::GoldRushMode: return &PlayerData_1_13::gold_dungeon_deck;
        case Enums::GameMode::ConquerorMode: return &PlayerData_1_13::conqueror_dungeon_deck;
        case Enums::GameMode::BossMode: return &PlayerData_1_13::boss_dungeon_deck;
        case Enums::GameMode::RaidMode: return &PlayerData_1_13::raid_deck;
        default: return nullptr;
    }
}

}  // namespace

const std::vector<int>& PlayerData_1_13::GetDeck(Enums::GameMode mode) const {
    // Static, because the reference returned must outlive the call.
    static const std::vector<int> kNoDeck;
    const DeckField deck = FindDeck(mode);
    return deck ? this->*deck : kNoDeck;
}

void PlayerData_1_13::SetDeck(Enums::GameMode mode, std::vector<int> unitIds) {
    // For a value that has no deck the ids are dropped, yet the record is still marked.
    if (const DeckField deck = FindDeck(mode)) this->*deck = std::move(unitIds);
    PlayerDataArchive::MarkDirty();
}

void PlayerData_1_13::SetIsPatrolContentOpen() {
    Raise(is_patrol_content_open);
    PlayerDataArchive::Instance()->SetFirstPatrolTimeStack();
}

void PlayerData_1_13::Raise(bool& flag) {
    flag = true;
    PlayerDataArchive::MarkDirty();
}

void PlayerData_1_14::SetIsCollectionOpen() {
    is_collection_open = true;
    PlayerDataArchive::MarkDirty();
}

}  // namespace bf
