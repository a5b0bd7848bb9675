/*
 * Holds the health of a castle and what follows from losing it. SetDamage passes a hit to TakeHit,
 * which lowers the HP, tells the listeners, and ruins the castle at zero. It then checks whether
 * the hit crossed a champion threshold. A champion or a hero starts a spell of invulnerability and
 * a timed aura, and OnFrame ends these. Initialized must come before a battle, as it clears the
 * listeners, timers and champions of the last one.
 */
#include "battle/combat/fortress/Fortress.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/EnemyFortressVitalGaugeController.h"
#include "battle/combat/fortress/ShockWave.h"
#include "battle/combat/fortress/TowerAttackModule.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/BattleConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/device/HapticMgr.h"
#include "core/sound/SfxController.h"
#include "data/stage/StageDataArchive.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kChampionFirstAttackDelay = 2;
/// Damage numbers rise from above the HP gauge, clear of its figure, which they would otherwise pile onto.
constexpr Vec2 kNumberAboveGauge{0, 0.42f};
constexpr float kAppearanceFxSeconds = 1.33f;  // real

bool IsNormalMode() { return GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode; }

const BattleConfig::Battle& CurrentBattle() { return BattleConfig::GetStage(GameManager::Instance()->CurrentStage()); }

std::string CastleClip(bool isEnemy, std::string_view suffix) {
    return fmt::format("castle_{}_{}", isEnemy ? "undead" : "human", suffix);
}

/// Runs the timer of a state that is on; true in the frame that ends it.
bool Expires(bool& isOn, float& timer, float duration) {
    if (!isOn) return false;
    timer += Time::Delta();
    // The flag is already off when this returns true, so whatever OnFrame refreshes next finds the
    // state ended.
    isOn = timer < duration;
    return !isOn;
}

}  // namespace

void Fortress::Initialized(bool enemySide, double hp) {
    // Stops the ruin sound and the hiding of the appearance effect if an earlier battle left them
    // pending. That is why the effect is hidden by hand below.
    tween::Kill(this);
    isEnemy = enemySide;
    if (heroAppearanceFx) heroAppearanceFx->SetActive(false);
    OnCurrentHpUpdate.Clear();
    ResetHp(hp);

    HpCont->SetActive(true);
    HpCont->Initialize(VitalGaugeController::GaugeType::Fortress, isEnemy);
    // Has to follow ResetHp, which clears the listeners of Hp.
    Hp.AddOnChange(true, this, [this] { HpCont->SetGauge(Hp.Value(), Sp.Value(), MaxHp); });
    ResetTint();
    TowerInitialized();

    championUnit.clear();
    championSummonCount = 0;
    IsChampionBuff = IsChampionFortressBuff = IsHeroBuff = false;
}

void Fortress::ResetHp(double hp) {
    OnExplosionFortress.Clear();
    OnDamaged.Clear();
    isRuined = false;
    MaxHp = hp;
    // Cleared before the new values are set, so that old listeners do not hear of them.
    Hp.ClearOnChange();
    Sp.ClearOnChange();
    Hp.SetValue(hp);
    Sp.SetValue(0);
}

void Fortress::ResetTint() {
    for (const auto& tint : SpineRenderConts) tint->Initialized();
}

void Fortress::TowerInitialized() {
    PlayCastleArt();
    // The player's castle has its towers in all modes. An enemy castle has them in normal mode,
    // except in a stage of the cannon fortress type.
    const bool isArmed = !isEnemy || (IsNormalMode() && CurrentBattle().stage_type != Enums::StageType::CannonFortress);
    int number = 0;
    for (const auto& tower : {tower_attack_module_1, tower_attack_module_2}) {
        if (!tower) continue;
        tower->SetActive(isArmed);
        if (!isArmed) continue;
        // The second enemy tower gets "cannon_u_2_1" and "cannon_u_2_2". A missing tower uses up
        // no number.
        const auto clip = fmt::format("cannon_{}_{}_", isEnemy ? 'u' : 'h', ++number);
        tower->Initialized(clip + "1", clip + "2");
        tower->SetFireAnchorPosition(number);
    }
}

void Fortress::PlayCastleArt() {
    // A fortress without castle art, such as one that draws its own skeleton, leaves this empty.
    if (!fortress_back_spine) return;
    fortress_back_spine->Play(CastleClip(isEnemy, "1"), true);
    fortress_front_spine->Play(CastleClip(isEnemy, "2"));
}

void Fortress::SetDamage(double damage) {
    if (!CanBeHit() || IsChampionFortressBuff) return;
    // Read before the hit, as the threshold check compares the HP on both sides of it.
    const double hpBefore = Hp.Value();
    TakeHit(damage);
    SummonChampionAtThreshold(hpBefore);
}

bool Fortress::CanBeHit() const { return GameManager::IsPlaying() && !isRuined; }

void Fortress::TakeHit(double damage) {
    Hp.SetValue(Hp.Value() - damage);
    OnDamaged(damage);
    OnCurrentHpUpdate(static_cast<float>(Hp.Value()), static_cast<float>(MaxHp));

    Flash();
    if (isEnemy) {
        PlayDamageFx(QuenUtility::RoundToInt(static_cast<float>(damage)), Enums::DamageColor::White);
    } else {
        CameraController::Instance()->Shake(kHitShake);
    }
    if (Hp.Value() > 0) return;

    // Set before the listeners are told, so that a further hit from one of them is refused by
    // CanBeHit.
    isRuined = true;
    HpCont->SetActive(false);
    tween::Delay(this, 1, [] { PlaySfx(&SfxController::Sfx_Building_Broken); });
    OnExplosionFortress();
    PlayRuin();
}

void Fortress::Flash() {
    for (const auto& tint : SpineRenderConts) tint->PlayHitColorFx();
    HapticMgr::Play(HapticMgr::FeedbackType::Medium);
}

void Fortress::PlayRuin() {
    if (!fortress_back_spine) return;
    fortress_back_spine->Play(CastleClip(isEnemy, "destroy_1"));
    fortress_front_spine->Play(CastleClip(isEnemy, "destroy_2"));
    tower_attack_module_1->SetActive(false);
    tower_attack_module_2->SetActive(false);
}

void Fortress::PlayDamageFx(int damage, Enums::DamageColor damageColor) {
    if (damage <= 0) return;
    FxManager::Instance()->PlayDamageTextFx(HpCont->GetNode().Position() + kNumberAboveGauge, damage, damageColor);
}

// In the HP's own precision: rounded, an HP standing exactly on a threshold would fall short of it, and that champion
// would never come.
void Fortress::SummonChampionAtThreshold(double hpBefore) {
    const auto crossed = [&](float share) {
        const double threshold = MaxHp * share;
        // True for the hit that takes the HP from the threshold or above to below it. With a
        // threshold of 500, a hit from 500 to 450 counts, while one from 510 to 500 does not.
        return hpBefore >= threshold && Hp.Value() < threshold;
    };
    const bool isFirst = crossed(BFR::Constants::FirstBossPercent);
    if (!isFirst && !crossed(BFR::Constants::SecondBossPercent)) return;
    if (!StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockIngameChampionStage)) return;

    const auto& champions = CurrentBattle().boss_id;
    const size_t index = isFirst ? 0 : 1;
    // A stage that lists fewer champions passes this threshold without one.
    if (index < champions.size()) SummonEnemyBossUnit(champions[index], isFirst);
}

void Fortress::SummonEnemyBossUnit(int unitId, bool isFirstChampion) {
    if (!isEnemy || !IsNormalMode()) return;
    if (!StageDataArchive::Instance()->IsStageClear(BFR::Constants::UnlockHeroChoiceStage)) return;

    PlaySfx(&SfxController::Sfx_Boss_Appear);
    const auto champion = UnitManager::Instance()->GetUnit(unitId, heroSummonPos());
    champion->SetIsChampion();
    if (isFirstChampion) champion->SetIsFirstChampion();
    champion->stat->CurrentAtkSpd = champion->stat->AtkSpd - kChampionFirstAttackDelay;
    // Must come before RefreshChampionAura, which skips the units in this list.
    championUnit.push_back(champion);

    const auto& aura = HeroAuraConfig::heroAuraDict.at(kChampionAura);
    StartInvulnerability();
    // Turned on before the units are refreshed, so that they can find the aura active.
    IsChampionBuff = true;
    championUnitBuffTimer = 0;
    championUnitBuffDuration = aura.aura_duration;
    RefreshChampionAura();
    SendShockWave(aura, GetBarricadePoint().x, UnitManager::Instance()->GetTotalMyUnitList());

    ++championSummonCount;
    // The count has just been raised, so the first champion passes 1. A gauge of another type has
    // no marks and is skipped.
    if (const auto gauge = HpCont.As<EnemyFortressVitalGaugeController>()) gauge->RefreshBossIcon(championSummonCount);
    PlayHeroAppearanceFx();
    if (const auto hud = MainBattleUIController::Instance()) hud->ActiveHeroSummonButton();
}

void Fortress::SetHeroBuff() {
    const auto& aura = HeroAuraConfig::heroAuraDict.at(kHeroAura);
    HeroAuraFactor = aura.aura_factor;
    // The hero's arrival protects the castle in the same way as a champion's.
    StartInvulnerability();
    IsHeroBuff = true;
    heroUnitBuffTimer = 0;
    heroUnitBuffDuration = aura.aura_duration;
    PlayHeroAppearanceFx();
}

// Shared by champions and heroes, despite the names of its fields. A new call restarts the time
// rather than adding to it. SetDamage refuses hits while the flag is on.
void Fortress::StartInvulnerability() {
    HpCont->SetInvincible(fortressBuffDuration);
    IsChampionFortressBuff = true;
    championFortressBuffTimer = 0;
}

void Fortress::RefreshChampionAura() {
    for (const auto& unit : UnitManager::Instance()->GetTotalEnemyList()) {
        if (!Contains(championUnit, unit)) unit->SetOnOffChampionBuff();
    }
}

void Fortress::PlayHeroAppearanceFx() {
    if (!heroAppearanceFx) return;
    heroAppearanceFx->SetActive(true);
    heroAppearanceFx->Play(isEnemy ? "skill_idx_8_2" : "skill_idx_8_1");
    // Runs in real time, so a slowed or paused game does not hold the effect on the screen.
    tween::Delay(this, kAppearanceFxSeconds, [this] { heroAppearanceFx->SetActive(false); }).RealTime();
}

void Fortress::OnFrame() {
    if (Expires(IsChampionBuff, championUnitBuffTimer, championUnitBuffDuration)) RefreshChampionAura();
    // Nothing needs a refresh when this ends, so the result is not used: SetDamage reads the flag
    // itself.
    Expires(IsChampionFortressBuff, championFortressBuffTimer, fortressBuffDuration);
    if (Expires(IsHeroBuff, heroUnitBuffTimer, heroUnitBuffDuration)) {
        for (const auto& unit : UnitManager::Instance()->GetTotalMyUnitList()) unit->SetOnOffChampionBuff();
    }
}

}  // namespace bf
