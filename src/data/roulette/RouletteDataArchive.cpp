#include "data/roulette/RouletteDataArchive.h"

#include "config/rewards/RouletteConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "support/math/Counts.h"

namespace bf {

void RouletteDataArchive::SetData(const std::optional<ResponseRoulette>& record) {
    const auto configured = RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType).roulette_type;
    if (record) {
        RouletteData = {Enums::RouletteType(record->current_roulette_type), StoredCount(record->get_free_token_count)};
        SetCurrentRouletteType(configured);
    } else {
        RouletteData = {.CurrentRouletteType = configured};
        BFNetworkManager::PrepareForSave(dbkey);
    }
}

RouletteDataArchive::ResponseRoulette RouletteDataArchive::GetResponseData() const {
    return {ToInt(RouletteData.CurrentRouletteType), RouletteData.GetFreeTokenCount};
}

void RouletteDataArchive::SetCurrentRouletteType(Enums::RouletteType type) {
    if (type == RouletteData.CurrentRouletteType) return;
    RouletteData = {.CurrentRouletteType = type};
    GuaranteedDataArchive::Instance()->ResetRouletteGuaranteed();
    BFNetworkManager::PrepareForSave(dbkey);
    OnChangeRouletteType();
}

void RouletteDataArchive::GetFreeToken() {
    RouletteData.GetFreeTokenCount += RouletteConfig::FreeTokenCount;
    BFNetworkManager::PrepareForSave(dbkey);
}

}  // namespace bf
