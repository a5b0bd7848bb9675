#pragma once

#include "config/battle/NewChoiceConfig_AB.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"

namespace bf {

/// One card as the screens see it: its rows and the player's records of it, looked up together, with the figures and
/// the two purchases that every unit screen shares. Make one where it is needed rather than keeping it.
struct UnitCard {
    /// Throws for a card that the tables lack.
    explicit UnitCard(int cardId);

    const NewCardConfig::ResponseCard& row;
    const UnitConfig::Unit& unit;
    CardDataArchive::CardData& state;
    UnitDataArchive::ResponseUnitData& ownership;

    int Level() const { return state.level.Value(); }
    int Gauge() const { return state.gauge.Value(); }
    int Promotion() const { return state.promotion_level.Value(); }
    bool IsAtMaxLevel() const { return Level() >= row.max_card_level; }
    int NeededExp() const { return row.GetExp(Level()); }
    int UpgradeCost() const { return row.GetUpgradeCost(Level()); }
    /// At the present promotion.
    int AttackAt(int level) const;
    int HpAt(int level) const;
    bool IsHealer() const;

    int MaxPromotion() const;
    /// Null at the highest promotion.
    const PromotionConfig::Promotion* NextPromotion() const;
    /// Whether the level and the balance suffice for some promotion still to come.
    bool HasAffordablePromotion() const;

    /// Whether the unit is owned, and is new or can be levelled or promoted now.
    bool WantsAttention() const;

    /// Pays the gold, raises the level and saves. Once that has succeeded it plays the sound, updates the gold and the
    /// dots, reports the level-up and runs `onSaved`.
    void LevelUp(Owner owner, Action onSaved) const;
    /// The same for the next promotion, which is celebrated with its popup before `redraw` runs.
    void Promote(Owner owner, Action redraw) const;
};

/// The two epic units that stand above the others, and are obtained in ways of their own.
bool IsEpicPlus(Enums::UnitType unitType);
Enums::ItemIndex PromotionCurrencyOf(Enums::Tier tier);
/// False for a price that is not in a promotion currency.
bool CanPayFor(const PromotionConfig::Promotion& step);
/// The in-battle choices that a unit's card levels unlock, earliest first.
std::vector<const NewChoiceConfig_AB::ChoiceAll*> LevelAbilitiesOf(int unitId);

}  // namespace bf
