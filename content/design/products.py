"""The product catalogue. Every product that the game names has a row, also the retired ones that old saves hold."""

import re

import units as u
from common import (PASS_CHAPTERS, Hero, Item, Product as P, Tier, ad_tickets, cards, diamond_keys, diamonds, energy, game_enum,
                    gold, gold_keys, hero_pieces, item, medals, silver_keys, tokens, trait_points, whole_hero, whole_unit)

Pay = game_enum("PayType")
Limit = game_enum("PurchaseType")
Package = game_enum("PackageType")

NO_LIMIT = 999999
OFFER_HOURS = 24
PACKAGE_HEROES = {"Zair": Hero.Hero_Wizard, "Seraph": Hero.Hero_Seraph, "Sylph": Hero.Hero_Archer,
                  "Brita": Hero.Hero_Whirlwind, "Kreek": Hero.Hero_Kreek}

PRODUCTS = {}
PACKAGES = []


def sell(product, *items, pay=Pay.Paid, limit=Limit.Limit, most=1, value=0, hours=0):
    """Also lists the product's later price variants, whose buys count together with it."""
    displaced = 0
    for name in (product.name, product.name + "_B", product.name + "_C"):
        if name in P.__members__ and P[name] not in PRODUCTS:
            PRODUCTS[P[name]] = dict(
                purchase_id=P[name], product_id=f"brackenfell.{name.lower()}", name=name, items=items, product_order=P[name],
                pay_type=pay, purchase_type=limit, purchase_max=NO_LIMIT if limit == Limit.Unlimit else most, value_tag=value,
                displace_id=displaced, time_limit=hours)
            displaced = P[name]


def always(product, *items, **terms):
    sell(product, *items, limit=Limit.Unlimit, **terms)


def daily(product, *items, **terms):
    sell(product, *items, limit=Limit.Daily, **terms)


def currencies():
    for number, amount in enumerate([2400, 5000, 10500, 22000, 72000], 1):
        always(P[f"Gold_{number}"], item(Item.Gold, amount), pay=Pay.Free)  # paid in diamonds by the shop
    for number, amount in enumerate([80, 500, 1200, 2500, 6500, 14000], 1):
        always(P[f"Dia_{number}"], diamonds(amount))
    for number, amount in enumerate([5, 15, 35, 75, 160, 420], 1):
        always(P[f"NoAdsTicket_{number}"], ad_tickets(amount))
    for number, amount in enumerate([3, 10, 22, 45, 70, 120, 250], 1):
        always(P[f"Spin_Token_{number}"], tokens(amount))
        sell(P[f"Spin_Token_Sale_{number}"], tokens(amount * 2), diamonds(amount * 10), limit=Limit.Weekly, value=200)
    always(P.EnergyRefill, energy(30))
    always(P.DungeonTicket, *[item(kind, 2) for kind in (Item.DungeonTicket_Gold, Item.DungeonTicket_Conqueror, Item.DungeonTicket_Boss)])
    always(P.HeroReinforce, hero_pieces(Hero.Hero_Knight, 20))
    daily(P.Energy_Buy, energy(15), most=3, pay=Pay.Free)


def gifts():
    daily(P.Free_Gold, gold(300), pay=Pay.Free)
    daily(P.Premium_Gold_Free, gold(500), pay=Pay.Free)
    daily(P.Dia_Free, diamonds(10), pay=Pay.Free)
    daily(P.Energy_Free, energy(10), pay=Pay.Free)
    daily(P.Grand_Roulette_free, pay=Pay.Free)
    daily(P.Gold_Ads, gold(300), pay=Pay.Ads, most=3)  # the amount granted is the stage's
    daily(P.Dia_Ads, diamonds(20), pay=Pay.Ads, most=3)
    daily(P.Energy_Ads, energy(10), pay=Pay.Ads, most=3)
    daily(P.RandomItem, gold(300), pay=Pay.Ads, most=3)
    daily(P.Grand_Roulette_Ads, pay=Pay.Ads, most=3)
    daily(P.Spin_Token_Ads, pay=Pay.Ads, most=2)


def privileges():
    for product in (P.No_Ads, P.Speed):
        sell(product, limit=Limit.Resettable)
    sell(P.Monthly_Vip, diamonds(600), limit=Limit.Resettable, value=800)
    sell(P.Reward_NoAds_5d, diamonds(100), limit=Limit.Resettable, value=500)
    sell(P.Permanent_NoAds, diamonds(1000), value=600)
    sell(P.Interstitial_NoAds, diamonds(200), value=300)
    sell(P.Rewards_NoAds, diamonds(500), value=400)


def passes():
    for product in (P.PremiumAchievement, P.PremiumAchievement_Hard, P.All_Chapter_Pass, P.Season_Pass_Epic, P.Season_Pass_Legendary,
                    P.SeasonPass_Diamond_101, P.SeasonPass_Diamond_102, P.SeasonPass_Gold_101, P.SeasonPass_Gold_102):
        sell(product, value=1000)
    for chapter in PASS_CHAPTERS:
        sell(P[f"Chapter_Pass_{chapter}"], value=800)
        sell(P[f"Chapter_Package_{chapter}"], diamonds(400 + 200 * chapter), gold(6000 * chapter), gold_keys(2 + chapter),
             trait_points(100 * chapter), value=500)


def any_cards(count):
    """For the offers that put their own unit's card in place of this one."""
    return cards(u.SAMURAI.id, count)


def bundles():
    daily(P.Daily_Energy_Package, energy(60), diamonds(60), value=300)
    daily(P.MasterCard_Package_Daily, item(Item.Normal_Master_Card, 20), item(Item.Rare_Master_Card, 10), value=200)
    sell(P.MasterCard_Package_Weekly, item(Item.Rare_Master_Card, 50), item(Item.Epic_Master_Card, 20), limit=Limit.Weekly, value=300)
    sell(P.UnitPromotion, medals(Tier.Normal, 40), medals(Tier.Rare, 30), medals(Tier.Epic, 20), value=400)
    sell(P.UnitPromotion_Weekly, medals(Tier.Normal, 20), medals(Tier.Rare, 15), medals(Tier.Epic, 10), limit=Limit.Weekly, value=300)
    for tier in (Tier.Normal, Tier.Rare, Tier.Epic):
        sell(P[f"Promotion_Package_{int(tier)}"], medals(tier, 50), diamonds(200 * tier), value=300 + 100 * tier)
        sell(P[f"Unit_LevelUp_{tier.name}"], any_cards(60 // tier), gold(5000 * tier), diamonds(100 * tier), limit=Limit.Daily, value=400)
    sell(P.Promotion_Package_Bonus, diamond_keys(2), gold(20000), trait_points(200), pay=Pay.Free)
    daily(P.Daily_Rare_Unit, any_cards(20), gold(3000), diamonds(100), value=300)
    daily(P.Daily_Epic_Unit, any_cards(10), gold(6000), diamonds(200), value=300)
    sell(P.Starter_Package_1, whole_unit(u.SAMURAI.id), diamonds(200), gold(3000), value=800)
    sell(P.Starter_Package_2, gold_keys(5), diamonds(600), gold(10000), value=600)
    sell(P.Starter_Package_3, diamond_keys(5), diamonds(1500), gold(30000), value=500)


def three_day_packages():
    """The first day is bought; the other two are then free."""
    for size, unit in enumerate([u.WOLF_RIDER, u.SHIELDER, u.GOLEM], 1):
        days = [(item(Item.Unit_Piece, u.UNLOCK_PIECES[unit.tier], unit.id), diamonds(200 * size), gold(3000 * size)),
                (cards(unit.id, 20), gold_keys(size), energy(20 * size)),
                (cards(unit.id, 30), diamond_keys(size), medals(unit.tier, 10))]
        for day, items in enumerate(days, 1):
            for series in ("Day3", "New_Day3"):
                sell(P[f"{series}_Package_{size}_d{day}"], *items, pay=Pay.Paid if day == 1 else Pay.Free, value=600)


def hero_packages():
    for name, hero in PACKAGE_HEROES.items():
        sell(P[f"Hero_Package_{name}"], whole_hero(hero), hero_pieces(hero, 20), diamonds(300), gold(5000), value=500)
    for size in range(2, 6):
        sell(P[f"Hero_Package_Bundle_{size}"], value=800)  # a bundle grants the single packages


def unit_offers():
    for product, unit in [(P.Samurai_Offer, u.SAMURAI), (P.Destroyer_Offer, u.DESTROYER), (P.Dragon_Offer, u.DRAGON)]:
        sell(product, whole_unit(unit.id), cards(unit.id, 20), diamonds(150 * unit.tier), gold(2500 * unit.tier), value=700)
    for variant in ("C", "B", "A", "D", "E", "F", "General"):
        sell(P[f"Unit_Destroyer_{variant}"], whole_unit(u.DESTROYER.id), diamonds(300), gold(5000), value=600)
    for product in P:
        if offer := re.fullmatch(r"(Promotion|LvUp)_Unit_(\d+)_(\d)", product.name):
            unit, step = next(unit for unit in u.ARMY if unit.id == int(offer[2])), int(offer[3])
            experience = cards(unit.id, (36 if unit.tier == Tier.Rare else 20) * step**2)
            main = medals(unit.tier, 10 * step**2) if offer[1] == "Promotion" else experience
            sell(product, main, gold(4000 * step**2), diamonds(150 * step), value=400 + 100 * step, hours=OFFER_HOURS)


def step_packages():
    """Two paid steps, each followed by a free one."""
    chains = [("Shard", "Shard", lambda size: silver_keys(5 * size)),
              ("Brita_LvUp", "Brita", lambda size: hero_pieces(Hero.Hero_Whirlwind, 10 * size)),
              ("Sylph_LvUp", "Shylph", lambda size: hero_pieces(Hero.Hero_Archer, 10 * size)),
              ("Zair_LvUp", "Zair", lambda size: hero_pieces(Hero.Hero_Wizard, 10 * size))]
    for package, stem, prize in chains:
        for number in (1, 2):
            steps = []
            for step in (1, 2):
                paid, free = P[f"Package_{stem}_{number}_{step}"], P[f"Package_{stem}_{number}_{step}_Free"]
                sell(paid, prize(number * step), diamonds(150 * number * step), value=400)
                sell(free, gold(2000 * number * step), pay=Pay.Free)
                steps += [paid, free]
            PACKAGES.append(dict(currency_package_id=Package[f"{package}_{number}"], purchase_ids=steps, time_limit=OFFER_HOURS, value_tag=400))


for section in (currencies, gifts, privileges, passes, bundles, three_day_packages, hero_packages, unit_offers, step_packages):
    section()

TABLES = {"purchase": [PRODUCTS[product] for product in sorted(PRODUCTS)], "purchase_package": PACKAGES}
