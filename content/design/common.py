"""The vocabulary of the design files: the game's enumerations, stage indices and short ways to write rewards."""

import enum
import pathlib
import re

_ENUMS_HEADER = (pathlib.Path(__file__).resolve().parents[2] / "src/core/Enums.h").read_text()


def game_enum(name):
    """An enumeration as the game declares it, so that the two cannot drift apart."""
    members = re.search(rf"BF_ENUM\(\s*{name},(.*?)\);", _ENUMS_HEADER, re.S)[1]
    return enum.IntEnum(name, [(member, int(value)) for member, value in re.findall(r"(\w+) = (\d+)", members)])


Attack = game_enum("AttackType")
Difficulty = game_enum("StageDifficulty")
Field = game_enum("FieldType")
Hero = game_enum("HeroType")
Item = game_enum("ItemIndex")
Product = game_enum("ProductType")
Skill = game_enum("Skill")
Tier = game_enum("Tier")
UnitType = game_enum("UnitType")

STAGES_PER_CHAPTER = 20
CHAPTERS = {Difficulty.Normal: 10, Difficulty.Hard: 8}
PASS_CHAPTERS = range(1, 9)
HEROES = [hero for hero in Hero if hero.name.startswith("Hero_")]
SKILLS = [Skill.Meteor, Skill.Freeze, Skill.ForTheKing, Skill.Attack]
TIERS = [Tier.Normal, Tier.Rare, Tier.Epic]

# A Monday, from which every rotation counts.
EPOCH = "2024-01-01 00:00:00"


def stage_index(chapter, stage, difficulty=Difficulty.Normal):
    """Hard stages continue where the Normal ones end."""
    chapters_before = chapter - 1 + (CHAPTERS[Difficulty.Normal] if difficulty == Difficulty.Hard else 0)
    return chapters_before * STAGES_PER_CHAPTER + stage


def nice(amount):
    """A whole number that reads well: two significant digits, ending in 0 or 5 from 20 on."""
    step = 1 if amount < 20 else 5 if amount < 100 else 10 ** (len(str(int(amount))) - 2)
    return max(1, round(amount / step) * step)


def cycle(options, number):
    """The options in turn, counting from 1."""
    return options[(number - 1) % len(options)]


def numbered(field, rows, first=1):
    """Gives the rows running ids."""
    return [{field: number, **row} for number, row in enumerate(rows, first)]


def item(kind, count, factor=0):
    return {"idx": kind, "cnt": count, "factor": factor}


def troops(unit_id, count):
    """An entry of a wave."""
    return {"idx": unit_id, "cnt": count, "factor": 0}


def gold(amount):
    return item(Item.Gold, nice(amount))


def diamonds(amount):
    return item(Item.Diamond, nice(amount))


def trait_points(amount):
    return item(Item.TraitPoint, nice(amount))


def energy(amount):
    return item(Item.Energy, amount)


def silver_keys(count):
    return item(Item.Silver_key, count)


def gold_keys(count):
    return item(Item.Gold_Key, count)


def diamond_keys(count):
    return item(Item.Diamond_Key, count)


def tokens(count):
    return item(Item.Token, count)


def ad_tickets(count):
    return item(Item.Noads_Ticket, count)


def medals(tier, count):
    """The currency that promotes units of the tier."""
    return item(Item[f"{tier.name}_Currency"], count)


def cards(unit_id, count):
    """Card experience; a card has the id of its unit."""
    return item(Item.Card, count, unit_id)


def random_exp(count):
    """Only stage and patrol rewards resolve this kind."""
    return item(Item.Random_EXP, count)


def hero_pieces(hero, count):
    return item(Item.Hero_Piece, count, hero)


def whole_unit(unit_id):
    """The dispatcher reads the id from the count, the offer popups from the factor."""
    return item(Item.Unit, unit_id, unit_id)


def whole_hero(hero):
    return item(Item.Hero, hero)
