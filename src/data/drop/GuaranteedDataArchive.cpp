#include "data/drop/GuaranteedDataArchive.h"

#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "support/math/Counts.h"

namespace bf {

void GuaranteedDataArchive::SetData(const std::vector<Guaranteed>& rows) {
    GuaranteedDict.clear();
    for (const Guaranteed& row : rows) {
        // At most one guarantee is ever due, whatever the record says.
        const auto* rule = NewDropConfig::GuaranteedDict.Find(row.idx);
        GuaranteedDict.TryAdd(row.idx, rule ? StoredCount(row.used_count, rule->guaranteed_count) : row.used_count);
    }
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) GuaranteedDict.TryAdd(idx, 0);
}

std::vector<GuaranteedDataArchive::Guaranteed> GuaranteedDataArchive::GetResponseData() const {
    std::vector<Guaranteed> rows;
    for (const auto& [idx, counter] : GuaranteedDict) rows.push_back({idx, counter});
    return rows;
}

void GuaranteedDataArchive::UseDropBox(Enums::DropType dropType, int count) {
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) {
        if (rule.drop_type == dropType) GuaranteedDict[idx] = AddToCount(GuaranteedDict[idx], count);
    }
    BFNetworkManager::PrepareForSave(dbkey);
}

std::vector<int> GuaranteedDataArchive::GetGuaranteed(Enums::DropType dropType) {
    const NewDropConfig::Guaranteed* rarest = nullptr;
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) {
        if (rule.drop_type != dropType || GuaranteedDict[idx] < rule.guaranteed_count) continue;
        if (rule.guaranteed_count > (rarest ? rarest->guaranteed_count : 0)) rarest = &rule;
    }
    if (!rarest || rarest->idx == 0) return {};
    // The others that are due stay due, so that each is delivered at one of the next picks and none is lost: ten
    // boxes at once bring every counter forward together, and would otherwise meet two promises with one prize.
    GuaranteedDict[rarest->idx] -= rarest->guaranteed_count;
    BFNetworkManager::PrepareForSave(dbkey);
    return rarest->drop_group_idx;
}

void GuaranteedDataArchive::ResetRouletteGuaranteed() {
    for (const auto& [dropType, roulette] : RouletteConfig::RouletteDict) {
        GuaranteedDict[NewDropConfig::GetGuaranteedIndex(dropType, 1)] = 0;
    }
    BFNetworkManager::PrepareForSave(dbkey);
}

}  // namespace bf
