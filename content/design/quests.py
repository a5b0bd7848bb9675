"""Daily and weekly quests, the login calendar and the long-term achievements."""

import units as u
from common import (CHAPTERS, HEROES, STAGES_PER_CHAPTER, Difficulty, Hero, Item, Tier, diamond_keys, diamonds, energy, game_enum,
                    gold, gold_keys, hero_pieces, item, medals, numbered, silver_keys, stage_index, tokens, trait_points)

Category = game_enum("ChallengeCategory")
Goal = game_enum("ChallengeClearType")
Period = game_enum("ChallengeType")
Quest = game_enum("DailyChallengeType")

# In display order: the daily target, the weekly target, and the stage from which the quest can be done.
QUESTS = {
    Quest.Attendance: (1, 5, 1), Quest.Victory: (2, 12, 1), Quest.UseEnergy: (15, 90, 1), Quest.UseSkill: (5, 40, 3),
    Quest.GetUnitExp: (30, 250, 2), Quest.UpgradeUnit: (1, 6, 2), Quest.OpenDropBox: (2, 15, 1), Quest.BuyProduct: (1, 7, 4),
    Quest.GetDiamondFromShop: (10, 100, 3), Quest.GetPatrolReward: (1, 7, 6), Quest.UseRoulette: (1, 7, 7),
    Quest.GetMeatFromAdCrow: (1, 5, 1),
}
SWITCHED_OFF = [Quest.GetMeatFromAdCrow]  # no battle has the crow
POINTS_PER_QUEST = 10
POINT_KINDS = {Period.Daily: Item.Daily_Challenge_Point, Period.Weekly: Item.Weekly_Challenge_Point}

# A chest for every 20 points.
CHESTS = {
    Period.Daily: [[gold(400)], [energy(10)], [silver_keys(1), medals(Tier.Normal, 2)], [trait_points(20), tokens(1)], [diamonds(40)]],
    Period.Weekly: [[gold(3000)], [silver_keys(3), medals(Tier.Rare, 6)], [gold_keys(1), trait_points(80)],
                    [tokens(5), medals(Tier.Epic, 6)], [diamond_keys(1), diamonds(150)]],
}

# Days 1 to 7 repeat every week; days 101 to 107 are a new player's first week.
WEEK = [[gold(1000)], [silver_keys(2)], [energy(20)], [trait_points(50)], [diamonds(60)], [tokens(3)], [gold_keys(2), diamonds(100)]]
FIRST_WEEK = [[diamonds(100)], [item(Item.Unit_Piece, u.UNLOCK_PIECES[Tier.Rare], u.GOBLIN.id)], [gold_keys(2)], [gold(5000)],
              [medals(Tier.Normal, 20)], [diamond_keys(1)], [hero_pieces(Hero.Hero_Whirlwind, 30), diamonds(200)]]


def campaign(difficulty):
    return [stage_index(chapter, stage, difficulty) for chapter in range(1, CHAPTERS[difficulty] + 1) for stage in (10, STAGES_PER_CHAPTER)]


DUNGEON_LEVELS = [1, 3, 5, 10, 15, 20, 25, 30]
UNIT_COUNTS = [1, 3, 6, 10, 15, 20, len(u.ARMY)]
HERO_COUNTS = range(1, len(HEROES) + 1)

# Kind: category, targets, diamonds for the first step, the stage from which it shows, the level that it counts.
ACHIEVEMENTS = {
    Goal.NormalStageClear: (Category.Advanture, [5, *campaign(Difficulty.Normal)], 30, 1, 0),
    Goal.HardStageClear: (Category.Advanture, campaign(Difficulty.Hard), 40, stage_index(2, 20), 0),
    Goal.GoldRushDungeonClear: (Category.Advanture, DUNGEON_LEVELS, 20, 5, 0),
    Goal.ConquerorDungeonClear: (Category.Advanture, DUNGEON_LEVELS, 20, 7, 0),
    Goal.BossDungeonClear: (Category.Advanture, DUNGEON_LEVELS, 20, 10, 0),
    Goal.RaidDungeonClear: (Category.Advanture, [1, 5, 15, 30, 60, 100], 20, 15, 0),
    Goal.UnlockedWarriorCount: (Category.Champion, [6, 8, 10, 13, 16, 20, len(u.ARMY)], 20, 1, 0),
    **{Goal[f"WarriorCountAtLevel_{level}"]: (Category.Champion, UNIT_COUNTS, 5 * level, 1, level) for level in (3, 6, 9, 12, 15)},
    **{Goal[f"WarriorCountAtPromotion_{step}"]: (Category.Champion, UNIT_COUNTS, 30 * step, 1, step) for step in (1, 2)},
    Goal.UnlockedHeroCount: (Category.Champion, HERO_COUNTS, 30, 2, 0),
    **{Goal[f"HeroCountAtLevel_{level}"]: (Category.Champion, HERO_COUNTS, 4 * level, 2, level) for level in (5, 10, 20, 30)},
    Goal.TraitUpgradeCount: (Category.Growth, [5, 15, 30, 50], 20, 3, 0),
    Goal.FortressUpgradeCount: (Category.Growth, [5, 15, 30, 60], 20, 3, 0),
    Goal.DailyShopPurchaseCount: (Category.Growth, [3, 10, 30, 75, 150, 300], 15, 4, 0),
    Goal.TotalEnergyConsumed: (Category.Growth, [30, 100, 300, 700, 1500, 3000, 6000], 15, 1, 0),
    Goal.TotalAdsWatched: (Category.Growth, [5, 20, 50, 100, 250, 500], 15, 3, 0),
    Goal.NewTraitCount: (Category.Growth, [3, 10, 20, 40, 70, 100, 150], 15, 3, 0),
}
RETIRED = [Goal.TraitUpgradeCount, Goal.FortressUpgradeCount]  # the account traits replaced both


def quests(period):
    for order, (quest, (daily, weekly, stage)) in enumerate(QUESTS.items(), 1):
        yield dict(challenge_type=period, on_off=int(quest not in SWITCHED_OFF), quest_mission=quest,
                   quest_value=daily if period == Period.Daily else weekly, quest_reward_type=POINT_KINDS[period],
                   quest_reward_value=POINTS_PER_QUEST, quest_unlock_stage=stage, order=order)


def steps(goal):
    _, targets, first_prize, *_ = ACHIEVEMENTS[goal]
    for step, target in enumerate(targets, 1):
        yield dict(challenge_type_idx=goal, target_count=target, step=step, next_step=step + 1 if step < len(targets) else 0,
                   rewards=[diamonds(first_prize * (0.75 + 0.25 * step))])


TABLES = {
    "challenge_daily_weekly_quest": numbered("idx", [*quests(Period.Daily), *quests(Period.Weekly)]),
    "challenge_daily_weekly_reward": numbered("idx", [
        dict(challenge_type=period, reward_number=number, need_reward_point=20 * number, challenge_reward=reward)
        for period, chests in CHESTS.items() for number, reward in enumerate(chests, 1)]),
    "challenge_attendance": [dict(idx=day, attendance_reward=reward) for day, reward in [*enumerate(WEEK, 1), *enumerate(FIRST_WEEK, 101)]],
    "challenge_type": [dict(challenge_type_idx=goal, category=category, clear_type=goal, clear_value=level,
                            on_off=int(goal not in RETIRED), unlock_stage=stage, order=goal)
                       for goal, (category, _, _, stage, level) in ACHIEVEMENTS.items()],
    "challenge_specific": numbered("challenge_idx", [step for goal in ACHIEVEMENTS for step in steps(goal)]),
}
