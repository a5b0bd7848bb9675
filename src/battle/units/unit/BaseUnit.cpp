// A unit's life from spawn to death. Its targeting and attacks are in UnitActing.cpp, and what the battle does to it is
// in UnitDamage.cpp and UnitConditions.cpp.
#include "battle/units/unit/BaseUnit.h"

#include "battle/combat/attacks/HitscanAttackModule.h"
#include "battle/combat/attacks/MeleeAttackModule.h"
#include "battle/combat/attacks/RangeAttackModule.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/field/GameBoard.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/UnitHitBox.h"
#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/gauges/VitalGaugeController.h"
#include "core/sound/SfxController.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/roster/CardDataArchive.h"

namespace bf {
namespace {

constexpr float kBossScale = 2;
/// However large a boss is drawn, its body stays within the shortest weapon's reach.
constexpr float kLargestBodyRadius = 0.32f;
constexpr float kGaugeAboveHead = 0.08f;
/// How far inside a limit a unit is put that spawned beyond it.
constexpr float kSafeMargin = 0.1f;

// Decides the drawn size, the mass, the enemy skin and, for a boss with given HP, whether its body
// is kinematic. Id 10000 itself already counts as double size.
bool IsDoubleSize(int unitId) { return unitId >= BaseUnit::kLastChampionId; }

// The mass decides how a body fares when units push each other. The heavy types weigh 20 as troops
// and champions but 100 at double size, so a crowd of 3s hardly shifts a boss.
float MassOf(Enums::UnitType type, int unitId) {
    switch (type) {
        using enum Enums::UnitType;
        case Hobbit_Warrior: return 1;
        case Dwarf_HorseRiding:
        case Wizard:
        case WolfRider:
        case Priest:
        case Flytrap: return 5;
        case Giant:
        case Golem:
        case Mini_Golem:
        case Big_Frog:
        case DiamondGolem: return IsDoubleSize(unitId) ? 100 : 20;
        case GuardianKnight: return 100;
        default: return 3;
    }
}

std::string SkinOf(const BaseUnit& unit) {
    if (unit.IsEnemy) return IsDoubleSize(unit.UnitId) ? "default" : "A";
    const bool isGoblinCompanion =
        unit.UnitType == Enums::UnitType::King_Goblin || unit.UnitType == Enums::UnitType::Knight_Goblin;
    const auto* card = CardDataArchive::Instance()->FindByUnit(unit.stat->GetUnitIdInstead());
    if (!card || isGoblinCompanion) return "default";
    return BFR::Constants::GetPromotionSkinName(card->promotion_level.Value());
}

}  // namespace

// Searching upwards serves both colliders, since the body sits on the unit's own node and the hit
// box on a child.
Ref<BaseUnit> BaseUnit::Of(const Collider& collider) { return collider.GetNode().GetInParents<BaseUnit>(); }

const UnitConfig::Unit& BaseUnit::Row() const { return row ? *row : UnitConfig::UnitDict.at(UnitId); }

// Spawning

void BaseUnit::Initialized(int unitId, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target,
                           const SpawnStrength& strength) {
    // An unknown id throws here, before anything on the unit has changed.
    row = &UnitConfig::UnitDict.at(unitId);
    UnitId = unitId;
    IsEnemy = unitId > kLastAllyId;
    AttackType = row->atk_type;
    UnitType = row->unit_type;
    FieldType = row->field_type;
    HeroType = Enums::HeroType::None;
    myFortress = own;
    targetFortress = target;
    // Before the stats, which read the last life's buffs otherwise.
    ResetCondition();
    // ResetCondition leaves these two alone, so they are cleared here, before the new stat block
    // reads them.
    Buff_ATK = Buff_HP = 0;
    // A double-size enemy spawned with its HP given gets a kinematic body, while one that takes
    // its HP from the table stays an ordinary body.
    circleColl->isKinematic = IsDoubleSize(unitId) && strength.hp;

    // The Status constructor reads the row, the type and the side, so those have to be set above.
    stat = CreateStatus(strength);
    // Has to come before BindGauge: it fills the HP and then drops the HP handlers, so a gauge
    // bound earlier would no longer follow.
    stat->Initialized();
    BindGauge(unitId < kLastTroopId ? normalUnitHpCont : heroBossHpCont);
    ClearEvents();
    Subscribe();
    ApplyRank();
    Initialized(spawnPos);
}

void BaseUnit::Initialized(Vec2 spawnPos) {
    // The overload with an id has done this already; the repeat covers callers that enter here
    // directly.
    ResetCondition();
    PlaceAt(spawnPos);
    // Needs PlaceAt first, because it corrects the position that the unit already has.
    MoveToSafeArea();
    originMass = MassOf(UnitType, UnitId);
    UseAttackModule(AttackType);

    initialSkinName = "default";
    // DressForRow needs a table row, so a unit of type None skips it and keeps the skeleton data
    // it has, with the "default" skin.
    if (UnitType != Enums::UnitType::None) DressForRow();
    SetSkeleton();
    fxController->Initialized();
    FxObjectOff();
    // Follows FxObjectOff, which switches effects off, so that an aura shown here stays visible.
    SetBuff();
    JoinSide();

    TargetPos = RealTargetPos = targetFortress ? targetFortress->GetBarricadePoint() : Vec2{};
    currentTargetType = CurrentTargetType::Fortress;
    Face(IsEnemy ? UnitDirection::Left : UnitDirection::Right);
    SetDirection();
    GameManager::Instance()->OnGameEnd.AddOnce(this, &BaseUnit::OnBattleEnd);
    // Assigned directly, because SetState refuses to leave Death, and a unit that comes back from
    // the roster is still in that state. Only then can SetState bring it to Move.
    CurrentState = State::Idle;
    SetState(State::Move);
}

std::unique_ptr<Status> BaseUnit::CreateStatus(const SpawnStrength& strength) {
    return std::make_unique<Status>(*this, strength);
}

void BaseUnit::BindGauge(Ref<VitalGaugeController> gauge) {
    using Gauge = VitalGaugeController::GaugeType;
    normalUnitHpCont->SetActive(false);
    heroBossHpCont->SetActive(false);
    hpCont = gauge;
    // HeroType and UnitId must hold this life's values by now, since they choose the gauge's look.
    hpCont->Initialize(IsHero() ? Gauge::Hero : UnitId > kLastTroopId ? Gauge::Boss : Gauge::Unit, IsEnemy);
    // With false the handler waits for a change. The HP handler below is called at once and draws
    // both values the first time.
    stat->Sp.AddOnChange(false, this, [this] { RefreshGauge(); });
    stat->Hp.AddOnChange(true, this, [this](double hp) {
        RefreshGauge();
        if (hp <= 0) hpCont->SetActive(false);
    });
}

void BaseUnit::RefreshGauge() { hpCont->SetGauge(stat->Hp.Value(), stat->Sp.Value(), stat->MaxHp); }

void BaseUnit::AddHpOnChange(Owner owner, std::function<void(double)> handler) {
    stat->Hp.AddOnChange(true, owner, std::move(handler));
}

// Handlers of the last life must not hear of this one, so whoever wants these events has to
// register after the spawn.
void BaseUnit::ClearEvents() {
    OnAttack.Clear();
    OnDeath.Clear();
    OnDeathInherit.Clear();
}

void BaseUnit::Subscribe() {
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &BaseUnit::OnGetChoice_AB);
    GimmickManager::Instance()->onGimmickBuff.AddOnce(this, &BaseUnit::OnGimmickBuff);
}

// Called from Retire, so that a parked unit no longer reacts to choices and gimmick buffs.
void BaseUnit::Unsubscribe() {
    ChoiceManager_AB::Instance()->OnGetChoice.Remove(this, &BaseUnit::OnGetChoice_AB);
    GimmickManager::Instance()->onGimmickBuff.Remove(this, &BaseUnit::OnGimmickBuff);
}

// The node's scale also enlarges what hangs below it, so values meant as world distances are
// divided by it.
void BaseUnit::ApplyRank() {
    const float size = IsDoubleSize(UnitId) ? kBossScale : 1;
    GetNode().SetScale(size);
    // A boss of size 2 gets a local radius of at most 0.16, which is 0.32 in the world. A body of
    // radius 0.1 stays below the cap and doubles to 0.2.
    circleColl->shape = Shape::Circle(std::min(bodyRadius, kLargestBodyRadius / size));
    // For a boss 0.075 locally, which is again the 0.15 in the world that CenterAnchor adds at
    // either size.
    circleColl->offset = kBodyOffset / size;
    unitObj->Parent()->SetScale(row->scale);
    hitBox->GetNode().SetScale(row->scale);
    // Takes the row's scale back out for champions and bosses: a row scale of 1.25 gives their
    // gauge 0.8.
    hpCont->GetNode().SetScale(UnitId > kLastTroopId ? 1 / row->scale : 1);
}

void BaseUnit::ResetCondition() {
    // Delayed calls of the last life go first, or one of them could later end a condition that
    // belongs to this life.
    KillTweens();
    StopAllRoutines();
    isAttackable = isInjured = isShielderAttack = false;
    IsFreeze = IsFreezeSlow = IsParalysis = IsStun = IsKnockBack = IsWeb = IsUnbeatable = IsForTheKingBuff = false;
    // Whoever marks a champion has to do it after Initialized, which clears both marks here.
    IsChampion = IsFirstChampion = false;
    moveSpdDownCoolTime = remainHealValue = 0;
    Buff_AtkSpd = Shield_Buff_ATK = Shield_Buff_AtkSpd = 0;
    burnOverlapCount = 0;
}

// Corrects a spawn point in three steps: off an obstacle, between the lane's upper and lower
// limits, and for an ally back in front of the enemy fortress. Flying units skip the first step.
void BaseUnit::MoveToSafeArea() {
    // The preview stage lies outside the lane.
    if (!targetFortress) return;
    Vec2 position = Position();
    const auto grid = PathFindingManager::Instance();
    if (const auto& cell = grid->WhereAmI(CenterAnchor());
        FieldType == Enums::FieldType::Ground && grid->IsObstacle(cell)) {
        // Without a free node the position stays as it is, and the limits below still apply.
        if (const auto* safe = grid->GetNearestSafeNode(cell, CenterAnchor()))
            position = grid->GetNodePosition(safe->X, safe->Y);
    }

    const auto board = GameBoard::Instance();
    // The limit itself counts as outside. With a top limit of 3, a unit at 3.4 or exactly at 3 is
    // put at 2.9.
    if (position.y >= board->Limit_Top_Y) position.y = board->Limit_Top_Y - kSafeMargin;
    if (position.y <= board->Limit_Bottom_Y) position.y = board->Limit_Bottom_Y + kSafeMargin;

    if (!IsEnemy && targetFortress->hitBoxCont) {
        // The left edge is the side that allies march towards. With the edge at 8, an ally spawned
        // at 8.5 is put at 7.9.
        const float front = targetFortress->hitBoxCont->Left().x;
        if (position.x > front) position.x = front - kSafeMargin;
    }
    PlaceAt(position);
}

// Leaves one of the three modules active. The type has to be among those listed, because
// attackModule keeps its earlier value otherwise.
void BaseUnit::UseAttackModule(Enums::AttackType type) {
    const std::pair<Enums::AttackType, Ref<AttackModule>> modules[] = {{Enums::AttackType::Melee, meleeModule},
                                                                       {Enums::AttackType::Range, rangeModule},
                                                                       {Enums::AttackType::Hitscan, hitscanModule}};
    for (const auto& [kind, module] : modules) {
        // An attack that was cut short has left its module waiting for the next "attack" event.
        skeleton->OnEvent.RemoveAll(module);
        module->SetActive(kind == type);
        if (kind == type) attackModule = module;
    }
    attackModule->Initialized(this);
}

void BaseUnit::DressForRow() {
    skeleton->SetData(ItemSpineContainer::Instance()->GetUnitSpine(Row().resource_idx));
    initialSkinName = SkinOf(*this);
}

void BaseUnit::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    // The default arguments also put the idle and walk clips back to their plain names, in case
    // the last life used others.
    SetAnimNames("attack");
}

void BaseUnit::InitializedSkeleton(const std::string& skinName) {
    skeleton->SetSkin(skinName);
    skeleton->ClearState();
    skeleton->timeScale = 1;
    skeleton->unscaledTime = false;
    SpineRenderCont->Initialized();
    // Works because ResetCondition has already lifted the freeze, whose tint would otherwise stay.
    SetSkinColor(ColorState::Normal);
    if (const auto* figure = skeleton->Data()) {
        // Measured from the figure's bounds: a top edge at 0.9 puts the gauge at 0.98. Without
        // skeleton data the gauge stays where it is.
        gaugeObject->SetLocalPosition({0, figure->Bounds().max.y + kGaugeAboveHead});
    }
}

void BaseUnit::SetAnimNames(std::string attack, std::string idle, std::string walk) {
    atkAnimName = std::move(attack);
    idleAnimName = std::move(idle);
    walkAnimName = std::move(walk);
    // Needs the skeleton's data in place. If the clip is missing, atkAnimLength keeps its value.
    if (skeleton->HasClip(atkAnimName)) atkAnimLength = skeleton->Duration(atkAnimName);
}

void BaseUnit::FxObjectOff() {
    for (const auto& effect : fxParent->ChildNodes()) {
        const bool isGroup = effect->ChildCount() > 0;
        for (const auto& member : effect->ChildNodes()) member->SetActive(false);
        // A group stays on with its members hidden, so that showing one member later is enough. An
        // effect without children is itself hidden.
        effect->SetActive(isGroup);
    }
    fxController->SetChampionAuroraFx(UnitId > kLastTroopId && !IsDoubleSize(UnitId));
}

void BaseUnit::JoinSide() {
    GetNode().layer = hitBox->GetNode().layer = field::SideLayer(IsEnemy);
    const bool flies = FieldType == Enums::FieldType::Sky;
    circleColl->group = flies ? field::kSkyGroup : field::kGroundGroup;
    // Ground units and flyers are in different groups and so pass through each other. Both stop at
    // walls, but obstacles hold up ground units alone.
    circleColl->pushes = circleColl->group | field::kWallGroup | (flies ? 0 : field::kObstacleGroup);
    circleColl->SetEnabled(true);
    hitBox->SetEnabled(true);
}

void BaseUnit::SetPreview(int unitId) {
    Face(unitId < kLastAllyId ? UnitDirection::Right : UnitDirection::Left);
    // Death serves as the off switch here, since no SetState leads out of it. Call this after
    // Initialized, which would set the state and the pushes anew.
    CurrentState = State::Death;
    // The script alone moves it.
    circleColl->pushes = 0;
}

// Id 0 lies below kLastAllyId, so a hero faces right.
void BaseUnit::SetPreview(Enums::HeroType) { SetPreview(0); }

// News from the battle

void BaseUnit::OnGetChoice_AB(int) {
    if (IsEnemy) return;
    const float oldMaxHp = stat->MaxHp;
    stat->UpdateSpec();
    // The HP moves by the same amount as the maximum. From 50 of 100, a new maximum of 120 gives
    // 70; from 30 of 100, a new maximum of 60 would give -10, which becomes 0 and is fatal below.
    stat->Hp.SetValue(std::clamp<double>(stat->Hp.Value() + (stat->MaxHp - oldMaxHp), 0, stat->MaxHp));
    // A choice that trades HP for more troops can take more than a wounded unit has left.
    DieIfSpent();
}

void BaseUnit::OnGimmickBuff(bool isEnemyBuff) {
    if (isEnemyBuff != IsEnemy) return;
    // Only the maximum HP and the attack are worked out again, as the gimmick buffs enter no other
    // stat.
    const float oldMaxHp = std::exchange(stat->MaxHp, stat->GetFinalMaxHp());
    const double inProportion = stat->Hp.Value() * stat->MaxHp / oldMaxHp;
    // Here the HP keeps its share: 40 of 100 becomes 60 of 150. When the maximum shrinks, the HP
    // is left as it is.
    if (inProportion >= stat->Hp.Value()) stat->Hp.SetValue(std::min<double>(inProportion, stat->MaxHp));
    stat->AttackPower = stat->GetFinalAtk();
}

void BaseUnit::OnBattleEnd() {
    // Unsubscribe does not cover OnGameEnd, so a retired unit can still be called here.
    if (IsDead()) return;
    KillTweens();
    SetState(State::Idle);
}

// Death

void BaseUnit::Death() {
    // Read before the unit goes back to the roster, since Retire moves it to the parking spot.
    // Handlers of OnDeath should use the position they are given.
    const Vec2 position = Position();
    UnitManager::Instance()->ReturnUnit(this);
    OnDeath(position);
    OnDeathInherit();
    if (IsEnemy) RewardKill();
    FxManager::Instance()->PlayDeatFx(position);
}

void BaseUnit::Retire() {
    CurrentState = State::Death;
    KillTweens();
    Unsubscribe();
    GetNode().SetPosition(field::kParkingSpot);
}

// Runs after the unit has been returned and relies on UnitId and IsFirstChampion lasting until the
// next spawn.
void BaseUnit::RewardKill() {
    SfxController::Instance()->PlayEnemeyDieSfx()->Play();
    const bool isNormalMode = GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode;
    // In normal mode the first champion gives the boss choice instead of experience. Elsewhere it
    // gives experience like other enemies with a table row.
    if (isNormalMode && UnitId > kLastTroopId && IsFirstChampion) {
        ChoiceManager_AB::Instance()->GetBossChoice();
    } else if (row) {
        ChoiceManager_AB::Instance()->AddExp(UnitId);
    }
    CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::KillEnemy, 1);
}

// Timers and clips

Tween BaseUnit::After(float seconds, Action callback) { return tween::Delay(GetNode(), seconds, std::move(callback)); }

void BaseUnit::KillTweens() {
    // Delayed calls belong to the node, while other tweens may belong to the component, so both
    // owners are cleared.
    tween::Kill(GetNode());
    tween::Kill(this);
}

SkeletonRenderer& BaseUnit::AddFx(Node& parent, std::string_view skeletonName, int order) {
    return AddEffect(parent, skeletonName, order);
}

void BaseUnit::Loop(SkeletonRenderer& view, const std::string& clip) {
    // Without this check a call in each frame would start the clip over and hold it at its
    // beginning.
    if (!view.IsPlaying(clip)) view.Play(clip, true);
}

void BaseUnit::PlayOnce(SkeletonRenderer& view, std::string_view clip, float speed) { view.Play(clip, false, speed); }

void BaseUnit::ShowFx(Ref<SkeletonRenderer> fx, std::string_view clip, bool loop) {
    // Calls off a pending HideFxAfter, which would otherwise switch the effect off in the middle
    // of its new run.
    if (fx->IsActiveSelf()) tween::Kill(fx);
    ShowEffect(*fx, clip, loop);
}

void BaseUnit::ReplayFx(Ref<SkeletonRenderer> fx, bool loop) {
    // An effect that has not played yet has no current clip and falls back to its starting clip.
    const std::string clip = fx->CurrentClip().empty() ? fx->startingClip : fx->CurrentClip();
    ShowFx(fx, clip, loop);
}

Tween BaseUnit::HideFxAfter(Ref<SkeletonRenderer> fx, float seconds) {
    // Owned by the effect so that ShowFx can cancel it, and by the unit's node so that KillTweens
    // ends it too.
    return tween::Delay(fx, seconds, [fx] { fx->SetActive(false); }).AlsoOwnedBy(GetNode());
}

}  // namespace bf
