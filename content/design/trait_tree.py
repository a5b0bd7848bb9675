"""The old trait tree, which the account traits replaced. Old saves are refunded by these prices."""

from common import Skill, UnitType, game_enum

Trait = game_enum("Trait")
Grade = game_enum("TraitGrade")

# Id: tier, required traits, kind, value per level, highest level, and the unit or skill it acts on.
TREE = {
    1: (1, [], Trait.All_Unit_Atk_Up, 0.02, 5, {}),
    2: (2, [1], Trait.All_Unit_Hp_Up, 0.02, 5, {}),
    3: (2, [1], Trait.Fortress_Hp_Up, 100, 5, {}),
    4: (3, [2], Trait.Unit_Atk_Up, 0.04, 5, dict(unit_id=UnitType.Elf_Archer)),
    5: (3, [2, 3], Trait.Skill_Unlock, 1, 1, dict(skill_id=Skill.Meteor)),
    6: (3, [3], Trait.Unit_Hp_Up, 0.04, 5, dict(unit_id=UnitType.Knight)),
    7: (4, [4, 5], Trait.Stage_Reward_Gold, 0.03, 5, {}),
    8: (4, [5, 6], Trait.Skill_Enhance, 10, 5, dict(skill_id=Skill.Meteor)),
    9: (5, [7], Trait.Dungeon_Reward_Gold, 0.03, 5, {}),
    10: (5, [8], Trait.Decrease_Hero_Cost, 0.03, 5, {}),
    11: (6, [9, 10], Trait.All_Unit_Spec_Up, 0.03, 5, {}),
    12: (7, [11], Trait.Get_Choice_Immediately, 1, 1, {}),
}
FIRST_HIGH_TIER = 6


def trait(trait_id, tier, _required, kind, value, highest, target):
    is_high = tier >= FIRST_HIGH_TIER
    return dict(trait_id=trait_id, trait_type=kind, trait_grade=Grade.High if is_high else Grade.Normal, factor_1_base_value=value,
                factor_1_per_level_value=value, trait_max_level=highest, **target, get_cost_value=[10 * tier, int(is_high)],
                upgrade_cost_value=[15 * tier, int(is_high)], upgrade_cost_value_plus=[5 * tier, int(is_high)])


TABLES = {
    "trait": [trait(trait_id, *node) for trait_id, node in TREE.items()],
    "trait_tree": [dict(trait_id=trait_id, trait_tier=tier, require_trait_id=required) for trait_id, (tier, required, *_) in TREE.items()],
}
