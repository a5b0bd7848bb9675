/*
 * Groups the promotion rows by tier and level, and sums their attack or HP bonuses on request.
 * SetConfig replaces both tables, and the getters read what it stored.
 */
#include "config/units/PromotionConfig.h"

#include "config/TableFill.h"

namespace bf {

namespace {

float SumUpTo(Enums::Tier tier, int promotion_level, float PromotionConfig::Promotion::*bonus) {
    float sum = 0;
    for (const auto& [level, step] : PromotionConfig::PromotionDict.at(tier)) {
        // Bonuses accumulate: steps of 0.1 at level 1 and 0.2 at level 2 give 0.3 at level 2.
        if (level <= promotion_level) sum += step.*bonus;
    }
    return sum;
}

}  // namespace

void PromotionConfig::SetConfig(const std::vector<ResponsePromotion>& rows) {
    PromotionDict.clear();
    PromotionMaxLevel.clear();
    for (const auto& row : rows) PromotionDict[row.unit_tier].Set(row.promotion_level, row);
    // Runs after the rows are stored, because each maximum comes from a tier's finished steps.
    for (const auto& [tier, steps] : PromotionDict) PromotionMaxLevel.Set(tier, HighestKey(steps));
}

float PromotionConfig::GetPromotionHp(Enums::Tier tier, int promotion_level) {
    return SumUpTo(tier, promotion_level, &Promotion::add_spec_hp);
}

float PromotionConfig::GetPromotionAtk(Enums::Tier tier, int promotion_level) {
    return SumUpTo(tier, promotion_level, &Promotion::add_spec_atk);
}

}  // namespace bf
