"""The player's fortress. Its strength grows through the account traits; the upgrade tracks change its looks."""

from common import Item, game_enum, gold, item, numbered

Track = game_enum("CastleUpgradeType")
Perk = game_enum("CastleUniqueType")

LEVELS = range(1, 31)

# The level that both tracks need, the kind, its amount, and the castle and tower skins it brings.
PERKS = [(3, Perk.Hp, 200, 0, 0), (6, Perk.Atk, 5, 0, 0), (10, Perk.Add_Tower, 1, 2, 0), (15, Perk.Atk_Spd, 0.1, 0, 2),
         (20, Perk.Hp, 500, 0, 0), (25, Perk.Atk, 15, 3, 0), (30, Perk.Unit_Spec_Up, 0.05, 0, 0)]

# The tower covers only the wall's approaches (the lane is about six long): what slips past the front line lands hits that
# the player sees and can answer, rather than falling to the tower until the line itself gives way. The wall outlasts a
# boss who breaks through, long enough for the army to form again; at half the HP the fast bosses felled it in seconds.
# The bosses grow with the campaign and the wall does not, so it is built for the later ones: at 7,200 HP the Orc
# Warlord of 8-10 felled it about 25 s after his first blow, and a lost battle was a sudden fall rather than a siege.
TABLES = {
    "castle": [dict(castle_hp=10800, castle_atk=20, atk_spd=0.55, atk_range=1.2, factor_1=0.5, factor_2=0.5)],
    "castle_upgrade": [dict(upgrade_type=track, upgrade_lv=level, castle_upgrade_value=gain * level,
                            castle_upgrade_cost=[item(Item.Stone, 10 * level), gold(200 * level)])
                       for track, gain in [(Track.Hp, 50), (Track.Atk, 1)] for level in LEVELS],
    "castle_upgrade_unique": numbered("unique_upgrade_id", [
        dict(need_unique_lv=level, upgrade_type=perk, upgrade_factor_1=amount, upgrade_factor_2=castle, upgrade_factor_3=tower)
        for level, perk, amount, castle, tower in PERKS]),
}
