/*
 * Runs a tower through two states, neutral and captured. While it is neutral, both sides drain
 * their halves of the contest; once captured, it has a single pool of HP that only the holder's
 * opponent can drain. Either way the last hit leads to TowerRebuilding, which blocks damage for a
 * moment, and then to HandOver, which gives the tower to the attacker's side. OnFrame turns the
 * cannon only while the tower is held and standing.
 */
#include "battle/combat/gimmicks/Gimmick_NeutralTower.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/gauges/BaseHpController.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

using Enums::OrganizationType;

// Shorter than the rebuilding, so the gauge has faded out before the look changes.
constexpr float kGaugeFadeSeconds = 0.8f;
constexpr float kRebuildSeconds = 1;
constexpr float kCannonScale = 0.8f;

struct DamageStage {
    /// Shown while the weaker half is below this share of itself.
    float share;
    const char* clip;
    bool loops;
};
// Ordered from the worst damage to the least, because the first stage that fits is the one shown.
constexpr DamageStage kDamageStages[] = {
    {0.3f, "castle_03", true}, {0.5f, "castle_02", true}, {0.7f, "castle_01", false}};

}  // namespace

void Gimmick_NeutralTower::Initialized(const std::vector<int>& collision_size, double attack, double fullHp,
                                       float attackSpeed, float attackRange, float factor1, float factor2) {
    // A hand-over still waiting from an earlier use would otherwise capture the fresh tower.
    tween::Kill(this);
    ResetContest(collision_size, fullHp);
    // HandOver moves the node to the layer of its holder, so a reused tower has to be moved back.
    GetNode().layer = field::kNeutralLayer;
    isAttack = false;
    atk = attack;
    atk_spd = attackSpeed;
    atk_range = attackRange;
    factor_1 = factor1;
    factor_2 = factor2;

    neutralTowerSpineRenderController->Initialized();
    for (const auto& tint : towerSpineRenderControllers) tint->Initialized();
    neutralTowerSkeleton->Play("castle_00");
    neutralHpController->SetAlpha(1);
    ShowContest(*neutralHpController);
    neutralTowerObject->SetActive(true);
    towerObject->SetActive(false);
}

void Gimmick_NeutralTower::SetDamage(bool isEnemy, double damage, bool) {
    organizationType == OrganizationType::Neutral ? DamageNeutral(isEnemy, damage) : DamageCaptured(isEnemy, damage);
}

void Gimmick_NeutralTower::DamageNeutral(bool isEnemy, double damage) {
    // The flash comes before the check, so a tower that is being rebuilt still reacts to hits but
    // loses no HP.
    neutralTowerSpineRenderController->PlayHitColorFx();
    if (isDestory) return;
    const bool isWon = Contest(isEnemy, damage);
    RefreshNeutralLook();
    if (isWon) TowerRebuilding(isEnemy);
}

void Gimmick_NeutralTower::DamageCaptured(bool isEnemy, double damage) {
    for (const auto& tint : towerSpineRenderControllers) tint->PlayHitColorFx();
    // Turns away hits by the holder's own side, as well as any hit during the rebuilding.
    if (!IsTargetFor(isEnemy)) return;
    cannonTowerHp -= damage;
    towerHpController->SetGauge(cannonTowerHp, hp);
    if (cannonTowerHp <= 0) TowerRebuilding(isEnemy);
}

void Gimmick_NeutralTower::RefreshNeutralLook() {
    ShowContest(*neutralHpController);
    for (const auto& [share, clip, loops] : kDamageStages) {
        // With halves of 500, a weaker half of 240 is not below 150 but is below 250, so castle_02
        // plays. From 350 upwards the current clip stays.
        if (std::min(humanHp, enemyHp) >= share * halfHp) continue;
        // Without the check, each hit within a stage would start its clip again.
        if (!neutralTowerSkeleton->IsPlaying(clip)) neutralTowerSkeleton->Play(clip, loops);
        return;
    }
}

void Gimmick_NeutralTower::TowerRebuilding(bool isEnemy) {
    isDestory = true;
    Ref<BaseHpController> gauge = towerHpController;
    // The holder changes only in HandOver, so here it still tells which of the two gauges is on
    // show.
    if (organizationType == OrganizationType::Neutral) gauge = neutralHpController;
    tween::Value(this, 1, 0, kGaugeFadeSeconds, [gauge](float alpha) { gauge->SetAlpha(alpha); });
    tween::Delay(this, kRebuildSeconds, [this, isEnemy] { HandOver(isEnemy); });
}

void Gimmick_NeutralTower::HandOver(bool isEnemy) {
    organizationType = isEnemy ? OrganizationType::Enemy : OrganizationType::Human;
    GetNode().layer = field::SideLayer(isEnemy);
    // The full HP, so retaking a tower of 1000 costs 1000, while winning it from neutral costs
    // 500.
    cannonTowerHp = hp;
    currentAttackCooltime = 0;
    isAttack = isDestory = false;

    neutralTowerObject->SetActive(false);
    towerObject->SetActive(true);
    towerHpController->SetIsEnemy(isEnemy);
    towerHpController->SetAlpha(1);

    const std::string_view side = isEnemy ? "undead" : "human";
    // The three parts share one set of data per side and differ by clip, such as
    // castle_human_front or castle_undead_cannon_idle.
    for (const auto& [art, part] :
         {std::pair{towerFrontSkeleton, "front"}, {towerBackSkeleton, "back"}, {towerCannonSkeleton, "cannon_idle"}}) {
        art->SetData(fmt::format("captured_tower_{}", side));
        art->Play(fmt::format("castle_{}_{}", side, part));
    }
    // The enemy's cannon is mirrored by a negative width; OnFrame reverses its direction to match.
    cannonTransform->SetScale({isEnemy ? -kCannonScale : kCannonScale, kCannonScale});
    cannonTransform->SetRotation(0);
}

void Gimmick_NeutralTower::OnFrame() {
    if (organizationType == OrganizationType::Neutral || isDestory) return;
    if (!isAttack) {
        // Counts in aims rather than seconds: at an atk_spd of 2 it reaches 1 after half a second.
        currentAttackCooltime += Time::Delta() * atk_spd;
        if (currentAttackCooltime < 1) return;
        currentAttackCooltime = 0;
        isAttack = true;
    }

    const auto aim = FindAimPoint();
    // isAttack stays set, so the search is repeated every frame and the cannon turns as soon as an
    // opponent comes into range.
    if (!aim) return cannonTransform->SetRotation(0);
    const Vec2 direction = (*aim - cannonTransform->Position()).Normalized();
    cannonTransform->SetRight(organizationType == OrganizationType::Enemy ? -direction : direction);
    isAttack = false;
}

std::optional<Vec2> Gimmick_NeutralTower::FindAimPoint() {
    const Vec2 center = CenterAnchor();
    // Squared, because the distances below are squared too: a range of 3 is compared as 9.
    const float reach = atk_range * atk_range;

    const auto mode = GameModeManager::Instance()->CurrentModeController();
    const auto fortress = organizationType == OrganizationType::Enemy ? mode->myFortress : mode->enemyFortress;
    // A standing fortress in range comes first, even when a unit or a building is nearer.
    if (fortress && !fortress->isRuined && (fortress->GetBarricadePoint() - center).SqrLength() < reach) {
        return fortress->GetBarricadePoint();
    }

    const auto unit = UnitManager::Instance()->GetTargetUnit(*this);
    const auto building = GimmickManager::Instance()->GetNearestNeutral(*this);
    const float toUnit = unit ? field::SqrDepthDistance(center, unit->CenterAnchor()) : strike::kFar;
    const float toBuilding =
        building ? field::SqrDepthDistance(center, GimmickManager::GetNearestAnchor(center, *building)) : strike::kFar;
    // Also covers the case that neither exists, as both distances are then kFar. This relies on
    // kFar being greater than any reach.
    if (std::min(toUnit, toBuilding) > reach) return std::nullopt;
    // Past the range check the nearer one exists. A tie goes to the unit.
    return toUnit > toBuilding ? building->CenterAnchor() : unit->RealCenter();
}

}  // namespace bf
