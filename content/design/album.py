"""The monthly card collection: six books of six cards.

Every season deals the same books, because the boxes that drop the cards know no seasons; the trophy and the prizes change.
A card's id is 100 times its book plus its place in the book.
"""

from account import FRAMES, FREE_PORTRAITS, NAME_EFFECTS, NO_TROPHY, PORTRAITS
from common import (Item, Tier, cycle, diamond_keys, diamonds, energy, game_enum, gold, gold_keys, item, medals, silver_keys,
                    tokens, trait_points)

Mission = game_enum("CollectionMission")

BOOK_GROUP = 1
STARS_BY_BOOK = {1: "111122", 2: "111223", 3: "112233", 4: "122334", 5: "223344", 6: "233445"}
CARD_STARS = {book * 100 + place: int(stars) for book, line in STARS_BY_BOOK.items() for place, stars in enumerate(line, 1)}

BOOK_PRIZES = {1: silver_keys(3), 2: energy(30), 3: medals(Tier.Rare, 10), 4: gold_keys(2), 5: tokens(5), 6: diamond_keys(2)}

# The count per reward, and the coins it pays.
MISSIONS = {Mission.GamePlay: (5, Item.Collection_Coin_Normal, 40), Mission.HeroSummon: (8, Item.Collection_Coin_Normal, 25),
            Mission.UseSkill: (30, Item.Collection_Coin_Normal, 25), Mission.KillEnemy: (500, Item.Collection_Coin_Normal, 25),
            Mission.SelectChoice: (100, Item.Collection_Coin_Normal, 25), Mission.UseDiamond: (300, Item.Collection_Coin_Epic, 50),
            Mission.ShowAds: (5, Item.Collection_Coin_Epic, 20)}


def card(card_id, stars):
    return dict(collection_id=card_id, book_id=card_id // 100, collection_tier=stars,
                duplication_reward=[item(Item.Collection_Coin_Normal, 4 * stars)],
                collecting_reward_1=[diamonds(3 * stars)], collecting_reward_2=[gold(150 * stars)])


def book(book_id, prize):
    return dict(book_id=book_id, book_group=BOOK_GROUP, collecting_reward_1=[prize], collecting_reward_2=[trait_points(30 * book_id)])


def season(month):
    portrait = item(Item.Cosmetic_Profile_Image, 1, cycle(PORTRAITS[FREE_PORTRAITS:], month))
    return dict(collection_season=month, book_group=BOOK_GROUP, season_month=month,
                collecting_reward_1=[item(Item.Cosmetic_Trophy, 1, NO_TROPHY + month), portrait, diamonds(500)],
                collecting_reward_2=[item(Item.Cosmetic_Frame, 1, cycle(FRAMES[1:], month)),
                                     item(Item.Cosmetic_Name_Effect, 1, cycle(NAME_EFFECTS[1:], month)), diamond_keys(3)])


TABLES = {
    "collection_item": [card(*entry) for entry in CARD_STARS.items()],
    "collection_book": [book(*entry) for entry in BOOK_PRIZES.items()],
    "collection_season": map(season, range(1, 13)),
    "collection_mission": [dict(mission_id=mission, type=mission, mission_count=count, mission_count_add=count, reward_item=[item(coin, coins)])
                           for mission, (count, coin, coins) in MISSIONS.items()],
}
