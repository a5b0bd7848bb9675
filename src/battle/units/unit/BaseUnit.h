#pragma once

#include <memory>

#include "battle/units/field/Battlefield.h"
#include "battle/units/unit/Status.h"
#include "core/skeleton/SpineRenderController.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tween.h"

namespace bf {

class AttackModule;
class Collider;
class Fortress;
class HitscanAttackModule;
class MeleeAttackModule;
class RangeAttackModule;
class UnitFxController;
class UnitHitBox;
class VitalGaugeController;

/// A fighter of either side. In every frame it picks a target, walks until that is in reach and attacks on its cadence;
/// its attack module deals the damage when the clip reaches its "attack" event. Unit classes and heroes change single
/// steps of this.
///
/// A delayed call owned by the unit's node ends when the unit dies or spawns again.
class BaseUnit : public Component {
public:
    BF_NESTED_ENUM(State, Idle = 0, Move = 1, Attack = 2, Death = 3);
    BF_NESTED_ENUM(UnitDirection, Left = 0, Right = 1);
    BF_NESTED_ENUM(CurrentTargetType, Fortress = 0, Unit = 1, Neutral = 2);
    using ColorState = SpineRenderController::ColorState;

    // A unit's id tells its rank: above each of these it is an enemy, a champion, a boss.
    static constexpr int kLastAllyId = 1000;
    static constexpr int kLastTroopId = 5000;
    static constexpr int kLastChampionId = 10000;
    /// From the feet to the middle of the round body.
    static constexpr Vec2 kBodyOffset{0, 0.15f};

    /// The unit that a body or hit box belongs to; empty for any other collider.
    static Ref<BaseUnit> Of(const Collider& collider);

    // Spawning

    /// Without fortresses the unit only stands there, as on the preview stage.
    void Initialized(int unitId, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target,
                     const SpawnStrength& strength = {});
    /// The part of the set-up that heroes share and unit classes extend.
    virtual void Initialized(Vec2 spawnPos);
    /// For the template, once all common parts exist: adds those that only this class has.
    virtual void BuildParts() {}
    virtual void InitializedSkeleton(const std::string& skinName);
    virtual void FxObjectOff();
    /// Faces the unit by its side and keeps all battle logic from running.
    void SetPreview(int unitId);
    void SetPreview(Enums::HeroType heroType);
    void SetIsChampion(bool value = true) { IsChampion = value; }
    void SetIsFirstChampion(bool value = true) { IsFirstChampion = value; }
    /// For the roster: parks the unit and ends all that it still had running.
    void Retire();
    void SetUnitType(Enums::UnitType type) { UnitType = type; }
    /// The handler is called at once, and then for as long as this life lasts.
    void AddHpOnChange(Owner owner, std::function<void(double)> handler);

    // What it is and where

    /// Throws for a hero or walker, which has none.
    const UnitConfig::Unit& Row() const;
    Vec2 Position() const { return GetNode().Position(); }
    Vec2 CenterAnchor() const { return Position() + kBodyOffset; }
    /// The position of `RealCenterAnchor`.
    Vec2 RealCenter() const { return RealCenterAnchor->Position(); }
    bool IsHero() const { return HeroType != Enums::HeroType::None; }
    bool IsDead() const { return CurrentState == State::Death; }
    /// A flytrap on the move, which nothing can hit.
    bool IsBurrowed() const { return UnitType == Enums::UnitType::Flytrap && CurrentState == State::Move; }
    bool IsFacingLeft() const { return unitDirection == UnitDirection::Left; }
    bool IsCC() const { return IsFreeze || IsParalysis || IsStun; }

    // Acting

    /// Nothing leads out of Death, and Attack is ignored until the attack is ready.
    virtual void SetState(State next);
    /// Picks the target and the state that goes with it.
    virtual void GetTargetPos();
    /// Faces `TargetPos`.
    virtual void SetDirection();
    virtual float GetFinalMoveSpeed() const;
    float GetFinalAttackCoolTime() const;
    /// Sets the attack timer back by this share of the interval.
    void DecreaseAttackCoolTime(float value) { stat->CurrentAtkSpd -= value * stat->AtkSpd; }
    virtual void OnGetChoice_AB(int choiceId);
    void OnGimmickBuff(bool isEnemyBuff);

    // Damage

    /// The whole order: dodge, invulnerability, critical hit, modifiers, number. The attacker may be empty.
    virtual void SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate);
    virtual void SetDamage(Enums::AttackType attackType, double damage);
    /// The last step alone: shield first, then HP. A unit left without HP dies at the end of the frame.
    virtual void SetDamage(double damage);
    void SetDamage_Preview(double damage);
    void PlayDamageFx(int damage, Enums::DamageColor damageColor, bool unscaledTime = false);
    void SetBurn(double damagePerTick, int tickCount);
    void SetUnbeatable(float seconds);
    /// No more heals or shields in this life.
    void SetInjury();
    virtual void ExecutedByGrimReaper();

    // Shields and heals

    virtual void SetShield(double amount);
    virtual void SetShieldBuff(float atk, float atkSpd);
    void SetShieldByTurtle(double amount);
    virtual void GetHealed(float amount, Ref<BaseUnit> healer = {});
    virtual void GetHealedByWorldTree(float amount, bool unscaledTime);
    virtual void GetHealedNormalFx();
    virtual void GetHealedTemplepriestFx();
    void PlayHealTextFx(int amount, bool unscaledTime = false);

    // Crowd control

    virtual void SetFreeze(float seconds);
    virtual void SetStun(float seconds);
    void SetParalysis(float seconds);
    /// Towards its own fortress.
    virtual void SetKnockBack(float distance, float duration, bool includeBoss = false);
    virtual void GetSpiderWeb(float seconds);
    void StopSpiderWeb();
    void ResetCC();
    /// A long stun during which nothing can touch it.
    void GetStiff();
    /// No tint replaces that of a freeze.
    virtual void SetSkinColor(ColorState colorState);

    // Buffs

    /// Works the stats out again and shows the aura that applies.
    void SetBuff();
    void SetForTheKing(float seconds);
    void SetOnOffChampionBuff();
    virtual void SetSylphBuff() { SetBuff(); }
    void GetShielderAttack(float buff, float seconds);
    void HeroAndBossBuffFx();
    void SetHeroAppearanceBuff();
    void DwarfBlacksmithFx();
    void SummonFx();

    // Parts, filled by the template

    Ref<Node> gaugeObject;
    Ref<VitalGaugeController> normalUnitHpCont;
    Ref<VitalGaugeController> heroBossHpCont;
    /// The one of the two that is in use.
    Ref<VitalGaugeController> hpCont;
    /// What attacks hit, on a child.
    Ref<Collider> hitBox;
    Ref<UnitHitBox> hitBoxCont;
    /// The body that pushes others by its mass, on the unit's own node.
    Ref<Collider> circleColl;
    float bodyRadius = 0;
    Ref<MeleeAttackModule> meleeModule;
    Ref<RangeAttackModule> rangeModule;
    Ref<HitscanAttackModule> hitscanModule;
    /// The one of the three that is in use.
    Ref<AttackModule> attackModule;
    /// What projectiles aim at.
    Ref<Node> RealCenterAnchor;
    /// The figure and the modules; mirrored to face left.
    Ref<Node> unitObj;
    Ref<SkeletonRenderer> skeleton;
    Ref<SpineRenderController> SpineRenderCont;
    Ref<UnitFxController> fxController;
    Ref<Node> fxParent;

    // This life

    std::unique_ptr<Status> stat = std::make_unique<Status>();
    bool IsEnemy = false;
    /// 0 for heroes and walkers.
    int UnitId = 0;
    Enums::HeroType HeroType = Enums::HeroType::None;
    Enums::UnitType UnitType = Enums::UnitType::None;
    Enums::AttackType AttackType = Enums::AttackType::Melee;
    Enums::FieldType FieldType = Enums::FieldType::Ground;
    State CurrentState = State::Idle;
    UnitDirection unitDirection = UnitDirection::Right;
    CurrentTargetType currentTargetType = CurrentTargetType::Fortress;
    /// The next point it walks to, and the point it attacks. The origin means none.
    Vec2 TargetPos;
    Vec2 RealTargetPos;
    Ref<Fortress> myFortress;
    Ref<Fortress> targetFortress;
    bool isAttackable = false;
    bool IsChampion = false;
    /// Its death opens the boss choice.
    bool IsFirstChampion = false;

    bool IsFreeze = false;
    bool IsFreezeSlow = false;
    bool IsParalysis = false;
    bool IsStun = false;
    bool IsKnockBack = false;
    bool IsWeb = false;
    bool IsUnbeatable = false;
    bool IsForTheKingBuff = false;
    bool isInjured = false;
    bool isShielderAttack = false;
    /// Seconds left of a slow.
    float moveSpdDownCoolTime = 0;
    /// Multipliers, with 0 for none.
    float Buff_ATK = 0;
    float Buff_HP = 0;
    /// Fractions added to 1.
    float Buff_AtkSpd = 0;
    float Shield_Buff_ATK = 0;
    float Shield_Buff_AtkSpd = 0;

    float originMass = 1;
    std::string atkAnimName = "attack";
    std::string idleAnimName = "idle";
    std::string walkAnimName = "walk";
    float atkAnimLength = 0;
    std::string initialSkinName = "default";

    // All three are cleared at every spawn.
    Event<> OnAttack;
    Event<Vec2> OnDeath;
    Event<> OnDeathInherit;

protected:
    /// How a class's choice of target differs from the common one.
    struct Targeting {
        /// Which units take the way round rocks.
        enum class Detour { GroundUnits, All, None };

        bool fogShortensReach = true;
        Detour detour = Detour::GroundUnits;
        /// Otherwise it only takes its stand in front of the target.
        bool attacks = true;
    };

    void OnFrame() override;
    void OnPhysicsStep() override;

    virtual std::unique_ptr<Status> CreateStatus(const SpawnStrength& strength);
    virtual void SetSkeleton();
    virtual void GetIdleAnim() { Loop(*skeleton, idleAnimName); }
    virtual void GetMoveAnim() { Loop(*skeleton, walkAnimName); }
    virtual void GetAttackAnim(float attackSpeed) { PlayOnce(*skeleton, atkAnimName, attackSpeed); }
    /// Plays the attack and ends it in Idle.
    virtual void Attack(float attackSpeed);
    virtual void Death();
    virtual void AnimationSettingForSpecialChoice() {}
    virtual void OnBattleEnd();

    // Steps of the spawn

    /// Makes the stat block drive one of the two gauges, which stays hidden until the first hit.
    void BindGauge(Ref<VitalGaugeController> gauge);
    void ClearEvents();
    /// Clears every status flag and timer, and ends the delayed calls of the last life.
    void ResetCondition();
    /// Puts the body and the hit box on the side's layer, and makes the body push its like.
    void JoinSide();
    void UseAttackModule(Enums::AttackType type);
    /// Also takes the attack's length from its clip.
    void SetAnimNames(std::string attack, std::string idle = "idle", std::string walk = "walk");

    // Steps of the frame

    /// The battle is on and the fortress it marches on still stands.
    bool IsFighting() const;
    void CountDownSlow();
    /// What it does of its own accord in a frame in which nothing holds it: it picks a target and counts to its
    /// next attack.
    virtual void Act();
    void AdvanceAttackTimer();
    /// The fortress when in reach, else the nearer of the nearest opponent and building, else the march on the
    /// fortress.
    void ChooseTarget();
    /// The point that the targeting measures from.
    virtual Vec2 ReachOrigin() const { return CenterAnchor(); }
    virtual bool IsBarricadeInReach(Vec2 origin, Vec2 barricade, float reach) const;
    virtual bool IsTargetInReach(Vec2 origin, Vec2 point, float reach) const;
    /// A healer's targeting: the wounded ally, or without one a stand before the next building or the fortress.
    void HeadForPatient(Ref<BaseUnit> patient);
    /// Sets `TargetPos` to the next step towards the point.
    void WalkToward(Vec2 point);
    float Reach() const;
    /// How fast it walks in this physics step.
    virtual float StepSpeed() { return GetFinalMoveSpeed(); }
    /// One physics step towards `TargetPos`.
    void Walk(float speed);
    void PlaceAt(Vec2 position);
    void Face(UnitDirection direction);

    // Steps of an attack

    /// The clip speed at which an attack fits into its interval.
    virtual float AttackSpeed() const;
    /// Clears the track and starts the attack timer afresh.
    void SpendAttack();
    void EndAttackAfter(float seconds);
    void SetMass(float mass);

    void RefreshGauge();
    void AddHp(float amount);
    void DieIfSpent();
    /// What an enemy's death gives the player.
    void RewardKill();
    /// A delayed call in game time that ends with this life.
    Tween After(float seconds, Action callback);
    /// Ends every delayed call and tween of the unit.
    void KillTweens();

    /// Adds one of a class's own effects, hidden. An order below 0 is behind the figure.
    static SkeletonRenderer& AddFx(Node& parent, std::string_view skeletonName, int order = 1);
    /// Keeps a clip looping at normal speed.
    static void Loop(SkeletonRenderer& view, const std::string& clip);
    static void PlayOnce(SkeletonRenderer& view, std::string_view clip, float speed);
    /// Shows an effect and starts a clip on it.
    static void ShowFx(Ref<SkeletonRenderer> fx, std::string_view clip, bool loop = false);
    /// The same with the effect's own clip.
    static void ReplayFx(Ref<SkeletonRenderer> fx, bool loop);
    /// Shows a looping effect unless it shows already, or hides it.
    static void KeepFx(Ref<SkeletonRenderer> fx, std::string_view clip, bool isOn);
    /// Showing the effect again calls this off.
    Tween HideFxAfter(Ref<SkeletonRenderer> fx, float seconds);
    void ShowHealFx(Ref<SkeletonRenderer> fx, std::string_view clip);
    void ShowWorldTreeHeal(bool unscaledTime);

    Targeting targeting;
    /// The running attack's return to Idle.
    Tween attackEnd;

private:
    void ApplyRank();
    void DressForRow();
    void MoveToSafeArea();
    void Subscribe();
    void Unsubscribe();
    void AimAt(CurrentTargetType type, Vec2 walkPoint, Vec2 attackPoint);
    void Engage(bool inReach);
    void TakeHit(Ref<BaseUnit> attacker, double damage, float criticalRate);
    void LoseHp(double damage);
    void Disable(bool BaseUnit::*flag, Ref<SkeletonRenderer> fx, float seconds);
    bool IsUntouchable() const;
    void SlowAfterFreeze(float seconds);
    void Thaw();
    /// Adds HP, and shows the number on an ally.
    void Heal(float amount, bool unscaledTime = false);
    void ShowAura();
    void ShowChampionAura(bool isOn);
    void ShowHeroAura(bool isOn);
    Routine DieAtEndOfFrame();
    Routine OverflowHeal(int tickCount);

    const UnitConfig::Unit* row = nullptr;
    /// The shares of speed that a running web and a freeze's after-effect take.
    float webSlow = 0;
    float freezeSlow = 0;
    int burnOverlapCount = 0;
    float remainHealValue = 0;
    RoutineHandle templepriestSpecialHealCoroutine;
};

}  // namespace bf
