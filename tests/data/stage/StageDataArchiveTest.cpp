/*
 * Plays a stored campaign through the stage, achievement and unit archives, and checks what counts
 * as played, cleared, next, claimed or unlocked. Cases change the config tables either in place or
 * through adjustTables, which is set ahead of the StartWith or Restart that follows it. Save and
 * Restart then show what outlives a run, and since a restart comes between, entries are looked up
 * again after it instead of being held.
 */
#include "config/battle/BattleConfig.h"
#include "config/quests/AchievementConfig.h"
#include "config/units/UnitConfig.h"
#include "data/PlayerSession.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/AchievementDataArchive.h"
#include "data/stage/StageDataArchive.h"

namespace bf::test {
namespace {

using namespace Enums;
constexpr auto kNormal = StageDifficulty::Normal;
constexpr auto kHard = StageDifficulty::Hard;

Ref<StageDataArchive> Stages() { return StageDataArchive::Instance(); }

using Campaign = PlayerSession;

TEST_F(Campaign, ALostBattleMeetsOnlyThresholdsThatAskForAPlayedStage) {
    // Thresholds for one stage: playing it meets the first alone, and clearing it is needed for
    // the second.
    const auto played = StageState::Played(1, 1);
    const auto cleared = StageState::Cleared(1, 1);
    EXPECT_FALSE(Stages()->IsSameStageState(played));
    Stages()->GetStageData({kNormal, 1, 1})->PlayedStage();
    EXPECT_TRUE(Stages()->IsSameStageState(played));
    EXPECT_FALSE(Stages()->IsSameStageState(cleared));
    Stages()->GetStageData({kNormal, 1, 1})->ClearStage();
    EXPECT_TRUE(Stages()->IsSameStageState(cleared));
    EXPECT_FALSE(Stages()->IsSameStageState(StageState::Played(77, 1)));
    // A win does not reach back: 1-0 comes before 1-1, and stays open although 1-1 is cleared.
    EXPECT_FALSE(Stages()->IsStageClear(kNormal, 1, 0));
}

TEST_F(Campaign, TheNextStageFollowsTheLastWinAndHardTrailsNormal) {
    // Hard waits for Normal: its best stage stays 1-0 until Normal 2-20 is won, and after a win at
    // Hard 2-1 it stays 2-1 until Normal 3-20 opens 2-2. With nothing further to offer, the best
    // stage remains the one just won, as at Normal 10-20.
    const struct {
        Stage cleared, nextNormal, nextHard;
    } steps[] = {
        {{kNormal, 1, 0}, {kNormal, 1, 1}, {kHard, 1, 0}},     {{kNormal, 2, 19}, {kNormal, 2, 20}, {kHard, 1, 0}},
        {{kNormal, 2, 20}, {kNormal, 3, 1}, {kHard, 1, 1}},    {{kHard, 1, 20}, {kNormal, 3, 1}, {kHard, 2, 1}},
        {{kHard, 2, 1}, {kNormal, 3, 1}, {kHard, 2, 1}},       {{kNormal, 3, 20}, {kNormal, 4, 1}, {kHard, 2, 2}},
        {{kNormal, 10, 20}, {kNormal, 10, 20}, {kHard, 2, 2}}, {{kHard, 8, 20}, {kNormal, 10, 20}, {kHard, 8, 20}},
    };
    // The rows build on one another, since nothing restarts between them, so their order matters.
    for (const auto& [cleared, nextNormal, nextHard] : steps) {
        SCOPED_TRACE(fmt::format("after {}-{}", cleared.chapter_id, cleared.stage_id));
        ClearThrough(cleared);
        EXPECT_EQ(Stages()->GetBestStage(kNormal), nextNormal);
        EXPECT_EQ(Stages()->GetBestStage(kHard), nextHard);
    }
    Save();
    Restart();
    EXPECT_EQ(Stages()->BestStageIndex_Normal, BattleConfig::GetStageIndex(kNormal, 10, 20));
    EXPECT_EQ(Stages()->BestStageIndex_Hard, BattleConfig::GetStageIndex(kHard, 8, 20));
}

TEST_F(Campaign, AChapterIsClearOnceEveryStageOfItIsWon) {
    // Leaves 2-20 as the one stage of Normal chapter 2 still to win.
    ClearThrough({kNormal, 2, 19});
    EXPECT_TRUE(Stages()->IsChapterClear(kNormal, 1));
    EXPECT_FALSE(Stages()->IsChapterClear(kNormal, 2));
    EXPECT_FALSE(Stages()->IsChapterClear(kHard, 1));
    // A difficulty of 0 is neither Normal nor Hard and sets no condition: chapter 2 passes here
    // while Normal chapter 2 is still open.
    EXPECT_TRUE(Stages()->IsChapterClear(StageDifficulty(0), 2));
    ClearThrough({kNormal, 2, 20});
    EXPECT_TRUE(Stages()->IsChapterClear(kNormal, 2));
}

TEST_F(Campaign, TheFirstClearRewardIsPaidOnceAndOnlyAfterAWin) {
    BattleConfig::StageDict.at(kHard).at(1).at(1).clear_reward_item_idx = {{ItemIndex::Energy, 5},
                                                                           {ItemIndex::Random_EXP, 1}};
    auto& stage = *Stages()->GetStageData({kHard, 1, 1});
    // A claim before the win pays nothing, and does not use up the reward that is due later.
    EXPECT_TRUE(stage.ReceiveOneTimeReward().empty());
    stage.ClearStage();
    const RewardList paid = stage.ReceiveOneTimeReward();
    ASSERT_EQ(paid.size(), 2);
    // Random_EXP is settled when it is paid: the list names the card that was drawn, not the
    // random entry.
    EXPECT_EQ(paid[1].Kind(), ItemIndex::Card);
    EXPECT_EQ(Stages()->GetEnergyRewardCnt(), 5);

    Save();
    Restart();
    EXPECT_TRUE(Stages()->GetStageData({kHard, 1, 1})->ReceiveOneTimeReward().empty());
    // A second payment of the 5 energy would make this 40.
    EXPECT_EQ(Balance(ItemIndex::Energy), 35);
}

TEST_F(Campaign, TheRepeatRewardIsMultipliedButNotGranted) {
    BattleConfig::StageDict.at(kNormal).at(1).at(1).battle_reward_item_idx = {{1, 40, 0.5f, 0}};
    // 40 gold times 2 repetitions gives 80. The call only works the reward out, so a caller that
    // wants it paid must grant it, as the balance of 0 shows.
    EXPECT_EQ(Stages()->GetStageData({kNormal, 1, 1})->GetRepetitionReward(2), (RewardList{{ItemIndex::Gold, 80}}));
    EXPECT_EQ(Balance(ItemIndex::Gold), 0);
}

TEST_F(Campaign, AnOldRowThatIsClearedCountsAsPlayedAndUnlocksItsUnit) {
    // Set before the start, so that the unit already asks for 1-2 when the stored row is read.
    adjustTables = [] { UnitConfig::UnitDict.at(9).unlock_stage = Stage{kNormal, 1, 2}; };
    StartWith(R"({"stage": [{"chapter_idx": 1, "stage_idx": 2, "isClear": true}]})");
    Save();
    Restart();
    // The row that was read has no isPlayed, so the stored true was derived from isClear.
    EXPECT_EQ(Stored()["stage"][1]["isPlayed"], true);
    EXPECT_TRUE(UnitDataArchive::Instance()->IsUnlocked(9));
}

// A player who went back to this build from a later one, whose campaign has a chapter more, in each difficulty: the
// stages that this build lacks are not played here, and every save writes them back as they were read.
TEST_F(Campaign, AStageOfALaterVersionsChapterIsStoredAsItWasRead) {
    // One past the last chapter in the table, so 11 where there are ten; it stays unknown when the
    // table grows.
    const int later = static_cast<int>(BattleConfig::StageDict.at(kNormal).size()) + 1;
    const Json row = {{"chapter_idx", later}, {"stage_idx", 3}, {"isClear", true}, {"isPlayed", true}};
    StartWith(Json{{"stage", {row}}, {"hard_stage", {row}}});
    EXPECT_FALSE(Stages()->IsStageClear(kNormal, later, 3));
    EXPECT_EQ(Stages()->GetStageData({kNormal, 1, 1})->isClear.Value(), false);
    // The first round saves rows written by hand, the second rows that the game itself wrote, so a
    // loss on rereading its own output shows too.
    for (int start = 0; start < 2; ++start) {
        SaveEveryKey();
        const Json stored = Stored();
        for (const char* key : {"stage", "hard_stage"}) {
            const auto kept = std::ranges::find_if(stored[key], [&](const Json& each) {
                return each.value("chapter_idx", 0) == later && each.value("stage_idx", 0) == 3;
            });
            // Stops the case here if the row is gone, since the next line reads through the
            // iterator.
            ASSERT_NE(kept, stored[key].end()) << key;
            EXPECT_EQ(kept->value("isClear", false), true) << key;
        }
        StartWith(stored);
    }
}

TEST_F(Campaign, AStarPassRewardIsClaimedOncePerTrackAndDifficulty) {
    adjustTables = [] {
        auto& row = AchievementConfig::AchievementDict.at(kHard).at(1);
        row.rewards = {ItemIndex::Gold, 10};
        row.rewards_premium = {ItemIndex::Gold, 300};
    };
    // The entry is looked up on each call because the archive is loaded again by a restart. It is
    // returned by reference, as a claim made on a copy would not reach the archive.
    const auto first = [](StageDifficulty difficulty) -> auto& {
        return AchievementDataArchive::Instance()->AchievementDict.at(difficulty).at(1);
    };
    Restart();
    first(kHard).GetReceived_FreeReward();
    Save();
    Restart();
    first(kHard).GetReceived_FreeReward();
    first(kHard).GetReceived_PremiumReward();
    first(kHard).GetReceived_PremiumReward();
    // 10 from the free track and 300 from the premium one. The free claim is repeated across a
    // restart and the premium one within a run; paying either twice would give 320 or 610.
    EXPECT_EQ(Balance(ItemIndex::Gold), 310);
    EXPECT_FALSE(first(kNormal).isFree_received);
    EXPECT_FALSE(AchievementDataArchive::Instance()->IsAllReceived(kHard));
    EXPECT_TRUE(AchievementDataArchive::Instance()->IsAllReceived(StageDifficulty(0)));
}

/// A claim marks both lists of claims, so that the next save writes both, and one already made marks nothing. A row
/// stored in the Hard list counts for Hard, whatever difficulty it names.
TEST_F(Campaign, AStarPassClaimWritesBothDifficultiesAndAStoredRowCountsForItsOwnList) {
    StartWith(R"({"achievement_hard": [{"difficulty": 1, "achievement_idx": 2, "isFree_received": true,
        "isPremium_received": false}]})");
    auto& achievements = AchievementDataArchive::Instance()->AchievementDict;
    EXPECT_TRUE(achievements.at(kHard).at(2).isFree_received);
    EXPECT_FALSE(achievements.at(kNormal).at(2).isFree_received);

    // Clears the marks left by the start, so that the keys found dirty below come from the claim
    // alone.
    Save();
    achievements.at(kHard).at(1).GetReceived_FreeReward();
    EXPECT_THAT(DirtyKeys(), testing::IsSupersetOf({"achievement", "achievement_hard"}));
    Save();
    // This one was claimed in the row that was loaded, so the call must change nothing.
    achievements.at(kHard).at(2).GetReceived_FreeReward();
    EXPECT_THAT(DirtyKeys(), testing::IsEmpty());
}

}  // namespace
}  // namespace bf::test
