#include "data/roulette/RouletteDataArchive.h"

#include "config/rewards/RouletteConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "support/math/Counts.h"

namespace bf {

void RouletteDataArchive::SetData(const std::optional<ResponseRoulette>& record) {
    const auto configured = RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType).roulette_type;
    if (record) {
        RouletteData = {Enums::RouletteType(record->current_roulette_type), StoredCount(record->get_free_token_count),
                        record->current_roulette_end};
        // A record that does not say when its unit's turn comes tells nothing of a clock run ahead: it stays as it was
        // read while its unit is on offer.
        if (record->current_roulette_end == DateTime::Min() && RouletteData.CurrentRouletteType == configured) return;
        SetCurrentRouletteType(configured);
    } else {
        RouletteData = {.CurrentRouletteType = configured, .CurrentRouletteEnd = RouletteConfig::resetTime};
        BFNetworkManager::PrepareForSave(dbkey);
    }
}

RouletteDataArchive::ResponseRoulette RouletteDataArchive::GetResponseData() const {
    return {ToInt(RouletteData.CurrentRouletteType), RouletteData.GetFreeTokenCount, RouletteData.CurrentRouletteEnd};
}

void RouletteDataArchive::SetCurrentRouletteType(Enums::RouletteType type) {
    const DateTime end = RouletteConfig::resetTime;
    // A unit that the rotation turns from after the present one was reached while the device's clock ran ahead: what
    // was taken in it stays taken until the rotation's next turn, as the day's refills wait for the next midnight.
    const bool isAheadOfTheClock = RouletteData.CurrentRouletteEnd > end;
    if (RouletteData.CurrentRouletteEnd != end) BFNetworkManager::PrepareForSave(dbkey);
    RouletteData.CurrentRouletteEnd = end;
    if (type == RouletteData.CurrentRouletteType) return;
    RouletteData.CurrentRouletteType = type;
    BFNetworkManager::PrepareForSave(dbkey);
    if (!isAheadOfTheClock) {
        RouletteData.GetFreeTokenCount = 0;
        GuaranteedDataArchive::Instance()->ResetRouletteGuaranteed();
    }
    OnChangeRouletteType();
}

void RouletteDataArchive::GetFreeToken() {
    RouletteData.GetFreeTokenCount += RouletteConfig::FreeTokenCount;
    BFNetworkManager::PrepareForSave(dbkey);
}

}  // namespace bf
