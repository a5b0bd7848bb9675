"""Everything that is drawn: the three boxes, the boost packs, the grand roulette and the unit roulettes.

A box picks `picks` groups by weight and one drop from each. Unit and skill drops arrive as pieces until their owner is
unlocked and as experience afterwards.
"""

import enum
import itertools

import units as u
from album import CARD_STARS
from common import (EPOCH, HEROES, SKILLS, Item, Tier, ad_tickets, cards, diamond_keys, diamonds, energy, game_enum, gold,
                    gold_keys, hero_pieces, item, medals, numbered, silver_keys, tokens, trait_points)

Box = game_enum("DropType")
Featured = game_enum("RouletteType")

# A group's line in the drop-rate popup.
Label = enum.IntEnum("Label", "NORMAL RARE EPIC HERO SKILL GOLD NORMAL_BULK RARE_BULK EPIC_BULK")

FREE_SPIN_DROP = 233
RANDOM_EXP_GROUPS = {Tier.Normal: (22, 55), Tier.Rare: (23, 25), Tier.Epic: (24, 8)}  # id, weight
RANDOM_SKILL_EXP_GROUP = (25, 12)
ROULETTE_HOURS = 7 * 24

BOXES, GROUPS, DROPS, GUARANTEES, ROULETTES = [], [], [], [], []
_group_ids, _drop_ids = itertools.count(101), itertools.count(1001)


def drop(group_id, value, weight, idx=None):
    DROPS.append(dict(idx=idx or next(_drop_ids), drop_group_idx=group_id, value=value, weight=weight))
    return DROPS[-1]["idx"]


def group(weight, drops, label=Label.GOLD, idx=None):
    """`drops` are rewards, all equally likely, or (reward, weight) pairs."""
    idx = idx or next(_group_ids)
    GROUPS.append(dict(idx=idx, drop_confirm=False, group_weight=weight, display_order=label, text_type=label))
    for entry in drops:
        drop(idx, *(entry if isinstance(entry, tuple) else (entry, 10)))
    return idx


def unit_group(weight, tier, count, bulk=False):
    label = Label[tier.name.upper() + ("_BULK" if bulk else "")]
    return group(weight, [item(Item.Unit_Piece_EXP, count, unit.id) for unit in u.army_of(tier)], label)


def hero_group(weight, count):
    return group(weight, [hero_pieces(hero, count) for hero in HEROES], Label.HERO)


def skill_group(weight, count):
    return group(weight, [item(Item.Skill_Piece_EXP, count, skill) for skill in SKILLS], Label.SKILL)


def gold_group(weight, amount):
    return group(weight, [gold(amount * share) for share in (0.6, 0.8, 1, 1.4, 2)])


def album_group(weight_by_stars):
    return group(1, [(item(Item.Collection_Card, 1, card), weight_by_stars[stars - 1])
                     for card, stars in CARD_STARS.items() if weight_by_stars[stars - 1]])


def box(kind, price, picks=1, groups=(), album_picks=0, album=None, ads_per_day=0, ad_seconds=0):
    BOXES.append(dict(drop_type=kind, drop_price=price, drop_group=groups, rewards_variation=picks, max_overlap=1,
                      collection_group=[album] if album else [], collection_variation=album_picks, collection_overlap=1,
                      ads_count=ads_per_day, ads_cool_time=ad_seconds))


def guarantee(kind, number, openings, group_id):
    GUARANTEES.append(dict(drop_type=kind, guaranteed_number=number, drop_group_idx=[group_id], guaranteed_count=openings))


def random_experience():
    for tier, (idx, weight) in RANDOM_EXP_GROUPS.items():
        group(weight, [cards(unit.id, 1) for unit in u.ARMY if unit.tier == tier], Label[tier.name.upper()], idx)
    idx, weight = RANDOM_SKILL_EXP_GROUP
    group(weight, [item(Item.Skill_Exp, 1, skill) for skill in SKILLS], Label.SKILL, idx)


def shop_boxes(common_cards, good_cards):
    box(Box.NormalBox, silver_keys(1), picks=3, album_picks=1, album=common_cards, ads_per_day=3, ad_seconds=600, groups=[
        unit_group(50, Tier.Normal, 5), unit_group(20, Tier.Rare, 3), skill_group(10, 2), gold_group(16, 150),
        unit_group(4, Tier.Normal, 20, bulk=True)])

    epic_unit = unit_group(2, Tier.Epic, u.UNLOCK_PIECES[Tier.Epic], bulk=True)
    box(Box.EpicBox, gold_keys(1), picks=4, album_picks=1, album=good_cards, ads_per_day=1, ad_seconds=3600, groups=[
        unit_group(26, Tier.Normal, 12), unit_group(30, Tier.Rare, 6), unit_group(12, Tier.Epic, 3), hero_group(8, 2),
        skill_group(12, 4), gold_group(6, 500), unit_group(4, Tier.Rare, u.UNLOCK_PIECES[Tier.Rare], bulk=True), epic_unit])
    guarantee(Box.EpicBox, 1, 10, epic_unit)

    box(Box.PremiumBox, diamonds(250), picks=5, album_picks=2, album=good_cards, groups=[
        unit_group(18, Tier.Normal, 20), unit_group(28, Tier.Rare, 10), unit_group(20, Tier.Epic, 5), hero_group(14, 3),
        skill_group(12, 6), unit_group(6, Tier.Rare, u.UNLOCK_PIECES[Tier.Rare], bulk=True), epic_unit])
    guarantee(Box.PremiumBox, 1, 10, epic_unit)
    # Two rules that fall due together are met at two picks of the same box, the rarer first.
    guarantee(Box.PremiumBox, 2, 27, hero_group(1, 30))


def boost_packs(good_cards):
    box(Box.BoostPack_Epic, item(Item.Collection_Coin_Epic, 100), picks=0, album_picks=4, album=album_group([0, 6, 8, 6, 4]))
    box(Box.BoostPack_Collection, item(Item.Collection_Coin_Normal, 100), picks=0, album_picks=2, album=good_cards)
    resources = group(1, [(gold(800), 30), (trait_points(20), 25), (energy(6), 20), (silver_keys(1), 15), (diamonds(20), 10)])
    box(Box.BoostPack_Resource, item(Item.Collection_Coin_Normal, 100), picks=0, album_picks=2, album=resources)


def grand_roulette():
    strip = group(1, [
        (item(Item.Unit_Piece, 10, u.SAMURAI.id), 4), (gold(1500), 16), (silver_keys(2), 14), (hero_pieces(HEROES[1], 5), 4),
        (medals(Tier.Normal, 6), 12), (item(Item.Unit_Piece, 10, u.DRAGON.id), 2), (trait_points(40), 12), (gold_keys(1), 6),
        (item(Item.Skill_Piece, 5, SKILLS[2]), 5), (medals(Tier.Rare, 5), 8), (diamonds(150), 3), (hero_pieces(HEROES[3], 5), 3),
        (item(Item.Skill_Piece, 5, SKILLS[3]), 5), (medals(Tier.Epic, 4), 4), (tokens(2), 6), (ad_tickets(2), 6)])
    drop(strip, energy(10), 14, FREE_SPIN_DROP)
    box(Box.GrandRoulette, diamonds(50), groups=[strip])


def unit_roulette(featured, unit, first, once_owned):
    """A wheel of eight slots. The first gives the unit; once it is owned, its twin gives the unit's experience."""
    pieces = u.UNLOCK_PIECES[unit.tier]
    for kind, jackpot, hours in [(first, item(Item.Unit_Piece, pieces, unit.id), ROULETTE_HOURS), (once_owned, cards(unit.id, pieces), 0)]:
        wheel = group(1, [(gold(600), 250), (trait_points(15), 200), (silver_keys(1), 180), (medals(Tier.Epic, 2), 140),
                          (diamonds(30), 120), (gold_keys(1), 70), (diamond_keys(1), 30)])
        jackpot_id = drop(wheel, jackpot, 10)  # last, since the wheel counts its slots in id order
        box(kind, tokens(1), groups=[wheel])
        guarantee(kind, 1, 60, group(1, [jackpot]))
        ROULETTES.append(dict(drop_type=kind, roulette_type=featured, roulette_change_time_num=kind, roulette_change_best_num=once_owned,
                              roulette_rate_up_count=40, roulette_rate_up_value=30, roulette_start_time=EPOCH,
                              roulette_change_time=hours, roulette_best_id=jackpot_id))


random_experience()
GOOD_CARDS = album_group([12, 10, 6, 3, 1])
shop_boxes(album_group([20, 8, 2, 0, 0]), GOOD_CARDS)
boost_packs(GOOD_CARDS)
grand_roulette()
unit_roulette(Featured.Freischutz, u.FREISCHUTZ, Box.Roulette_Freischutz_1, Box.Roulette_Freischutz_2)
unit_roulette(Featured.DragonFighter, u.DRAGON_FIGHTER, Box.Roulette_DragonFighter_1, Box.Roulette_DragonFighter_2)

TABLES = {"new_drop_type": BOXES, "new_drop_group": GROUPS, "new_drops": DROPS,
          "drop_guaranteed": numbered("idx", GUARANTEES), "roulette_change": ROULETTES}
