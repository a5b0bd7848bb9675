/*
 * Works out a unit's fighting values from its base values, the player's progress, the battle's
 * mode and the buffs of the moment. UpdateSpec starts from the base values again on each call, so
 * repeated calls do not stack bonuses, and it leaves the current HP and shield alone; Initialized
 * fills those at the spawn. Allies go through cards, traits, choices and skills, while enemies
 * branch off early to the multipliers of their mode. The buffs are read from flags on the owning
 * unit and its fortress, so a change there shows only after the values are worked out again.
 */
#include "battle/units/unit/Status.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/BattleConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "core/QuenUtility.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"

namespace bf {
namespace {

using Enums::StatType;

constexpr int kChampionAuraRow = 2;
// Entries of a boss dungeon's `wave_spec_per_level`.
constexpr int kAtkSpec = 0;
constexpr int kHpSpec = 1;

// These summons share the card and the choices of the unit they stem from, on their own side.
// Their base HP and attack still come from their own row.
int IdInsteadOf(const BaseUnit& unit) {
    switch (unit.UnitType) {
        using enum Enums::UnitType;
        case Mini_Golem: return UnitConfig::GetUnitId(Golem, unit.IsEnemy);
        case King_Goblin:
        case Knight_Goblin: return UnitConfig::GetUnitId(Goblin, unit.IsEnemy);
        default: return unit.UnitId;
    }
}

/// A buff of 0 is no buff.
float BuffFactor(float buff) { return buff != 0 ? buff : 1; }

// Level and promotion multiply one after the other: 100 with a level bonus of 0.5 and a promotion
// bonus of 0.2 becomes 150, then 180. Level 0 or promotion 0 skips its factor, and without a card
// the value stays unchanged.
void ApplyCard(int unitId, float (*promotionBonus)(Enums::Tier, int), float& value) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    if (!card) return;
    if (const int level = card->level.Value()) value *= 1 + NewCardConfig::CardDict.at(card->card_id).GetStat(level);
    if (const int promotion = card->promotion_level.Value()) {
        value *= 1 + promotionBonus(UnitConfig::UnitDict.at(unitId).unit_tier, promotion);
    }
}

float StageMultiple() { return BattleConfig::GetStage(GameManager::Instance()->CurrentStage()).state_multiple; }

/// The boss dungeon's waves come with their strength given; only the froglets that hatch there grow with its level.
float HatchlingFactor(const BaseUnit& unit, int spec) {
    // Other units already carry their strength in the base values, so their factor is 1.
    if (unit.UnitType != Enums::UnitType::Baby_Frog) return 1;
    const int level = DungeonDataArchive::Instance()->DungeonDict.at(Enums::Dungeon::Boss).last_level;
    return 1 + DungeonBossConfig::BossDict.at(level).wave_spec_per_level.at(spec);
}

}  // namespace

// Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then about 12.346.
float SnapToThousandth(float value) {
    // Beyond this a float has no thousandths, and their number would not fit the rounding's integer.
    constexpr float kCoarse = 1e6f;
    return value >= kCoarse ? value : static_cast<float>(QuenUtility::RoundToInt(value * 1000)) * 0.001f;
}

// Only the base values are set here; the final ones need Initialized. `value_or` evaluates its
// argument in either case, so the unit must have a table row even when the strength gives both HP
// and attack.
Status::Status(BaseUnit& unit, const SpawnStrength& strength)
    : BaseHp(strength.hp.value_or(unit.Row().hp)),
      BaseAtk(strength.atk.value_or(unit.Row().atk)),
      myUnit(&unit),
      wave_multiple(strength.wave_multiple),
      wave_enhanced_atk(strength.atk_multiple),
      wave_enhanced_hp(strength.hp_multiple),
      unitIdInstead(IdInsteadOf(unit)) {}

void Status::Initialized() {
    UpdateSpec();
    Hp.SetValue(MaxHp);
    Sp.SetValue(0);
    CurrentAtkSpd = AtkSpd;
    // Handlers for this life's HP have to be added after this call. Those of Sp are not touched.
    Hp.ClearOnChange();
}

void Status::UpdateSpec() {
    // A default-constructed Status belongs to no unit and keeps the values it has.
    if (!myUnit) return;
    AttackPower = GetFinalAtk();
    MaxHp = GetFinalMaxHp();
    AtkSpd = GetFinalAtkSpd();
    AttackDistance = GetFinalAttackRange();
    MoveSpeed = GetFinalMoveSpeed();
    SplashDist = GetFinalSplashDist();
    DoubleShotPer = GetFinalDoubleShotPer();
    DamageDecrease = GetFinalDamageDecrease();
    AvoidPer = GetFinalAvoidPer();
    CountAtkPer = GetFinalCountAtkPer();
    CriticalRate = GetFinalCriticalRate();
    CriticalDamage = GetFinalCriticalDamage();
}

// Attack and HP

float Status::GetFinalAtk() {
    // For allies the order below matters, because the trait adds a fixed share of the base while
    // the later steps multiply the whole sum.
    if (myUnit->IsEnemy) return EnemyAtk();
    float value = BaseAtk;
    GetUpgradeAtkSpec(value);
    GetTraitAtkSpec(value);
    GetChoiceSpec(StatType::Atk, value);
    value *= 1 + GimmickManager::Instance()->humanAttackBuffPercent;
    GetSkillAtkSpec(value);
    value *= BuffFactor(myUnit->Buff_ATK);
    value *= Aura().atk;
    // The shield buff is a fraction, so 0 leaves the attack as it is. Buff_ATK above is a whole
    // multiplier and needs BuffFactor for that.
    value *= 1 + myUnit->Shield_Buff_ATK;
    GetBonusAtkSpec(value);
    return SnapToThousandth(value);
}

float Status::GetFinalMaxHp() {
    if (myUnit->IsEnemy) return EnemyMaxHp();
    float value = BaseHp;
    GetUpgradeHpSpec(value);
    GetTraitHpSpec(value);
    GetChoiceSpec(StatType::Hp, value);
    value *= 1 + GimmickManager::Instance()->humanHpBuffPercent;
    GetSkillHpSpec(value);
    value *= BuffFactor(myUnit->Buff_HP);
    GetBonusHpSpec(value);
    // Rounds to tenths and then cuts them off with an integer division, so max HP is a whole
    // number: 123.96 gives 1240 and then 124, while 123.94 gives 1239 and then 123.
    const int tenths = QuenUtility::RoundToInt(value * 10);
    return static_cast<float>(tenths / 10);
}

float Status::EnemyAtk() const {
    const float buff = BuffFactor(myUnit->Buff_ATK);
    switch (GameModeManager::Instance()->CurrentGameMode()) {
        case Enums::GameMode::NormalMode: {
            const float armory = 1 + GimmickManager::Instance()->enemyAttackBuffPercent;
            // With base 10, stage 1.5, wave 2 and an armory bonus of 0.1 this gives 33. The aura
            // comes after the rounding and counts for enemy attack in this mode alone.
            return SnapToThousandth(BaseAtk * StageMultiple() * wave_multiple * armory * buff) * Aura().atk;
        }
        // The wave multipliers play no part in this mode.
        case Enums::GameMode::BossMode: return SnapToThousandth(BaseAtk * HatchlingFactor(*myUnit, kAtkSpec) * buff);
        default: return SnapToThousandth(wave_multiple * wave_enhanced_atk * (BaseAtk * buff));
    }
}

float Status::EnemyMaxHp() const {
    const float buff = BuffFactor(myUnit->Buff_HP);
    switch (GameModeManager::Instance()->CurrentGameMode()) {
        case Enums::GameMode::NormalMode: {
            // Type 1 scales the base, while other types add to it. With base 100, stage 3 and wave
            // 2 the first gives 600 and the second 106.
            const float staged = myUnit->Row().hp_multiple_type == 1 ? BaseHp * StageMultiple() * wave_multiple
                                                                     : BaseHp + StageMultiple() * wave_multiple;
            return SnapToThousandth(staged * (1 + GimmickManager::Instance()->enemyHpBuffPercent) * buff);
        }
        case Enums::GameMode::BossMode: return SnapToThousandth(BaseHp * HatchlingFactor(*myUnit, kHpSpec) * buff);
        default: return SnapToThousandth(wave_multiple * wave_enhanced_hp * (BaseHp * buff));
    }
}

void Status::GetUpgradeAtkSpec(float& value) const {
    ApplyCard(unitIdInstead, PromotionConfig::GetPromotionAtk, value);
}
void Status::GetUpgradeHpSpec(float& value) const { ApplyCard(unitIdInstead, PromotionConfig::GetPromotionHp, value); }

void Status::GetTraitAtkSpec(float& value) const {
    // The share is taken from the bare base, not from the value raised by the card. Base 100,
    // raised to 150, gains 10 from a trait of 0.1 and ends at 160, not 165.
    value += BaseAtk * NewTraitDataArchive::Instance()->Normal_GetAllUnitAtkUp();
}

void Status::GetTraitHpSpec(float& value) const {
    value += BaseHp * NewTraitDataArchive::Instance()->Normal_GetAllUnitHpUp();
}

void Status::GetSkillAtkSpec(float& value) const {
    if (myUnit->IsForTheKingBuff) value *= 1 + SkillDataArchive::Instance()->GetForTheKingEffect();
}

void Status::GetBonusAtkSpec(float& value) const { value *= 1 + GetBonusConfig::GetUnitBonus(); }
void Status::GetBonusHpSpec(float& value) const { value *= 1 + GetBonusConfig::GetUnitBonus(); }

// Pace and reach

float Status::GetFinalAtkSpd() {
    // The row holds attacks per second, and bonuses multiply that rate; the result is the interval
    // in seconds. A rate of 2 with a buff of 0.25 becomes 2.5, so the unit attacks every 0.4 s.
    // The rate must not be 0, as it ends up as a divisor.
    float rate = myUnit->Row().atk_spd * (1 + myUnit->Buff_AtkSpd);
    if (myUnit->IsEnemy) return 1 / (rate * Aura().atk_spd);
    GetChoiceSpec(StatType::AtkSpd, rate);
    rate *= Aura().atk_spd;
    GetSlyphAtkSpdSpec(rate);
    rate *= 1 + myUnit->Shield_Buff_AtkSpd;
    return 1 / rate;
}

void Status::GetSlyphAtkSpdSpec(float& value) const {
    constexpr auto kSylph = Enums::HeroType::Hero_Archer;
    // Checked when the stats are worked out, so the hero's arrival or death changes the pace at
    // the next update.
    if (UnitManager::Instance()->IsHeroAlive(kSylph)) value *= 1 + HeroTraitConfig::GetAddAttackSpeed(kSylph);
}

float Status::GetFinalMoveSpeed() {
    float value = myUnit->Row().move_spd;
    GetChoiceSpec(StatType::MoveSpd, value);
    return value * Aura().move_spd;
}

float Status::GetFinalAttackRange() {
    float value = myUnit->Row().atk_range;
    GetChoiceSpec(StatType::AtkRange, value);
    return value;
}

float Status::GetFinalSplashDist() {
    // The row's `factor_1` serves as the base splash distance.
    float value = myUnit->Row().factor_1;
    GetChoiceSpec(StatType::SplashDistPer, value);
    return value;
}

// Chances

float Status::GetFinalDoubleShotPer() { return ChoiceBonus(StatType::DoubleShotPer); }
// Like its neighbours, this has no base in the table and stays 0 until a choice grants it.
float Status::GetFinalDamageDecrease() { return ChoiceBonus(StatType::DamageDecrease); }
float Status::GetFinalAvoidPer() { return ChoiceBonus(StatType::Avoid); }
float Status::GetFinalCountAtkPer() { return ChoiceBonus(StatType::CounterAttackPer); }

float Status::GetFinalCriticalRate() {
    // Must return before the row is read, since a hero has none and Row would throw.
    if (myUnit->IsHero()) return HeroConfig::HeroDict.at(myUnit->HeroType).crit_rate;
    const float trait = myUnit->IsEnemy ? 0 : NewTraitDataArchive::Instance()->Special_CriticalPerUp();
    // The parts add up: 0.05 from the row, 0.1 from choices and 0.02 from the trait make 0.17. An
    // enemy has the row's rate alone.
    return myUnit->Row().crit_rate + ChoiceBonus(StatType::CriticalRate) + trait;
}

float Status::GetFinalCriticalDamage() {
    if (myUnit->IsHero()) return HeroConfig::HeroDict.at(myUnit->HeroType).crit_dmg;
    const float trait = myUnit->IsEnemy ? 0 : NewTraitDataArchive::Instance()->Special_CriticalDamageUp();
    return myUnit->Row().crit_dmg + ChoiceBonus(StatType::CriticalDamage) + trait;
}

float Status::ChoiceBonus(StatType type) const {
    // Id 0 stands for heroes and walkers, which get nothing from choices here.
    if (myUnit->IsEnemy || myUnit->UnitId == 0) return 0;
    return ChoiceManager_AB::Instance()->GetStat(type, unitIdInstead);
}

HeroAuraConfig::HeroAuraFactor Status::Aura() const {
    // A unit without a fortress, or a battle that is not running, gets the neutral factors at the
    // end, so callers can multiply without asking. Stats worked out before the battle starts
    // therefore lack the aura until the next update.
    if (const auto fortress = myUnit->myFortress; fortress && GameManager::IsPlaying()) {
        if (myUnit->IsEnemy && fortress->IsChampionBuff)
            return HeroAuraConfig::heroAuraDict.at(kChampionAuraRow).aura_factor;
        // An ally's factors come from its fortress, while an enemy's come from a fixed row of the
        // table.
        if (!myUnit->IsEnemy && fortress->IsHeroBuff) return fortress->HeroAuraFactor;
    }
    return {1, 1, 1};
}

}  // namespace bf
