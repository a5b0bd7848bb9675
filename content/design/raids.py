"""The weekly raid: six bosses in rotation, each a chain of thirteen levels, and the leaderboard's rewards."""

import enum

import units as u
from common import EPOCH, Tier, diamond_keys, diamonds, game_enum, gold, gold_keys, medals, nice, numbered, troops

Boss = game_enum("RaidBossType")
Band = game_enum("RaidBossRewardType")

# What the entry popup says about a boss; the texts are raid_main_boss_trait_<number>.
Trait = enum.IntEnum("Trait", "WIDE_BLOW HEAVY_BLOW QUICK_BLOW GROUND_MINIONS FLYING_MINIONS RANGED_MINIONS FOG")

LEVELS = range(1, 14)
SECONDS = 120
WAVE_TIMES = range(10, SECONDS - 10, 20)
FIRST_ART_ID = 20000
# No army fells the levels before the last in less time than this; the last level never falls. An army with everything
# at its top dealt 4.7 million in a battle, a pace of about 39,000 a second, growing as the battle went on: this is
# twice that pace, so that no army the game can field meets the bound.
FASTEST_FALL_SECONDS = 5

# The blow's reach, its damage at level 1 and the seconds between two; the minions; the traits.
RAIDS = {
    Boss.Boss_Tree: (2.0, 22, 10, [u.FLYTRAP, u.GRUNT], [Trait.GROUND_MINIONS]),
    Boss.Boss_Dragon: (3.2, 15, 12, [u.BAT, u.HORNET], [Trait.WIDE_BLOW, Trait.FLYING_MINIONS]),
    Boss.Boss_Skeleton: (1.8, 22, 10, [u.SKELETON, u.SHAMAN], [Trait.RANGED_MINIONS]),
    Boss.Boss_Crocodile: (1.2, 48, 11, [u.TOAD, u.GRUNT], [Trait.HEAVY_BLOW, Trait.GROUND_MINIONS]),
    Boss.Boss_Turtle: (1.6, 11, 5, [u.ORC, u.SPIDER], [Trait.QUICK_BLOW, Trait.GROUND_MINIONS]),
    Boss.Boss_GrimReaper: (2.2, 30, 14, [u.VAMPIRE_BAT, u.BAT], [Trait.FOG, Trait.FLYING_MINIONS]),
}


def boss_id(boss, level):
    """The first boss's ids equal its levels, by which every raid looks up its reward."""
    return (boss - 1) * len(LEVELS) + level


def stage(boss):
    _, _, interval, _, traits = RAIDS[boss]
    return dict(stage_idx=boss, boss_idx=boss_id(boss, 1), resource_id=FIRST_ART_ID + boss, chapter_id=boss, boss_trait_tag=traits,
                field_type=int(Trait.FOG in traits), limit_time=SECONDS, skill_active_time=interval, content_start_time=EPOCH,
                highest_score=highest_score())


def boss_level(boss, level):
    reach, damage, *_ = RAIDS[boss]
    strength = 1.2 ** (level - 1)
    reward = [gold(600 * level), medals(Tier.Normal, 2 + level), medals(Tier.Rare, 1 + level), medals(Tier.Epic, 1 + level // 2)]
    return dict(boss_idx=boss_id(boss, level), boss_type=boss, boss_lv=level, skin_id="ABC"[min((level - 1) // 4, 2)],
                hp=nice(1500 * 1.5 ** (level - 1)), factor_1=reach, factor_2=0, factor_3=round(damage * strength),
                next_boss=boss_id(boss, min(level + 1, LEVELS[-1])), atk_multiple=strength, hp_multiple=strength, clear_reward=reward)


def highest_score():
    """The most damage a raid battle can deal, which the shared board holds every entry's score to: an army that fells
    every level but the last in the fastest time, and keeps that pace on the last for the rest of the battle."""
    fallen = max(sum(boss_level(boss, level)["hp"] for level in LEVELS[:-1]) for boss in RAIDS)
    return round(fallen * SECONDS / FASTEST_FALL_SECONDS)


def wave(boss, seconds):
    budget = 3 + seconds / 20
    return dict(stage_idx=boss, time=seconds * 10, unit_id=[troops(kind.id, max(1, round(budget / kind.threat))) for kind in RAIDS[boss][3]])


def band(kind, best, worst, *reward):
    return dict(reward_type=kind, min=best, max=worst, rank_reward=reward)


TABLES = {
    "raid_stage": map(stage, RAIDS),
    "raid_boss": [boss_level(boss, level) for boss in RAIDS for level in LEVELS],
    "raid_spawn": [wave(boss, seconds) for boss in RAIDS for seconds in WAVE_TIMES],
    "raid_rank_reward": numbered("reward_id", [
        band(Band.Fixed, 1, 1, diamonds(500), diamond_keys(3), medals(Tier.Epic, 15)),
        band(Band.Fixed, 2, 2, diamonds(400), diamond_keys(2), medals(Tier.Epic, 12)),
        band(Band.Fixed, 3, 3, diamonds(300), diamond_keys(1), medals(Tier.Epic, 10)),
        band(Band.Fixed, 4, 10, diamonds(250), gold_keys(3), medals(Tier.Epic, 8)),
        band(Band.Percent, 0, 0.1, diamonds(200), gold_keys(2), medals(Tier.Epic, 6)),
        band(Band.Percent, 0.1, 0.3, diamonds(150), gold_keys(1), medals(Tier.Epic, 4)),
        band(Band.Percent, 0.3, 0.6, diamonds(100), gold_keys(1), medals(Tier.Epic, 2)),
        band(Band.All, 0.6, 1, diamonds(50), gold(2000)),
    ]),
}
