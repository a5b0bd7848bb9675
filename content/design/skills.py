"""The four skills that the player drags onto the field. Levels count from 0 and are shown one higher."""

from common import Skill, game_enum

Upgrade = game_enum("SkillUpgrade")

MAX_SKILL_LEVEL = 19
UPGRADE_LEVELS = (2, 6, 10, 14)
# Pieces for the first level and more for each further one. The keys of the quests and of the chapter pass open boxes
# of pieces: at 3 more a level the meteor had its ninth level by 1-20 and its sixteenth by 4-10, where the bot that
# claimed neither had its sixth and its eleventh.
FIRST_PIECES, MORE_PIECES = 3, 4


def skill(kind, effect, per_level, area, cooldown, pieces, seconds=0, summoned=0):
    return dict(skill_id=kind, factor_1=effect, factor_1_level_value=per_level, factor_2=seconds, factor_3=summoned,
                skill_area=area, skill_cooltime=cooldown, skill_max_level=MAX_SKILL_LEVEL,
                upgrade_start_cost=FIRST_PIECES, upgrade_cost_plus=MORE_PIECES, skill_upgrade_gold_value=[50, 70],
                info_movie=1, unlock_price=pieces)


# The scripted first boxes hold three pieces of the meteor and of the freeze, which must unlock them.
SKILL_ROWS = [
    skill(Skill.Meteor, effect=80, per_level=24, area=1.0, cooldown=22, pieces=3),
    skill(Skill.Freeze, effect=3, per_level=0.1, area=1.2, cooldown=24, pieces=3),
    skill(Skill.ForTheKing, effect=0.3, per_level=0.02, area=1.3, cooldown=24, pieces=10, seconds=7),
    skill(Skill.Attack, effect=0.2, per_level=0.05, area=0.6, cooldown=25, pieces=10, summoned=4),
]

# In the order of UPGRADE_LEVELS and of the texts skill_<skill>_lv_buff_<n>. Of two upgrades of a kind the larger counts.
UPGRADES = {
    Skill.Meteor: [(Upgrade.Increase_Area, 0.15), (Upgrade.Increase_Damage, 0.2),
                   (Upgrade.Decrease_Cooltime, 0.15), (Upgrade.Increase_Damage, 0.4)],
    Skill.Freeze: [(Upgrade.Increase_Area, 0.15), (Upgrade.Decrease_Move_Speed, 3, 0.4),
                   (Upgrade.Increase_Hit_Damage, 0.25), (Upgrade.Increase_Duration, 1)],
    Skill.ForTheKing: [(Upgrade.Increase_Area, 0.15), (Upgrade.Increase_Duration, 2),
                       (Upgrade.Decrease_Cooltime, 0.15), (Upgrade.Increase_Duration, 4)],
    Skill.Attack: [(Upgrade.Increase_Stat, 0.2), (Upgrade.Ally_Unit_Unbeatable, 2),
                   (Upgrade.Decrease_Cooltime, 0.15), (Upgrade.Ally_Unit_Unbeatable, 4)],
}


def upgrade(kind, level, upgrade_type, factor_1, factor_2=0):
    return dict(skill_id=kind, upgrade_type=upgrade_type, skill_get_lv=level, factor_1=factor_1, factor_2=factor_2)


TABLES = {
    "skill": SKILL_ROWS,
    "skill_upgrade": [upgrade(kind, level, *step) for kind, steps in UPGRADES.items() for level, step in zip(UPGRADE_LEVELS, steps)],
}
