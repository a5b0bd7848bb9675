#pragma once

#include <string>

#include "battle/combat/fortress/Fortress.h"

namespace bf {

/// The raid's boss, standing in the enemy castle's place. Each level is a fresh pool of HP, shown on the raid's top
/// bar; at the highest level it loses none, and damage only counts for the score.
class RaidBossFortress : public Fortress {
public:
    struct DPS {
        bool isHero = false;
        /// A unit id or a hero type.
        int id = 0;
        float dps = 0;
    };

    Ref<SkeletonRenderer> boss_skeleton;
    Ref<SkeletonRenderer> boss_change_fx;
    Ref<SkeletonRenderer> boss_tree_attack_effect;
    Ref<Node> spawnPoint2;
    Ref<SkeletonRenderer> turtle_shield_fx;

    int Level = 0;
    /// Seconds between two skills.
    float skill_cool_time = 0;
    /// The part of each hit that the shield removes.
    float damageDecreasingProportion = 0;
    int shieldOverlapCount = 0;
    std::vector<DPS> dpsList;

    void Initialized(bool enemySide, double hp) override;
    void SetDamage(double damage) override;

    /// Starts a level; clears `OnDamaged` and `OnExplosionFortress`.
    void BossSetting(double hp);
    void SetLevel(int level) { Level = level; }
    void SetSkillCoolTime(float seconds) { skill_cool_time = seconds; }
    void SetSpineId(int spine_id);
    void SetSkin(const std::string& skinName);
    Vec2 GetSpawnPoint2() const { return spawnPoint2->Position(); }

    /// Plays the attack, within the skill interval, and calls back at its blow.
    void PlaySkillAnim(Action onSkill);
    void SetPlayBossChangeFx();
    void PlaySkillFx(const std::string& skinName);
    void SetShieldByTurtle(double shieldValue, float multiple);

    static float GetUnitDPS(int unitId);
    static float GetHeroDPS(int heroId);
    /// Chooses the player's units with the highest damage per second. It harms nobody itself.
    std::vector<Ref<BaseUnit>> KillHighestDPSUnits(int count);

private:
    void HandleEvent(const std::string& name);
    void StopActing();
    void SetShield(double change);
    void ShieldFx(bool on);
    void UpdateDPS_AB();
    void ListMiniGolem();

    Action OnSkill;
};

}  // namespace bf
