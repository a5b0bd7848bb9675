"""The item kinds by group, and the version of the design data."""

from common import Item, game_enum

Group = game_enum("ItemType")


def group_of(kind):
    if kind in (Item.Unit, Item.Hero):
        return Group[kind.name]
    if "Ticket" in kind.name:
        return Group.Ticket
    return Group.Card if any(word in kind.name for word in ("Card", "Piece", "EXP", "Exp")) else Group.Wealth


TABLES = {
    "item": [dict(item_idx=kind, item_type=group_of(kind)) for kind in Item],
    "ver_check": [dict(config_ver="1.14.0")],
}
