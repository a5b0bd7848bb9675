/*
 * Works out the stats of a summoned guard from progress made elsewhere: the stat of the Knight
 * card at the hero's level, the card's promotion and the heroes' bonus. Each step multiplies the
 * value that it is handed.
 */
#include "battle/units/classes/GoldenKnight.h"

#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"

namespace bf {

namespace {

// Without a card the value stays as it is, and a level or promotion of 0 skips its own factor
// only. With a card stat of 0.5 and a promotion bonus of 0.2, 100 becomes 150, then 180.
void ApplyKnightCard(const BaseUnit& guard, float (*promotionBonus)(Enums::Tier, int), float& value) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(UnitConfig::GetUnitId(Enums::UnitType::Knight));
    if (!card) return;
    if (const int level = HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight).level) {
        value *= 1 + NewCardConfig::CardDict.at(card->card_id).GetStat(level);
    }
    if (const int promotion = card->promotion_level.Value())
        value *= 1 + promotionBonus(guard.Row().unit_tier, promotion);
}

}  // namespace

float GoldenKnightStatus::ChoiceBonus(Enums::StatType type) const {
    const bool isCritical = type == Enums::StatType::CriticalRate || type == Enums::StatType::CriticalDamage;
    return isCritical ? Status::ChoiceBonus(type) : 0;
}

void GoldenKnightStatus::GetUpgradeAtkSpec(float& value) const {
    ApplyKnightCard(*myUnit, PromotionConfig::GetPromotionAtk, value);
}

void GoldenKnightStatus::GetUpgradeHpSpec(float& value) const {
    ApplyKnightCard(*myUnit, PromotionConfig::GetPromotionHp, value);
}

void GoldenKnightStatus::GetBonusAtkSpec(float& value) const { value *= 1 + GetBonusConfig::GetHeroBonus(); }

}  // namespace bf
