"""Unit cards, promotions and the bonuses for total levels. Levels count from 0 and are shown one higher."""

from common import HEROES, SKILLS, TIERS, Tier, medals
from heroes import MAX_HERO_LEVEL
from skills import MAX_SKILL_LEVEL
from units import ARMY

MAX_CARD_LEVEL = 19
GAIN_PER_LEVEL = 0.10

# Experience for the first level, more for each further one, and gold per point. Rarer cards drop less often. With the
# day's quests, the feats and the chapter pass's free rewards claimed, a Normal card's further level at 6 and a Rare's at
# 4 had a player clear the campaign before the fifth day.
COSTS = {Tier.Normal: (3, 7, 25), Tier.Rare: (3, 5, 45), Tier.Epic: (2, 2, 100)}

# The card level that a promotion needs, its price in medals, and what it adds to attack and HP.
PROMOTIONS = [(4, 10, 0.20), (9, 40, 0.30)]


def card(unit):
    first, more, gold_per_point = COSTS[unit.tier]
    return dict(card_id=unit.id, unit_id=unit.id, upgrade_value_start=GAIN_PER_LEVEL, upgrade_value_plus=GAIN_PER_LEVEL,
                upgrade_start_cost=first, upgrade_cost_plus=more, max_card_level=MAX_CARD_LEVEL,
                card_upgrade_gold_value=[25, gold_per_point], info_movie=1, release=True)


def bonuses(highest_total, per_level):
    return [dict(bonus_lv=total, get_stat=total * per_level) for total in range(highest_total + 1)]


TABLES = {
    "new_card": map(card, ARMY),
    "promotion": [
        dict(unit_tier=tier, promotion_level=step, need_level=level, need_currency=medals(tier, price),
             add_spec_atk=gain, add_spec_hp=gain)
        for tier in TIERS for step, (level, price, gain) in enumerate(PROMOTIONS, 1)],
    "get_bonus_unit": bonuses(len(ARMY) * (MAX_CARD_LEVEL + 1), 0.001),
    "get_bonus_hero": bonuses(len(HEROES) * MAX_HERO_LEVEL, 0.003),
    "get_bonus_skill": bonuses(len(SKILLS) * (MAX_SKILL_LEVEL + 1), 0.002),
}
