// What holds a unit back or spurs it on for a while: crowd control, buffs and auras.
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/physics/Collider.h"

namespace bf {
namespace {

constexpr int kFrostTrollId = 10006;
constexpr float kStiffSeconds = 10;
constexpr float kThawFxSeconds = 1;
constexpr float kWebEndFxSeconds = 0.5f;
constexpr float kArrivalFxSeconds = 1;

// The one upgrade holds two values: with useFactor1 the seconds that the slow outlasts the freeze,
// without it the share of speed that is lost.
float FreezeSlowUpgrade(bool useFactor1) {
    return SkillDataArchive::Instance()->GetSkillUpgradeValue(Enums::Skill::Freeze,
                                                              Enums::SkillUpgrade::Decrease_Move_Speed, useFactor1);
}

bool IsUntyped(const BaseUnit& unit) { return unit.UnitType == Enums::UnitType::None && !unit.IsHero(); }

bool IsFleeing(const BaseUnit& unit) {
    return unit.UnitType == Enums::UnitType::Thief || unit.UnitType == Enums::UnitType::GoldGoblin;
}

}  // namespace

// Crowd control. Freeze, paralysis and stun each clear the other two, and the end of an earlier one still comes.

bool BaseUnit::IsUntouchable() const {
    // Crowd control and webs pass these units by. Knockback has its own, narrower test and spares
    // only the fleeing ones among them.
    return IsUntyped(*this) || IsFleeing(*this) || UnitType == Enums::UnitType::InjuredSoldier;
}

void BaseUnit::ResetCC() {
    if (IsUntouchable()) return;
    // The flags must fall before the colour is reset, because SetSkinColor does nothing while
    // IsFreeze is set.
    IsFreeze = IsParalysis = IsStun = false;
    SetSkinColor(ColorState::Normal);
    for (const auto& fx : {fxController->freezeFx, fxController->paralysisFx, fxController->stunFx})
        fx->SetActive(false);
}

// A frozen unit keeps its tint whatever else asks for a colour. Callers therefore set the freeze
// colour before raising IsFreeze and lower the flag before going back to normal.
void BaseUnit::SetSkinColor(ColorState colorState) {
    if (!IsFreeze) SpineRenderCont->SetSkinColor(colorState);
}

void BaseUnit::SetFreeze(float seconds) {
    if (UnitId == kFrostTrollId || IsUntouchable()) return;
    ResetCC();
    SetSkinColor(ColorState::Freeze);
    // Only an attack under way is lost. One that is ready but not begun survives the freeze,
    // unlike in Disable, which always spends it.
    if (CurrentState == State::Attack) SpendAttack();
    IsFreeze = true;
    Loop(*skeleton, idleAnimName);
    SetState(State::Idle);
    ShowFx(fxController->freezeFx, "skill_idx_2_1");

    // Units with ids above the last troop's thaw in half the time: 4 s become 2 s. The slow below
    // is built on the halved value.
    if (UnitId > kLastTroopId) seconds /= 2;
    // The slow starts together with the freeze, so its time has to include it: a freeze of 2 s and
    // an after-effect of 3 s make 5 s, of which 3 are felt after the thaw.
    if (const float afterEffect = FreezeSlowUpgrade(true); afterEffect > 0) SlowAfterFreeze(seconds + afterEffect);
    After(seconds, [this] { Thaw(); });
}

void BaseUnit::SlowAfterFreeze(float seconds) {
    IsFreezeSlow = true;
    freezeSlow = FreezeSlowUpgrade(false);
    // A longer slow already running is not shortened: with 6 s left, a new one of 5 s leaves 6.
    // The flag has its own timer and falls after its own 5 s.
    moveSpdDownCoolTime = std::max(moveSpdDownCoolTime, seconds);
    After(seconds, [this] { IsFreezeSlow = false; });
}

void BaseUnit::Thaw() {
    IsFreeze = false;
    SetSkinColor(ColorState::Normal);
    // Move is only a starting point; the next frame's targeting picks the state that fits.
    SetState(State::Move);
    fxController->freezeFx->Play("skill_idx_2_2");
    HideFxAfter(fxController->freezeFx, kThawFxSeconds);
}

// Units with ids above the last champion's are not stunned at all, and the call passes without
// effect.
void BaseUnit::SetStun(float seconds) {
    if (UnitId <= kLastChampionId) Disable(&BaseUnit::IsStun, fxController->stunFx, seconds);
}

void BaseUnit::SetParalysis(float seconds) { Disable(&BaseUnit::IsParalysis, fxController->paralysisFx, seconds); }

// Stun and paralysis differ only in the flag and the effect, so the flag comes in as a member
// pointer. The time is used as given, with no halving for higher ids.
void BaseUnit::Disable(bool BaseUnit::*flag, Ref<SkeletonRenderer> fx, float seconds) {
    if (IsUntouchable()) return;
    ResetCC();
    this->*flag = true;
    SpendAttack();
    Loop(*skeleton, idleAnimName);
    SetState(State::Idle);
    ShowFx(fx, "stunning", true);
    After(seconds, [this, flag, fx] {
        this->*flag = false;
        SetState(State::Move);
        fx->SetActive(false);
    });
}

void BaseUnit::GetStiff() {
    SetStun(kStiffSeconds);
    hitBox->SetEnabled(false);
    circleColl->SetEnabled(false);
}

// Enemies are pushed towards positive x and the player's units towards negative x: from x 5 by a
// distance of 1, to 6 or to 4. includeBoss raises the highest id that can be pushed from the last
// troop's to the last champion's.
void BaseUnit::SetKnockBack(float distance, float duration, bool includeBoss) {
    if (IsDead() || IsFleeing(*this) || UnitId > (includeBoss ? kLastChampionId : kLastTroopId)) return;
    IsKnockBack = true;
    const float x = Position().x + (IsEnemy ? distance : -distance);
    tween::MoveX(GetNode(), x, duration).OnComplete([this] { IsKnockBack = false; });
}

void BaseUnit::GetSpiderWeb(float seconds) {
    if (IsUntouchable()) return;
    IsWeb = true;
    webSlow = UnitConfig::UnitDict.at(UnitConfig::GetUnitId(Enums::UnitType::Spider, true)).factor_1;
    moveSpdDownCoolTime = std::max(moveSpdDownCoolTime, seconds);
    ShowFx(fxController->webFx, "attack_B1");
    fxController->webFx->Queue("attack_B2", true);
    After(seconds, [this] { StopSpiderWeb(); });
}

// Both the web's own timer and CountDownSlow may call this. The exchange lets the first call play
// the ending and makes later ones do nothing.
void BaseUnit::StopSpiderWeb() {
    if (!std::exchange(IsWeb, false)) return;
    fxController->webFx->Play("attack_B3");
    HideFxAfter(fxController->webFx, kWebEndFxSeconds);
}

// Buffs

void BaseUnit::SetBuff() {
    // ShowAura at the end reads myFortress, so a unit without one has to leave here.
    if (!GameManager::IsPlaying() || !myFortress) return;
    stat->AttackPower = stat->GetFinalAtk();
    stat->AtkSpd = stat->GetFinalAtkSpd();
    stat->MoveSpeed = stat->GetFinalMoveSpeed();
    // The new maximum is stored before HP is added because AddHp caps at it. A unit at 80 of 100
    // whose maximum grows to 120 goes to 100 of 120; a falling maximum takes no HP here.
    const float oldMaxHp = std::exchange(stat->MaxHp, stat->GetFinalMaxHp());
    if (stat->MaxHp > oldMaxHp) AddHp(stat->MaxHp - oldMaxHp);
    RefreshGauge();
    ShowAura();
}

void BaseUnit::SetForTheKing(float seconds) {
    if (IsUntyped(*this) || UnitType == Enums::UnitType::InjuredSoldier) return;
    // ShowAura, reached through SetBuff, reads this flag, so it changes before each of the two
    // calls.
    IsForTheKingBuff = true;
    SetBuff();
    After(seconds, [this] {
        IsForTheKingBuff = false;
        SetBuff();
    });
}

void BaseUnit::SetOnOffChampionBuff() {
    if (!IsHero()) SetBuff();
}

// A hit while the buff runs is ignored, neither stacking nor prolonging it. The amount is added
// and later subtracted, so other shares in Buff_AtkSpd stay as they are.
void BaseUnit::GetShielderAttack(float buff, float seconds) {
    if (isShielderAttack || IsChampion) return;
    const auto change = [this](bool isOn, float amount) {
        isShielderAttack = isOn;
        Buff_AtkSpd += amount;
        stat->UpdateSpec();
    };
    change(true, buff);
    After(seconds, [change, buff] { change(false, -buff); });
}

// Auras and other effects

// An ally shows one aura at most: the skill's before the hero's, and that before the archer's.
void BaseUnit::ShowAura() {
    if (IsEnemy) return ShowChampionAura(myFortress->IsChampionBuff);
    const bool hasHeroAura = !IsForTheKingBuff && myFortress->IsHeroBuff && !IsHero();
    const bool hasSylphAura =
        !IsForTheKingBuff && !hasHeroAura && UnitManager::Instance()->IsHeroAlive(Enums::HeroType::Hero_Archer);
    // The effects are passed on with their flag even when it is false, since that is how an aura
    // that no longer applies gets switched off.
    KeepFx(fxController->forthekingFx.at(0), "skill_idx_3_A", IsForTheKingBuff);
    KeepFx(fxController->forthekingFx.at(1), "skill_idx_3_B", IsForTheKingBuff);
    ShowHeroAura(hasHeroAura);
    KeepFx(fxController->sylphBuffFx, "FX_aura_buff", hasSylphAura);
}

// Acts only on a change, so repeated SetBuff calls do not restart a loop that is already showing.
void BaseUnit::KeepFx(Ref<SkeletonRenderer> fx, std::string_view clip, bool isOn) {
    if (isOn == fx->IsActiveSelf()) return;
    isOn ? ShowFx(fx, clip, true) : fx->SetActive(false);
}

void BaseUnit::ShowChampionAura(bool isOn) {
    KeepFx(fxController->raidBossBuffFx.at(0), "buff_arrow", isOn);
    KeepFx(fxController->raidBossBuffFx.at(1), "buff_ground", isOn);
}

// The first two effects belong to the hero's arrival and are played by SetHeroAppearanceBuff; the
// aura is all those after them. Unlike KeepFx, this replays them even when they are already on.
void BaseUnit::ShowHeroAura(bool isOn) {
    for (const auto& fx : std::span(fxController->heroAppearanceFx).subspan(2)) {
        isOn ? ReplayFx(fx, true) : fx->SetActive(false);
    }
}

// Refreshes the look alone; the stats are not worked out again as they are in SetBuff.
void BaseUnit::HeroAndBossBuffFx() {
    if (IsHero() || !myFortress) return;
    IsEnemy ? ShowChampionAura(myFortress->IsChampionBuff) : ShowHeroAura(myFortress->IsHeroBuff);
}

void BaseUnit::SetHeroAppearanceBuff() {
    for (const auto& fx : std::span(fxController->heroAppearanceFx).first(2)) ReplayFx(fx, false);
    After(kArrivalFxSeconds, [this] { ShowHeroAura(true); });
}

void BaseUnit::DwarfBlacksmithFx() { ShowFx(fxController->dwarfBlacksmithFx, "FX_buff"); }

void BaseUnit::SummonFx() {
    ShowFx(fxController->summonFx.at(0), "skill_idx_5_1");
    ShowFx(fxController->summonFx.at(1), "skill_idx_5_2");
    for (const auto& fx : fxController->summonFx) HideFxAfter(fx, kArrivalFxSeconds);
}

}  // namespace bf
