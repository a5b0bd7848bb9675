#pragma once

#include <string>
#include <vector>

#include "support/record/Fields.h"

/// The payload records that several analytics senders share. Field names and their order are what the publisher's
/// dashboards read.
namespace bf::analytics {

struct Json_Card {
    std::string Name;
    int Level = 0;
    int Ascension = 0;
    int Cards = 0;
    BF_FIELDS(Name, Level, Ascension, Cards)
};

struct Json_Trait {
    int Normal = 0;
    int Special = 0;
    BF_FIELDS(Normal, Special)
};

struct Json_UserData {
    std::string mode;
    std::string level_id;
    int account_level = 0;
    int collection_count = 0;
    std::vector<Json_Card> cards;
    Json_Trait trait;
    BF_FIELDS(mode, level_id, account_level, collection_count, cards, trait)
};

// Each reads the archives as they are now.

/// Zeros for a unit without a card.
Json_Card CardOf(int unitId);
/// The cards of the unlocked units.
std::vector<Json_Card> OwnedCards();
Json_Trait CurrentTrait();
Json_UserData UserData(std::string mode = "", std::string levelId = "");

}  // namespace bf::analytics
