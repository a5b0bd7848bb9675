/*
 * Checks how reward boxes, packs and roulette wheels turn an opening into drops. An opening first
 * raises the guarantee counters through UseDropBox, then GetGuaranteedRandomGroupIndex picks drop
 * groups by due guarantees or by weight, GetRandomReward draws drops from those groups, and
 * ReceiveReward grants them. That order matters, because a guarantee can be honoured only by a
 * pick made after the opening was counted. Many tests write their own rows into the shared
 * configuration tables, using group ids from 90000 up. Statistical checks repeat a draw a fixed
 * number of times and compare the hits with the expected share.
 */
#include <cmath>
#include <map>
#include <set>

#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "data/PlayerSession.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/time/Random.h"

namespace bf::test {
namespace {

using namespace Enums;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// ExpectShare takes this as the number of trials, so a test that uses it must make exactly this
// many draws.
constexpr int kDraws = 20000;

Ref<GuaranteedDataArchive> Pity() { return GuaranteedDataArchive::Instance(); }

/// Within four standard deviations.
void ExpectShare(int hits, double chance) {
    // For a chance of 0.1 this allows 2000 hits give or take about 170. For a chance of 0 or 1 the
    // deviation is zero and only the 0.5 is left, so the count must match exactly: a drop of no
    // weight fails the test on its first hit.
    EXPECT_NEAR(hits, kDraws * chance, 4 * std::sqrt(kDraws * chance * (1 - chance)) + 0.5);
}

// Lets a test either open a box from start to finish with Open, or feed chosen groups straight to
// the draw with Draw. Both leave the ids of the drawn drops in `drawn`.
class BoxDraws : public PlayerSession {
protected:
    // The first boxes of a new player hold fixed rewards instead of drops from the groups passed
    // in. Tests that supply their own groups call this first so that their draws are ordinary
    // ones.
    static void SkipOnboarding() {
        auto& flags = PlayerDataArchive::Instance()->Data_1_13;
        flags.is_first_normal_dropbox = flags.is_second_normal_dropbox = flags.is_first_epic_premium_dropbox = true;
    }

    /// Adds a group whose drops have the ids `group + 1`, `group + 2` and so on, and equal weights.
    static void AddGroup(int group, const RewardList& values) {
        // The index starts at the group id and is raised before use, so group 90000 with three
        // values gets drops 90001, 90002 and 90003.
        for (int idx = group; const ItemCount& value : values) {
            ++idx;
            // The row goes into the table by index, and a copy of it into the list of its group.
            // Changing the weight in one place afterwards leaves the other as it was, which
            // DropsComeOutByTheirWeights relies on.
            NewDropConfig::DropsByGroupDict[group].push_back(NewDropConfig::DropIdxDict[idx] = {idx, group, value, 1});
        }
    }

    // Draws without touching the guarantee counters first, so a test can set them to any value
    // beforehand. The drop ids replace those of the previous call, which is why loops can read
    // `drawn.at(0)` after each draw.
    RewardList Draw(DropType box, const std::vector<int>& groups, const std::vector<int>& albumGroups = {}) {
        return NewDropConfig::GetRandomReward(groups, albumGroups, box, drawn);
    }

    /// As the shop does it.
    RewardList Open(DropType box) {
        // Counting the opening before the picks lets a guarantee that falls due on this very box
        // be paid out by it.
        Pity()->UseDropBox(box, 1);
        std::vector<int> groups;
        for (int i = 0; i < NewDropConfig::DropTypeDict.at(box).rewards_variation; ++i) {
            // One pick may return several groups, since confirmed groups come along with the
            // weighted one, so all of them are collected.
            for (const int group : NewDropConfig::GetGuaranteedRandomGroupIndex(box, false)) groups.push_back(group);
        }
        DuplicateRewards duplicates;
        return NewDropConfig::ReceiveReward(box, Draw(box, groups), duplicates);
    }

    // Ids of the drops behind the latest draw, in the order drawn. Reward values alone could not
    // tell apart drops that give the same item.
    std::vector<int> drawn;
};

// Picks groups without counting any openings, so no guarantee builds up and the weights alone
// decide.
TEST_F(BoxDraws, EveryBoxChoosesItsGroupsByTheirWeights) {
    for (const auto& [type, box] : NewDropConfig::DropTypeDict) {
        SCOPED_TRACE(EnumName(type));
        std::map<int, int> hits;
        for (int i = 0; i < kDraws; ++i) {
            for (const int group : NewDropConfig::GetGuaranteedRandomGroupIndex(type, false)) ++hits[group];
        }
        double total = 0;
        for (const int id : box.drop_group) {
            const auto& group = NewDropConfig::DropGroupDict.at(id);
            // A confirmed group comes with every pick and does not compete, so its weight stays
            // out of the total. With weights 30 and 70 beside a confirmed group, the expected
            // shares are 0.3, 0.7 and 1.
            total += group.drop_confirm ? 0 : group.group_weight;
        }
        for (const int id : box.drop_group) {
            const auto& group = NewDropConfig::DropGroupDict.at(id);
            // A group that was not picked at all reads as zero hits here, so a missing group fails
            // unless its weight is zero too.
            ExpectShare(hits[id], group.drop_confirm ? 1 : group.group_weight / total);
        }
    }
}

TEST_F(BoxDraws, DropsComeOutByTheirWeights) {
    SkipOnboarding();
    AddGroup(90000, RewardList(4, {ItemIndex::Gold, 1}));
    // The weights add up to 10, giving shares of 0.1, 0, 0.6 and 0.3. The second drop must not
    // appear even once.
    const int weights[] = {1, 0, 6, 3};
    // Changes only the rows in the group's list; the rows by index keep their weight of 1, so they
    // must not override these shares.
    for (int i = 0; i < 4; ++i) NewDropConfig::DropsByGroupDict[90000][i].weight = weights[i];
    std::map<int, int> fromBox, fromWheel;
    for (int i = 0; i < kDraws; ++i) {
        Draw(DropType::NormalBox, {90000});
        ++fromBox[drawn.at(0)];
        // Group 0 must contribute nothing to the wheel, since the shares expected from group 90000
        // already make up the whole.
        ++fromWheel[NewDropConfig::GetRandomDropIndex({0, 90000})];
    }
    for (int i = 0; i < 4; ++i) {
        ExpectShare(fromBox[90001 + i], weights[i] / 10.0);
        ExpectShare(fromWheel[90001 + i], weights[i] / 10.0);
    }

    // A drop whose last row in the document has no weight is out of every box, whatever its group's row says.
    AddGroup(90100, RewardList(2, {ItemIndex::Gold, 1}));
    // The copy in the group's list still has a weight of 1, so this shows that a zero in the row
    // by index is enough to exclude the drop.
    NewDropConfig::DropIdxDict[90101].weight = 0;
    std::set<int> kept;
    // With equal weights, the excluded drop would have a chance of one half on each draw, so 200
    // draws without it cannot be luck.
    for (int i = 0; i < 200; ++i) {
        Draw(DropType::NormalBox, {90100});
        kept.insert(drawn.at(0));
    }
    EXPECT_THAT(kept, ElementsAre(90102));
}

TEST_F(BoxDraws, TheSameSeedOpensTheSameBoxes) {
    const auto openSome = [&](uint64_t seed) {
        // What a box gives depends on the player's progress and counters as well as on the
        // generator, so each run restarts the session. Seeding comes after that, so nothing drawn
        // during the restart can shift the sequence.
        Restart();
        Random::Seed(seed);
        std::vector<RewardList> boxes;
        for (int i = 0; i < 20; ++i) boxes.push_back(Open(DropType::PremiumBox));
        return boxes;
    };
    const auto first = openSome(7);
    EXPECT_EQ(openSome(7), first);
    // Without this check, a draw that ignored the seed and always gave the same boxes would pass
    // as well.
    EXPECT_NE(openSome(8), first);
}

TEST_F(BoxDraws, TheSameSeedOpensTheSameBoxesWhateverTheDailyShopDrewBetween) {
    std::set<int> slots;
    for (const auto& [id, product] : DailyShopConfig::DailyShopDict) slots.insert(product.slot_idx);
    // With no slots the rerolls below would draw nothing, and the comparison would hold without
    // proving anything.
    ASSERT_FALSE(slots.empty());
    const auto openSome = [&](int shopRerolls) {
        Restart();
        Random::Seed(7);
        std::vector<RewardList> boxes;
        for (int i = 0; i < 20; ++i) {
            for (int reroll = 0; reroll < shopRerolls; ++reroll) {
                // The chosen item is ignored; the call is made only for the random numbers it uses
                // up. If shop and boxes shared one sequence, the next box would change.
                for (const int slot : slots) DailyShopConfig::GetSlotItem(slot, 0);
            }
            boxes.push_back(Open(DropType::PremiumBox));
        }
        return boxes;
    };
    const auto untouched = openSome(0);
    for (const int rerolls : {1, 3}) {
        EXPECT_TRUE(openSome(rerolls) == untouched) << "other boxes after " << rerolls << " rerolls before each";
    }
}

TEST_F(BoxDraws, EveryGuaranteeFiresOnItsExactDraw) {
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) {
        // Clears the counters left by the previous rule, so that opening 1 is the first one
        // counted towards this rule.
        Pity()->SetData({});
        std::vector<int> groups;
        for (int opening = 1; opening <= rule.guaranteed_count; ++opening) {
            Pity()->UseDropBox(rule.drop_type, 1);
            // Overwritten on each opening, so after the loop it holds the pick of the last one,
            // where the guarantee must have fired.
            groups = NewDropConfig::GetGuaranteedRandomGroupIndex(rule.drop_type, false);
            // For a guarantee of 10 the counter reads 1 to 9 after the first nine picks and 0
            // after the tenth. Checking each step also catches a guarantee that fires early.
            ASSERT_EQ(Pity()->GuaranteedDict.at(idx), opening % rule.guaranteed_count) << "rule " << idx;
        }
        EXPECT_EQ(groups, rule.drop_group_idx) << "rule " << idx;
    }
}

// Replaces the rules with three of its own: every 10 normal boxes give group 10, every 30 give
// group 30, and each epic box gives group 99.
TEST_F(BoxDraws, OfSeveralDueGuaranteesTheRarestComesFirstAndEachOtherAtALaterPick) {
    NewDropConfig::GuaranteedDict = {{1, {1, DropType::NormalBox, 1, {10}, 10}},
                                     {2, {2, DropType::NormalBox, 2, {30}, 30}},
                                     {3, {3, DropType::EpicBox, 1, {99}, 1}}};
    // The saved data names rule 1 twice and also a rule 44 that does not exist. The first entry
    // for rule 1 counts, so it starts from 0 and not from 7.
    Pity()->SetData({{1, 0}, {1, 7}, {44, 5}});
    // Both normal rules now stand at 35. Rule 2 fires once and keeps 5, rule 1 fires three times
    // and keeps 5, and the fifth call finds nothing due. Had rule 1 started from 7, its 42 would
    // have fired a fourth time.
    Pity()->UseDropBox(DropType::NormalBox, 35);
    for (const auto& expected : std::vector<std::vector<int>>{{30}, {10}, {10}, {10}, {}}) {
        EXPECT_EQ(Pity()->GetGuaranteed(DropType::NormalBox), expected);
    }
    // The counter without a rule is kept as it was, and the epic rule missing from the saved data
    // is added at 0, untouched by normal boxes.
    EXPECT_EQ(Pity()->GuaranteedDict, (OrderedMap<int, int>{{1, 5}, {44, 5}, {2, 5}, {3, 0}}));
}

TEST_F(BoxDraws, TenPremiumBoxesAtOnceDeliverEveryGuaranteeTheyReach) {
    // Bought ten at a time, 270 premium boxes reach the epic unit's promise 27 times and the hero bundle's 10 times,
    // and the two fall due in the same batch whenever the bundle does.
    constexpr auto kBox = DropType::PremiumBox;
    std::map<int, int> delivered;
    for (int batch = 0; batch < 27; ++batch) {
        // Counts the whole batch at once, so a counter can pass its limit before the first pick.
        // What lies beyond the limit has to carry over into the next batch.
        Pity()->UseDropBox(kBox, 10);
        for (int pick = 0; pick < 10 * NewDropConfig::DropTypeDict.at(kBox).rewards_variation; ++pick) {
            const auto before = Pity()->GuaranteedDict;
            const auto groups = NewDropConfig::GetGuaranteedRandomGroupIndex(kBox, false);
            for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) {
                // A counter that went down shows that this pick spent the guarantee. It is counted
                // as delivered only if the groups picked are those of the rule, so one that is
                // spent without being paid leaves the total short.
                if (Pity()->GuaranteedDict.at(idx) < before.at(idx)) delivered[idx] += groups == rule.drop_group_idx;
            }
        }
    }
    EXPECT_EQ(delivered, (std::map<int, int>{{NewDropConfig::GetGuaranteedIndex(kBox, 1), 27},
                                             {NewDropConfig::GetGuaranteedIndex(kBox, 2), 10}}));
}

TEST_F(BoxDraws, ANewPlayersFirstBoxesAreFixedAndUnlockWhatTheTutorialNeeds) {
    EXPECT_THAT(Open(DropType::NormalBox),
                UnorderedElementsAre(ItemCount(ItemIndex::Gold, 100), ItemCount(ItemIndex::Unit_Piece, 10, 4),
                                     ItemCount(ItemIndex::Unit_Piece, 10, 5)));
    // Ten pieces each of units 4 and 5 unlock both, on top of the three units that a new player
    // owns.
    EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 5);
    // Saving and restarting between the boxes shows that the place in the fixed sequence survives
    // in the player's record.
    Save();
    Restart();
    EXPECT_THAT(Open(DropType::NormalBox),
                ElementsAre(ItemCount(ItemIndex::Gold, 100), ItemCount(ItemIndex::Card, 3, 2),
                            ItemCount(ItemIndex::Skill_Piece, 3, 1)));
    EXPECT_TRUE(SkillDataArchive::Instance()->IsUnlocked(Skill::Meteor));
    Open(DropType::NormalBox);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(PlayerDataArchive::Instance()->OpenCountNormalDropBox, 3);

    AddGroup(90000, RewardList(9, {ItemIndex::Stone, 1}));
    const std::vector<int> fiveGroups(5, 90000);
    const ItemCount stone(ItemIndex::Stone, 1);
    // The fixed rewards fill the first four places and only the fifth is drawn from the groups
    // passed in. The epic box below has no such start, so all five of its places are drawn.
    EXPECT_EQ(Draw(DropType::PremiumBox, fiveGroups), (RewardList{{ItemIndex::Gold, 100},
                                                                  {ItemIndex::Unit_Piece, 20, 9},
                                                                  {ItemIndex::Skill_Piece, 3, 2},
                                                                  {ItemIndex::Hero_Piece, 3, 2},
                                                                  stone}));
    EXPECT_EQ(Draw(DropType::EpicBox, fiveGroups), RewardList(5, stone));
}

TEST_F(BoxDraws, DropsArriveAsWhatThePlayerCanUseAndWithinTheOverlapLimit) {
    SkipOnboarding();
    // With no overlap allowed, eight picks from a group of five drops give each drop once and then
    // nothing more.
    NewDropConfig::DropTypeDict.at(DropType::EpicBox).max_overlap = 0;
    // Owning this skill turns its pieces into experience in the box, and leaves drop 90004 with
    // nothing to unlock on the roulette at the end of the test.
    SkillDataArchive::Instance()->SkillDict.at(Skill::Meteor).Unlock();
    AddGroup(90000, {{ItemIndex::Unit_Piece, 1, 2},
                     {ItemIndex::Card, 2, 9},
                     {ItemIndex::Unit_Piece_EXP, 3, 2},
                     {ItemIndex::Skill_Piece, 4, 1},
                     {ItemIndex::Skill_Piece_EXP, 5, 2}});
    // Pieces of the owned unit 2 arrive as its cards, and cards of the unit 9 that is not owned
    // arrive as its pieces. Skills follow the same rule: experience for the unlocked skill 1,
    // pieces for the locked skill 2.
    EXPECT_THAT(Draw(DropType::EpicBox, std::vector<int>(8, 90000)),
                UnorderedElementsAre(ItemCount(ItemIndex::Card, 1, 2), ItemCount(ItemIndex::Unit_Piece, 2, 9),
                                     ItemCount(ItemIndex::Card, 3, 2), ItemCount(ItemIndex::Skill_Exp, 4, 1),
                                     ItemCount(ItemIndex::Skill_Piece, 5, 2)));
    EXPECT_TRUE(Draw(DropType::EpicBox, {0}, {0}).empty());

    // The grand roulette leaves out pieces that have nothing left to unlock.
    for (int i = 0; i < 100; ++i)
        EXPECT_THAT(NewDropConfig::GetRandomDropIndex({90000}), testing::AnyOf(90002, 90003, 90005));
}

// What a box, a pack or a wheel is refused by before its price: however its openings fall, and its guarantees with
// them, they add no more to any count than the most that they can give, and asking for that most draws nothing.
TEST_F(BoxDraws, NoOpeningsBringMoreOfAnythingThanTheMostThatTheyCanGive) {
    SkipOnboarding();
    // An owned unit turns its pieces into experience, and an owned card of the album comes as its duplicate.
    UnitDataArchive::Instance()->UnitDict.begin()->second.Unlock();
    const int card = CollectionDataArchive::Instance()->Collection.book.front().second.card.front().first;
    CollectionDataArchive::Instance()->GetCard(card);
    // Adds up entries of the same item and factor, because a limit applies to the total and not to
    // single entries. The sums are 64 bits wide so that adding many counts cannot overflow.
    const auto byCount = [](const RewardList& list) {
        std::map<std::pair<int, int>, int64_t> total;
        for (const ItemCount& item : list) total[{item.idx, item.factor}] += item.cnt;
        return total;
    };
    for (const DropType box :
         {DropType::NormalBox, DropType::EpicBox, DropType::PremiumBox, DropType::BoostPack_Collection,
          DropType::BoostPack_Resource, DropType::Roulette_Freischutz_1}) {
        const auto& row = NewDropConfig::DropTypeDict.at(box);
        for (const int openings : {1, 10}) {
            SCOPED_TRACE(fmt::format("{} x{}", EnumName(box), openings));
            // Asking for the most must only calculate. A changed counter would mean that the
            // question itself had used up a guarantee.
            const auto counters = Pity()->GuaranteedDict;
            const auto most = byCount(NewDropConfig::MostOf(box, openings));
            EXPECT_EQ(Pity()->GuaranteedDict, counters);
            // The counters run on from trial to trial, so the openings start at many different
            // points of the guarantee cycles, including those where several fall due together.
            for (int trial = 0; trial < 200; ++trial) {
                RewardList drawnTogether;
                for (int opening = 0; opening < openings; ++opening) {
                    Pity()->UseDropBox(box, 1);
                    const auto pick = [&](int picks, bool isCollection) {
                        std::vector<int> groups;
                        for (int i = 0; i < picks; ++i)
                            std::ranges::copy(NewDropConfig::GetGuaranteedRandomGroupIndex(box, isCollection),
                                              std::back_inserter(groups));
                        return groups;
                    };
                    // A box whose row gives no number of rewards still makes one ordinary pick,
                    // while album picks may be none at all.
                    const RewardList one = Draw(box, pick(std::max(row.rewards_variation, 1), false),
                                                pick(row.collection_variation, true));
                    drawnTogether.insert(drawnTogether.end(), one.begin(), one.end());
                }
                for (const auto& [count, gain] : byCount(drawnTogether)) {
                    // An item missing from the most has a limit of zero, so a draw that brings
                    // anything unannounced fails here.
                    ASSERT_LE(gain, most.contains(count) ? most.at(count) : 0) << count.first << "/" << count.second;
                }
            }
        }
    }
}

TEST_F(BoxDraws, TheCollectionPacksFirstCardIsOneTheAlbumLacks) {
    const int owned = CollectionDataArchive::Instance()->Collection.book.front().second.card.front().first;
    CollectionDataArchive::Instance()->GetCard(owned);
    // Drop 90001 is the card already owned and drop 90002 the next one, which the album lacks.
    AddGroup(90000, {{ItemIndex::Collection_Card, 1, owned}, {ItemIndex::Collection_Card, 1, owned + 1}});
    NewDropConfig::DropTypeDict.at(DropType::BoostPack_Collection).collection_overlap = 1;
    for (int i = 0; i < 50; ++i) {
        Draw(DropType::BoostPack_Collection, {}, {90000, 90000});
        // The order is the point of the check: the missing card has to come first on all 50 draws,
        // and the owned card is left for the second pick.
        ASSERT_THAT(drawn, ElementsAre(90002, 90001));
    }
}

TEST_F(BoxDraws, AJackpotGrowsLikelierAfterALongRunAndRestartsEveryRoulettesCounter) {
    constexpr auto kWheel = DropType::Roulette_Freischutz_1;
    AddGroup(90000, RewardList(4, {ItemIndex::Gold, 1}));
    RouletteConfig::CurrentJackpotDropIndex_2 = 90001;
    auto& roulette = RouletteConfig::RouletteDict.at(kWheel);
    // Doubling applies to the chance and not to the weight. One of four equal drops goes from 0.25
    // to 0.5, whereas a doubled weight would give only 2 in 5, or 0.4.
    roulette.roulette_rate_up_value = 2;
    // Both are references into the live counters, so assigning to them below changes what the draw
    // sees.
    auto& spins = Pity()->GuaranteedDict.at(NewDropConfig::GetGuaranteedIndex(kWheel, 1));
    auto& otherSpins =
        Pity()->GuaranteedDict.at(NewDropConfig::GetGuaranteedIndex(DropType::Roulette_DragonFighter_2, 1));

    // One spin short of the limit the chance is still the plain one, and exactly at the limit it
    // is already raised.
    for (const auto& [run, chance] :
         {std::pair(roulette.roulette_rate_up_count - 1, 0.25), std::pair(roulette.roulette_rate_up_count, 0.5)}) {
        int jackpots = 0;
        for (int i = 0; i < kDraws; ++i) {
            // Set again before each draw, because a jackpot clears the counters and the next draw
            // would otherwise start from zero.
            spins = otherSpins = run;
            Draw(kWheel, {90000});
            const bool isJackpot = drawn.at(0) == 90001;
            jackpots += isJackpot;
            // The other wheel was not spun, yet its counter must fall to zero with a jackpot and
            // stay as it was without one.
            ASSERT_EQ(otherSpins, isJackpot ? 0 : run);
        }
        ExpectShare(jackpots, chance);
    }
}

}  // namespace
}  // namespace bf::test
