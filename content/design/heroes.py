"""The six heroes: their stats, their eleven abilities, the price of their levels and how they enter a battle."""

from common import Attack, Field, Hero, game_enum, hero_pieces, nice, numbered

Mode = game_enum("GameMode")

MAX_HERO_LEVEL = 30
GROWTH_PER_LEVEL = 0.12
UNLOCK_PIECES = 30
ABILITY_LEVELS = [1, *range(3, MAX_HERO_LEVEL + 1, 3)]
# A hero's attack speed, speed and reach stay as they are at every level.
NO_GROWTH = dict(cap=0, value=0)


def hero(kind, attack, atk, hp, rate, speed, reach, factors=(0, 0)):
    def growth(base):
        return dict(cap=1, value=round(base * GROWTH_PER_LEVEL))

    return dict(hero_idx=kind, upgrade_type=(kind - 1) % 4 + 1, place_order=kind, get_type=0, get_value=[], diamond_price=1500,
                atk_type=attack, field_type=Field.Ground, atk=atk, atk_value=growth(atk), hp=hp, hp_value=growth(hp),
                atk_spd=rate, atk_spd_value=NO_GROWTH, move_spd=speed, move_spd_value=NO_GROWTH, atk_range=reach,
                atk_range_value=NO_GROWTH, crit_rate=0.1, crit_dmg=1.5, factor_1=factors[0], factor_2=factors[1],
                release=True, unlock_price=UNLOCK_PIECES, duplication_reward=[hero_pieces(kind, UNLOCK_PIECES)])


HERO_ROWS = [
    hero(Hero.Hero_Knight, Attack.Melee, atk=50, hp=750, rate=0.8, speed=0.60, reach=0.75),
    hero(Hero.Hero_Whirlwind, Attack.Melee, atk=82, hp=900, rate=0.8, speed=0.70, reach=0.75),
    hero(Hero.Hero_Archer, Attack.Range, atk=58, hp=380, rate=1.1, speed=0.60, reach=2.6),
    # Splash radius and share.
    hero(Hero.Hero_Wizard, Attack.Hitscan, atk=60, hp=400, rate=0.55, speed=0.52, reach=2.3, factors=(0.6, 0.5)),
    hero(Hero.Hero_Kreek, Attack.Range, atk=84, hp=480, rate=0.4, speed=0.48, reach=2.7, factors=(0.8, 0.7)),
    # Allies per heal.
    hero(Hero.Hero_Seraph, Attack.Hitscan, atk=50, hp=580, rate=0.6, speed=0.56, reach=2.2, factors=(3, 0)),
]


def stat(stat_type):
    # The ability list prints one of Kreek's rows from factor_cool, so a raise carries its amount there too.
    return lambda amount: dict(trait_type=1, stat_type=stat_type, factor_1=amount, factor_cool=amount)


atk, hp, rate, reach, speed = map(stat, range(1, 6))


def skill(strength, cooldown=0, period=0, heal=0):
    """Each row restates the whole skill."""
    return dict(trait_type=2, factor_1=strength, factor_2=period, factor_3=heal, factor_cool=cooldown)


def reach_per_shot(amount):
    return dict(trait_type=3, stat_type=4, factor_1=amount)


# In the order of ABILITY_LEVELS and of the texts hero_<hero>_ability_<n>.
ABILITIES = {
    # Strength: golden knights per summon.
    Hero.Hero_Knight: [skill(1, 10), atk(10), hp(150), skill(2, 10), rate(0.1), hp(250), speed(0.1), atk(30), hp(400),
                       rate(0.15), skill(3, 10)],
    # Strength: seconds of the spin.
    Hero.Hero_Whirlwind: [skill(3, 12), atk(15), hp(180), skill(4, 12), atk(25), hp(300), rate(0.15), atk(40), skill(4, 9),
                          hp(500), skill(6, 9)],
    # Strength: attack speed for the troops.
    Hero.Hero_Archer: [skill(0.15), atk(12), reach_per_shot(0.05), skill(0.3), rate(0.1), reach_per_shot(0.1), hp(200),
                       rate(0.2), atk(40), hp(300), reach_per_shot(0.2)],
    # Strength: the lightning's damage, in attacks.
    Hero.Hero_Wizard: [skill(1.5, 12), atk(14), hp(80), skill(1.8, 12), reach(0.3), skill(2.2, 12), rate(0.1), atk(40),
                       skill(2.2, 9), hp(300), skill(3, 9)],
    # Strength: the heavy shell's damage, in attacks.
    Hero.Hero_Kreek: [skill(2.5, 15), atk(18), hp(100), skill(3.2, 15), atk(28), hp(160), atk(36), hp(220), skill(4.5, 15),
                      atk(55), hp(320)],
    # Strength: seconds that the tree stands; it heals `heal` attacks every `period`.
    Hero.Hero_Seraph: [skill(6, 16, 2, 0.4), atk(8), hp(110), skill(8, 16, 2, 0.4), atk(16), skill(8, 16, 2, 0.5),
                       skill(8, 16, 1.5, 0.5), rate(0.15), hp(350), skill(8, 16, 1.5, 0.65), skill(10, 16, 1.5, 0.65)],
}


def level_price(level):
    gem_splits = {f"type_{split}": [2 if colour == split else 1 for colour in range(1, 6)] for split in range(1, 5)}
    return dict(herolevel=level, need_count=2 + level, need_gold=nice(60 * level**1.5), **gem_splits)


def aura(atk, rate, speed, seconds, push):
    return dict(aura_duration=seconds, aura_factor=dict(atk=atk, atk_spd=rate, move_spd=speed), knockback_area=[1.2, 2.2, 3.2],
                knockback_range_1=[1.6 * push, 2.0 * push], knockback_range_2=[1.0 * push, 1.4 * push],
                knockback_range_3=[0.4 * push, 0.8 * push], knockback_stun=1.0)


# Seconds to the first summon, seconds from a hero's fall to the next, and summons per battle.
SUMMONS = {Mode.NormalMode: (60, 30, 2), Mode.GoldRushMode: (30, 30, 1), Mode.ConquerorMode: (45, 30, 2),
           Mode.BossMode: (40, 30, 2), Mode.RaidMode: (15, 15, 3)}

TABLES = {
    "hero": HERO_ROWS,
    "hero_trait": [dict(hero_idx=kind, get_lv=level, **ability)
                   for kind, abilities in ABILITIES.items() for level, ability in zip(ABILITY_LEVELS, abilities, strict=True)],
    "hero_upgrade": map(level_price, range(1, MAX_HERO_LEVEL + 1)),
    # The player's hero, then the enemy's champion. A champion's arrival throws the player's line well back and drives its
    # own side on for a while: a turn of the battle that the player sees and can answer with a skill or a hero.
    "hero_aura": numbered("aura_idx", [aura(1.2, 1.2, 1.2, seconds=10, push=1.0), aura(1.3, 1.3, 1.5, seconds=15, push=2.5)]),
    "hero_controller": [dict(idx=mode + 1, cooldown_1=first, cooldown_2=again, available_count=count)
                        for mode, (first, again, count) in SUMMONS.items()],
}
