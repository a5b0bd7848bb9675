#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/time/TimedTurn.h"
#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// Tickets and level progress of the three dungeons and the raid. Entering or sweeping costs a free ticket, an ad turns
/// an ad ticket into a free one, and both kinds are topped up at UTC midnight.
class DungeonDataArchive : public DataArchive<DungeonDataArchive> {
public:
    static constexpr const char* dbkey = "dungeon";
    static constexpr const char* dbkey_refill = "dungeon_last_ticket_refill_at";

    /// One dungeon, live and stored. Spending a ticket that is not there does nothing.
    struct ResponseDungeonData {
        int dungeon_idx = 0;
        int free_ticket = 0;
        int ads_ticket = 0;
        int last_level = 0;  ///< The level to offer next.
        int best_level = 0;  ///< The highest level cleared.
        int play_count = 0;
        BF_FIELDS(dungeon_idx, free_ticket, ads_ticket, last_level, best_level, play_count)

        void AddFreeTicket(int change, const std::string& reason);
        /// Spends the ticket of a battle that began at the moment given.
        void EnterDungeon(int level, DateTime enteredAt);
        void Sweep();
        void ExchangeAdsTicket();
        void ClearDungeon(int level);
        void AddPlayCount();
        /// Marks nothing dirty: the level is stored with the next change.
        void SetLastLevel(int level) { last_level = level; }
    };

    /// Holds all four dungeons once loaded.
    OrderedMap<Enums::Dungeon, ResponseDungeonData> DungeonDict;
    DateTime LastTicketRefillAt;
    Event<> OnTicketChange;

    static ResponseDungeonData& Of(Enums::Dungeon dungeon) { return Instance()->DungeonDict.at(dungeon); }

    void SetData(const std::vector<ResponseDungeonData>& records, DateTime refillAt);
    std::vector<ResponseDungeonData> GetResponseData() const;

    /// Refills when a UTC day has begun since the last refill, and schedules the next.
    void RefillTicket();
    /// The free tickets that a refill tops the dungeon up to.
    static int DailyTickets(Enums::Dungeon dungeon);
    /// Whether the dungeon is unlocked and a free ticket is left.
    bool AvailableDungeon(Enums::Dungeon dungeon) const;

private:
    TimedTurn refillTurn;
};

}  // namespace bf
