/*
 * Checks the two generations of trait upgrades and the castle upgrades: what they cost, what they
 * unlock or add, and how older saved records are carried over. The session fixture swaps in small
 * price tables, so balances can be worked out by hand. Tests set balances or load a JSON record,
 * act through the singleton archives, and compare what is left. Those about a one-time conversion
 * save and restart to see that it does not happen again.
 */
#include "config/account/AccountConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "data/PlayerSession.h"
#include "data/castle/CastleDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/trait/TraitDataArchive.h"

namespace bf::test {
namespace {

using namespace Enums;

// Fetched on each call rather than kept, so a test reads the current archive after a restart too.
Ref<NewTraitDataArchive> Grades() { return NewTraitDataArchive::Instance(); }

class Traits : public PlayerSession {
protected:
    // Assigned in the constructor, which runs before SetUp, so the hook is in place when the
    // session is prepared.
    Traits() { adjustTables = UseSmallTables; }

    // With these prices the root costs 10 points for level 1, 20 and 1 high point for level 2, and
    // 25 and 2 for level 3, as the plus values are added once more. That makes 55 points and 3
    // high points for all three levels.
    static void UseSmallTables() {
        auto& root = TraitConfig::TraitDict.at(1);
        root.trait_max_level = 3;
        root.get_cost_value = {10, 0};
        root.upgrade_cost_value = {20, 1};
        root.upgrade_cost_value_plus = {5, 1};

        // Fills in what the tests vary; the price is always in trait points. Tier 1 is the normal
        // track and tier 2 the special one.
        const auto trait = [](int id, int tier, int type, int grade, float factor, int price) {
            return NewTraitConfig::ResponseTrait{id, tier, type, grade, factor, 0, 0, {ItemIndex::TraitPoint, price}};
        };
        // The normal track holds traits 1, 2, 4 and 5 at grades 1 to 4, and trait 3 is the only
        // special one.
        NewTraitConfig::SetConfig({trait(1, 1, 5, 1, 0.05f, 10), trait(2, 1, 5, 2, 0.05f, 10),
                                   trait(3, 2, 11, 2, 0, 10), trait(4, 1, 8, 3, 200, 10),
                                   trait(5, 1, 5, 4, 0.05f, 10)});
    }
};

TEST_F(Traits, TheOldTreeOpensFromItsRootAndAResetRefundsItForAFee) {
    const auto tree = TraitDataArchive::Instance();
    // Looks for a trait that requires the root and nothing else, so that buying the root alone has
    // to unlock it.
    const auto child = std::find_if(tree->TraitDict.begin(), tree->TraitDict.end(), [](const auto& entry) {
        return TraitTreeConfig::TraitTreeDict.at(entry.first).require_trait_id == std::vector{1};
    });
    ASSERT_NE(child, tree->TraitDict.end());
    EXPECT_TRUE(child->second.IsLock());
    EXPECT_FALSE(tree->TraitDict.at(1).IsUpgradable());

    SetBalance(ItemIndex::TraitPoint, 60);
    SetBalance(ItemIndex::High_TraitPoint, 3);
    SetBalance(ItemIndex::Gold, 5001);
    EXPECT_TRUE(tree->TraitDict.at(1).IsUpgradable());
    // The fourth tap meets the top level of 3 and takes nothing, which leaves 60 - 55 = 5 points.
    for (int tap = 0; tap < 4; ++tap) tree->TraitUpgrade(1);
    EXPECT_FALSE(child->second.IsLock());
    EXPECT_EQ(Balance(ItemIndex::TraitPoint), 5);
    EXPECT_EQ(Balance(ItemIndex::High_TraitPoint), 0);

    tree->TraitReset(false);
    EXPECT_EQ(tree->GetUpgradePoint(), 0);
    EXPECT_EQ(Balance(ItemIndex::TraitPoint), 60);
    EXPECT_EQ(Balance(ItemIndex::High_TraitPoint), 3);
    // The reset gives back the full 55 points and 3 high points, and takes a fee of 5000 gold out
    // of the 5001.
    EXPECT_EQ(Balance(ItemIndex::Gold), 1);
}

// Trait version 2 marks a record from before the present rules. Its root at level 3 is paid back
// at today's prices, 55 and 3, without any gold in the record.
TEST_F(Traits, LevelsBoughtUnderOlderRulesAreRefundedOnceAndForFree) {
    StartWith(
        R"({"player": {"download_version": "1.12.0"}, "trait_version": 2, "trait": [{"trait_id": 1, "level": 3}]})");
    // The refunded state goes through a save and a second start, so a refund given again would
    // show as 110 points.
    Save();
    Restart();
    EXPECT_EQ(Balance(ItemIndex::TraitPoint), 55);
    EXPECT_EQ(Balance(ItemIndex::High_TraitPoint), 3);
    EXPECT_EQ(TraitDataArchive::Instance()->GetUpgradePoint(), 0);
    EXPECT_FALSE(Grades()->CurrentTrait.is_new_trait_notice);
}

/// A trait that this build's tree lacks, as another version's record may hold, is written back as it was read, beside
/// the traits that the tree knows; it is neither refunded nor counted.
TEST_F(Traits, ATraitTheTreeLacksIsKeptInTheRecordThroughALoadAndASave) {
    StartWith(R"({"trait_version": 3, "trait": [{"trait_id": 1, "level": 2}, {"trait_id": 9999, "level": 4}]})");
    // Only the root's two levels count; the four of the unknown trait are left out.
    EXPECT_EQ(TraitDataArchive::Instance()->GetUpgradePoint(), 2);
    // Saves first and then searches the stored record, so it sees what was written and not what is
    // in memory. A missing row gives -1, distinct from a row at level 0.
    const auto storedLevel = [&](int traitId) {
        SaveEveryKey();
        const Json stored = Stored();
        for (const Json& row : stored.at("trait")) {
            if (row["trait_id"] == traitId) return row["level"].get<int>();
        }
        return -1;
    };
    EXPECT_EQ(storedLevel(9999), 4);
    EXPECT_EQ(storedLevel(1), 2);

    TraitDataArchive::Instance()->TraitReset(true);
    EXPECT_EQ(storedLevel(9999), 4);
    // A trait the tree knows keeps its row after a reset, with level 0, while the unknown one
    // stays as it was.
    EXPECT_EQ(storedLevel(1), 0);
}

TEST_F(Traits, AnOldPlayersStonesAndHighPointsBuyGradesOnce) {
    StartWith(R"({"player": {"download_version": "1.11.9", "high_trait_point": 7, "stone": 5}})");
    EXPECT_TRUE(Grades()->IsNewTrait);
    EXPECT_EQ(Grades()->CurrentTrait.normal_trait_grade, 2);
    EXPECT_TRUE(Grades()->Special_FreeChoiceReroll());
    EXPECT_EQ(Balance(ItemIndex::TraitPoint), 7);
    EXPECT_EQ(Balance(ItemIndex::Stone), 0);

    // New stones after the conversion: had it run again at the restart, these 40 would have been
    // spent like the first five.
    SetBalance(ItemIndex::Stone, 40);
    Save();
    Restart();
    EXPECT_FALSE(Grades()->IsNewTrait);
    EXPECT_TRUE(Grades()->CurrentTrait.is_new_trait_notice);
    EXPECT_EQ(Balance(ItemIndex::Stone), 40);
}

// Of the five upgrades tried, three are paid at 10 points each: traits 1, 2 and 4. Trait 3 is
// refused on the normal track, and trait 4 is refused once its grade is reached. The attack bonus
// is 0.05 + 0.05, as trait 5 at grade 4 is out of reach, and trait 4 adds 200 to the fortress.
TEST_F(Traits, BonusesAddUpToTheGradeReachedOnTheirOwnTrack) {
    const double bareFortress = CastleDataArchive::Instance()->GetHp();
    SetBalance(ItemIndex::TraitPoint, 100);
    Grades()->NormalTraitUpgrade(3);  // A special trait.
    for (const int id : {1, 2, 4, 4}) Grades()->NormalTraitUpgrade(id);
    EXPECT_EQ(Balance(ItemIndex::TraitPoint), 70);
    EXPECT_FLOAT_EQ(Grades()->Normal_GetAllUnitAtkUp(), 0.1f);
    EXPECT_FALSE(Grades()->Special_GetIsChoiceImmediately());  // The same type number, on the other track.
    EXPECT_FALSE(Grades()->Special_FreeChoiceReroll());
    EXPECT_EQ(CastleDataArchive::Instance()->GetHp(), bareFortress + 200);
}

// The reminder speaks for the special track. It needs the normal grade to have reached the special
// trait's, an account level that allows that grade, and its price in points; the test takes these
// away one at a time.
TEST_F(Traits, TheReminderWaitsForNormalGradeAccountLevelAndPrice) {
    // A reference into the config table, so each later assignment changes what the account level
    // allows.
    auto& allowedGrade = AccountConfig::LevelDict.at(0).trait_grade;
    allowedGrade = 2;
    SetBalance(ItemIndex::TraitPoint, 20);
    EXPECT_FALSE(Grades()->IsUpgradable());
    // Costs 10 of the 20 points and reaches grade 2; the 10 left just pay for special trait 3.
    Grades()->NormalTraitUpgrade(2);
    EXPECT_TRUE(Grades()->IsUpgradable());
    allowedGrade = 1;
    EXPECT_FALSE(Grades()->IsUpgradable());
    allowedGrade = 9;
    SetBalance(ItemIndex::TraitPoint, 9);
    EXPECT_FALSE(Grades()->IsUpgradable());
    SetBalance(ItemIndex::TraitPoint, 99);
    Grades()->SpecialTraitUpgrade(3);
    // Traits 4 and 5 are still unbought and there are points enough, yet the reminder stays off
    // because no special trait is left.
    EXPECT_FALSE(Grades()->IsUpgradable());
}

TEST_F(Traits, CastleLevelsCostStoneAndGoldUpToTheirTop) {
    CastleUpgradeConfig::MaxAtkLevel = 1;
    // The diamond entry is there to show that it is not charged: stone drops by 3 and gold by 40,
    // while diamonds stay at 100.
    CastleUpgradeConfig::UpgradeDict.at(CastleUpgradeType::Atk).at(1).castle_upgrade_cost = {
        {ItemIndex::Stone, 3}, {ItemIndex::Gold, 40}, {ItemIndex::Diamond, 5}};
    for (const auto currency : {ItemIndex::Stone, ItemIndex::Gold, ItemIndex::Diamond}) SetBalance(currency, 100);
    const auto castle = CastleDataArchive::Instance();
    castle->GetAtkLevelUp();
    // The second call finds the track at its top and must not charge again.
    castle->GetAtkLevelUp();
    EXPECT_EQ(castle->CastleData.atk_lv, 1);
    EXPECT_EQ(castle->CastleData.hp_lv, 0);
    EXPECT_EQ(Balance(ItemIndex::Stone), 97);
    EXPECT_EQ(Balance(ItemIndex::Gold), 60);
    EXPECT_EQ(Balance(ItemIndex::Diamond), 100);
}

// The fortress challenge counts the levels of both tracks, whichever takes its turn; a track at its top takes no more
// level, and pays, reports and marks nothing.
TEST_F(Traits, TheFortressChallengeCountsBothTracksAndATrackAtItsTopTakesNothing) {
    CastleUpgradeConfig::MaxHpLevel = 1;
    for (const auto currency : {ItemIndex::Stone, ItemIndex::Gold}) SetBalance(currency, 10'000);
    Save();
    const auto castle = CastleDataArchive::Instance();
    const auto& challenge =
        ChallengeDataArchive::Instance()->CurrentChallengeDict.at(ChallengeClearType::FortressUpgradeCount);
    std::vector<int> reported;
    // Pointers to the two upgrade methods let one loop alternate the tracks: attack, fortress,
    // attack.
    for (const auto upgrade :
         {&CastleDataArchive::GetAtkLevelUp, &CastleDataArchive::GetHpLevelUp, &CastleDataArchive::GetAtkLevelUp}) {
        ((*castle).*upgrade)();
        reported.push_back(challenge.current_challenge_progress);
    }
    EXPECT_THAT(reported, testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(DirtyKeys(), testing::IsSupersetOf({"castle", "player"}));

    // Saving clears the changed keys and taking the analytics empties the queue, so whatever shows
    // up after this comes from the refused upgrade alone.
    Save();
    const int stone = Balance(ItemIndex::Stone), gold = Balance(ItemIndex::Gold);
    TakeAnalytics();
    castle->GetHpLevelUp();
    EXPECT_EQ(castle->CastleData.hp_lv, 1);
    EXPECT_EQ(Balance(ItemIndex::Stone), stone);
    EXPECT_EQ(Balance(ItemIndex::Gold), gold);
    EXPECT_THAT(TakeAnalytics(), testing::IsEmpty());
    EXPECT_THAT(DirtyKeys(), testing::IsEmpty());
}

}  // namespace
}  // namespace bf::test
