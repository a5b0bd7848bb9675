"""The campaign: every stage's strength, kind, field, waves and rewards.

A stage's rank is its place on the one curve of difficulty: its index for a Normal stage, while Hard starts further up.
"""

from dataclasses import dataclass

import units as u
from common import (CHAPTERS, STAGES_PER_CHAPTER, Difficulty, Tier, cycle, diamonds, energy, game_enum, gold,
                    gold_keys, medals, nice, random_exp, silver_keys, stage_index, trait_points, troops)
from fields import LAYOUTS, map_id
from waves import DEBUTS, WAVE_SECONDS, muster, pick_roster

Kind = game_enum("StageType")
Castle = game_enum("CastleSkin")

HARD_HEAD_START = 55
GROWING_WAVES = 13
# What multiplies the strength of each further wave. The last one repeats from the fourth minute on, so that an army too
# weak to win is beaten rather than held for ever.
CLOSING_WAVES = [1, 1, 1, 1, 1.25, 1.7, 2.4, 3.5]

# Rank: multiplier of the monsters' attack and HP, with straight lines in between. An army at about 0.8 of it wins in two
# to three minutes; at 0.65 it often loses. docs/balance.md tells how to measure a change.
STRENGTH_CURVE = {1: 0.73, 3: 0.92, 5: 1.32, 10: 1.56, 20: 2.04, 40: 2.57, 70: 3.59, 100: 4.37, 200: 7.47, 230: 8.54}
ELITE_BONUS = 1.03  # every fifth stage carries the hard label; a boss is hard enough without the bonus
FOG_RELIEF = 0.7  # fog halves the reach of the shooters, on whom the player depends more than the monsters do
# A boss stage is decided by its boss, who comes when the fortress falls to a third. A boss hits hard enough to break the
# line and carry the fight to the player's wall, which is built to outlast that (castle.py); the battle then turns on
# whether the army wins the lane back before the closing waves. So the whole stage is weaker than the curve, which is
# what the road's player has, and its waves, which decide the end, press harder. The odds of winning one are steep in its
# strength: a few per cent turn them.
BOSS_RELIEF = 0.89
# From chapter 2 on each chapter deepens the relief by RELIEF_PER_CHAPTER: each boss comes back four chapters on, and at
# the same relief its stage there was won 5 to 18 points less often than its first. A new player's first boss stages,
# whose rosters are short, take FIRST_BOSS_RELIEF alone.
RELIEF_PER_CHAPTER = 0.0058
FIRST_BOSS_RELIEF = 0.78
BOSS_WAVE_PRESSURE = 1.5
# The waves spend their budget by the monsters' threat, which prices a heavy kind (it comes one at a time and shields the
# rest) below what it costs the player. So from chapter 2 on a hard stage, elite or boss, is weaker by RELIEF_PER_THREAT
# for each point by which the threats of its kinds add up above ROSTER_THREAT. A light roster is not made stronger for
# it: made so, 2-10, the lightest, was the boss stage won least often.
ROSTER_THREAT = 13
RELIEF_PER_THREAT = 0.008


@dataclass(frozen=True)
class Tempo:
    """When a boss stage turns. `fortress` multiplies the enemy fortress's HP, and so sets how soon the boss comes, at a
    third of it; `growing_waves` is how many waves grow before the closing ones, twelve seconds each; `strength`
    multiplies the stage's."""
    fortress: float
    growing_waves: int
    strength: float = 1


# Every stage but a boss stage.
PLAIN_TEMPO = Tempo(fortress=1, growing_waves=GROWING_WAVES)
# The boss stages from chapter 2 on take these in turn, so that no two in a row, nor a chapter's two, turn at the same
# moments. Where the boss comes later the closing waves wait for it. A later boss faces an army that has had more waves
# to grow against but fewer choices for each of them, since each level needs more experience than the one before, so
# the late tempo is weaker; so is the early one, whose boss meets the youngest army. Their fortresses are small, so
# that the boss comes within the battle's first two minutes, with time to carry the fight to the wall and for the army
# to win it back: with a plain fortress he comes after two and a half to three minutes, with the closing waves close
# behind him, and a lost battle stands still at a third of the enemy fortress until they decide it.
TEMPOS = [Tempo(fortress=0.26, growing_waves=12, strength=0.98), Tempo(fortress=0.32, growing_waves=GROWING_WAVES),
          Tempo(fortress=0.42, growing_waves=14, strength=0.98)]

KIND_BY_NUMBER = {7: Kind.HeroAppearance, 9: Kind.CannonFortress, 12: Kind.RescueInjured, 17: Kind.ChaseThief}
REINFORCEMENTS = [u.KNIGHT, u.RIDER, u.SAMURAI, u.LANCER, u.WOLF_RIDER]
FOGGY_NUMBERS = (6, 14)  # from chapter 2 on

# The texts stage_tip_<n>. A monster's debut has the tip of its unit id.
KIND_TIPS = {Kind.CannonFortress: 2, Kind.HeroAppearance: 3, Kind.RescueInjured: 4, Kind.ChaseThief: 5}
FOG_TIP, BOSS_TIP, ARMOURY_TIP = 6, 7, 8
GENERAL_TIPS = list(range(1, 9))  # stage_random_tip_<n>


def strength_at(rank):
    points = list(STRENGTH_CURVE.items())
    (left, low), (right, high) = next(pair for pair in zip(points, points[1:]) if rank <= pair[1][0])
    return low + (high - low) * (rank - left) / (right - left)


@dataclass
class Stage:
    difficulty: Difficulty
    chapter: int
    number: int

    def __post_init__(self):
        self.index = stage_index(self.chapter, self.number, self.difficulty)
        self.rank = stage_index(self.chapter, self.number) + (HARD_HEAD_START if self.difficulty == Difficulty.Hard else 0)
        self.is_elite = self.number % 5 == 0 and self.rank > 5
        self.has_boss = self.number % 10 == 0
        self.is_foggy = self.number in FOGGY_NUMBERS and self.rank > STAGES_PER_CHAPTER
        self.kind = KIND_BY_NUMBER.get(self.number, Kind.Common)
        self.roster = pick_roster(self.rank, seed=self.index)
        # A new player's first boss stages keep the usual tempo.
        self.tempo = PLAIN_TEMPO if not self.has_boss else (
            cycle(TEMPOS, self.rank // 10) if self.rank > STAGES_PER_CHAPTER else TEMPOS[1])
        self.strength = round(strength_at(self.rank) * (FOG_RELIEF if self.is_foggy else 1) * self.hardness(), 2)

    def hardness(self):
        """What a hard stage's strength takes from the curve's."""
        if not self.is_elite and not self.has_boss:
            return 1
        if self.rank <= STAGES_PER_CHAPTER:
            return FIRST_BOSS_RELIEF if self.has_boss else ELITE_BONUS
        roster_relief = 1 - RELIEF_PER_THREAT * max(0, sum(kind.threat for kind in self.roster) - ROSTER_THREAT)
        if not self.has_boss:
            return ELITE_BONUS * roster_relief
        chapters_on = (self.rank - 1) // STAGES_PER_CHAPTER - 1  # on the curve, where Hard starts further up
        return BOSS_RELIEF * (1 - RELIEF_PER_CHAPTER * chapters_on) * roster_relief * self.tempo.strength

    def address(self):
        return dict(difficulty_idx=self.difficulty, chapter_id=self.chapter, battle_id=self.number)


def kind_values(stage):
    match stage.kind:
        case Kind.HeroAppearance:  # seconds, unit, promotion, count; they come five times as strong
            return [70, cycle(REINFORCEMENTS, stage.chapter).id, 2, 3]
        case Kind.RescueInjured:  # HP, seconds to safety
            return [nice(2500 * stage.strength), 150]
        case Kind.ChaseThief:  # HP, seconds to the escape
            return [nice(2200 * stage.strength), 210]
    return []


def layout(stage):
    """Two stages in three have one, except the first few and those that a walker or a boss crosses."""
    if stage.rank < 4 or stage.has_boss or stage.kind != Kind.Common or stage.number % 3 == 0:
        return None
    return cycle(list(LAYOUTS), stage.rank * 7 + stage.chapter + 2)


def champions(stage):
    first, second = stage.roster[0 if stage.number % 2 else -2 % len(stage.roster)], stage.roster[-1]
    last = cycle(u.BOSSES, stage.rank // 10).id if stage.has_boss else second.id + u.CHAMPION_OFFSET
    return [first.id + u.CHAMPION_OFFSET, last]


def fortress(stage):
    base_hp = {1: 11000, 2: 10000}.get(stage.rank, 22000 if stage.kind == Kind.CannonFortress else 14000)
    return dict(castle_type=Castle.Enemy_Castle_Lv1 if stage.rank <= 100 else Castle.Enemy_Castle_Lv2, castle_tower=2,
                hp=nice(base_hp * stage.strength * stage.tempo.fortress),
                atk=round((6 if stage.rank < 3 else 12) * stage.strength), atk_speed=0.4, atk_range=1.8, factor_1=0.45,
                factor_2=0.5)


def first_clear_reward(stage):
    rewards = [gold(180 + 18 * stage.rank), trait_points(14 + 0.45 * stage.rank)]
    if stage.rank <= 2:  # the guide opens one box after each of these, and its contents are scripted
        return rewards + [silver_keys(1)]
    rewards.append(random_exp(nice(10 + stage.rank / 4)))
    if stage.has_boss:
        return rewards + [diamonds(100), gold_keys(1)]
    extras = [energy(5), medals(Tier.Normal, 4), silver_keys(1), medals(Tier.Rare, 3), diamonds(30)]
    return rewards + [cycle(extras, stage.number)]


def play_reward(stage):
    """Paid for a defeat, so that a player who is stuck still grows."""
    rewards = [gold(70 + 6 * stage.rank), trait_points(4 + 0.12 * stage.rank)]
    if stage.rank > 2:
        rewards.append(random_exp(nice(3 + stage.rank / 10)))
    return [dict(reward, per=1) for reward in rewards]


def patrol_reward(stage):
    """Each entry comes every `time` minutes."""
    return [dict(gold(15 + 1.2 * stage.rank), time=10), dict(trait_points(1 + stage.rank / 25), time=20),
            dict(random_exp(1 + stage.rank // 30), time=20)]


def tips(stage):
    newcomers = [kind.id for kind, debut in DEBUTS.items() if debut == stage.rank and stage.difficulty == Difficulty.Normal]
    own = newcomers + [tip for tip, applies in [
        (KIND_TIPS.get(stage.kind), stage.kind in KIND_TIPS), (FOG_TIP, stage.is_foggy), (BOSS_TIP, stage.has_boss),
        (ARMOURY_TIP, layout(stage) in ("weapons", "armour", "arsenal"))] if applies]
    return dict(random_tip=0 if own else 1, stage_tip=own or GENERAL_TIPS)


def battle(stage):
    field_chapter = min((stage.rank - 1) // STAGES_PER_CHAPTER + 1, CHAPTERS[Difficulty.Normal])
    return dict(stage_idx=stage.index, **stage.address(), difficulty_text=int(stage.is_elite), state_multiple=stage.strength,
                stage_type=stage.kind, stage_type_value=kind_values(stage), field_map_idx=map_id(layout(stage), field_chapter),
                field_type=int(stage.is_foggy), boss_id=champions(stage), **fortress(stage), auto_reward=patrol_reward(stage),
                clear_reward_item_idx=first_clear_reward(stage), battle_reward_item_idx=play_reward(stage),
                gold_ads_reward=nice(300 + 20 * stage.rank), **tips(stage), enemy_unit_id=[kind.id for kind in stage.roster])


def is_surge(number):
    return number % 4 == 3


def waves(stage):
    """Waves grow as the player's army does, with a surge now and then."""
    opening, growth = {1: (3, 1.0), 2: (4, 1.2), 3: (4, 1.3)}.get(stage.rank, (4.5, 1.45))
    fury = [1] * stage.tempo.growing_waves + (CLOSING_WAVES if stage.rank > 3 else [])
    numbers = range(len(fury))
    budgets = [(opening + growth * min(number, GROWING_WAVES - 1)) * (1.3 if is_surge(number) else 1) for number in numbers]
    pressure = BOSS_WAVE_PRESSURE if stage.has_boss else 1
    for number, units in enumerate(muster(stage.roster, budgets)):
        if stage.rank == 3 and number == 0:  # a crowd for the meteor tutorial
            units = [troops(u.GRUNT.id, 6)]
        yield dict(stage.address(), hard_wave=int(is_surge(number)), time=1 + number * WAVE_SECONDS,
                   wave_multiple=round((0.9 + 0.04 * number) * fury[number] * pressure, 2), unit_id=units)


STAGES = [Stage(difficulty, chapter, number) for difficulty, chapters in CHAPTERS.items()
          for chapter in range(1, chapters + 1) for number in range(1, STAGES_PER_CHAPTER + 1)]

TABLES = {"battle": map(battle, STAGES), "battle_spawn": [wave for stage in STAGES for wave in waves(stage)]}
