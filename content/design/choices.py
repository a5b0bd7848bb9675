"""The options of the in-battle choice popups, and the experience between two popups.

A unit has an unlock, a few plain upgrades (each with a Rare twin) and three Epic specials. As its card levels up, five
of these rows appear or are replaced by stronger ones: those are the card's abilities, described in level order by the
texts unit_<id>_lv_buff_<n>.
"""

from dataclasses import dataclass

import units as u
from common import Skill, game_enum

Choice = game_enum("NewChoiceType")
Rarity = game_enum("ChoiceTier")
Stat = game_enum("StatType")

UNIT, SKILL = 1, 2
ANY_LEVEL = 999
HIGHEST_BATTLE_LEVEL = 200
SECOND_LEVEL_NEED, THIRD_LEVEL_NEED, NEED_STEP = 30, 70, 45  # experience, a threat point of a killed monster giving ten

# The card levels of the abilities.
FIRST_UPGRADE_LEVEL, LATE_SPECIAL_LEVEL, HP_UPGRADE_LEVEL, SPECIAL_UPGRADE_LEVELS = 2, 5, 8, (11, 14)

# The first three stages offer these rows by id: (unit, choice) -> id.
SCRIPTED_IDS = {
    (u.HALFLING, Choice.Choice_Unlock): 414, (u.ARCHER, Choice.Choice_Unlock): 415, (u.KNIGHT, Choice.Choice_Unlock): 416,
    (u.RIDER, Choice.Choice_Unlock): 417, (u.WIZARD, Choice.Choice_Unlock): 418, (Skill.Meteor, Choice.Choice_Unlock): 439,
    (u.HALFLING, Choice.Special_Choice_1): 293, (u.RIDER, Choice.Special_Choice_1): 296,
    (u.WIZARD, Choice.Special_Choice_1): 297, (u.HALFLING, Choice.Unit_Product_Count_Up): 365,
}


@dataclass
class Special:
    """`factors` are (stat, amount) pairs, which the stat block applies, or bare numbers for the unit's class."""
    factors: tuple
    stronger: tuple = None  # the factors that replace these at a high card level


def special(*factors, stronger=None):
    return Special(factors, stronger)


def stat_special(*stats):
    """A family of specials that only raise stats."""
    return lambda *amounts, stronger=None: Special(tuple(zip(stats, amounts)), stronger and tuple(zip(stats, stronger)))


armour = stat_special(Stat.DamageDecrease)
blast = stat_special(Stat.SplashDistPer, Stat.Atk)
counter = stat_special(Stat.CounterAttackPer)
critical = stat_special(Stat.CriticalRate, Stat.CriticalDamage)
dodge = stat_special(Stat.Avoid)
frenzy = stat_special(Stat.AtkSpd, Stat.MoveSpd)
might = stat_special(Stat.Atk, Stat.Hp)
muster = stat_special(Stat.CoolTime, Stat.Hp)
reach = stat_special(Stat.AtkRange, Stat.Atk)

# Per unit: which special comes late, and specials 1 to 3. Two of the three grow stronger.
SPECIALS = {
    # Dash: range, speed. Shield: hits ignored.
    u.HALFLING: (2, special(1.6, 2.2, (Stat.Atk, 0.5)), dodge(0.3, stronger=[0.4]), special(2, stronger=[3])),
    u.ARCHER: (3, critical(0.35, 1.0, stronger=[0.45, 1.25]), reach(0.25, 0.4, stronger=[0.35, 0.6]), frenzy(0.7, 0.2)),
    u.KNIGHT: (3, armour(-0.35, stronger=[-0.45]), might(0.4, 0.4, stronger=[0.6, 0.6]), muster(-0.3, 0.2)),
    # Sweep: radius, share. Charge: range, speed, first blow in attacks.
    u.RIDER: (2, special(0.7, 0.5, stronger=[0.7, 0.8]), armour(-0.35, stronger=[-0.45]), special(2.0, 2.6, 3.0)),
    # Burn: ticks, share per tick. Ward: hits absorbed.
    u.WIZARD: (2, special(3, 0.2, stronger=[3, 0.3]), special(3), blast(0.5, 0.2, stronger=[0.7, 0.35])),
    # Stun: seconds. Vengeance: cooldown per fallen giant, and its limit.
    u.GIANT: (2, special(1, stronger=[2]), armour(-0.3), special(-0.15, -0.45, stronger=[-0.2, -0.6])),
    # Ricochet: range, share.
    u.MUSKETEER: (3, special(1.2, 0.6, stronger=[1.2, 0.9]), critical(0.35, 1.0, stronger=[0.45, 1.25]), reach(0.25, 0.4)),
    # Double strike. Knights and kings: every how many summons they come.
    u.GOBLIN: (3, special((Stat.AtkSpd, 0.2)), special(3, stronger=[2]), special(5, stronger=[4])),
    # Chain lightning: range, jumps, share.
    u.HAWK: (2, dodge(0.35, stronger=[0.45]), frenzy(0.7, 0.2), special(1.3, 2, 0.5, stronger=[1.3, 3, 0.5])),
    u.SAMURAI: (2, critical(0.3, 1.0, stronger=[0.4, 1.25]), frenzy(0.7, 0.2), counter(0.3, stronger=[0.45])),
    # Bloodlust: attack, attack speed, seconds. Throw: its range.
    u.LANCER: (3, reach(0.3, 0.3, stronger=[0.45, 0.45]), special(0.4, 0.4, 4, stronger=[0.6, 0.6, 4]), special((Stat.Atk, 0.5), 2.2)),
    # Piercing spear: damage lost, enemies hit.
    u.WOLF_RIDER: (2, frenzy(0.6, 0.3, stronger=[0.9, 0.4]), critical(0.35, 1.0), special(0.2, 3, stronger=[0.1, 4])),
    # Bigger keg: damage, radius. Dash: range, speed. Fire: share per tick, seconds, tick.
    u.SAPPER: (2, special(0.5, 0.3, stronger=[0.8, 0.5]), special(2.0, 2.4, (Stat.Atk, 0.5)),
               special(0.5, 3, 0.5, stronger=[0.8, 3, 0.5])),
    # Numbing shield: the attacker's attack speed, seconds. Hammer: damage in attacks, seconds between, range.
    u.SHIELDER: (3, special(-0.3, 3, stronger=[-0.45, 3]), armour(-0.3, stronger=[-0.4]), special(2.0, 2, 3)),
    # Split: mini golems. Burst: extra damage, radius. Flames: share per tick, tick, radius.
    u.GOLEM: (3, special(2, stronger=[3]), special(2.0, 1.0, stronger=[3.5, 1.0]), special(0.25, 1, 0.9)),
    # Stronger heal. Allies per heal.
    u.PRIEST: (2, special(0.6, stronger=[0.9]), frenzy(0.6, 0.2), special(2, stronger=[3])),
    # Burning ground: share per tick, seconds, tick.
    u.DRAGON: (2, blast(0.4, 0.25, stronger=[0.6, 0.4]), might(0.4, 0.4), special(0.15, 3, 0.5, stronger=[0.25, 3, 0.5])),
    # Exploding stars: radius, share.
    u.NINJA: (2, dodge(0.4, stronger=[0.5]), critical(0.35, 1.0), special(0.6, 0.5, stronger=[0.6, 0.75])),
    u.DESTROYER: (3, reach(0.25, 0.35, stronger=[0.35, 0.55]), frenzy(0.6, 0.2, stronger=[0.9, 0.3]), might(0.4, 0.4)),
    # Ram: speed, seconds of stun. Escort: archers.
    u.GUARDIAN: (3, special(2.0, 2, stronger=[2.0, 3]), special(1, stronger=[2]), armour(-0.35)),
    # More shields: extra allies. Tempering: attack, attack speed.
    u.BLACKSMITH: (3, might(0.4, 0.4), special(2, stronger=[3]), special(0.25, 0.25, stronger=[0.4, 0.4])),
    # The bare 0.2 is the heal bonus, which the first two specials both set. Last blessing: heal in attacks, radius.
    u.TEMPLE_PRIEST: (1, special(0.2, (Stat.Atk, 0.3)), special((Stat.AtkSpd, 0.6), 0.2, stronger=[(Stat.AtkSpd, 0.9), 0.2]),
                      special(3, 1.5, stronger=[5, 1.5])),
    # Back step: trigger range, length. Piercing rounds: further enemies hit.
    u.FREISCHUTZ: (2, critical(0.35, 1.0, stronger=[0.45, 1.25]), special(1.0, 0.6, (Stat.Atk, 0.5)),
                   special((Stat.Atk, 0.1), 2, stronger=[(Stat.Atk, 0.25), 3])),
    # Explosion: radius, share. Execution: chance.
    u.DRAGON_FIGHTER: (3, might(0.4, 0.4, stronger=[0.6, 0.6]), special(0.9, 0.8, stronger=[0.9, 1.2]), special(0.12)),
}

# The plain upgrades: stat, amount, amount once the card's ability has improved it, weight, most picks per battle. They
# are large because a battle of two to four minutes offers only eight to fourteen choices (`experience_for`), of which
# up to seven unlock the deck's units and skills. How often an Epic special comes is set by a unit's track of upgrades
# and the specials' weight, not by `choice_tier_weight`, whose weights the draw does not read (only its first levels).
PLAIN = {
    Choice.Atk_Up: (Stat.Atk, 2.1, 2.8, 100, 0),
    Choice.Hp_Up: (Stat.Hp, 2.1, 2.8, 100, 0),
    Choice.AtkSpd_Up: (Stat.AtkSpd, 0.4, None, 100, 3),
    Choice.CoolTime_Down: (Stat.CoolTime, -0.08, -0.1, 100, 2),
    Choice.MoveSpd_Up: (Stat.MoveSpd, 0.2, None, 80, 1),
}

# What one Skill_Upgrade adds.
SKILL_GAINS = {Skill.Meteor: 0.2, Skill.Freeze: 0.125, Skill.ForTheKing: 0.075, Skill.Attack: 0.2}


class Options:
    """Collects the rows of one unit or skill."""

    def __init__(self, owner, composition, target_id):
        self.owner, self.composition, self.target_id = owner, composition, target_id
        self.rows = []

    def add(self, kind, factors=(), rarity=Rarity.Normal, weight=100, most=1, from_level=0):
        is_first_of_kind = all(row["choice_type"] != kind for row in self.rows)
        running_id = self.composition * 10000 + self.target_id * 100 + len(self.rows)
        choice_id = SCRIPTED_IDS.get((self.owner, kind), running_id) if is_first_of_kind else running_id
        row = dict(choice_id=choice_id, composition=self.composition, choice_type=kind, require_unit_id=self.target_id,
                   text_type=0 if kind in PLAIN or kind == Choice.Skill_Upgrade else 1, choice_tier=rarity,
                   min_lv=from_level, max_lv=ANY_LEVEL, need_get_count=0 if kind == Choice.Choice_Unlock else 1,
                   upgrade_child=choice_id, weight=weight, max_count=most)
        for number, factor in enumerate(factors, 1):
            stat, amount = factor if isinstance(factor, tuple) else (Stat.Custom, factor)
            row[f"factor_{number}"] = dict(type=stat, factor=amount)
        self.rows.append(row)
        return row

    def replace(self, old, factors, from_level):
        new = self.add(old["choice_type"], factors, old["choice_tier"], old["weight"], old["max_count"], from_level)
        new["upgrade_child"] = old["choice_id"]
        old["max_lv"] = from_level


def add_plain_upgrades(options, unit):
    if unit.atk:
        kinds = [Choice.Atk_Up, Choice.Hp_Up, Choice.AtkSpd_Up, Choice.CoolTime_Down]
    else:
        kinds = [Choice.CoolTime_Down, Choice.Hp_Up, Choice.MoveSpd_Up]
    improved_at = {kinds[0]: FIRST_UPGRADE_LEVEL, Choice.Hp_Up: HP_UPGRADE_LEVEL}
    for kind in kinds:
        stat, amount, improved, weight, most = PLAIN[kind]
        row = options.add(kind, [(stat, amount)], weight=weight, most=most)
        options.add(kind, [(stat, amount * 2)], Rarity.Rare, weight)
        if kind in improved_at:
            options.replace(row, [(stat, improved)], improved_at[kind])


def add_larger_squad(options, unit):
    """One more per summon, paid for in strength: the smaller the squad, the dearer. The Rare twin pays less."""
    stat = Stat.Atk if unit.squad > 1 else Stat.Hp
    penalty = {1: -0.6, 2: -0.3, 3: -0.2}[unit.squad]
    for rarity, amount in [(Rarity.Normal, penalty), (Rarity.Rare, penalty + 0.2)]:
        options.add(Choice.Unit_Product_Count_Up, [(Stat.ProductCount, 1), (stat, amount)], rarity, weight=40 * unit.squad)


def add_specials(options, late, *specials):
    upgrade_levels = iter(SPECIAL_UPGRADE_LEVELS)
    for number, ability in enumerate(specials, 1):
        row = options.add(Choice[f"Special_Choice_{number}"], ability.factors, Rarity.Epic, weight=400,
                          from_level=LATE_SPECIAL_LEVEL if number == late else 0)
        if ability.stronger:
            options.replace(row, ability.stronger, next(upgrade_levels))


def unit_options(unit):
    options = Options(unit, UNIT, unit.id)
    options.add(Choice.Choice_Unlock, weight=260)
    add_plain_upgrades(options, unit)
    add_larger_squad(options, unit)
    add_specials(options, *SPECIALS[unit])
    return options.rows


def skill_options(skill, gain):
    options = Options(skill, SKILL, skill)
    options.add(Choice.Choice_Unlock, weight=200)
    options.add(Choice.Skill_Upgrade, [gain], most=4)
    return options.rows


def experience_for(level):
    """The first few kills bring the second choice, so that the army forms from the first wave on. Each later level
    needs THIRD_LEVEL_NEED and NEED_STEP more for each level after the third, as the waves give experience ever faster
    until their growth stops: a choice stops the battle about every sixteen seconds from first to last, and two levels
    seldom come within five seconds of each other."""
    return SECOND_LEVEL_NEED if level <= 2 else THIRD_LEVEL_NEED + NEED_STEP * (level - 3)


TABLES = {
    "choice_all": [row for unit in u.ARMY for row in unit_options(unit)]
    + [row for skill, gain in SKILL_GAINS.items() for row in skill_options(skill, gain)],
    "choice_tier_weight": [dict(choice_tier=rarity, tier_weight=weight, min_level=level)
                           for rarity, weight, level in [(Rarity.Normal, 80, 0), (Rarity.Rare, 10, 3), (Rarity.Epic, 30, 0)]],
    # The skill tutorial draws composition 2: two scripted units, then the meteor, the only skill owned by then.
    "choice_composition": [dict(composition_id=1, composition=[UNIT, UNIT, UNIT], weight=60),
                           dict(composition_id=2, composition=[UNIT, UNIT, SKILL], weight=40)],
    "need_xp_lv": [dict(battle_lv=level, need_xp=experience_for(level)) for level in range(1, HIGHEST_BATTLE_LEVEL + 1)],
}
