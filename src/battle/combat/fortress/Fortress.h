#pragma once

#include <vector>

#include "config/heroes/HeroAuraConfig.h"
#include "core/DataWithObserver.h"
#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

class BaseUnit;
class Collider;
class SkeletonRenderer;
class SpineRenderController;
class TowerAttackModule;
class UnitHitBox;
class VitalGaugeController;

/// The castle of one side: where its units appear, what its opponents march on, and whose fall ends the battle.
/// The enemy's summons a champion at each of two HP thresholds; both carry the timed aura of such a summon.
class Fortress : public Component {
public:
    /// Game seconds without damage after a champion or hero summon.
    static constexpr float fortressBuffDuration = 10;

    Ref<Node> spawnPoint;
    Ref<Node> barricadePoint;
    /// Where champions and heroes appear.
    Ref<Node> HeroSummonPos;
    Ref<Collider> coll;
    Ref<UnitHitBox> hitBoxCont;
    Ref<VitalGaugeController> HpCont;
    /// The castle's two layers; fortresses with art of their own have neither.
    Ref<SkeletonRenderer> fortress_back_spine;
    Ref<SkeletonRenderer> fortress_front_spine;
    std::vector<Ref<SpineRenderController>> SpineRenderConts;
    Ref<TowerAttackModule> tower_attack_module_1;
    Ref<TowerAttackModule> tower_attack_module_2;
    Ref<SkeletonRenderer> heroAppearanceFx;

    bool isEnemy = false;
    bool isRuined = false;
    double MaxHp = 0;
    /// May fall below 0 with the last hit.
    DataWithObserver<double> Hp;
    DataWithObserver<double> Sp;

    // `Initialized` clears all three.
    Event<> OnExplosionFortress;
    Event<double> OnDamaged;
    /// HP and maximum HP.
    Event<float, float> OnCurrentHpUpdate;

    std::vector<Ref<BaseUnit>> championUnit;
    int championSummonCount = 0;
    /// The champion aura on the enemy's units.
    bool IsChampionBuff = false;
    /// The fortress takes no damage.
    bool IsChampionFortressBuff = false;
    /// The hero aura on the player's troops.
    bool IsHeroBuff = false;
    HeroAuraConfig::HeroAuraFactor HeroAuraFactor;

    virtual void Initialized(bool enemySide, double hp);
    virtual void SetDamage(double damage);

    Vec2 GetSpawnPoint() const { return spawnPoint->Position(); }
    Vec2 GetBarricadePoint() const { return barricadePoint->Position(); }
    Vec2 heroSummonPos() const { return HeroSummonPos->Position(); }
    Ref<Collider> Coll() const { return coll; }

    void TowerInitialized();
    void SummonEnemyBossUnit(int unitId, bool isFirstChampion);
    void SetHeroBuff();
    void PlayHeroAppearanceFx();
    void PlayDamageFx(int damage, Enums::DamageColor damageColor);

protected:
    /// How hard a hit shakes the camera.
    static constexpr float kHitShake = 0.03f;

    /// Runs the aura and invulnerability timers.
    void OnFrame() override;

    bool CanBeHit() const;
    /// Full HP and no shield, with none of the last battle's observers.
    void ResetHp(double hp);
    void ResetTint();
    /// The flash and the vibration of a hit.
    void Flash();
    /// One accepted hit, with its feedback and, at 0 HP, the ruin.
    void TakeHit(double damage);
    virtual void PlayRuin();

private:
    void PlayCastleArt();
    void SummonChampionAtThreshold(double hpBefore);
    void StartInvulnerability();
    void RefreshChampionAura();

    float championUnitBuffDuration = 0;
    float championUnitBuffTimer = 0;
    float championFortressBuffTimer = 0;
    float heroUnitBuffDuration = 0;
    float heroUnitBuffTimer = 0;
};

}  // namespace bf
