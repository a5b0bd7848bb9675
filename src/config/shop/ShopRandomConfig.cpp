/*
 * Draws a reward from the random product table: one fixed row when the draw is free, otherwise a
 * row chosen by weight.
 */
#include "config/shop/ShopRandomConfig.h"

#include "config/TableFill.h"
#include "engine/time/Random.h"

namespace bf {

namespace {

constexpr int kFreeRewardId = 3;

}  // namespace

void ShopRandomConfig::SetConfig(const std::vector<ResponseShopRandom>& rows) {
    FillUnique(RandomDict, rows, &ResponseShopRandom::random_id);
}

std::optional<ItemCount> ShopRandomConfig::GetRandomReward(bool isFree) {
    const auto* row = isFree ? RandomDict.Find(kFreeRewardId) : nullptr;
    if (!isFree) {
        int total = 0;
        for (const auto& [id, candidate] : RandomDict) total += candidate.weight;
        int roll = Random::Range(0, total);
        // Each row takes its weight off the roll until it falls below 0. With weights 5, 3 and 2,
        // a roll of 6 becomes 1, then -2, and picks the second row.
        row = FindRow(RandomDict, [&](const ResponseShopRandom& candidate) { return (roll -= candidate.weight) < 0; });
    }
    // Reached when the free row is missing or the table is empty.
    if (!row) return std::nullopt;
    return ItemCount(row->item_idx, row->item_value);
}

}  // namespace bf
