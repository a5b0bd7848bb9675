"""The chapter pass, the star pass and the passes that daily quests advance."""

import units as u
from common import (CHAPTERS, EPOCH, PASS_CHAPTERS, STAGES_PER_CHAPTER, Difficulty, Item, Product, Tier, cycle, diamond_keys,
                    diamonds, energy, game_enum, gold, gold_keys, medals, numbered, silver_keys, tokens, trait_points, whole_unit)

Pass = game_enum("SeasonPassType")

STEPS = range(1, 31)
SEASON_SLOT, GOLD_SLOT, NOT_OFFERED = 1, 2, 0
FOREVER = "9999-12-31"

# The premium prize for a chapter's last stage.
CHAPTER_UNITS = [u.SAPPER, u.BLACKSMITH, u.NINJA, u.SHIELDER, u.GUARDIAN, u.GOLEM, u.TEMPLE_PRIEST, u.DRAGON]


def chapter_step(generation, chapter, stage):
    # The guide that follows stage 1-5 opens an epic box with that stage's key.
    free = cycle([gold(300 * chapter), energy(5), trait_points(15 * chapter), silver_keys(1), gold_keys(1),
                  diamonds(20), medals(Tier.Normal, 5), gold(400 * chapter), medals(Tier.Rare, 4), tokens(2)], stage)
    premium = cycle([diamonds(100), gold(2000 * chapter), gold_keys(1), trait_points(60 * chapter), diamond_keys(1)], stage)
    if stage == STAGES_PER_CHAPTER:
        premium = whole_unit(cycle(CHAPTER_UNITS, chapter).id)
    return dict(type=generation, group=chapter, value=stage, rewards=free, rewards_premium=premium)


def star_pass(difficulty):
    """A row for every ten of the three stars that a stage is worth."""
    scale = int(difficulty)
    return [dict(achievement_idx=row, need_stars=10 * row,
                 rewards=cycle([gold(500 * scale), energy(10), silver_keys(scale), diamonds(20 * scale)], row),
                 rewards_premium=cycle([diamonds(100 * scale), gold_keys(scale), gold(4000 * scale), medals(Tier.Epic, 5)], row))
            for row in range(1, CHAPTERS[difficulty] * STAGES_PER_CHAPTER * 3 // 10 + 1)]


def tracks(kind, step):
    """The free, epic and legendary reward of a step; every fifth step is a big one."""
    size = 3 if step % 5 == 0 else 1
    if kind == Pass.Gold_Pass:
        return [gold(base * size * (1 + step / 10)) for base in (300, 1200, 2400)]
    free = cycle([gold(600), energy(10), silver_keys(1), trait_points(25), diamonds(50)], step)
    if kind == Pass.Diamond_Pass:
        return free, diamonds(60 * size), diamonds(120 * size)
    return free, gold_keys(size), diamond_keys(size)


def pass_step(kind, step):
    points_per_step = 150 if kind == Pass.Gold_Pass else 70  # a day's quests earn up to 110
    free, epic, legendary = tracks(kind, step)
    return dict(pass_type=kind, step=step, step_point=points_per_step * (step - 1), unlock_item=Item.Diamond,
                unlock_cost=0 if kind == Pass.Gold_Pass else 80, normal_reward=free, epic_reward=epic, legendary_reward=legendary)


def schedule(kind, slot, days, epic_product, legendary_product):
    return dict(pass_type=kind, pass_1_purchase_id=epic_product, pass_2_purchase_id=legendary_product, pass_type_onoff=slot,
                pass_start=EPOCH, season_day=days, pass_end=FOREVER)


TABLES = {
    "stage_pass": [chapter_step(generation, chapter, stage) for generation in (1, 2) for chapter in PASS_CHAPTERS
                   for stage in range(1, STAGES_PER_CHAPTER + 1)],
    "achievement": star_pass(Difficulty.Normal),
    "achievement_hard": star_pass(Difficulty.Hard),
    "season_pass_specific": numbered("idx", [pass_step(kind, step) for kind in (Pass.Daily_Season, Pass.Diamond_Pass, Pass.Gold_Pass)
                                             for step in STEPS]),
    "season_pass_type": numbered("idx", [
        schedule(Pass.Daily_Season, NOT_OFFERED, 28, Product.Season_Pass_Epic, Product.Season_Pass_Legendary),
        schedule(Pass.Diamond_Pass, SEASON_SLOT, 28, Product.SeasonPass_Diamond_101, Product.SeasonPass_Diamond_102),
        schedule(Pass.Gold_Pass, GOLD_SLOT, 3650, Product.SeasonPass_Gold_101, Product.SeasonPass_Gold_102),
    ]),
}
