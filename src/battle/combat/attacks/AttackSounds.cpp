/*
 * Finds and plays an attack's sound by searching one of two fixed tables, one for units and one
 * for heroes. A row matches on both the way of attacking and the kind, so one kind can have a
 * sound for several ways. Nothing is remembered between calls, and a pair without a row stays
 * silent.
 */
#include "battle/combat/attacks/AttackSounds.h"

#include "battle/units/unit/BaseUnit.h"
#include "core/sound/SfxController.h"

namespace bf {
namespace {

using enum Enums::AttackType;
using Enums::HeroType;
using Enums::UnitType;

// One row of a table. Kind is UnitType or HeroType, which keeps the two sets of kinds in separate
// tables while they share a single search.
template <class Kind>
struct AttackSound {
    Enums::AttackType attackType;
    Kind kind;
    Sound sound;
};

// Each pair of attack type and unit type appears once, so the order of rows does not affect the
// result. A unit that attacks in two ways needs a row for each, even for the same sound: Lancer is
// listed under both Melee and Range, and would be silent if it attacked as Hitscan.
constexpr AttackSound<UnitType> kUnitSounds[] = {
    {Melee, UnitType::Hobbit_Warrior, &SfxController::Sfx_Unit01_Attack},
    {Melee, UnitType::Knight, &SfxController::Sfx_Unit03_Attack},
    {Melee, UnitType::Dwarf_HorseRiding, &SfxController::Sfx_Unit04_Attack},
    {Melee, UnitType::Goblin, &SfxController::Sfx_Unit08_Attack},
    {Melee, UnitType::Samurai, &SfxController::Sfx_Unit11_Attack_1},
    {Melee, UnitType::Lancer, &SfxController::Sfx_Unit12_Attack},
    {Melee, UnitType::Goblin_Sapper, &SfxController::Sfx_Unit14_Attack_1},
    {Melee, UnitType::Shielder, &SfxController::Sfx_Unit15_Attack},
    {Melee, UnitType::Golem, &SfxController::Sfx_Unit16_Attack_1},
    {Melee, UnitType::Mini_Golem, &SfxController::Sfx_Unit16_Attack_1},
    {Melee, UnitType::Baby_Frog, &SfxController::Sfx_Unit1010_Attack_1},
    {Melee, UnitType::Flytrap, &SfxController::Sfx_Unit1011_Attack_1},
    {Melee, UnitType::Dwarf_Blacksmith, &SfxController::Sfx_Unit22_Attack_1},
    {Melee, UnitType::DiamondGolem, &SfxController::Sfx_Unit1014_Attack_1},
    {Melee, UnitType::DragonFighter, &SfxController::Sfx_Unit32_Attack_1},
    {Melee, UnitType::Wolf, &SfxController::Sfx_Unit13_Attack_1},
    {Range, UnitType::Elf_Archer, &SfxController::Sfx_Unit02_Attack_1},
    {Range, UnitType::Wizard, &SfxController::Sfx_Unit05_Attack_1},
    {Range, UnitType::Hawk, &SfxController::Sfx_Unit09_Attack_1},
    {Range, UnitType::Lancer, &SfxController::Sfx_Unit12_Attack},
    {Range, UnitType::WolfRider, &SfxController::Sfx_Unit13_Attack_1},
    {Range, UnitType::Dragon, &SfxController::Sfx_Unit19_Attack_1},
    {Range, UnitType::Ninja, &SfxController::Sfx_Unit20_Attack_1},
    {Range, UnitType::Big_Frog, &SfxController::Sfx_Unit1009_Attack_1},
    {Range, UnitType::Bee, &SfxController::Sfx_Unit1012_Attack_1},
    {Range, UnitType::Spider, &SfxController::Sfx_Unit1013_Attack_1},
    {Range, UnitType::Freischutz, &SfxController::Sfx_Unit30_Attack_1},
    {Hitscan, UnitType::Musket, &SfxController::Sfx_Unit07_Attack_1},
    {Hitscan, UnitType::Priest, &SfxController::Sfx_Unit18_Attack_1},
    {Hitscan, UnitType::TemplePriest, &SfxController::Sfx_Unit18_Attack_1},
    {Hitscan, UnitType::Destroyer, &SfxController::Sfx_Unit21_Attack_1},
    {Hitscan, UnitType::VampireBat, &SfxController::Sfx_Unit1015_Attack_1},
    {Hitscan, UnitType::Freischutz, &SfxController::Sfx_Unit30_Attack_1},
};

// Heroes follow the same rule: Hero_Knight has a Melee and a Hitscan row, both with the same
// sound.
constexpr AttackSound<HeroType> kHeroSounds[] = {
    {Melee, HeroType::Hero_Knight, &SfxController::Sfx_Hero01_Attack_1},
    {Melee, HeroType::Hero_Whirlwind, &SfxController::Sfx_Hero02_Attack_1},
    {Range, HeroType::Hero_Archer, &SfxController::Sfx_Hero03_Attack_1},
    {Range, HeroType::Hero_Kreek, &SfxController::Sfx_Hero05_Attack_1},
    {Hitscan, HeroType::Hero_Knight, &SfxController::Sfx_Hero01_Attack_1},
    {Hitscan, HeroType::Hero_Wizard, &SfxController::Sfx_Hero04_Attack_1},
    {Hitscan, HeroType::Hero_Seraph, &SfxController::Sfx_Hero_08_Attack_1},
};

}  // namespace

void PlayAttackSound(const BaseUnit& attacker, Enums::AttackType attackType) {
    // Generic because the tables differ in row type and length. The caller must pass the kind that
    // belongs to the table.
    const auto play = [&](const auto& table, auto kind) {
        for (const auto& row : table) {
            // Returning at the first match means that at most one sound is started per call. A
            // Freischutz attacking as Hitscan passes over its Range row, because the attack type
            // differs, and plays from the later one.
            if (row.attackType == attackType && row.kind == kind) return PlaySfx(row.sound);
        }
    };
    // For a hero only HeroType is looked up; its UnitType is ignored, so a hero without a row does
    // not fall back on a unit's sound.
    attacker.IsHero() ? play(kHeroSounds, attacker.HeroType) : play(kUnitSounds, attacker.UnitType);
}

}  // namespace bf
