/*
 * Keeps a record of tickets and levels for each dungeon, driven by one table that ties a dungeon
 * to its unlock stage, level cap and analytics reports. Loading builds default records, lays the
 * stored ones over them, repairs them and then runs the daily refill, which also arms the timer
 * for the next one. Spending and earning go through one method that changes the count, raises the
 * event, marks the record for saving and reports the difference. The refill writes the counts
 * directly instead, then raises the event and marks the save once for all records.
 */
#include "data/dungeon/DungeonDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "services/analytics/PollenEventController.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Enums::Dungeon;
using DungeonData = DungeonDataArchive::ResponseDungeonData;
using TicketReport = PollenEventController::CurrencyEvent;

struct DungeonKind {
    Dungeon dungeon;
    StageState unlockStage;
    // Followed at each repair, so the cap is the one the config holds at that moment.
    const int* maxLevel;  ///< Null for the raid, which has no levels.
    TicketReport reportIncome;
    TicketReport reportOutcome;
};

// Looked up by position with a record's `dungeon_idx`, so the rows must stand in the order of the
// enum's values.
constexpr DungeonKind kDungeons[] = {
    {Dungeon::GoldRush, BFR::Constants::UnlockGoldDungeonStage, &DungeonGoldConfig::MaxLevel,
     PollenEventController::YellowTicketIncome, PollenEventController::YellowTicketOutcome},
    {Dungeon::Conqueror, BFR::Constants::UnlockConquerorDungeonStage, &DungeonConquerorConfig::MaxLevel,
     PollenEventController::GreenTicketIncome, PollenEventController::GreenTicketOutcome},
    {Dungeon::Boss, BFR::Constants::UnlockBossDungeonStage, &DungeonBossConfig::MaxLevel,
     PollenEventController::BlueTicketIncome, PollenEventController::BlueTicketOutcome},
    {Dungeon::Raid, BFR::Constants::UnlockPVEStage, nullptr, PollenEventController::RaidTicketIncome,
     PollenEventController::RaidTicketOutcome},
};

const DungeonKind& KindOf(const DungeonData& record) { return kDungeons[record.dungeon_idx]; }

void MarkDirty() { BFNetworkManager::PrepareForSave(DungeonDataArchive::dbkey); }

DungeonData NewRecord(Dungeon dungeon) {
    return {.dungeon_idx = ToInt(dungeon),
            .free_ticket = BFR::Constants::Dungeon_Free_Ticket,
            .ads_ticket = BFR::Constants::Dungeon_Ads_Ticket,
            .last_level = 1};
}

/// Brings stored levels back inside a table that may have shrunk, and a record's counts back to what the game writes:
/// no level below the first and no ticket or play below none.
void RepairRecord(DungeonData& record) {
    // The raid gets a cap of 0, so the steps below bring its levels back to last 1 and best 0.
    const int maxLevel = KindOf(record).maxLevel ? *KindOf(record).maxLevel : 0;
    if (record.last_level > maxLevel) {
        record.last_level = 1;
        record.best_level = 0;
    }
    // With a cap of 50, a last level of 40 and a best of 60 both become 50.
    if (record.best_level > maxLevel) record.best_level = record.last_level = maxLevel;
    record.best_level = StoredCount(record.best_level);
    // The best level must be made non-negative first, or the upper bound could fall below 1. A
    // best of 7 allows at most 8, so a last level of 12 becomes 8.
    record.last_level = std::clamp(record.last_level, 1, record.best_level + 1);
    record.free_ticket = StoredCount(record.free_ticket);
    record.ads_ticket = StoredCount(record.ads_ticket);
    record.play_count = StoredCount(record.play_count);
}

/// Tickets above the daily amount are kept.
void Refill(DungeonData& record) {
    const int target = DungeonDataArchive::DailyTickets(KindOf(record).dungeon);
    if (record.free_ticket < target) {
        const int before = std::exchange(record.free_ticket, target);
        // Reports only what was added: a target of 3 with 1 ticket left gives an income of 2 on a
        // balance of 1.
        KindOf(record).reportIncome(SaturatedCount(int64_t{target} - before), before, "refill_ticket");
    }
    record.ads_ticket = std::max(record.ads_ticket, BFR::Constants::Dungeon_Ads_Ticket);
}

}  // namespace

void DungeonDataArchive::ResponseDungeonData::AddFreeTicket(int change, const std::string& reason) {
    const int before = free_ticket;
    free_ticket = AddToCount(free_ticket, change);
    Instance()->OnTicketChange();
    MarkDirty();
    const TicketReport report = change > 0 ? KindOf(*this).reportIncome : KindOf(*this).reportOutcome;
    // The amount is taken from the balance before and after, not from `change`, so it is what the
    // count really moved by.
    report(SaturatedCount(std::abs(int64_t{free_ticket} - before)), before, reason);
}

void DungeonDataArchive::ResponseDungeonData::EnterDungeon(int level, DateTime enteredAt) {
    if (free_ticket < 1) return;
    if (KindOf(*this).dungeon == Dungeon::GoldRush) last_level = level;
    // A battle begun before the day's refill spent a ticket of the day before, which the refill counted as left: the
    // new day's tickets stay whole.
    const bool beganBeforeRefill = enteredAt < Instance()->LastTicketRefillAt;
    // With 3 daily tickets, a late battle that finds 3 leaves max(2, 3) = 3 and costs nothing,
    // while one that finds 5 kept tickets leaves 4.
    const int left =
        beganBeforeRefill ? std::max(free_ticket - 1, DailyTickets(KindOf(*this).dungeon)) : free_ticket - 1;
    // No ticket moved, so there is no event or report, but the level set above still has to be
    // saved.
    if (left == free_ticket) return MarkDirty();
    AddFreeTicket(left - free_ticket, "dungeon_enter");
}

void DungeonDataArchive::ResponseDungeonData::Sweep() {
    if (free_ticket > 0) AddFreeTicket(-1, "dungeon_sweep");
}

void DungeonDataArchive::ResponseDungeonData::ExchangeAdsTicket() {
    if (ads_ticket < 1) return;
    // Taken before the free ticket is added, so listeners see both counts changed; the call below
    // also marks this change for saving.
    --ads_ticket;
    AddFreeTicket(1, "dungeon_ads_ticket");
}

void DungeonDataArchive::ResponseDungeonData::ClearDungeon(int level) {
    // Replaying a lower level keeps the record: clearing 5 after 12 leaves 12.
    best_level = std::max(best_level, level);
    MarkDirty();
}

void DungeonDataArchive::ResponseDungeonData::AddPlayCount() {
    play_count = AddToCount(play_count, 1);
    MarkDirty();
}

void DungeonDataArchive::SetData(const std::vector<ResponseDungeonData>& records, DateTime refillAt) {
    for (const DungeonKind& kind : kDungeons) DungeonDict[kind.dungeon] = NewRecord(kind.dungeon);
    for (const DungeonData& stored : records) {
        // Records with an unknown index are dropped, which keeps the table lookup in `KindOf`
        // within bounds.
        if (DungeonData* record = DungeonDict.Find(Dungeon(stored.dungeon_idx))) *record = stored;
    }
    // Without stored records the earliest date makes the refill below due.
    LastTicketRefillAt = records.empty() ? DateTime::Min() : refillAt;
    // Must come before the refill, which compares the ticket counts with the daily amount.
    for (auto& [dungeon, record] : DungeonDict) RepairRecord(record);
    RefillTicket();
}

std::vector<DungeonData> DungeonDataArchive::GetResponseData() const { return DungeonDict.Values(); }

void DungeonDataArchive::RefillTicket() {
    if (calendar::HoldBack(LastTicketRefillAt, calendar::Today())) {
        MarkDirty();
        BFNetworkManager::PrepareForSave(dbkey_refill);
    }
    if (LastTicketRefillAt.Date() < calendar::Today()) {
        // Set before the event is raised; a further call on the same day then finds nothing due
        // and only arms the timer again.
        LastTicketRefillAt = calendar::Today();
        for (auto& [dungeon, record] : DungeonDict) Refill(record);
        OnTicketChange();
        MarkDirty();
        BFNetworkManager::PrepareForSave(dbkey_refill);
    }
    refillTurn.Arm(this, LastTicketRefillAt.Date().AddDays(1), [this] { RefillTicket(); });
}

int DungeonDataArchive::DailyTickets(Dungeon dungeon) {
    // The raid gets no bonus from the monthly purchase.
    const bool hasVipBonus =
        dungeon != Dungeon::Raid && PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Monthly_Vip);
    return BFR::Constants::Dungeon_Free_Ticket + (hasVipBonus ? BFR::Constants::VIP_Dungeon_Enter : 0);
}

bool DungeonDataArchive::AvailableDungeon(Dungeon dungeon) const {
    // Before the records are loaded nothing is found, and the dungeon counts as unavailable.
    const DungeonData* record = DungeonDict.Find(dungeon);
    return record && record->free_ticket > 0 &&
           StageDataArchive::Instance()->IsSameStageState(KindOf(*record).unlockStage);
}

}  // namespace bf
