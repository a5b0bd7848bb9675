#pragma once

#include "battle/units/hero/Hero.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

class BaseNeutral;
class NinjaLog;

/// The roster of the battle. It places units from their pools and takes the dead back, holds the six heroes, and
/// answers who stands where. Of equally near units, every query takes the one that is listed first.
class UnitManager : public WithInstance<UnitManager> {
public:
    using Units = std::vector<Ref<BaseUnit>>;
    using UnitTypes = std::vector<Enums::UnitType>;

    /// With its heroes. The parent must stand at the world's origin, unscaled.
    static UnitManager& Build(Node& parent);

    /// Clears the field for the next battle.
    void Initialized();
    /// Also forgets both walkers.
    void ClearUnits(bool isEnemy);

    // Placing. Without a position, a unit comes somewhere across the lane at its side's spawn point.

    Ref<BaseUnit> GetUnit(int unit_id);
    Ref<BaseUnit> GetUnit(int unit_id, Vec2 spawnPos);
    Ref<BaseUnit> GetUnit(int unit_id, float hp, float atk);
    Ref<BaseUnit> GetUnit(int unit_id, Vec2 spawnPos, float hp, float atk);
    Ref<BaseUnit> GetUnit(int unit_id, float wave_multiple);
    Ref<BaseUnit> GetUnit(int unit_id, float atk_multiple, float hp_multiple, float wave_multiple);
    /// Close to the middle of the lane.
    Ref<BaseUnit> GetUnit_SamePoint(int unit_id, float wave_multiple);
    /// One summon of a card: its squad, a tenth of a second apart, and the companions that its choices bring.
    void GetUnit_Cycle(int unit_id);
    /// Summons a hero, whose arrival throws back the enemies near the player's barricade.
    Ref<Hero> GetHero(Enums::HeroType hero_type, Vec2 spawnPos, std::function<void(Vec2)> onDeath = {});
    void ReturnUnit(Ref<BaseUnit> unit);
    void GenerateNinjaLog(Vec2 startPos, double hp);
    void RemoveNinjaLog(Ref<BaseUnit> ninjaLog) { RemoveFirst(ninjaLogList, ninjaLog); }

    // For the preview stage: these have no fortresses and join no side.
    Ref<BaseUnit> GetUnit_Preview(int unit_id, Vec2 spawnPos, float hp, float atk);
    Ref<Hero> GetHero_Preview(Enums::HeroType hero_type, Vec2 spawnPos);
    void ReturnUnit_Preview(Ref<BaseUnit> unit);

    Vec2 GetSpawnPoint(bool isEnemy) const;
    Vec2 GetRandomSpawnPoint(bool isEnemy, float range) const;
    /// Throws for a type that names no hero.
    Hero& HeroOf(Enums::HeroType heroType) const;
    bool IsHeroAlive(Enums::HeroType heroType) const;
    void SetSylphBuffToAllies();
    /// The class, 1 to 7, by which status effects are fitted to a unit.
    static int GetUnitSizeType(Ref<BaseUnit> unit);

    // Queries. `isEnemy` is the side of whoever asks, and a range includes both its bounds.

    /// Troops, living heroes, the injured soldier and ninja logs, in this order.
    Units GetTotalMyUnitList(const UnitTypes& excludeUnitType = {}) const { return Side(false, excludeUnitType); }
    /// Troops, then the thief.
    Units GetTotalEnemyList(const UnitTypes& excludeUnitType = {}) const { return Side(true, excludeUnitType); }
    Units Side(bool isEnemy, const UnitTypes& excludeUnitType = {}) const;

    /// The nearest opponent that such an attacker can fight.
    Ref<BaseUnit> GetTargetUnit(bool isEnemy, Enums::AttackType attackType, Enums::FieldType fieldType, Vec2 pos) const;
    /// A flytrap's prey: the nearest opponent on the ground, shooters first.
    Ref<BaseUnit> GetTargetUnit(bool isEnemy, Vec2 pos) const;
    Ref<BaseUnit> GetTargetUnit(const BaseUnit& unit) const;
    Ref<BaseUnit> GetTargetUnit(const BaseNeutral& neutral) const;
    Ref<BaseUnit> GetNearestEnemyUnit(const BaseUnit& unit, float minRange, float maxRange,
                                      const UnitTypes& excludeUnitType = {}) const;
    Ref<BaseUnit> GetNearestEnemyUnit(bool isEnemy, Enums::FieldType fieldType, Vec2 point, float minRange,
                                      float maxRange, const Units& excludeUnitList = {}) const;
    /// The range counts along the lane only.
    Ref<BaseUnit> GetRandomUnitInRange(bool isEnemy, Vec2 anchor, float range) const;
    /// Nearest first, without the unit itself.
    Units GetNearAllyUnits(const BaseUnit& unit, float minRange, float maxRange,
                           const UnitTypes& excludeUnitType = {}) const;
    Units GetNearAllyUnits(bool isEnemy, Vec2 pos, float minRange, float maxRange,
                           const UnitTypes& excludeUnitType = {}) const;
    /// The healer's nearest ally that lacks HP.
    Ref<BaseUnit> GetNearestWoundedAlly(const BaseUnit& healer) const;

    /// The troops on the field, in the order they were placed.
    Units unitList;
    Units enemyList;
    Units ninjaLogList;
    std::vector<Ref<Hero>> myHeroList;
    /// The walkers of special stages, which register themselves here.
    Ref<BaseUnit> injuredSoldier;
    Ref<BaseUnit> thief;
    /// Whether each hero has been summoned in this battle.
    OrderedMap<Enums::HeroType, bool> alreadySelectedHeroDict;

private:
    /// Counts goblin summons towards a batch of companions.
    struct CompanionCount {
        int required = 0;
        int current = 0;
    };

    template <class Visit>
    void VisitSide(bool isEnemy, Visit visit) const;
    template <class Measure>
    Ref<BaseUnit> Nearest(bool isEnemySide, Measure measure) const;
    template <class Measure>
    Units NearestFirst(bool isEnemySide, Measure measure) const;

    Ref<BaseUnit> TakeFromPool(int unit_id);
    Ref<BaseUnit> Place(int unit_id, Vec2 position, const SpawnStrength& strength);
    Ref<BaseUnit> PlaceAtSpawn(int unit_id, const SpawnStrength& strength);
    void SummonGuardianEscort(int unit_id);
    void SummonGoblinCompanions(int unit_id, int count);
    void CheckChoice(int choiceId);
    void ThrowBackEnemies();

    OrderedMap<Enums::UnitType, QuenPool<BaseUnit>> unitsPool;
    /// How many units each side, the player's first, has placed on the opening stage.
    int openingSpawns[2] = {};
    CompanionCount knightGoblins;
    CompanionCount kingGoblins;
};

}  // namespace bf
