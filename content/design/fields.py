"""The layouts of rocks, swamps and neutral buildings.

Buildings do not grow with a stage's strength, so every layout exists once per chapter, with sturdier buildings.
"""

from common import CHAPTERS, Difficulty, game_enum

Gimmick = game_enum("GimmickType")

COLUMNS = 22
CHAPTER_NUMBERS = range(1, CHAPTERS[Difficulty.Normal] + 1)

# Symbol: kind, columns and rows, art, further fields. A thing stands on its symbol and extends right and up.
THINGS = {
    "o": (Gimmick.Rock, [1, 1], 1001, {}),
    "O": (Gimmick.Rock, [2, 1], 1002, {}),
    "R": (Gimmick.Rock, [2, 2], 1003, {}),
    "W": (Gimmick.Neutral_Armory, [2, 2], 1004, dict(hp=360, factor_1=0.15)),
    "A": (Gimmick.Neutral_Armory, [2, 2], 1005, dict(hp=360, factor_1=0.15)),
    "T": (Gimmick.Neutral_Tower, [2, 2], 0, dict(hp=260, atk=12, atk_spd=0.5, atk_range=2.0, factor_1=0.4, factor_2=0.5)),
    "s": (Gimmick.Damage_Field, [2, 2], 1006, dict(atk=0.02, atk_spd=1)),
    "h": (Gimmick.Damage_Field, [4, 2], 1007, dict(atk=0.02, atk_spd=1)),
    "v": (Gimmick.Damage_Field, [2, 4], 1008, dict(atk=0.02, atk_spd=1)),
}

# The middle ten columns, top row first; the rest stays clear for the fortresses.
LAYOUTS = {
    "pebbles": ["..o.......",
                "..........",
                "..........",
                "..........",
                "......O..."],
    "boulder": ["..........",
                "..........",
                "....R.....",
                "..........",
                ".........."],
    "weapons": ["..........",
                "....W.....",
                "..........",
                "..........",
                ".o......o."],
    "gate": ["....O.....",
             "..........",
             "..........",
             "..........",
             "....O....."],
    "marsh": ["..........",
              "..s.......",
              "..........",
              "......h...",
              ".........."],
    "armour": ["..O.......",
               "..........",
               "..........",
               "..........",
               "....A....."],
    "slalom": ["..........",
               "..R.......",
               "..........",
               "..........",
               "......R..."],
    "tower": ["..........",
              "....T.....",
              "..........",
              "..........",
              ".s.....o.."],
    "moat": [".o......o.",
             "..........",
             "..........",
             "....v.....",
             ".........."],
    "arsenal": ["..........",
                "...W......",
                "..........",
                "..........",
                ".....A...."],
}


def gimmick_id(symbol, chapter):
    return chapter * 100 + list(THINGS).index(symbol) + 1 if symbol in THINGS else 0


def map_id(layout, chapter):
    return chapter * 100 + list(LAYOUTS).index(layout) + 1 if layout else 0


def gimmick(symbol, chapter):
    kind, size, art, fields = THINGS[symbol]
    return dict(fields, gimmick_idx=gimmick_id(symbol, chapter), gimmick_type=kind, collision_size=size, resource_id=art,
                hp=round(fields.get("hp", 0) * (0.45 + 0.55 * chapter)))


def field_map(layout, chapter):
    cells = [[gimmick_id(symbol, chapter) for symbol in line.center(COLUMNS, ".")] for line in LAYOUTS[layout]]
    return dict(field_map_idx=map_id(layout, chapter), field_map_content=cells)


TABLES = {
    "gimmick_status": [gimmick(symbol, chapter) for chapter in CHAPTER_NUMBERS for symbol in THINGS],
    "field_map": [field_map(layout, chapter) for chapter in CHAPTER_NUMBERS for layout in LAYOUTS],
}
