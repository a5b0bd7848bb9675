#pragma once

#include <optional>

#include "config/heroes/HeroAuraConfig.h"
#include "config/units/UnitConfig.h"
#include "core/DataWithObserver.h"

namespace bf {

class BaseUnit;

/// How strong a spawner wants a unit, beside what its row says.
struct SpawnStrength {
    /// In place of the row's.
    std::optional<float> hp;
    std::optional<float> atk;
    float atk_multiple = 1;
    float hp_multiple = 1;
    float wave_multiple = 1;
};

/// The stats of one unit for one life. Every final value is worked out afresh from the base values: for the player's
/// units through a chain of steps (card, trait, choice, gimmick, skill, buffs, aura, bonus), for enemies by a short
/// formula for each game mode.
class Status {
public:
    /// Only HP and shield, for walkers.
    Status() = default;
    /// Has no final values until `Initialized`.
    Status(BaseUnit& unit, const SpawnStrength& strength);
    Status(const Status&) = delete;
    virtual ~Status() = default;

    /// Works out every value, fills HP and makes the first attack ready.
    virtual void Initialized();
    /// Works out every value again, but leaves HP, shield and the attack timer alone.
    void UpdateSpec();
    /// The id whose card and choices count: a companion's is that of the unit that brings it.
    int GetUnitIdInstead() const { return unitIdInstead; }

    virtual float GetFinalAtk();
    virtual float GetFinalMaxHp();
    virtual float GetFinalAtkSpd();
    virtual float GetFinalMoveSpeed();
    virtual float GetFinalAttackRange();
    virtual float GetFinalSplashDist();
    float GetFinalDoubleShotPer();
    float GetFinalDamageDecrease();
    float GetFinalAvoidPer();
    float GetFinalCountAtkPer();
    float GetFinalCriticalRate();
    float GetFinalCriticalDamage();

    float BaseHp = 0;
    float BaseAtk = 0;
    float MaxHp = 0;
    DataWithObserver<double> Hp;
    /// The shield.
    DataWithObserver<double> Sp;
    float AttackPower = 0;
    /// Seconds between attacks.
    float AtkSpd = 0;
    /// Seconds since the last attack.
    float CurrentAtkSpd = 0;
    float AttackDistance = 0;
    float MoveSpeed = 0;
    float DoubleShotPer = 0;
    /// Damage taken is multiplied by 1 plus this.
    float DamageDecrease = 0;
    float SplashDist = 0;
    float AvoidPer = 0;
    float CountAtkPer = 0;
    float CriticalRate = 0;
    float CriticalDamage = 0;

    BaseUnit* myUnit = nullptr;
    float wave_multiple = 1;
    float wave_enhanced_atk = 1;
    float wave_enhanced_hp = 1;

protected:
    /// What the choices taken in this battle add to a stat: the one source of every choice step.
    virtual float ChoiceBonus(Enums::StatType type) const;

    // The steps of the player's chains. Each changes the running value.
    virtual void GetUpgradeAtkSpec(float& value) const;
    virtual void GetUpgradeHpSpec(float& value) const;
    virtual void GetBonusAtkSpec(float& value) const;
    virtual void GetBonusHpSpec(float& value) const;
    void GetTraitAtkSpec(float& value) const;
    void GetTraitHpSpec(float& value) const;
    void GetSkillAtkSpec(float& value) const;
    void GetSkillHpSpec(float& value) const { GetSkillAtkSpec(value); }
    void GetSlyphAtkSpdSpec(float& value) const;
    void GetChoiceSpec(Enums::StatType type, float& value) const { value *= 1 + ChoiceBonus(type); }

private:
    float EnemyAtk() const;
    float EnemyMaxHp() const;
    /// The hero's aura for the player's units and the champion's for enemies; all ones while there is none.
    HeroAuraConfig::HeroAuraFactor Aura() const;

    int unitIdInstead = 0;
};

/// Rounds to a thousandth, as attack values and splash damage are.
float SnapToThousandth(float value);

}  // namespace bf
