// The part of the roulette table that follows the clock.
#include "config/rewards/RouletteConfig.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/TimeEventManager.h"
#include "support/collections/Lists.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"

namespace bf {
namespace {

using Enums::DropType;
using Roulette = RouletteConfig::Roulette;

TimeSpan SlotLength(const Roulette& roulette) {
    return TimeSpan::FromHours(std::max(roulette.roulette_change_time, 0));
}

/// The first start time that a roulette names.
DateTime OriginOf(const std::vector<Roulette>& rotation) {
    const Roulette* first =
        FindIf(rotation, [](const Roulette& roulette) { return roulette.roulette_start_time != DateTime::Min(); });
    return first ? first->roulette_start_time : DateTime::Min();
}

void Offer(DropType roulette, DropType secondJackpot) {
    RouletteConfig::CurrentRouletteDropType = roulette;
    RouletteConfig::CurrentJackpotDropIndex_1 = RouletteConfig::RouletteDict.at(roulette).roulette_best_id;
    RouletteConfig::CurrentJackpotDropIndex_2 = RouletteConfig::RouletteDict.at(secondJackpot).roulette_best_id;
}

void ScheduleRotation(DateTime slotEnd) {
    RouletteConfig::resetTime = slotEnd;
    TimeEventManager::Instance()->AddEvent(Owner::Process(), slotEnd, [slotEnd] {
        // Every load of the table schedules an event; only one of them may carry the chain on.
        if (RouletteConfig::resetTime == slotEnd) RouletteConfig::Rotate();
    });
}

}  // namespace

void RouletteConfig::Rotate() {
    SetCurrentRoulette();
    if (!GameData::IsDataFilled()) return;
    RouletteDataArchive::Instance()->SetCurrentRouletteType(RouletteDict.at(CurrentRouletteDropType).roulette_type);
    RouletteUIController::RefreshIfOpen();
}

void RouletteConfig::SetCurrentRoulette() {
    resetTime = DateTime::Min();
    std::vector<Roulette> rotation = RouletteDict.Values();
    std::ranges::sort(rotation, {}, &Roulette::drop_type);
    // A length of 0 or less takes no slot, yet the cycle is the sum of every length, negative ones included.
    TimeSpan cycle;
    for (const Roulette& roulette : rotation) cycle += TimeSpan::FromHours(roulette.roulette_change_time);

    const DateTime now = calendar::Now();
    const TimeSpan elapsed = now - OriginOf(rotation);
    if (elapsed >= TimeSpan::Zero() && cycle > TimeSpan::Zero()) {
        DateTime slotEnd = now - TimeSpan::FromMicroseconds(elapsed.TotalMicroseconds() % cycle.TotalMicroseconds());
        for (const Roulette& roulette : rotation) {
            slotEnd += SlotLength(roulette);
            if (slotEnd <= now) continue;
            Offer(roulette.drop_type, DropType(roulette.roulette_change_best_num));
            return ScheduleRotation(slotEnd);
        }
    }
    Offer(DropType::Roulette_Freischutz_1, DropType::Roulette_Freischutz_2);
}

}  // namespace bf
