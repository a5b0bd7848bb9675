/*
 * Checks what happens to a list of rewards once it is granted. ReceiveReward passes each entry to
 * the record that keeps that kind of item, and replaces second copies with their duplication
 * reward. Before that, the two repair functions of NewCardConfig turn open entries into definite
 * ones: one pools cards into a single entry without a factor, the other shares random experience
 * and pooled cards among what the player owns. CanReceiveWhole answers beforehand whether a list
 * would fit, without changing any record. Several tests save first, so that the records touched
 * afterwards can be told from the untouched ones.
 */
#include <climits>

#include "config/heroes/HeroConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/rewards/NewDropConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/PlayerSession.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"

namespace bf::test {
namespace {

using namespace Enums;

using Rewards = PlayerSession;

TEST_F(Rewards, EachKindReachesTheRecordThatKeepsIt) {
    const struct {
        ItemCount item;
        // Key under which the record is stored in the save, not the name of the item.
        const char* key;
    } cases[] = {
        {{ItemIndex::Gold, 5}, "player"},
        {{ItemIndex::Epic_Currency, 5}, "player"},
        {{ItemIndex::Temporary_NoAds, 0}, "player"},
        {{ItemIndex::DungeonTicket_Gold, 1}, "dungeon"},
        {{ItemIndex::DungeonTicket_Raid, 1}, "dungeon"},
        {{ItemIndex::Card, 2, 2}, "new_card"},
        {{ItemIndex::Unit, 9}, "unit"},
        {{ItemIndex::Unit_Piece, 1, 7}, "unit"},
        {{ItemIndex::Hero, 3}, "hero"},
        {{ItemIndex::Hero_Piece, 1, 8}, "hero"},
        {{ItemIndex::Skill_Piece, 1, 2}, "skill"},
        {{ItemIndex::Skill_Exp, 1, 2}, "skill"},
        {{ItemIndex::Collection_Coin_Normal, 1}, "collection"},
        {{ItemIndex::Collection_Coin_Epic, 1}, "collection"},
        {{ItemIndex::Cosmetic_Frame, 1, 202}, "profile"},
    };
    // Writes all records once, so that a difference found later comes from the grant and not from
    // a record being stored for the first time.
    SaveEveryKey();
    for (const auto& [item, key] : cases) {
        // Has to be a copy taken before the grant, since the stored record is about to be
        // rewritten.
        const Json before = Stored()[key];
        ItemConfig::ReceiveReward(item, "test");
        Save();
        EXPECT_NE(Stored()[key], before) << EnumName(item.Kind());
    }
}

TEST_F(Rewards, AnOwnedUnitOrHeroPaysItsDuplicationReward) {
    UnitConfig::UnitDict.at(9).duplication_reward = {{ItemIndex::Gold, 70}};
    HeroConfig::HeroDict.at(HeroType::Hero_Archer).duplication_reward = {{ItemIndex::Diamond, 9}};
    // The first copy of each unlocks it and the second pays out. Gold therefore ends at 70 and not
    // 140, and the unit count goes from three to four.
    ItemConfig::ReceiveReward({{ItemIndex::Unit, 9}, {ItemIndex::Hero, 3}, {ItemIndex::Unit, 9}, {ItemIndex::Hero, 3}},
                              "test");
    EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 4);
    EXPECT_EQ(HeroDataArchive::Instance()->GetUnlockedHeroCount(), 1);
    EXPECT_EQ(Balance(ItemIndex::Gold), 70);
    EXPECT_EQ(Balance(ItemIndex::Diamond), 9);
}

TEST_F(Rewards, TheSecondCopyOfAnAlbumCardIsReplaced) {
    const int card = CollectionDataArchive::Instance()->Collection.book.front().second.card.front().first;
    CollectionConfig::ItemDict.at(card).duplication_reward = {{ItemIndex::Gold, 25}};
    const ItemCount albumCard(ItemIndex::Collection_Card, 1, card);
    DuplicateRewards duplicates;
    const RewardList granted =
        ItemConfig::ReceiveReward({albumCard, {ItemIndex::Gold, 1}, albumCard}, "test", duplicates);

    // Album cards are moved behind the other rewards, so the gold comes first although it was
    // listed between the two cards.
    EXPECT_EQ(granted, (RewardList{{ItemIndex::Gold, 1}, albumCard, albumCard}));
    // The key is a position in the returned list: entry 2 is the second copy of the card, shown
    // there as the card but paid as 25 gold.
    EXPECT_EQ(duplicates, (DuplicateRewards{{2, {ItemIndex::Gold, 25}}}));
    EXPECT_TRUE(CollectionDataArchive::Instance()->IsCardHave(card));
    // One gold from the list itself and 25 for the duplicate.
    EXPECT_EQ(Balance(ItemIndex::Gold), 26);
}

TEST_F(Rewards, EntriesThatNameNothingDoNotCostTheRestOfTheList) {
    // Starts with nothing waiting to be saved, so DirtyKeys afterwards reports only what this list
    // touched.
    Save();
    // Holds unknown ids of several kinds, random experience that was not shared out beforehand,
    // and an item index that does not exist at all.
    ItemConfig::ReceiveReward({{ItemIndex::Unit, 777},
                               {ItemIndex::Hero, 77},
                               {ItemIndex::Unit_Piece, 1, 777},
                               {ItemIndex::Skill_Exp, 1, 77},
                               {ItemIndex::Card, 1, 777},
                               {ItemIndex::Random_EXP, 5},
                               {ItemIndex::Collection_Card, 1, 777777},
                               {4242, 1}},
                              "test");
    // The album writes itself again for any card granted, one it lacks too; nothing else is touched.
    EXPECT_THAT(DirtyKeys(), testing::ElementsAre("collection"));
    // The entry that names nothing comes first on purpose: the piece behind it must still arrive.
    ItemConfig::ReceiveReward({{ItemIndex::Unit, 777}, {ItemIndex::Hero_Piece, 1, 1}}, "test");
    EXPECT_EQ(HeroDataArchive::Instance()->HeroDict.at(HeroType::Hero_Knight).piece, 1);
}

TEST_F(Rewards, RandomExperienceIsSharedWholeAmongWhatThePlayerOwns) {
    // Makes one skill available, so that the experience can go to a skill as well as to the units
    // owned from the start.
    SkillDataArchive::Instance()->SkillDict.at(Skill::Freeze).Unlock();
    std::set<ItemIndex> kindsSeen;
    for (int round = 0; round < 300; ++round) {
        // Runs through the amounts 1 to 10, thirty times each, so small amounts that cannot be
        // split three ways are covered too.
        const int amount = 1 + round % 10;
        RewardList shares =
            NewCardConfig::RepairsReward_ToUnitCard({{ItemIndex::Random_EXP, amount}, {ItemIndex::Gold, 4}});
        // Entries that need no sharing keep their place at the front and the shares follow, so
        // removing the first entry leaves only shares.
        ASSERT_EQ(shares.at(0), ItemCount(ItemIndex::Gold, 4));
        shares.erase(shares.begin());
        ASSERT_LE(shares.size(), 3);
        int total = 0;
        for (const ItemCount& share : shares) {
            ASSERT_GE(share.cnt, 1);
            // For skill experience the factor is the skill, which can only be the one unlocked
            // above. For a card it is a card id, which has to be mapped to its unit before
            // ownership can be checked.
            ASSERT_TRUE(share.Kind() == ItemIndex::Skill_Exp ? share.factor == static_cast<int>(Skill::Freeze)
                                                             : UnitDataArchive::Instance()->IsUnlocked(
                                                                   NewCardConfig::CardDict.at(share.factor).unit_id));
            total += share.cnt;
            kindsSeen.insert(share.Kind());
        }
        // Nothing may be lost or added by rounding: an amount of 10 split three ways still has to
        // add up to 10.
        ASSERT_EQ(total, amount);
    }
    // Guards against a split that always favours one kind, which the checks within each round
    // would not notice.
    EXPECT_THAT(kindsSeen, testing::ElementsAre(ItemIndex::Card, ItemIndex::Skill_Exp));
}

// Only the first entry of random experience with no factor is shared out, at the end of the list; whatever else the
// list holds comes back as it was.
TEST_F(Rewards, RandomExperienceSharesOutItsFirstEntryAndLeavesTheRestAsItWas) {
    const ItemCount gold{ItemIndex::Gold, 4};
    const ItemCount namedCard{ItemIndex::Card, 2, 7};
    const ItemCount second{ItemIndex::Random_EXP, 4};
    // The factor marks this entry as meant for something definite, so it must not be shared out.
    const ItemCount aimed{ItemIndex::Random_EXP, 5, 3};
    const struct {
        RewardList list;
        // Entries expected unchanged at the front of the result; whatever follows them must be
        // shares.
        RewardList untouched;
        int shared;
    } cases[] = {
        {{gold, aimed, namedCard}, {gold, aimed, namedCard}, 0},
        {{{ItemIndex::Random_EXP, 1}, gold}, {gold}, 1},
        {{gold, {ItemIndex::Random_EXP, 6}, second}, {gold, second}, 6},
    };
    for (const auto& [list, untouched, shared] : cases) {
        const RewardList rewards = NewCardConfig::RepairsReward_ToUnitCard(list);
        // Checked first because the iterators below step over this many entries and would
        // otherwise run past the end.
        ASSERT_GE(rewards.size(), untouched.size());
        EXPECT_EQ(RewardList(rewards.begin(), rewards.begin() + std::ssize(untouched)), untouched) << shared;
        int total = 0;
        for (auto share = rewards.begin() + std::ssize(untouched); share != rewards.end(); ++share) {
            // No skill is unlocked in this test, so the shares can only be cards.
            EXPECT_EQ(share->Kind(), ItemIndex::Card) << shared;
            total += share->cnt;
        }
        EXPECT_EQ(total, shared);
        const auto recipients = std::ssize(rewards) - std::ssize(untouched);
        // With nothing to share there must be no recipient, and otherwise at least one. The upper
        // limit below is three, or fewer when there are fewer points: 1 point has exactly one
        // recipient and 6 points have one to three.
        EXPECT_GE(recipients, std::min(shared, 1));
        EXPECT_LE(recipients, std::min(shared, 3));
    }
}

// A player who owns one unit of one tier and no skill gets all of the experience for it, however often it is drawn;
// tiers that hold nothing the player owns are never drawn, and those that do come by their weights end to end.
TEST_F(Rewards, RandomExperienceComesOnlyFromTiersWithSomethingOwnedAndARepeatedDrawTakesTheWhole) {
    constexpr int kUnitTiers[] = {22, 23, 24};
    constexpr int kSkills = 25;
    // Suits only the unit tiers, because it reads the factor of a drop as a card id; for the skill
    // tier the factor is a skill.
    const auto owns = [](const NewDropConfig::Drops& drop) {
        return UnitDataArchive::Instance()->IsUnlocked(NewCardConfig::CardDict.at(drop.value.factor).unit_id);
    };
    // Precondition of the test: if the starting units reached into these tiers, the tiers expected
    // below would be wrong.
    for (const int tier : {23, 24}) ASSERT_TRUE(std::ranges::none_of(NewDropConfig::DropsOf(tier), owns)) << tier;

    SkillDataArchive::Instance()->SkillDict.at(Skill::Freeze).Unlock();
    std::map<int, int> tiers;
    constexpr int kRolls = 4000;
    for (int roll = 0; roll < kRolls; ++roll) ++tiers[NewDropConfig::GetRandomCardTier()];
    EXPECT_THAT(tiers, testing::ElementsAre(testing::Key(22), testing::Key(kSkills)));
    const double skillWeight = NewDropConfig::DropGroupDict.at(kSkills).group_weight;
    // Only the two tiers that can be drawn share the whole. Weights of 60 and 20 would give the
    // skills 0.25, whatever the weights of the two empty tiers.
    const double share = skillWeight / (NewDropConfig::DropGroupDict.at(22).group_weight + skillWeight);
    // With 4000 rolls the standard deviation is at most about 0.008, so this margin leaves nearly
    // four of them.
    EXPECT_NEAR(static_cast<double>(tiers[kSkills]) / kRolls, share, 0.03);

    // Locks the skill again, so that the experience below can go to units only.
    SkillDataArchive::Instance()->SkillDict.at(Skill::Freeze).is_unlocked = false;
    // Takes a copy of the drop, found before the weights are changed, to compare against in the
    // loop and in the result.
    const auto ownedDrop = *std::ranges::find_if(NewDropConfig::DropsOf(22), owns);
    for (const int tier : kUnitTiers) {
        for (auto& drop : NewDropConfig::DropsByGroupDict.at(tier)) {
            if (drop.idx != ownedDrop.idx) drop.weight = 0;
        }
    }
    // Each draw now lands on the same card. The result must be one entry with all 10 points, not
    // several entries for one card and no points lost to the repeated draws.
    EXPECT_EQ(NewCardConfig::RepairsReward_ToUnitCard({{ItemIndex::Random_EXP, 10}}),
              (RewardList{{ItemIndex::Card, 10, ownedDrop.value.factor}}));
}

TEST_F(Rewards, PooledCardsGoToAnOwnedUnitThatStillNeedsThem) {
    const RewardList patrol = {{ItemIndex::Card, 3, 7}, {ItemIndex::Gold, 100}, {ItemIndex::Card, 2, 9}};
    const auto cards = CardDataArchive::Instance();
    // Fills the cards of units 1 and 3 beyond any need, which leaves unit 2 as the only owned one
    // that can still use cards.
    cards->FindByUnit(1)->gauge.SetValue(1'000'000);
    cards->FindByUnit(3)->gauge.SetValue(1'000'000);

    const RewardList pooled = NewCardConfig::RepairsReward_ToRandomCard(patrol);
    // The 3 and 2 cards merge into one entry of 5 with factor 0, placed after the other rewards.
    // The factors 7 and 9 are dropped, since the recipient is chosen later.
    EXPECT_EQ(pooled, (RewardList{{ItemIndex::Gold, 100}, {ItemIndex::Card, 5, 0}}));
    EXPECT_EQ(NewCardConfig::RepairsReward_ToUnitCard(pooled).at(1), ItemCount(ItemIndex::Card, 5, 2));
    ItemConfig::ReceiveReward(pooled, "test");
    // Granting settles the pooled entry by itself. The gauge shows 5 and not 10 because the call
    // before it only worked out the recipient and granted nothing.
    EXPECT_EQ(cards->FindByUnit(2)->gauge.Value(), 5);

    cards->FindByUnit(2)->gauge.SetValue(1'000'000);
    // With no owned unit in need of cards, the pooled entry is left out altogether and only the
    // gold remains.
    EXPECT_EQ(NewCardConfig::RepairsReward_ToRandomCard(patrol), (RewardList{{ItemIndex::Gold, 100}}));
}

// What a shop sells is checked against what the record can hold before any price is taken: a count one short of the
// largest takes one more and no more, however the list spreads it.
TEST_F(Rewards, AListLandsWholeOnlyWhereEveryCountThatItRaisesStaysWithinTheRecord) {
    const ItemCount kinds[] = {
        {ItemIndex::Gold, 1},
        {ItemIndex::Energy, 1},
        {ItemIndex::Noads_Ticket, 1},
        {ItemIndex::Diamond_Key, 1},
        {ItemIndex::DungeonTicket_Boss, 1},
        {ItemIndex::Card, 1, 2},
        {ItemIndex::Unit_Piece, 1, 7},
        {ItemIndex::Hero_Piece, 1, 8},
        {ItemIndex::Skill_Piece, 1, 2},
        {ItemIndex::Skill_Exp, 1, 2},
        {ItemIndex::Collection_Coin_Normal, 1},
        {ItemIndex::Collection_Coin_Epic, 1},
    };
    // Each kind is brought to one below the largest count: the first grant may be partly spent on
    // an unlock, the second fills the count to the top, and the third takes one away.
    for (const ItemCount& one : kinds) {
        SCOPED_TRACE(EnumName(one.Kind()));
        const ItemCount two(one.idx, 2, one.factor);
        // Shows that the kind is accepted while there is room, so that a refusal later can only
        // come from the full count.
        EXPECT_TRUE(ItemConfig::CanReceiveWhole({two, two}));
        // The first grant may unlock what the pieces are of, and spend them on it.
        for (const int count : {INT_MAX, INT_MAX, -1})
            ItemConfig::ReceiveReward(ItemCount(one.idx, count, one.factor), "test");
        Save();
        EXPECT_TRUE(ItemConfig::CanReceiveWhole({one}));
        EXPECT_FALSE(ItemConfig::CanReceiveWhole({two}));
        // The two single entries must be added together before the comparison; checked one by one,
        // each would fit. The diamonds in front make sure that an entry with room does not end the
        // check.
        EXPECT_FALSE(ItemConfig::CanReceiveWhole({{ItemIndex::Diamond, 5}, one, one}));
        // The save above left nothing pending, so any key here would mean that a mere question had
        // changed a record.
        EXPECT_THAT(DirtyKeys(), testing::IsEmpty());
    }
    // A pooled card goes where the draw sends it, which nobody knows before.
    EXPECT_TRUE(ItemConfig::CanReceiveWhole({{ItemIndex::Card, 5, 0}}));
}

TEST_F(Rewards, AUnitOrHeroLandsAsWhatItBecomesAndASecondCopyAsItsDuplicate) {
    UnitConfig::UnitDict.at(9).duplication_reward = {{ItemIndex::Gold, 70}};
    HeroConfig::HeroDict.at(HeroType::Hero_Archer).duplication_reward = {{ItemIndex::Diamond, 9}};
    // Leaves room for exactly one duplication reward of each kind: 70 gold and 9 diamonds.
    SetBalance(ItemIndex::Gold, INT_MAX - 70);
    SetBalance(ItemIndex::Diamond, INT_MAX - 9);
    const ItemCount unit(ItemIndex::Unit, 9), hero(ItemIndex::Hero, 3);

    // The first copy becomes an unlock and the second pays, which fills both balances to the brim.
    // A third copy would pay again and go over, as the next two checks expect.
    EXPECT_TRUE(ItemConfig::CanReceiveWhole({unit, unit, hero, hero}));
    EXPECT_FALSE(ItemConfig::CanReceiveWhole({unit, unit, unit}));
    EXPECT_FALSE(ItemConfig::CanReceiveWhole({hero, hero, hero}));
    // Unlocks both without paying anything, so the balances stay as set and from now on a single
    // copy already counts as a duplicate.
    ItemConfig::ReceiveReward({unit, hero}, "test");
    EXPECT_TRUE(ItemConfig::CanReceiveWhole({unit, hero}));
    // The unit pays 70 gold and takes up all the room, so the one extra gold no longer fits. The
    // reward of a duplicate and a plain entry must count towards the same balance.
    EXPECT_FALSE(ItemConfig::CanReceiveWhole({unit, {ItemIndex::Gold, 1}}));
    EXPECT_FALSE(ItemConfig::CanReceiveWhole({hero, hero}));
    // What names nothing grants nothing and so loses nothing.
    EXPECT_TRUE(ItemConfig::CanReceiveWhole({{ItemIndex::Unit, 777}, {ItemIndex::Hero_Piece, INT_MAX, 77}}));
}

}  // namespace
}  // namespace bf::test
