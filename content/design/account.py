"""Account levels, the traits that they open, and the profile's cosmetics."""

import itertools

from common import Item, cycle, game_enum, numbered, trait_points

Outcome = game_enum("AccountXpType")
Normal = game_enum("New_NormalTraitType")
Special = game_enum("New_SpecialTraitType")
TraitTier = game_enum("New_TraitTier")

MAX_LEVEL = 120
GRADES_PER_SPECIAL = 4

EXPERIENCE = {Outcome.Stage_Clear: 20, Outcome.Stage_Failed: 8, Outcome.GoldDungeon_Clear: 6, Outcome.GoldDungeon_Failed: 3,
              Outcome.ConquerorDungeon_Clear: 6, Outcome.ConquerorDungeon_Failed: 3, Outcome.BossDungeon_Clear: 6,
              Outcome.BossDungeon_Failed: 3, Outcome.Raid_Try: 6}

# The two that are switches come once, early; the others repeat.
SWITCH_SPECIALS = {2: (Special.Free_Choice_Reroll, 1), 4: (Special.Get_Choice_Immediately, 1)}
REPEATING_SPECIALS = [(Special.Xp_Up, 0.04), (Special.Skill_Upgrade, 0.08), (Special.Decrease_Unit_CoolTime, 0.02),
                      (Special.CriticalPer_Up, 0.02), (Special.Decrease_Skill_CoolTime, 0.03), (Special.CriticalDamage_Up, 0.08)]

PORTRAITS, FRAMES, NAME_EFFECTS = range(101, 113), range(201, 207), range(301, 305)
FREE_PORTRAITS = 3
NO_TROPHY = 1000  # a season's trophy is this plus its month
NEVER = ""  # the expiry of a cosmetic that stays for ever


def level_cost(level):
    """A level per victory at first, then about one for every two stages."""
    return 20 if level <= 5 else 35 + level


def normal_trait(grade):
    kind, amount = cycle([(Normal.All_Unit_Atk_Up, 0.03), (Normal.All_Unit_Hp_Up, 0.03),
                          (Normal.Fortress_Atk_Up, 3 + grade // 25), (Normal.Fortress_Hp_Up, 150 + 10 * (grade // 4))], grade)
    return dict(trait_tier=TraitTier.Normal, trait_type=kind, trait_grade=grade, factor_1=amount, factor_2=0, skill_id=0,
                get_cost=trait_points(7 + 3 * grade))


def traits():
    repeating = itertools.cycle(REPEATING_SPECIALS)
    for grade in range(1, MAX_LEVEL + 1):
        yield normal_trait(grade)
        if grade % GRADES_PER_SPECIAL == 0:
            kind, amount = SWITCH_SPECIALS.get(grade // GRADES_PER_SPECIAL) or next(repeating)
            yield dict(trait_tier=TraitTier.Special, trait_type=kind, trait_grade=grade, factor_1=amount, factor_2=0,
                       skill_id=0, get_cost=trait_points(20 + 6 * grade))


def cosmetics(kind, ids, owned=1):
    return [dict(idx=idx, item_idx=kind, expiration_date=NEVER, default_display=1, default_owned=int(place < owned), season=0)
            for place, idx in enumerate(ids)]


def trophies():
    return [dict(idx=NO_TROPHY + month, item_idx=Item.Cosmetic_Trophy, expiration_date=NEVER, default_display=0, default_owned=0,
                 season=month)
            for month in range(1, 13)]


TABLES = {
    "account_get_xp": [dict(idx=outcome, get_xp=amount) for outcome, amount in EXPERIENCE.items()],
    "account_level": [dict(lv=level, need_xp=sum(map(level_cost, range(1, level + 1))), trait_grade=level) for level in range(MAX_LEVEL + 1)],
    "trait_new": numbered("trait_id", traits()),
    "profile_cosmetic": cosmetics(Item.Cosmetic_Profile_Image, PORTRAITS, FREE_PORTRAITS) + cosmetics(Item.Cosmetic_Frame, FRAMES)
    + cosmetics(Item.Cosmetic_Name_Effect, NAME_EFFECTS) + cosmetics(Item.Cosmetic_Trophy, [NO_TROPHY]) + trophies(),
}
