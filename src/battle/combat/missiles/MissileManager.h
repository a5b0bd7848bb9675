#pragma once

#include <map>

#include "battle/combat/missiles/Missile.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

using MissileDictionary = std::map<int, scene::Template<Missile>>;

/// Owns the projectile pools and hands out armed projectiles, each with the hit reactions of its kind.
class MissileManager : public MySingleton<MissileManager> {
public:
    // Indices of the fortresses' projectiles
    static constexpr int kTowerShot = 1;
    static constexpr int kHeavyShot = 501;
    static constexpr int kCursedShot = 1001;
    static constexpr int kCannonShot = 1002;

    /// Fills the four template tables.
    MissileManager();

    /// By the shooter's `resource_idx`.
    MissileDictionary unitMissileDict;
    /// By `Enums::HeroType`.
    MissileDictionary heroMissileDict;
    MissileDictionary towerMissileDict;
    /// By `Enums::RaidBossType`.
    MissileDictionary raidBossMissileDict;

    Ref<Missile> GetUnitMissile(double damage, bool isEnemy, Ref<BaseUnit> unit, Vec2 startPos, Vec2 targetPos,
                                Enums::TargetingType targetingType);
    /// Armed, for the caller to move or fire.
    Ref<Missile> GetUnitMissileNotFire(double damage, bool isEnemy, Ref<BaseUnit> unit,
                                       Enums::TargetingType targetingType);
    Ref<Missile> GetHeroMissile(double damage, bool isEnemy, Ref<BaseUnit> unit, Vec2 startPos, Vec2 targetPos,
                                Enums::TargetingType targetingType);
    Ref<Missile> GetHeroKreekMissile(bool isIntensify, double damage, bool isEnemy, Ref<BaseUnit> unit, Vec2 startPos,
                                     Vec2 targetPos, Enums::TargetingType targetingType);
    /// A fortress's shot that stops at its first hit.
    Ref<Missile> GetTowerMissile(double damage, bool isEnemy, int missileIndex, Ref<Fortress> fortress, Vec2 startPos,
                                 Vec2 targetPos, Enums::TargetingType targetingType);
    /// A fortress's shot that damages `targetUnit` when it lands, wherever that unit has gone.
    Ref<Missile> GetFortressMissile(double damage, bool isEnemy, int missileIndex, Ref<Fortress> fortress,
                                    Vec2 startPos, Ref<BaseUnit> targetUnit, Vec2 unitRealCenterPosition,
                                    Enums::TargetingType targetingType);
    Ref<Missile> GetRaidBossMissile(Enums::RaidBossType bossType, const std::string& skinName, float radius,
                                    double damage, Vec2 startPos, Vec2 targetPos, Enums::TargetingType targetingType);

protected:
    void OnCreate() override;

private:
    using Pools = std::map<int, QuenPool<Missile>>;

    /// What still flies when a battle is left must not land in the next one.
    void ClearTheAir(Enums::GameState state);
    /// A projectile without owner or hit handler, which returns to its pool when it is removed.
    Missile& Take(Pools& pools, int key, double damage, Enums::TargetingType targetingType);
    Missile& TakeHeroShot(double damage, BaseUnit& hero, Enums::TargetingType targetingType);

    Pools unitMissilePool;
    Pools heroMissilePool;
    Pools towerMissilePool;
    Pools raidBossMissilePool;
};

}  // namespace bf
