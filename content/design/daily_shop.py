"""The six slots of the daily shop. A slot's first product is its fallback, so it is one that every player can use."""

import units as u
from common import (HEROES, SKILLS, Difficulty, Item, Tier, diamonds, energy, gold, gold_keys, item, medals, numbered, silver_keys,
                    tokens, trait_points)

WATCH_AD = item(Item.Gold, 0)


def offer(goods, cost, weight=10, value=0, from_chapter=None):
    bounds = dict(min_stage=[Difficulty.Normal, from_chapter, 1] if from_chapter else [], max_stage=[])
    return dict(include_type=goods["idx"], include_item=goods, cost=cost, weight=weight, value_tag=value, **bounds)


def owned_offer(kind, owner, count, cost, **terms):
    """Cards, pieces and skill experience name their owner where other goods name their kind."""
    return dict(offer(item(owner, count), cost, **terms), include_type=kind)


def unit_offers(tier, count, cost):
    """Pieces while the unit is locked, experience once it is not."""
    return [owned_offer(kind, unit.id, count, cost) for unit in u.army_of(tier) for kind in (Item.Card, Item.Unit_Piece)]


SLOTS = {
    1: unit_offers(Tier.Normal, 10, gold(400)),
    2: [offer(silver_keys(1), gold(600), weight=5), *unit_offers(Tier.Rare, 5, gold(700))],
    3: [offer(trait_points(30), gold(600)),
        *[owned_offer(kind, skill, 3, gold(600)) for skill in SKILLS for kind in (Item.Skill_Exp, Item.Skill_Piece)]],
    4: [offer(goods, WATCH_AD) for goods in (silver_keys(1), diamonds(15), energy(6), medals(Tier.Normal, 3), tokens(1))],
    5: [offer(medals(Tier.Normal, 10), gold(1500), weight=30), offer(medals(Tier.Rare, 10), diamonds(80), weight=20),
        offer(medals(Tier.Epic, 10), diamonds(150), from_chapter=2), offer(gold_keys(1), diamonds(100), weight=20, value=150)],
    6: [offer(gold_keys(2), diamonds(220), value=130), *unit_offers(Tier.Epic, 5, diamonds(120)),
        *[owned_offer(Item.Hero_Piece, hero, 5, diamonds(150)) for hero in HEROES[1:]]],
}

TABLES = {"daily_shop": numbered("product_idx", [dict(row, slot_idx=slot) for slot, rows in SLOTS.items() for row in rows])}
