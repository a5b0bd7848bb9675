/*
 * Moves a projectile along an arc and takes it out of play once it hits or lands. The `Fire`
 * overloads all end in the plain one, which sets position, layer, target mask and destination and
 * starts the flight coroutine. A unit's shot needs its owner set beforehand, because the Hawk's
 * clip depends on it. `RemoveMissile` ends the flight, and the subclasses put their landing or
 * explosion in front of it.
 */
#include "battle/combat/missiles/Missile.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/units/classes/Hawk.h"
#include "core/Constants.h"
#include "data/roster/CardDataArchive.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

int PromotionLevel(Enums::UnitType unitType) {
    return CardDataArchive::Instance()->PromotionOf(UnitConfig::GetUnitId(unitType));
}

}  // namespace

std::string RaidEffectClip(std::string_view skinName) {
    // The length test is needed because `find` also matches an empty name, at 0, and a run such as
    // "AB". "B" is found at 1 and gives "attack_effect_Lv2".
    const size_t strength = std::string_view("ABC").find(skinName);
    return skinName.size() == 1 && strength < 3 ? fmt::format("attack_effect_Lv{}", strength + 1) : "";
}

void Missile::Fire(Enums::UnitType unitType, bool isEnemy, Vec2 from, Vec2 to) {
    missileSkeleton->SetSkin(BFR::Constants::GetPromotionSkinName(isEnemy ? 0 : PromotionLevel(unitType)));
    missileSkeleton->Initialize();
    if (unitType == Enums::UnitType::Hawk) {
        missileSkeleton->Play(strike::WithChoice<Hawk>(attacker->myUnit.Get(), 3) ? "bullet_B" : "bullet_A", true);
    }
    Fire(isEnemy, from, to);
}

void Missile::Fire(Enums::HeroType, bool isEnemy, Vec2 from, Vec2 to) { Fire(isEnemy, from, to); }

void Missile::Fire(Enums::RaidBossType, const std::string&, bool isEnemy, Vec2 from, Vec2 to) {
    height = 0;
    Fire(isEnemy, from, to);
}

void Missile::Fire(bool isEnemy, Vec2 from, Vec2 to) {
    unscaledTime = false;
    GetNode().SetPosition(from);
    GetNode().layer = field::SideLayer(isEnemy);
    collider->triggerLayers = strike::TargetMask(isEnemy);
    targetPos = to;
    MoveToTarget();
}

void Missile::MoveToTarget() {
    fireCoroutine.Stop();
    fireCoroutine = StartRoutine(CoroutineFireMissile());
}

Routine Missile::CoroutineFireMissile() {
    constexpr float kPi = std::numbers::pi_v<float>;
    startPos = GetNode().Position();
    const float duration = 0.98f * Distance(startPos, targetPos) / speed;
    // The slope of the arc at launch: `height * sin(pi * t)` has the derivative `height * pi` at
    // 0.
    Steer(targetPos - startPos + Vec2{0, height * kPi});
    co_await WaitFrame();

    // A target at the starting point gives a duration of 0, which must not reach the division
    // below.
    for (float elapsed = 0; duration > 0 && elapsed <= duration;) {
        const float progress = elapsed / duration;
        const Vec2 position = Lerp(startPos, targetPos, progress) + Vec2{0, height * std::sin(kPi * progress)};
        Steer(position - GetNode().Position());
        GetNode().SetPosition(position);
        elapsed += unscaledTime ? Time::RealDelta() : Time::Delta();
        co_await WaitFrame();
    }

    GetNode().SetPosition(targetPos);
    OnTargetPos();
    // One physics step, in which it can still hit what stands there.
    if (unscaledTime) {
        co_await WaitRealSeconds(Time::kPhysicsStep);
    } else {
        co_await WaitPhysicsStep();
    }
    RemoveMissile(false);
}

void Missile::Steer(Vec2 movement) {
    if (movement.Normalized() == Vec2{}) return;
    if (rotate != 0) {
        spineTransform->SetRotation(spineTransform->Rotation() + rotate);
    } else {
        GetNode().SetRight(movement.Normalized());
        // Turned to the left, the art would hang upside down.
        spineTransform->SetScale({1, movement.x < 0 ? -1.f : 1.f});
    }
}

void Missile::RemoveMissile(bool) {
    if (!IsActiveSelf()) return;
    fireCoroutine.Stop();
    tween::Kill(GetNode());
    spineTransform->SetRotation(0);
    speed = defaultSpeed;
    // Inactive before the handlers run, so that a second removal from one of them returns at once.
    SetActive(false);
    OnReleaseMissile();
}

void FortressMissile::RemoveMissile(bool isHit) {
    // Tested here too, because the base class tests only after the event; a second removal would
    // land the shot twice.
    if (IsActiveSelf()) OnDidnotHit();
    Missile::RemoveMissile(isHit);
}

void RaidBossMissile::Fire(Enums::RaidBossType bossType, const std::string& skin, bool isEnemy, Vec2 from, Vec2 to) {
    skinName = skin;
    Missile::Fire(bossType, skin, isEnemy, from, to);
    // Off during the flight and on again at the target, which leaves the physics step after
    // `OnTargetPos` for a hit.
    collider->SetEnabled(false);
    OnTargetPos.Set(this, [this] { collider->SetEnabled(true); });
    missileSkeleton->Play(RaidEffectClip(skin), true);
}

void RaidBossMissile::RemoveMissile(bool isHit) {
    if (IsActiveSelf()) FxManager::Instance()->PlayRaidDragonBossFx(skinName, GetNode().Position() - Vec2{0, 0.5f});
    Missile::RemoveMissile(isHit);
}

}  // namespace bf
