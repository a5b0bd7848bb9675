"""The three daily dungeons. Each level is about as hard as a campaign stage seven further on than the last."""

import units as u
from common import cycle, nice, troops
from stages import strength_at
from waves import WAVE_SECONDS, muster, pick_roster

LEVELS = range(1, 31)
CANNON_SECONDS = 55  # four shots fell the player's fortress
CONQUEROR_WAVES = 18
# The gold mine's shares of HP, in per cent, at each of which it grants a choice: about every twelve seconds of a level won
# in a minute and a half, with the kills' own.
BREAKPOINTS = [96, 88, 76, 60, 40, 20]


def rank_of(level):
    return 7 * level - 2


def strength_of(level):
    """Between two levels a player grows by more than the campaign's seven stages, as the dungeons pay for growth
    themselves: from the first level on, each asks a twentieth more than its rank, up to two fifths."""
    return strength_at(rank_of(level)) * min(1 + 0.05 * (level - 1), 1.4)


def gold_rush(level):
    reward = nice(900 + 450 * level)
    # The first levels meet an army that has few kinds of unit yet, and that grows by six choices in a level and those of
    # its kills.
    base_hp = min(8000 + 2000 * level, 20000)
    return dict(dungeon_level=level, resource_type=(level - 1) // 10 + 1, goldmine_hp=nice(base_hp * strength_of(level)),
                HPBreakpoints=BREAKPOINTS, minimum_reward=reward // 5, reward_gold=reward)


def conqueror(level):
    strength = strength_of(level)
    reward = nice(35 + 12 * level)
    return dict(dungeon_idx=level, stat_multiple=strength, wave_enhanced_atk=strength, wave_enhanced_hp=strength,
                minimum_reward=reward // 5, maximum_reward=reward, cannon_hp=nice(11000 * strength), fire_time=CANNON_SECONDS, lv_wave=20)


def conqueror_waves(level):
    # Outside the campaign a multiplier would multiply the diamond golem's count of hits.
    roster = [kind for kind in pick_roster(rank_of(level), seed=1000 + level) if kind is not u.DIAMOND_GOLEM]
    for number, units in enumerate(muster(roster, [3 + 1.1 * number for number in range(CONQUEROR_WAVES)])):
        yield dict(dungeon_idx=level, time=1 + number * WAVE_SECONDS, wave_multiple=0.8 + 0.05 * number, unit_id=units)


def boss_hunt(level):
    """The boss sets out at once, so it hits softly and has the HP to last until the army has formed."""
    strength = strength_of(level)
    escort = cycle([u.SKELETON, u.ORC, u.BAT, u.BOAR_RIDER], level)
    pieces = [2 + level // 3, 1 + level // 4, 1 + level // 6]
    return dict(dungeon_level=level, boss_id=cycle(u.BOSSES, level).id,
                wave_unit=[troops(u.GRUNT.id, 3), troops(escort.id, round(3 / escort.threat))],
                boss_spec_per_level=[0.25 * strength / u.BOSS_ATTACK - 1, 3 * strength / u.BOSS_HP - 1], wave_spec_per_level=[0.7 * strength - 1] * 2,
                wave_interval=10, additional_wave_per_hp=[0.75, 0.5, 0.25], lv_wave=12, wave_count=12,
                total_reward_value=sum(pieces), reward_distribute=pieces)


TABLES = {
    "dungeon_gold": map(gold_rush, LEVELS),
    "dungeon_conqueror": map(conqueror, LEVELS),
    "dungeon_conqueror_spawn": [wave for level in LEVELS for wave in conqueror_waves(level)],
    "dungeon_boss": map(boss_hunt, LEVELS),
}
