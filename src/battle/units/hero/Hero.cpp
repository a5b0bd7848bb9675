/*
 * Deploys a hero and works out its stats. The longer Initialized sets the identity, fortresses and
 * stats, empties the events and passes on to the shorter one, which runs the base setup and shows
 * the arrival effects. HStatus reads the level once, when it is built, so a level gained later
 * counts from the next deployment.
 */
#include "battle/units/hero/Hero.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/flow/GameManager.h"
#include "config/heroes/HeroConfig.h"
#include "config/units/GetBonusConfig.h"
#include "core/gauges/VitalGaugeController.h"
#include "data/roster/HeroDataArchive.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kHeroMass = 10;
constexpr float kArrivalFxSeconds = 1;

const HeroConfig::Hero& RowOf(const BaseUnit& hero) { return HeroConfig::HeroDict.at(hero.HeroType); }
int LevelOf(const BaseUnit& hero) { return HeroDataArchive::Instance()->HeroDict.at(hero.HeroType).level; }

}  // namespace

void Hero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    HeroType = hero_type;
    // Heroes have no unit type; UnitManager recognises them by this None.
    UnitType = Enums::UnitType::None;
    IsEnemy = false;
    AttackType = RowOf(*this).atk_type;
    FieldType = RowOf(*this).field_type;
    myFortress = own;
    targetFortress = target;
    ResetCondition();
    Buff_ATK = Buff_HP = 1;

    // Needs HeroType, which picks both the config row and the level.
    stat = std::make_unique<HStatus>(*this);
    BindGauge(heroBossHpCont);
    ClearEvents();
    OnSkillCooltimeChange.Clear();
    OnSkillGaugeChange.Clear();
    OnSkillUsable.Clear();
    // Listeners must therefore be added after the deployment, never before it.
    OnSetAlliesSylphBuff.Clear();
    Initialized(spawnPos);
}

void Hero::Initialized(Vec2 spawnPos) {
    BaseUnit::Initialized(spawnPos);
    originMass = kHeroMass;
    // Outside play, the hero appears without arrival effects.
    if (!GameManager::IsPlaying()) return;
    for (const auto& fx : std::span(fxController->heroAppearanceFx).first(2)) {
        ReplayFx(fx, false);
        HideFxAfter(fx, kArrivalFxSeconds).RealTime();
    }
}

void Hero::Death() {
    KillTweens();
    const Vec2 position = Position();
    OnDeath(position);
    OnDeathInherit();
    FxManager::Instance()->PlayDeatFx(position);
    SetActive(false);
    // Fired after the hero is switched off, so listeners that ask IsHeroAlive already get false.
    if (HeroType == Enums::HeroType::Hero_Archer) OnSetAlliesSylphBuff();
}

// A hero's attack speed depends on its level alone, so the aura does not change it.
void Hero::SetSylphBuff() { stat->AtkSpd = stat->GetFinalAtkSpd(); }

int Hero::Level() const { return LevelOf(*this); }

std::vector<HeroTraitConfig::Trait> Hero::SkillTraits() const {
    return HeroTraitConfig::GetReachedTraits(HeroType, Level(), HeroTraitConfig::TraitType::FirstSkillUpgrade);
}

// The caller must reset current once this returns true, or OnSkillUsable fires again on the next
// call.
bool Hero::ChargeSkill(float& current, float cooldown) {
    current += Time::Delta();
    if (current < cooldown) return false;
    OnSkillUsable();
    return true;
}

HStatus::HStatus(BaseUnit& hero) : hero_level(LevelOf(hero)) {
    myUnit = &hero;
    BaseHp = RowOf(hero).GetHp(hero_level);
    BaseAtk = RowOf(hero).GetAtk(hero_level);
    // Comes last, since the GetFinal methods read myUnit and the base values.
    Initialized();
}

float HStatus::GetFinalAtk() {
    float value = BaseAtk;
    GetSkillAtkSpec(value);
    GetBonusAtkSpec(value);
    return SnapToThousandth(value);
}

float HStatus::GetFinalMaxHp() {
    float value = BaseHp;
    GetSkillHpSpec(value);
    GetBonusHpSpec(value);
    return SnapToThousandth(value);
}

// A bonus of 0.15 turns 200 into 230; health takes the same share.
void HStatus::GetBonusAtkSpec(float& value) const { value *= 1 + GetBonusConfig::GetHeroBonus(); }

// The reciprocal of the table value: 2 gives 0.5.
float HStatus::GetFinalAtkSpd() { return 1 / RowOf(*myUnit).GetAtkSpd(hero_level); }
float HStatus::GetFinalMoveSpeed() { return RowOf(*myUnit).GetMoveSpd(hero_level); }
float HStatus::GetFinalAttackRange() { return RowOf(*myUnit).GetAtkRange(hero_level); }
float HStatus::GetFinalSplashDist() { return RowOf(*myUnit).factor_1; }

}  // namespace bf
