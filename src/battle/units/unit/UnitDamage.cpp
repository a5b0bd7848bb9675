// What changes a unit's HP and shield: hits, burns and heals.
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/units/classes/TemplePriest.h"
#include "battle/units/unit/BaseUnit.h"
#include "core/QuenUtility.h"
#include "core/gauges/VitalGaugeController.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr Vec2 kNumberAboveGauge{0, 0.1f};
constexpr float kHealFxSeconds = 1;
constexpr float kWorldTreeFxSeconds = 1.1f;

/// These two mark their critical hits in their own way.
bool HasOwnCriticalFx(const BaseUnit& attacker) {
    return attacker.UnitType == Enums::UnitType::Samurai || attacker.UnitType == Enums::UnitType::DragonFighter;
}

// An upgrade value below zero counts as no bonus, so freezing never weakens a hit.
float FrozenDamageBonus() {
    const auto skills = SkillDataArchive::Instance();
    return std::max(skills->GetSkillUpgradeValue(Enums::Skill::Freeze, Enums::SkillUpgrade::Increase_Hit_Damage), 0.f);
}

}  // namespace

// Hits

void BaseUnit::SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) {
    TakeHit(attacker, damage, criticalRate);
}

// With no attacker the hit cannot be critical, but it can still be dodged and is still scaled by
// DamageDecrease.
void BaseUnit::SetDamage(Enums::AttackType, double damage) { TakeHit({}, damage, 0); }

// The factors multiply in turn. A critical hit of 100 with CriticalDamage 1.5 makes 150, a
// DamageDecrease of -0.2 makes 120, and a bonus of 0.5 on a frozen enemy makes 180.
void BaseUnit::TakeHit(Ref<BaseUnit> attacker, double damage, float criticalRate) {
    // Dodging is drawn before invulnerability is looked at, so an unbeatable unit can still show a
    // dodge.
    if (stat->AvoidPer > Random::Value()) return FxManager::Instance()->PlayDodgeFx(CenterAnchor());
    if (IsUnbeatable) return;
    SpineRenderCont->PlayHitColorFx();
    hpCont->SetActive(true);

    // The attacker is tested first, so isCritical also vouches for the attacker being there
    // wherever it is used below.
    const bool isCritical = attacker && criticalRate >= Random::Value();
    if (isCritical) damage *= attacker->stat->CriticalDamage;
    damage *= 1 + stat->DamageDecrease;
    if (IsEnemy) {
        if (IsFreeze) damage *= 1 + FrozenDamageBonus();
        PlayDamageFx(QuenUtility::RoundToInt(static_cast<float>(damage)),
                     isCritical ? Enums::DamageColor::Red : Enums::DamageColor::White);
        if (isCritical && !HasOwnCriticalFx(*attacker)) FxManager::Instance()->PlayCriticalFx(RealCenter());
    }
    // The overload with damage alone takes the finished amount, so nothing is drawn or scaled
    // twice.
    SetDamage(damage);
}

// Goes straight to shield and HP, with no dodge, invulnerability or scaling. Burn ticks come in
// this way.
void BaseUnit::SetDamage(double damage) { LoseHp(damage); }

void BaseUnit::SetDamage_Preview(double damage) {
    SpineRenderCont->PlayHitColorFx_Preview();
    hpCont->SetActive(true);
    LoseHp(damage);
}

// The shield pays first: with 30 of shield, a hit of 50 takes all 30 and then 20 HP, and a hit of
// 20 leaves HP alone. Negative damage changes neither.
void BaseUnit::LoseHp(double damage) {
    const double absorbed = std::clamp(stat->Sp.Value(), 0.0, std::max(damage, 0.0));
    // Going through SetShield matters, since it also ends the shield's buffs when the last of it
    // is spent.
    if (absorbed > 0) SetShield(-absorbed);
    if (absorbed < damage) stat->Hp.SetValue(stat->Hp.Value() - (damage - absorbed));
    DieIfSpent();
}

// Several hits in one frame can each start the routine; the later ones end in SetState, which
// ignores a dead unit.
void BaseUnit::DieIfSpent() {
    if (stat->Hp.Value() <= 0 && IsActiveInHierarchy()) StartRoutine(DieAtEndOfFrame());
}

// Death waits for the end of the frame, so the rest of the frame's code still meets a unit in its
// former state. HP is not looked at again, so a heal in between does not call the death off.
Routine BaseUnit::DieAtEndOfFrame() {
    co_await WaitEndOfFrame();
    SetState(State::Death);
}

// Kills at once whatever HP and shield are left, without waiting for the end of the frame.
void BaseUnit::ExecutedByGrimReaper() { SetState(State::Death); }

void BaseUnit::PlayDamageFx(int damage, Enums::DamageColor damageColor, bool unscaledTime) {
    if (damage <= 0) return;
    FxManager::Instance()->PlayDamageTextFx(gaugeObject->Position() + kNumberAboveGauge, damage, damageColor, {},
                                            unscaledTime);
}

// Ticks come a second apart, the first after one second: a count of 3 hits at 1, 2 and 3 s. Burns
// overlap, each with its own ticks.
void BaseUnit::SetBurn(double damagePerTick, int tickCount) {
    if (tickCount <= 0) return;
    ++burnOverlapCount;
    fxController->SetBurnFx(true);
    for (int tick = 1; tick <= tickCount; ++tick) {
        After(static_cast<float>(tick), [this, damagePerTick, isLast = tick == tickCount] {
            SetDamage(damagePerTick);
            // Only a burn's last tick lowers the count, so the flames go out when the last of the
            // overlapping burns ends.
            if (isLast && --burnOverlapCount == 0) fxController->SetBurnFx(false);
        });
    }
}

void BaseUnit::SetUnbeatable(float seconds) {
    IsUnbeatable = true;
    After(seconds, [this] { IsUnbeatable = false; });
}

// From here on SetShield refuses gains, and GetHealed and GetHealedByWorldTree do nothing. Heal
// and AddHp do not ask, so a direct call still restores HP.
void BaseUnit::SetInjury() {
    isInjured = true;
    fxController->clawFx->SetActive(true);
}

// Shields

void BaseUnit::SetShield(double amount) {
    // Only gains are refused; losses must pass so that hits can wear down a shield the unit
    // already had.
    if (isInjured && amount > 0) return;
    stat->Sp.SetValue(std::max(stat->Sp.Value() + amount, 0.0));
    if (stat->Sp.Value() > 0) return hpCont->SetActive(true);
    SetShieldBuff(0, 0);
    if (IsEnemy) fxController->turtle_shieldFx->SetActive(false);
}

void BaseUnit::SetShieldBuff(float atk, float atkSpd) {
    Shield_Buff_ATK = atk;
    Shield_Buff_AtkSpd = atkSpd;
    stat->UpdateSpec();
}

// Replaces the shield instead of adding to it: 30 left and 50 given make 50.
void BaseUnit::SetShieldByTurtle(double amount) {
    stat->Sp.SetValue(amount);
    hpCont->SetActive(true);
    ShowFx(fxController->turtle_shieldFx, "shield_Lv_1", true);
}

// Heals

void BaseUnit::AddHp(float amount) { stat->Hp.SetValue(std::min<double>(stat->Hp.Value() + amount, stat->MaxHp)); }

void BaseUnit::Heal(float amount, bool unscaledTime) {
    // The number shown is the amount offered, before AddHp caps it at the maximum.
    if (!IsEnemy) PlayHealTextFx(QuenUtility::RoundToInt(amount), unscaledTime);
    AddHp(amount);
}

void BaseUnit::PlayHealTextFx(int amount, bool unscaledTime) {
    if (amount <= 0) return;
    FxManager::Instance()->PlayHealTextFx(gaugeObject->Position() + kNumberAboveGauge, amount, {}, unscaledTime);
}

void BaseUnit::GetHealed(float amount, Ref<BaseUnit> healer) {
    if (isInjured) return;
    const auto priest = healer.As<TemplePriest>();
    priest ? GetHealedTemplepriestFx() : GetHealedNormalFx();

    const auto missing = static_cast<float>(stat->MaxHp - stat->Hp.Value());
    // What exceeds the missing HP is saved up. At 90 of 100, a heal of 30 gives 10 now and leaves
    // 20 for OverflowHeal.
    if (priest && priest->isSpecialChoice_1 && amount > missing) {
        remainHealValue += amount - missing;
        amount = missing;
        templepriestSpecialHealCoroutine.Stop();
        templepriestSpecialHealCoroutine = StartRoutine(OverflowHeal(priest->healCount));
    }
    Heal(amount);
}

Routine BaseUnit::OverflowHeal(int tickCount) {
    for (int tick = 0; tick < tickCount; ++tick) {
        co_await WaitSeconds(1);
        // The total stays whole until the loop is over, which keeps the shares equal: 20 over 4
        // ticks gives 5 each. A count of zero skips the loop and so the division.
        Heal(remainHealValue / static_cast<float>(tickCount));
        GetHealedTemplepriestFx();
    }
    remainHealValue = 0;
}

void BaseUnit::GetHealedByWorldTree(float amount, bool unscaledTime) {
    using enum Enums::UnitType;
    if (UnitType == Wolf || UnitType == NinjaLog || UnitType == None || isInjured) return;
    ShowWorldTreeHeal(unscaledTime);
    Heal(amount, unscaledTime);
}

void BaseUnit::ShowWorldTreeHeal(bool unscaledTime) {
    constexpr std::string_view kClips[] = {"heal_burf_FX_base", "heal_burf_FX"};
    const auto pair = fxController->GetWorldTreeHealFx();
    // Clips are matched to effects by position, so the pair may not hold more effects than there
    // are clips.
    for (size_t i = 0; i < pair.size(); ++i) {
        pair[i]->unscaledTime = unscaledTime;
        ShowFx(pair[i], kClips[i]);
        // The hiding timer follows the same clock as the effect, so the two stay in step when game
        // time is scaled.
        HideFxAfter(pair[i], kWorldTreeFxSeconds).RealTime(unscaledTime);
    }
}

void BaseUnit::GetHealedNormalFx() { ShowHealFx(fxController->healFx, "skill2"); }

void BaseUnit::GetHealedTemplepriestFx() {
    ShowHealFx(fxController->templePriestHealFx.at(0), "heal_FX_base");
    ShowHealFx(fxController->templePriestHealFx.at(1), "heal_FX");
}

void BaseUnit::ShowHealFx(Ref<SkeletonRenderer> fx, std::string_view clip) {
    ShowFx(fx, clip);
    HideFxAfter(fx, kHealFxSeconds).RealTime();
}

}  // namespace bf
