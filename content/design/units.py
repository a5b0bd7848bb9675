"""The player's army, the monsters, their champions and the bosses.

Distances are world units: the lane between the fortresses is about six long. `rate` is attacks per second.
`factors` mean what the unit's class makes of them, noted beside each unit that has any.
"""

import enum
from dataclasses import dataclass, replace

from common import Attack, Difficulty, Field, Tier, UnitType, cards

# The traits that the information screens list; the texts are unit_info_text_<number>.
Tag = enum.IntEnum("Tag", "MELEE RANGED AREA FLYING SWARM STURDY FAST HEALER SUPPORT PIERCING "
                          "DISABLING SUMMONER BURROWING CRYSTAL LIFE_STEAL EXPLOSIVE ARROW_GUARD KNOCKBACK")

CHAMPION_OFFSET = 4000
EXP_PER_THREAT = 10
FIELD_SCALE = 0.78  # of the figures on the field: small enough to tell who is who in a crowd
UNLOCK_PIECES = {Tier.Normal: 10, Tier.Rare: 20, Tier.Epic: 30}


@dataclass(frozen=True)
class Unit:
    id: int
    name: str
    type: UnitType
    atk: float
    hp: float
    rate: float
    speed: float
    reach: float
    tags: tuple = ()
    attack: Attack = Attack.Melee
    factors: tuple = ()
    crit: float = 0.05
    # The player's units:
    tier: Tier = Tier.Normal
    cooldown: float = 0
    squad: int = 1
    joins_at: tuple = None  # the chapter and stage whose play unlocks it; otherwise it takes pieces
    # The monsters:
    threat: float = 0  # its cost in a wave, in goblin grunts


HALFLING = Unit(1, "Halfling Warrior", UnitType.Hobbit_Warrior, 15, 62, 1.0, 0.70, 0.60, (Tag.SWARM,), cooldown=5, squad=2)
ARCHER = Unit(2, "Elf Archer", UnitType.Elf_Archer, 17, 40, 0.8, 0.55, 2.3, attack=Attack.Range, cooldown=5)
KNIGHT = Unit(3, "Knight", UnitType.Knight, 21, 170, 0.7, 0.55, 0.62, (Tag.STURDY,), cooldown=7)
RIDER = Unit(4, "Dwarf Rider", UnitType.Dwarf_HorseRiding, 48, 200, 0.75, 1.00, 0.72, (Tag.FAST,), cooldown=8)
# Splash radius, splash share.
WIZARD = Unit(5, "Wizard", UnitType.Wizard, 34, 50, 0.45, 0.50, 2.1, (Tag.AREA,), Attack.Range, (0.55, 0.6), cooldown=9)
GIANT = Unit(6, "Giant", UnitType.Giant, 52, 360, 0.35, 0.42, 0.80, (Tag.AREA, Tag.STURDY), factors=(0.6, 0.6),
             cooldown=16, joins_at=(1, 5))
MUSKETEER = Unit(7, "Musketeer", UnitType.Musket, 72, 50, 0.4, 0.50, 2.8, attack=Attack.Hitscan, crit=0.1,
                 tier=Tier.Rare, cooldown=9, joins_at=(1, 12))
GOBLIN = Unit(8, "Goblin", UnitType.Goblin, 18, 64, 1.3, 0.90, 0.56, (Tag.SWARM, Tag.FAST), tier=Tier.Rare, cooldown=6, squad=3)
HAWK = Unit(9, "Hawk", UnitType.Hawk, 16, 50, 1.0, 0.80, 1.7, (Tag.FLYING,), Attack.Range, tier=Tier.Rare, cooldown=7)
SAMURAI = Unit(11, "Samurai", UnitType.Samurai, 44, 180, 1.0, 0.70, 0.70, crit=0.25, tier=Tier.Rare, cooldown=8.5)
# Width of the thrust.
LANCER = Unit(12, "Lancer", UnitType.Lancer, 20, 95, 0.7, 0.58, 1.25, (Tag.PIERCING,), factors=(0.4,),
              tier=Tier.Rare, cooldown=7, joins_at=(2, 10))
WOLF_RIDER = Unit(13, "Wolf Rider", UnitType.WolfRider, 34, 110, 0.85, 1.00, 1.6, (Tag.FAST,), Attack.Range,
                  tier=Tier.Rare, cooldown=9)
# Blast radius, blast damage in attacks.
SAPPER = Unit(14, "Goblin Sapper", UnitType.Goblin_Sapper, 21, 40, 0.7, 0.95, 0.56, (Tag.EXPLOSIVE, Tag.AREA),
              factors=(0.6, 4.0), tier=Tier.Rare, cooldown=7)
# Unused, share of ranged damage blocked.
SHIELDER = Unit(15, "Shielder", UnitType.Shielder, 20, 280, 0.6, 0.50, 0.62, (Tag.STURDY, Tag.ARROW_GUARD),
                factors=(0, 0.5), tier=Tier.Epic, cooldown=10)
# Splash radius, splash share.
GOLEM = Unit(16, "Golem", UnitType.Golem, 54, 560, 0.45, 0.45, 0.80, (Tag.AREA, Tag.STURDY), factors=(0.6, 0.5),
             tier=Tier.Epic, cooldown=17)
# A healer's attack is its heal.
PRIEST = Unit(18, "Priest", UnitType.Priest, 26, 60, 0.6, 0.52, 1.9, (Tag.HEALER,), Attack.Hitscan, crit=0,
              tier=Tier.Rare, cooldown=10, joins_at=(1, 18))
# Splash radius, splash share.
DRAGON = Unit(19, "Dragon", UnitType.Dragon, 30, 125, 0.5, 0.55, 1.7, (Tag.FLYING, Tag.AREA), Attack.Range, (0.6, 0.6),
              tier=Tier.Epic, cooldown=17)
# Length of the leap back.
NINJA = Unit(20, "Ninja", UnitType.Ninja, 19, 65, 1.5, 0.95, 1.7, (Tag.FAST,), Attack.Range, (1.0,), crit=0.15,
             tier=Tier.Epic, cooldown=7.5)
# The beam's damage shares over the near, middle and far third.
DESTROYER = Unit(21, "Destroyer", UnitType.Destroyer, 31, 75, 0.35, 0.45, 2.6, (Tag.PIERCING,), Attack.Hitscan,
                 (1.0, 0.85, 0.65), tier=Tier.Rare, cooldown=13)
GUARDIAN = Unit(22, "Guardian Knight", UnitType.GuardianKnight, 0, 620, 0.5, 0.60, 0.62, (Tag.STURDY,), crit=0,
                tier=Tier.Epic, cooldown=14)
# Reach of the forge, shield in shares of the receiver's HP, seconds between uses.
BLACKSMITH = Unit(23, "Dwarf Blacksmith", UnitType.Dwarf_Blacksmith, 22, 150, 0.6, 0.52, 0.62, (Tag.SUPPORT,),
                  factors=(1.8, 0.3, 5), tier=Tier.Rare, cooldown=11)
# Allies per heal.
TEMPLE_PRIEST = Unit(28, "Temple Priest", UnitType.TemplePriest, 20, 85, 0.5, 0.50, 2.0, (Tag.HEALER, Tag.AREA),
                     Attack.Hitscan, (3,), crit=0, tier=Tier.Epic, cooldown=13)
# Every fourth attack is a burst: its shots, and their damage share.
FREISCHUTZ = Unit(30, "Freischütz", UnitType.Freischutz, 42, 75, 0.65, 0.55, 2.7, attack=Attack.Hitscan,
                  factors=(4, 3, 0.8), crit=0.15, tier=Tier.Epic, cooldown=11)
# Length of the knockback.
DRAGON_FIGHTER = Unit(32, "Dragon Fighter", UnitType.DragonFighter, 80, 380, 0.55, 0.75, 0.70, (Tag.KNOCKBACK,),
                      factors=(0.5,), crit=0.1, tier=Tier.Epic, cooldown=12)

ARMY = [HALFLING, ARCHER, KNIGHT, RIDER, WIZARD, GIANT, MUSKETEER, GOBLIN, HAWK, SAMURAI, LANCER, WOLF_RIDER, SAPPER,
        SHIELDER, GOLEM, PRIEST, DRAGON, NINJA, DESTROYER, GUARDIAN, BLACKSMITH, TEMPLE_PRIEST, FREISCHUTZ, DRAGON_FIGHTER]
# Won on the unit roulette, never from a box.
ROULETTE_UNITS = [FREISCHUTZ, DRAGON_FIGHTER]

# Brought onto the field by another unit or a hero; they have no card.
COMPANIONS = [
    Unit(17, "Mini Golem", UnitType.Mini_Golem, 14, 95, 0.7, 0.60, 0.60, factors=(0.4, 0.3), tier=Tier.Epic),
    Unit(34, "King Goblin", UnitType.King_Goblin, 22, 130, 0.9, 0.70, 0.66, tier=Tier.Rare),
    Unit(35, "Knight Goblin", UnitType.Knight_Goblin, 11, 60, 1.1, 0.80, 0.58, tier=Tier.Rare),
    Unit(36, "Golden Knight", UnitType.Golden_Knight, 18, 120, 0.8, 0.65, 0.62),
]

GRUNT = Unit(1001, "Goblin Grunt", UnitType.Hobbit_Warrior, 8, 40, 0.9, 0.62, 0.60, (Tag.SWARM,), threat=1)
SKELETON = Unit(1002, "Skeleton Archer", UnitType.Elf_Archer, 12, 32, 0.65, 0.50, 2.1, attack=Attack.Range, threat=1.5)
ORC = Unit(1003, "Orc Warrior", UnitType.Knight, 17, 135, 0.65, 0.50, 0.62, (Tag.STURDY,), threat=2.5)
BOAR_RIDER = Unit(1004, "Boar Rider", UnitType.Dwarf_HorseRiding, 26, 115, 0.7, 0.95, 0.72, (Tag.FAST,), threat=3)
SHAMAN = Unit(1005, "Dark Shaman", UnitType.Wizard, 24, 48, 0.4, 0.46, 2.0, (Tag.AREA,), Attack.Range, (0.5, 0.5), threat=3)
OGRE = Unit(1006, "Ogre", UnitType.Giant, 44, 360, 0.33, 0.38, 0.80, (Tag.AREA, Tag.STURDY), factors=(0.6, 0.5), threat=6)
RAT_GUNNER = Unit(1007, "Rat Gunner", UnitType.Musket, 42, 42, 0.35, 0.48, 2.6, attack=Attack.Hitscan, threat=2.8)
BAT = Unit(1010, "Cave Bat", UnitType.Bat, 7, 24, 0.8, 0.80, 1.3, (Tag.FLYING, Tag.SWARM), Attack.Range, threat=1.3)
FROGLET = Unit(1022, "Froglet", UnitType.Baby_Frog, 5, 16, 0.9, 0.75, 0.56, (Tag.SWARM,), threat=0.1)
# Splash radius, splash share, the unit that hatches where a shot lands.
TOAD = Unit(1021, "Bog Toad", UnitType.Big_Frog, 18, 210, 0.28, 0.36, 1.9, (Tag.AREA, Tag.SUMMONER), Attack.Range,
            (0.5, 0.5, FROGLET.id), threat=6)
FLYTRAP = Unit(1023, "Flytrap", UnitType.Flytrap, 28, 85, 0.6, 0.80, 0.66, (Tag.BURROWING,), threat=3)
# Seconds of paralysis.
HORNET = Unit(1024, "Hornet", UnitType.Bee, 11, 38, 0.55, 0.72, 1.6, (Tag.FLYING, Tag.DISABLING), Attack.Range, (0.5,), threat=2.2)
# The web's slow, and its seconds.
SPIDER = Unit(1025, "Spider", UnitType.Spider, 15, 80, 0.6, 0.60, 1.8, (Tag.DISABLING,), Attack.Range, (0.45, 2.5), threat=2.5)
# Every hit costs it one HP, so its HP counts hits. Splash radius, splash share.
DIAMOND_GOLEM = Unit(1029, "Diamond Golem", UnitType.DiamondGolem, 28, 22, 0.4, 0.40, 0.80, (Tag.CRYSTAL, Tag.AREA),
                     factors=(0.5, 0.4), threat=7)
# Its heal, in attacks.
VAMPIRE_BAT = Unit(1030, "Vampire Bat", UnitType.VampireBat, 22, 105, 0.55, 0.62, 1.7, (Tag.FLYING, Tag.LIFE_STEAL),
                   Attack.Hitscan, (0.6,), threat=4.5)

MONSTERS = [GRUNT, SKELETON, ORC, BOAR_RIDER, SHAMAN, OGRE, RAT_GUNNER, BAT, TOAD, FROGLET, FLYTRAP, HORNET, SPIDER,
            DIAMOND_GOLEM, VAMPIRE_BAT]

CLEAVE = (0.6, 0.5)  # radius and share of a melee champion's splash


def champion(monster):
    """Champions of every kind are about equally dangerous, so the weakest kinds grow the most."""
    growth = (26 / max(monster.threat, 1)) ** 0.5
    cleaves = monster.type in (UnitType.Hobbit_Warrior, UnitType.Knight, UnitType.Dwarf_HorseRiding)
    return replace(monster, id=monster.id + CHAMPION_OFFSET, name=f"{monster.name} Champion", atk=round(monster.atk * growth),
                   hp=round(monster.hp * growth * (1.5 if monster is DIAMOND_GOLEM else 3.5)), reach=monster.reach + 0.1,
                   factors=CLEAVE if cleaves else monster.factors, threat=8)


# What multiply each boss's own attack and HP below. A boss hits hard and falls soon: he breaks the line and carries the
# fight to the player's wall, where the army wins him back or breaks. As sturdy as his own numbers alone, he held the
# lane against an army whose choices are worth much, and the closing waves decided the battle. The boss dungeon, whose
# boss sets out at once, takes these back (dungeons.py).
BOSS_ATTACK, BOSS_HP = 2.5, 0.5


def boss(unit_id, name, kind, atk, hp, **changes):
    """Bosses are drawn at twice their size, and reach further to match, unless `changes` says otherwise."""
    drawn_larger = dict(reach=kind.reach + 0.45, speed=kind.speed * 0.8, threat=15)
    return replace(kind, id=unit_id, name=name, atk=round(atk * BOSS_ATTACK), hp=round(hp * BOSS_HP),
                   **(drawn_larger | changes))


# He swings faster than his kind: at an ogre's pace the army wore him down before he reached the wall, and his stages
# were decided by the closing waves alone.
OGRE_KING = boss(10001, "Ogre King", OGRE, 165, 4800, rate=0.5, factors=(0.9, 0.6))
LICH = boss(10002, "Lich", SHAMAN, 100, 2200, factors=(0.8, 0.6))
# It waddles up to lob its spawn at close range, where the wall's tower answers; from further off it held the army at bay.
TOAD_KING = boss(10003, "Toad King", TOAD, 110, 3000, rate=0.45, reach=1.35, factors=(0.8, 0.6, FROGLET.id))
SPIDER_QUEEN = boss(10004, "Spider Queen", SPIDER, 105, 3120, rate=0.9)
DREAD_KNIGHT = boss(10005, "Dread Knight", ORC, 91, 3510, factors=(0.8, 0.5))
FROST_TROLL = boss(10006, "Frost Troll", OGRE, 150, 4290, factors=(0.9, 0.6))
WARLORD = boss(10007, "Orc Warlord", BOAR_RIDER, 80, 4250, factors=(0.8, 0.5))
NIGHT_LORD = boss(10008, "Night Lord", VAMPIRE_BAT, 135, 2470, rate=0.7)
# One at every tenth stage of the campaign, in turn. The Dread Knight and the Orc Warlord walk in and break the line; they
# hold the tenth stage of each even chapter. Each boss's attack and HP are set so that its stages are won at first try
# about as often as the others' (docs/balance.md): a stage multiplies them by its strength. The Warlord, who reaches the
# wall soonest, hits softer than the others and has more HP than the Dread Knight: at their pace his blows felled the
# wall within seconds of his coming.
BOSSES = [OGRE_KING, LICH, DREAD_KNIGHT, SPIDER_QUEEN, TOAD_KING, FROST_TROLL, WARLORD, NIGHT_LORD]


def army_of(tier):
    """The units of the tier that boxes and the daily shop hand out."""
    return [unit for unit in ARMY if unit.tier == tier and unit not in ROULETTE_UNITS]


def row(unit):
    has_card = unit in ARMY
    factor_1, factor_2, factor_3 = (*unit.factors, 0, 0, 0)[:3]
    style = () if Tag.HEALER in unit.tags else (Tag.MELEE if unit.attack == Attack.Melee else Tag.RANGED,)
    return dict(
        description=unit.name, unit_id=unit.id, unit_type=unit.type, resource_idx=unit.id, scale=FIELD_SCALE,
        place_order=unit.tier * 100 + unit.id, info_tag=style + unit.tags, atk_type=unit.attack,
        field_type=Field.Sky if Tag.FLYING in unit.tags else Field.Ground, unit_tier=unit.tier,
        atk=unit.atk, hp=unit.hp, atk_spd=unit.rate, move_spd=unit.speed, atk_range=unit.reach,
        factor_1=factor_1, factor_2=factor_2, factor_3=factor_3, skin=0, unit_size_type=0, diamond_price=0, crit_rate=unit.crit,
        crit_dmg=1.5,
        unit_cooltime=unit.cooldown, spawn_num=unit.squad, hp_multiple_type=2 if Tag.CRYSTAL in unit.tags else 1,
        duplication_reward=[cards(unit.id, UNLOCK_PIECES[unit.tier])] if has_card else [],
        get_type=1 if unit.joins_at else 3, get_value=[Difficulty.Normal, *unit.joins_at] if unit.joins_at else [],
        unlock_price=UNLOCK_PIECES[unit.tier] if has_card else 0, acquire_exp=unit.threat * EXP_PER_THREAT)


TABLES = {"unit": map(row, ARMY + COMPANIONS + MONSTERS + [champion(monster) for monster in MONSTERS] + BOSSES)}
