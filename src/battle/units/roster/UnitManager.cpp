/*
 * Puts units and heroes on the field and takes them off again. The GetUnit overloads choose a
 * position and a strength and end in Place, which takes a unit from its type's pool, sets it up,
 * lists it by side and tells the HUD; ReturnUnit unlists it and gives it back. Heroes are built
 * once and switched on and off instead. Initialized empties the field and resets the counters
 * between battles. The preview variants use the same pools and heroes but skip the lists, the
 * fortresses and the HUD.
 */
#include "battle/units/roster/UnitManager.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/fortress/ShockWave.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/units/classes/NinjaLog.h"
#include "battle/units/roster/UnitTemplates.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "core/QuenUtility.h"
#include "core/sound/SfxController.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::NewChoiceType;
using Enums::UnitType;

// The order matters: a hero's position here is also its index in myHeroList.
constexpr HeroType kHeroes[] = {HeroType::Hero_Knight, HeroType::Hero_Whirlwind, HeroType::Hero_Archer,
                                HeroType::Hero_Wizard, HeroType::Hero_Kreek,     HeroType::Hero_Seraph};
constexpr int kPoolCapacity = 6;
// How far to either side of the lane's middle units come.
constexpr float kSpread = 1.2f;
constexpr float kTightSpread = 0.3f;
constexpr float kSecondOpenerOffset = -0.4f;
constexpr float kSquadInterval = 0.1f;

// The last ally id itself still counts as an ally.
bool IsEnemyId(int unitId) { return unitId > BaseUnit::kLastAllyId; }

Ref<Fortress> FortressOf(bool isEnemy) {
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    return isEnemy ? mode->enemyFortress : mode->myFortress;
}

bool IsOpeningStage() {
    const Stage& stage = GameManager::Instance()->CurrentStage();
    return GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode && GameManager::IsPlaying() &&
           stage.chapter_id == 1 && stage.stage_id == 1;
}

// Null when the player does not hold the choice for this unit.
const NewChoiceConfig_AB::ChoiceAll* HeldChoice(NewChoiceType type, int unitId) {
    int choiceId = 0;
    if (!ChoiceManager_AB::Instance()->GetSpecialChoice(type, unitId, choiceId)) return nullptr;
    return &NewChoiceConfig_AB::ChoiceAllDict.at(choiceId);
}

}  // namespace

UnitManager& UnitManager::Build(Node& parent) {
    Node& node = parent.AddChild("Units");
    auto& self = node.Add<UnitManager>();
    for (const UnitType type : PooledUnitTypes()) {
        // Captures the type by value, because the pool keeps this builder after the loop has moved
        // on.
        const auto build = [type](Node& pool) -> Ref<BaseUnit> { return BuildUnit(pool, type); };
        self.unitsPool.Set(type, {build, node, kPoolCapacity});
    }
    for (const HeroType type : kHeroes) self.myHeroList.push_back(BuildHero(node, type));
    return self;
}

void UnitManager::Initialized() {
    // Goes first, so that squad members still waiting on a delay from the last battle do not
    // appear in the new one.
    tween::Kill(this);
    ClearUnits(true);
    ClearUnits(false);
    ninjaLogList.clear();
    std::ranges::fill(openingSpawns, 0);
    for (const HeroType type : kHeroes) alreadySelectedHeroDict.Set(type, false);
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &UnitManager::CheckChoice);
}

void UnitManager::ClearUnits(bool isEnemy) {
    // Has to be a reference: ReturnUnit removes the unit from this same list, and that is what
    // ends the loop.
    const Units& troops = isEnemy ? enemyList : unitList;
    while (!troops.empty()) ReturnUnit(troops.back());
    // Heroes belong to no pool and no troop list, so they are retired and switched off where they
    // are.
    if (!isEnemy) {
        for (const auto& hero : myHeroList) {
            hero->Retire();
            hero->SetActive(false);
        }
    }
    // Both references are dropped whichever side is cleared.
    injuredSoldier = thief = {};
}

// Placing

Ref<BaseUnit> UnitManager::TakeFromPool(int unit_id) {
    return unitsPool.at(UnitConfig::UnitDict.at(unit_id).unit_type).Get();
}

Ref<BaseUnit> UnitManager::Place(int unit_id, Vec2 position, const SpawnStrength& strength) {
    const bool isEnemy = IsEnemyId(unit_id);
    const auto unit = TakeFromPool(unit_id);
    // The unit's own fortress comes first, then its target. It is listed only after this setup, so
    // code that walks the lists does not meet it half prepared.
    unit->Initialized(unit_id, position, FortressOf(isEnemy), FortressOf(!isEnemy), strength);
    (isEnemy ? enemyList : unitList).push_back(unit);
    // There may be no HUD, and the unit is placed all the same.
    if (const auto hud = MainBattleUIController::Instance()) hud->AddUnitSpecUI(*unit);
    return unit;
}

Ref<BaseUnit> UnitManager::PlaceAtSpawn(int unit_id, const SpawnStrength& strength) {
    return Place(unit_id, GetRandomSpawnPoint(IsEnemyId(unit_id), kSpread), strength);
}

Ref<BaseUnit> UnitManager::GetUnit(int unit_id) {
    const bool isEnemy = IsEnemyId(unit_id);
    // A new player's first two units march side by side, straight at the enemy's.
    if (int& placed = openingSpawns[isEnemy]; placed < 2 && IsOpeningStage()) {
        // The first unit gets offset 0 and the second -0.4; from the third on, the side falls
        // through to the random spread. Each side has its own count, and only this overload raises
        // it.
        const float offset = placed++ == 0 ? 0 : kSecondOpenerOffset;
        return Place(unit_id, GetSpawnPoint(isEnemy) + Vec2{0, offset}, {});
    }
    return PlaceAtSpawn(unit_id, {});
}

Ref<BaseUnit> UnitManager::GetUnit(int unit_id, Vec2 spawnPos) { return Place(unit_id, spawnPos, {}); }

// The overloads differ by the number of floats: one is the wave multiple, two are health then
// attack, and three are multiples with attack before health. Mind the changed order when adding an
// argument.
Ref<BaseUnit> UnitManager::GetUnit(int unit_id, float hp, float atk) {
    return PlaceAtSpawn(unit_id, {.hp = hp, .atk = atk});
}

Ref<BaseUnit> UnitManager::GetUnit(int unit_id, Vec2 spawnPos, float hp, float atk) {
    return Place(unit_id, spawnPos, {.hp = hp, .atk = atk});
}

Ref<BaseUnit> UnitManager::GetUnit(int unit_id, float wave_multiple) {
    return PlaceAtSpawn(unit_id, {.wave_multiple = wave_multiple});
}

Ref<BaseUnit> UnitManager::GetUnit(int unit_id, float atk_multiple, float hp_multiple, float wave_multiple) {
    return PlaceAtSpawn(unit_id,
                        {.atk_multiple = atk_multiple, .hp_multiple = hp_multiple, .wave_multiple = wave_multiple});
}

// Like the overload with a wave multiple, but within 0.3 of the middle instead of 1.2, so that a
// group stays close together.
Ref<BaseUnit> UnitManager::GetUnit_SamePoint(int unit_id, float wave_multiple) {
    return Place(unit_id, GetRandomSpawnPoint(IsEnemyId(unit_id), kTightSpread), {.wave_multiple = wave_multiple});
}

Vec2 UnitManager::GetSpawnPoint(bool isEnemy) const { return FortressOf(isEnemy)->GetSpawnPoint(); }

Vec2 UnitManager::GetRandomSpawnPoint(bool isEnemy, float range) const {
    // Only the y varies; the x stays at the fortress's spawn point.
    return GetSpawnPoint(isEnemy) + Vec2{0, Random::Range(-range, range)};
}

void UnitManager::ReturnUnit(Ref<BaseUnit> unit) {
    // Unlisted before it is released, so the list does not hold a unit that the pool may hand out
    // again.
    RemoveFirst(unit->IsEnemy ? enemyList : unitList, unit);
    ReturnUnit_Preview(unit);
}

void UnitManager::GenerateNinjaLog(Vec2 startPos, double hp) {
    const auto log = unitsPool.at(UnitType::NinjaLog).Get().As<NinjaLog>();
    // The log joins ninjaLogList when NinjaLog runs this callback, and it never enters unitList or
    // enemyList.
    log->GenerateNinjaLog(hp, startPos, [this, log] { ninjaLogList.push_back(log); });
}

// The unit is in no list, so ClearUnits does not find it; the caller has to hand it back through
// ReturnUnit_Preview.
Ref<BaseUnit> UnitManager::GetUnit_Preview(int unit_id, Vec2 spawnPos, float hp, float atk) {
    const auto unit = TakeFromPool(unit_id);
    unit->Initialized(unit_id, spawnPos, {}, {}, {.hp = hp, .atk = atk});
    return unit;
}

void UnitManager::ReturnUnit_Preview(Ref<BaseUnit> unit) {
    unit->Retire();
    // The type picks the pool, so it must still be the one the unit was taken out with.
    unitsPool.at(unit->UnitType).Release(unit);
}

// Summon cycles

void UnitManager::GetUnit_Cycle(int unit_id) {
    // The config's squad size; choices can raise it for allies.
    int count = UnitConfig::UnitDict.at(unit_id).spawn_num;
    if (unit_id < BaseUnit::kLastAllyId) {
        count += QuenUtility::RoundToInt(ChoiceManager_AB::Instance()->GetStat(Enums::StatType::ProductCount, unit_id));
    }
    for (int i = 1; i <= count; ++i) {
        // The squad arrives one by one: a count of 3 comes after 0.1, 0.2 and 0.3 seconds. The
        // delays belong to this manager, so Initialized can cancel them, and each position is
        // chosen only when its delay ends.
        tween::Delay(this, static_cast<float>(i) * kSquadInterval, [this, unit_id] { GetUnit(unit_id); });
    }
    // Escorts and companions are placed at once, ahead of the delayed squad.
    if (unit_id == UnitConfig::GetUnitId(UnitType::GuardianKnight)) SummonGuardianEscort(unit_id);
    if (unit_id == UnitConfig::GetUnitId(UnitType::Goblin)) SummonGoblinCompanions(unit_id, count);
}

void UnitManager::SummonGuardianEscort(int unit_id) {
    const auto* choice = HeldChoice(NewChoiceType::Special_Choice_2, unit_id);
    // Without the choice there are no archers, and the loop does nothing.
    const int archers = choice ? QuenUtility::RoundToInt(choice->factor_1.factor) : 0;
    for (int i = 0; i < archers; ++i) GetUnit(UnitConfig::GetUnitId(UnitType::Elf_Archer));
}

void UnitManager::SummonGoblinCompanions(int unit_id, int count) {
    const auto countTowards = [&](CompanionCount& batch, NewChoiceType choice, UnitType companion) {
        // The count rises only while the choice is held. With 3 required, two cycles bring
        // nothing, and the third brings one companion for each goblin in the squad and starts
        // over.
        if (!HeldChoice(choice, unit_id) || ++batch.current < batch.required) return;
        batch.current = 0;
        for (int i = 0; i < count; ++i) GetUnit(UnitConfig::GetUnitId(companion));
    };
    // The two kinds count separately, so one cycle can bring both.
    countTowards(knightGoblins, NewChoiceType::Special_Choice_2, UnitType::Knight_Goblin);
    countTowards(kingGoblins, NewChoiceType::Special_Choice_3, UnitType::King_Goblin);
}

void UnitManager::CheckChoice(int choiceId) {
    const auto& row = NewChoiceConfig_AB::ChoiceAllDict.at(choiceId);
    // Only epic choices for the goblin set a companion count.
    if (row.choice_tier != Enums::ChoiceTier::Epic || row.require_unit_id != UnitConfig::GetUnitId(UnitType::Goblin))
        return;
    // The whole counter is replaced, so progress towards an earlier requirement is lost. The
    // factor is rounded to whole cycles.
    const CompanionCount fresh{.required = QuenUtility::RoundToInt(row.factor_1.factor)};
    if (row.choice_type == NewChoiceType::Special_Choice_2) knightGoblins = fresh;
    if (row.choice_type == NewChoiceType::Special_Choice_3) kingGoblins = fresh;
}

// Heroes

Hero& UnitManager::HeroOf(HeroType heroType) const { return *myHeroList.at(IndexOf(kHeroes, heroType)); }

bool UnitManager::IsHeroAlive(HeroType heroType) const {
    const Hero& hero = HeroOf(heroType);
    // A hero that was cleared or has fallen is inactive, so the first test rules it out whatever
    // its health says.
    return hero.IsActiveSelf() && !hero.IsDead();
}

// Deploys the hero for battle: it is set up first, then recorded as used, shown in the HUD and
// announced to the troops, and last of all it throws the enemies back.
Ref<Hero> UnitManager::GetHero(HeroType hero_type, Vec2 spawnPos, std::function<void(Vec2)> onDeath) {
    Hero& hero = HeroOf(hero_type);
    const bool isArcher = hero_type == HeroType::Hero_Archer;
    hero.SetActive(true);
    hero.Initialized(hero_type, spawnPos, FortressOf(false), FortressOf(true));
    hero.OnDeath.Add(this, std::move(onDeath));
    alreadySelectedHeroDict.Set(hero_type, true);
    // A raid also keeps its own record of the heroes used.
    if (const auto modes = GameModeManager::Instance(); modes->CurrentGameMode() == Enums::GameMode::RaidMode) {
        modes->GetRaidModeController()->AddUsedHero(hero_type);
    }
    if (const auto hud = MainBattleUIController::Instance()) {
        // The archer is shown without a skill and with a cooldown of 0. For the others this is
        // asked after Initialized, where a hero class sets up its skill.
        hud->AddHeroStateObject(hero, !isArcher && hero.UsableSkill(), isArcher ? 0 : hero.GetSkillCooltime());
    }

    // Walks a copy, so the loop stays valid even if the list changes meanwhile.
    for (const auto& troop : Units(unitList)) troop->SetOnOffChampionBuff();
    if (isArcher) {
        SetSylphBuffToAllies();
        // Added after Initialized, which clears this event. The archer fires it when she falls,
        // and the same method then recomputes her allies without her.
        hero.OnSetAlliesSylphBuff.Add(this, &UnitManager::SetSylphBuffToAllies);
    }
    PlaySfx(&SfxController::Sfx_Hero_Appear);
    ThrowBackEnemies();
    return hero;
}

// Shares the one hero object with the battle, so a preview takes over a hero already deployed. It
// records no use and sends no shock wave.
Ref<Hero> UnitManager::GetHero_Preview(HeroType hero_type, Vec2 spawnPos) {
    Hero& hero = HeroOf(hero_type);
    hero.SetActive(true);
    hero.Initialized(hero_type, spawnPos, {}, {});
    return hero;
}

void UnitManager::ThrowBackEnemies() {
    // The wave starts at the player's own barricade, not at the hero, so the spawn position does
    // not affect it.
    SendShockWave(HeroAuraConfig::heroAuraDict.at(kHeroAura), FortressOf(false)->GetBarricadePoint().x,
                  GetTotalEnemyList());
}

void UnitManager::SetSylphBuffToAllies() {
    // Serves both the archer's arrival and her fall, since each ally works out its own value anew.
    for (const auto& ally : GetTotalMyUnitList({UnitType::InjuredSoldier, UnitType::NinjaLog})) ally->SetSylphBuff();
}

int UnitManager::GetUnitSizeType(Ref<BaseUnit> unit) {
    switch (unit->UnitType) {
        using enum UnitType;
        case Hobbit_Warrior:
        case Elf_Archer:
        case Knight:
        case Goblin:
        case Baby_Frog: return 1;
        // None means a hero, so the hero type decides: 2 for Hero_Kreek and 3 for the rest.
        case None: return unit->HeroType == HeroType::Hero_Kreek ? 2 : 3;
        case Dwarf_HorseRiding:
        case Giant:
        case WolfRider:
        case Golem:
        case Big_Frog:
        case GuardianKnight: return 3;
        case Hawk:
        case Dragon:
        case VampireBat: return 4;
        case Bee: return 5;
        case DiamondGolem:
        case InjuredSoldier:
        case Thief:
        case GoldGoblin: return 6;
        case Bat: return 7;
        // A type without a case counts as 2, so a new unit of another size needs its own entry.
        default: return 2;
    }
}

}  // namespace bf
