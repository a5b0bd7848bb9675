#include "data/passes/SeasonPassDataArchive.h"

#include "config/passes/ChapterPassConfig.h"
#include "config/passes/SeasonPassConfig.h"
#include "config/passes/SeasonPassTypeConfig.h"
#include "data/FeatureTest.h"
#include "data/GameData.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/record/ResponseUserData.h"
#include "data/roster/SkillDataArchive.h"
#include "data/time/Calendar.h"
#include "support/collections/Lists.h"
#include "support/time/DateTime.h"

namespace bf {
namespace {

using Passes = FeatureTest;
using PassType = Enums::SeasonPassType;
using Track = Enums::SeasonPassRewardType;

TEST_F(Passes, TheChapterPassPaysEachClearedStageOnceOnTheTracksOwned) {
    Launch();
    auto pass = ChapterPassDataArchive::Instance();
    const auto table = ChapterPassConfig::TotalChapterPassDict.at(pass->type).at(1);
    EXPECT_FALSE(pass->ReceivableReward(99));
    ClearStagesUpTo(1, 2);
    EXPECT_EQ(pass->ReceivableRewardStage(1), 2);
    EXPECT_EQ(pass->GetNextReward(1), table.at(3).rewards);
    for (int stage : {1, 2})
        EXPECT_EQ(pass->ChapterPassDict.at(1).at(stage).ReceiveNormalReward(), table.at(stage).rewards);

    // A chapter that the record lacks is filled in.
    Save();
    DbSet(UserPath("chapter_pass/2"), nullptr);
    RelaunchWithoutSaving();
    pass = ChapterPassDataArchive::Instance();
    EXPECT_FALSE(pass->CompleteChapterPass(2));
    EXPECT_EQ(pass->ChapterPassDict.at(1).at(2).ReceiveNormalReward(), std::nullopt);
    EXPECT_FALSE(pass->ReceivableReward(99));

    Buy(pass->GetProductType(1));
    EXPECT_TRUE(pass->ReceivableReward(99));
    EXPECT_EQ(pass->GetNextReward(1), table.at(3).rewards_premium);
    EXPECT_FALSE(pass->IsPremiumOwned(2));
}

// The pass sold for a chapter: its own for the first eight, the first chapter's for any other, and that of the last
// chapter for a chapter beyond the table; each generation of the pass has its own products.
TEST_F(Passes, AChapterBeyondTheTableIsItsLastAndOneWithoutAPassOfItsOwnSellsTheFirstsPass) {
    using enum Enums::ProductType;
    adjustTables = [] {
        for (auto& [generation, chapters] : ChapterPassConfig::TotalChapterPassDict) {
            chapters[9] = chapters.at(8);
            for (auto& [stage, row] : chapters.at(9)) row.group = 9;
        }
    };
    Launch();
    const auto pass = ChapterPassDataArchive::Instance();
    ASSERT_EQ(pass->type, 2);
    EXPECT_EQ(pass->ChapterPassDict.size(), 9u);
    EXPECT_EQ(Count(pass->ChapterPassDict.at(9)), Count(ChapterPassConfig::TotalChapterPassDict.at(2).at(9)));

    const struct {
        int chapter;
        Enums::ProductType newGeneration, oldGeneration;
    } cases[] = {
        {0, Chapter_Pass_1_C, Chapter_Pass_1}, {1, Chapter_Pass_1_C, Chapter_Pass_1},
        {2, Chapter_Pass_2_C, Chapter_Pass_2}, {8, Chapter_Pass_8_C, Chapter_Pass_8},
        {9, Chapter_Pass_1_C, Chapter_Pass_1}, {40, Chapter_Pass_1_C, Chapter_Pass_1},
    };
    auto& isNew = PlayerDataArchive::Instance()->IsNewChapterPass;
    for (const auto& [chapter, newGeneration, oldGeneration] : cases) {
        SCOPED_TRACE(chapter);
        isNew = true;
        EXPECT_EQ(pass->GetProductType(chapter), newGeneration);
        isNew = false;
        EXPECT_EQ(pass->GetProductType(chapter), oldGeneration);
    }
}

// A player who took every free reward of the first chapter has nothing left there until buying the pass of all
// chapters, which opens the premium track of each: the first chapter has rewards to claim again, and the next stage of
// the second pays its premium reward.
TEST_F(Passes, AnAllChaptersPassOpensThePremiumTrackOfEveryChapter) {
    Launch();
    const auto pass = ChapterPassDataArchive::Instance();
    const auto& table = ChapterPassConfig::TotalChapterPassDict.at(pass->type);
    const int lastStage = Count(table.at(1));
    ClearStagesUpTo(1, lastStage);
    for (auto& [stage, row] : pass->ChapterPassDict.at(1)) row.ReceiveNormalReward();

    EXPECT_FALSE(pass->ReceivableReward(1));
    EXPECT_TRUE(pass->CompleteChapterPass(1));
    EXPECT_EQ(pass->ReceivableRewardStage(1), lastStage);
    EXPECT_EQ(pass->GetNextReward(1), std::nullopt);
    EXPECT_EQ(pass->GetNextReward(2), table.at(2).at(1).rewards);

    Buy(Enums::ProductType::All_Chapter_Pass_C);
    EXPECT_TRUE(pass->ReceivableReward(1));
    EXPECT_FALSE(pass->CompleteChapterPass(1));
    EXPECT_FALSE(pass->CompleteChapterPass(2));
    EXPECT_EQ(pass->GetNextReward(2), table.at(2).at(1).rewards_premium);
}

// A new player's record holds every stage of the pass with nothing taken. The database hands it back as lists with a
// gap at every index without a row, the first included.
TEST_F(Passes, AChapterPassRecordReadBackWithGapsKeepsWhatWasTaken) {
    Launch();
    int storedRows = 0;
    for (const Json& chapter : DbGet(UserPath("chapter_pass"))) {
        for (const Json& stage : chapter) {
            if (stage.is_null()) continue;
            ++storedRows;
            EXPECT_FALSE(stage["normalReward"].get<bool>() || stage["premiumReward"].get<bool>()) << stage;
        }
    }
    int tableRows = 0;
    for (const auto& [chapter, stages] : ChapterPassConfig::TotalChapterPassDict.at(2)) tableRows += Count(stages);
    EXPECT_EQ(storedRows, tableRows);

    const auto row = [](int stage, bool normal, bool premium) {
        return Json{{"chapter", 1}, {"stage", stage}, {"normalReward", normal}, {"premiumReward", premium}};
    };
    DbSet(UserPath("chapter_pass"),
          Json::array({nullptr, Json::array({nullptr, row(1, true, true), nullptr, row(3, true, false)})}));
    RelaunchWithoutSaving();
    const auto& stages = ChapterPassDataArchive::Instance()->ChapterPassDict.at(1);
    const auto taken = [&](int stage) {
        return std::pair(stages.at(stage).normalReward, stages.at(stage).premiumReward);
    };
    EXPECT_EQ(taken(1), std::pair(true, true));
    EXPECT_EQ(taken(2), std::pair(false, false));
    EXPECT_EQ(taken(3), std::pair(true, false));
    EXPECT_EQ(ChapterPassDataArchive::Instance()->ChapterPassDict.at(1).at(1).ReceivePremiumReward(), std::nullopt);
}

TEST_F(Passes, SkippingClimbsOneStepAtATimeUntilEverythingIsTaken) {
    Launch("2026-06-10T09:00:00Z");
    const auto passes = SeasonPassDataArchive::Instance();
    const PassType type = passes->CurrentSeasonPassType;
    for (auto& [number, step] : *passes->GetSeasonPassDict(type)) {
        EXPECT_EQ(passes->GetSeasonPassStep(type), number);
        EXPECT_FALSE(passes->IsAllReceived(type));
        step.ReceiveReward(type, Track::Normal);
        EXPECT_FALSE(passes->IsReceivableReward(type));
        passes->SkipCurrentStep(type);
    }
    EXPECT_TRUE(passes->IsAllReceived(type));
    Buy(Enums::ProductType(SeasonPassTypeConfig::SeasonPassTypeDict.at(type).pass_2_purchase_id));
    EXPECT_TRUE(passes->IsReceivableReward(type));
}

// A player's steps at their edges: the last is reached at its points exactly, and a total below the first row's points
// stands on step 1. Points earned while no pass runs go to none, though the record is still marked for the save.
TEST_F(Passes, AStepIsReachedAtItsPointsExactlyAndPointsWithNoPassRunningGoNowhere) {
    Launch("2026-06-10T09:00:00Z");
    const auto passes = SeasonPassDataArchive::Instance();
    const PassType type = passes->CurrentSeasonPassType;
    ASSERT_EQ(type, PassType::Diamond_Pass);
    auto& steps = SeasonPassConfig::SeasonPassDict.at(type);
    const int last = SeasonPassConfig::lastStepDict.at(type);
    steps.at(1).step_point = 5;
    for (const auto& [points, step] :
         {std::pair(4, 1), {5, 1}, {steps.at(last).step_point - 1, last - 1}, {steps.at(last).step_point, last}}) {
        passes->DiamondSeasonPassPoint = points;
        EXPECT_EQ(passes->GetSeasonPassStep(type), step) << points;
    }

    passes->CurrentSeasonPassType = passes->CurrentGoldPassType = PassType::None;
    Save();
    ASSERT_THAT(BFNetworkManager::Instance()->DirtyKeys(), testing::Not(testing::Contains("season_pass")));
    passes->AddDailySeasonPassPoint(7);
    EXPECT_EQ(std::tuple(passes->DailySeasonPassPoint, passes->GoldSeasonPassPoint), std::tuple(0, 0));
    EXPECT_EQ(passes->DiamondSeasonPassPoint, steps.at(last).step_point);
    EXPECT_THAT(BFNetworkManager::Instance()->DirtyKeys(), testing::Contains("season_pass"));
}

// A pass that renews or ends on no points pays nothing of its free track, although its first step stands reached at no
// points; a track bought pays every step of it at the end all the same.
TEST_F(Passes, APassOnNoPointsPaysNoFreeRewardWhenItRenewsOrEnds) {
    Launch("2026-06-10T09:00:00Z");
    const PassType type = SeasonPassDataArchive::Instance()->CurrentSeasonPassType;
    auto& schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(type);
    const int cycle = schedule.cycle;
    PlayUntil(schedule.SeasonPassDeadLineDateTime);
    EXPECT_EQ(SeasonPassDataArchive::Instance()->SeasonPassCycleDict.at(type).cycle, cycle + 1);
    EXPECT_THAT(SeasonPassDataArchive::Instance()->unreceivedReward, testing::IsEmpty());

    Buy(Enums::ProductType(schedule.pass_1_purchase_id));
    RewardList epic;
    for (const auto& [number, step] : SeasonPassConfig::SeasonPassDict.at(type))
        epic = ItemConfig::CombineReward(epic, {step.epic_reward});
    schedule.SeasonPassExpireDateTime = calendar::Today();
    SeasonPassDataArchive::Instance()->CheckPassDate();
    EXPECT_THAT(SeasonPassDataArchive::Instance()->unreceivedReward, testing::UnorderedElementsAreArray(epic));
}

// A record that lost its list of cycles, or whose list of a pass's steps is empty, as an older version may write it:
// the passes stand in their current cycles, so no points are taken for a new one, and the steps are dealt afresh.
TEST_F(Passes, ARecordWithoutItsCyclesOrStepsKeepsItsPointsAndHasEveryStep) {
    Launch("2026-06-10T09:00:00Z");
    const PassType type = SeasonPassDataArchive::Instance()->CurrentSeasonPassType;
    ASSERT_EQ(type, PassType::Diamond_Pass);
    ASSERT_GT(SeasonPassTypeConfig::SeasonPassTypeDict.at(type).cycle, 0);
    SeasonPassDataArchive::Instance()->AddDailySeasonPassPoint(30);
    Save();
    DbSet(UserPath("season_pass/season_pass_cycle"), nullptr);
    DbSet(UserPath("season_pass/diamond_season_pass"), Json::array());
    RelaunchWithoutSaving();
    const auto passes = SeasonPassDataArchive::Instance();
    EXPECT_EQ(passes->GetSeasonPassPoint(type), 30);
    EXPECT_EQ(passes->SeasonPassCycleDict.at(type).cycle, SeasonPassTypeConfig::SeasonPassTypeDict.at(type).cycle);
    EXPECT_EQ(passes->GetSeasonPassDict(type)->Keys(), SeasonPassConfig::SeasonPassDict.at(type).Keys());
}

// A player back from a later version, whose pass has a step more that they have claimed: that step is nothing to claim
// here and keeps the pass from being all taken no longer, and the end of the cycle clears it with the others.
TEST_F(Passes, AStepOfALaterVersionsPassCountsForNothingHereAndEndsWithItsCycle) {
    Launch("2026-06-10T09:00:00Z");
    PassType type = SeasonPassDataArchive::Instance()->CurrentSeasonPassType;
    ASSERT_EQ(type, PassType::Diamond_Pass);
    const int later = SeasonPassConfig::lastStepDict.at(type) + 1;
    Save();
    Json rows = DbGet(UserPath("season_pass/diamond_season_pass"));
    rows.push_back({{"step", later}, {"isReceived_normal", true}, {"isReceived_epic", false}});
    DbSet(UserPath("season_pass/diamond_season_pass"), rows);
    RelaunchWithoutSaving();

    const auto passes = SeasonPassDataArchive::Instance();
    for (auto& [number, step] : *passes->GetSeasonPassDict(type)) {
        if (number == later) continue;
        step.ReceiveReward(type, Track::Normal);
        passes->SkipCurrentStep(type);
    }
    EXPECT_FALSE(passes->IsReceivableReward(type));
    EXPECT_TRUE(passes->IsAllReceived(type));
    EXPECT_TRUE(passes->GetSeasonPassDict(type)->at(later).isReceived_normal);

    PlayUntil("2026-07-10T09:00:00Z");
    EXPECT_FALSE(SeasonPassDataArchive::Instance()->GetSeasonPassDict(type)->at(later).isReceived_normal);
}

TEST_F(Passes, APassThatEndedWhileAwayPaysItsWholeBoughtTrackIntoArchivesThatLoadAfterIt) {
    Launch("2026-06-10T09:00:00Z");
    const PassType type = SeasonPassDataArchive::Instance()->CurrentSeasonPassType;
    auto& schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(type);
    Buy(Enums::ProductType(schedule.pass_1_purchase_id));
    Save();
    const auto record = FromJson<GameData::ResponseUserData>(DbGet(UserPath()));
    const int before = SkillDataArchive::Instance()->SkillDict.at(Enums::Skill::Meteor).exp;

    auto& steps = SeasonPassConfig::SeasonPassDict.at(type);
    for (auto& [number, step] : steps) step.epic_reward = {Enums::ItemIndex::Skill_Exp, 1, ToInt(Enums::Skill::Meteor)};
    schedule.SeasonPassExpireDateTime = calendar::Now();
    GameData::SetData(record);
    SeasonPassDataArchive::Instance()->CheckPassDate();
    // At the very moment of its expiry the pass has neither ended nor runs on.
    EXPECT_EQ(SkillDataArchive::Instance()->SkillDict.at(Enums::Skill::Meteor).exp, before);
    EXPECT_NE(SeasonPassDataArchive::Instance()->CurrentSeasonPassType, type);

    schedule.SeasonPassExpireDateTime = calendar::Today();
    SeasonPassDataArchive::Instance()->CheckPassDate();

    EXPECT_EQ(SkillDataArchive::Instance()->SkillDict.at(Enums::Skill::Meteor).exp, before + Count(steps));
    EXPECT_EQ(SeasonPassDataArchive::Instance()->unreceivedReward.size(), 1);
    EXPECT_NE(SeasonPassDataArchive::Instance()->CurrentSeasonPassType, type);
}

TEST_F(Passes, ADeadlineIsTheStartTheEndOfTheCycleOrTheExpiry) {
    struct Case {
        const char* now;
        int cycle;
        const char* cycleEnd;
        const char* deadline;
    };
    Launch("2025-12-01T00:00:00Z");
    SeasonPassTypeConfig::SetConfig({{1, PassType::Gold_Pass, 0, 0, 2, "2026-01-01", 7, "2026-01-20"}});
    SeasonPassDataArchive::Instance()->CheckPassDate();
    for (const Case& row : {Case{"2025-12-30", 0, "2026-01-08", "2026-01-01"},
                            {"2026-01-08", 1, "2026-01-15", "2026-01-15"},
                            {"2026-01-16T10:00:00", 2, "2026-01-22", "2026-01-20"}}) {
        PlayUntil(row.now);
        const auto& schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(PassType::Gold_Pass);
        EXPECT_EQ(std::tuple(schedule.cycle, schedule.SeasonPassEndDateTime, schedule.SeasonPassDeadLineDateTime),
                  std::tuple(row.cycle, DateTime::Parse(row.cycleEnd), DateTime::Parse(row.deadline)))
            << row.now;
    }
    EXPECT_EQ(SeasonPassDataArchive::Instance()->CurrentGoldPassType, PassType::Gold_Pass);
    PlayUntil("2026-01-20");
    EXPECT_EQ(SeasonPassDataArchive::Instance()->CurrentGoldPassType, PassType::None);
}

/// A pass listed twice keeps its first row; one whose start cannot be read runs on the dates that the game was built
/// with, and its end is then not read at all.
TEST_F(Passes, APassListedTwiceKeepsItsFirstRowAndOneOfAnUnreadableStartTheBuiltInDates) {
    Launch("2026-01-10T00:00:00Z");
    SeasonPassTypeConfig::SetConfig({{1, PassType::Gold_Pass, 0, 0, 2, "2026-01-01", 7, "2026-01-20"},
                                     {2, PassType::Gold_Pass, 0, 0, 2, "2025-01-01", 9, "2027-01-20"},
                                     {3, PassType::Diamond_Pass, 0, 0, 1, "soon", 5, "never"}});
    const auto schedule = [](PassType type) {
        const auto& pass = SeasonPassTypeConfig::SeasonPassTypeDict.at(type);
        return std::tuple(pass.idx, pass.season_day, pass.SeasonPassStartDateTime, pass.SeasonPassExpireDateTime,
                          pass.SeasonPassDeadLineDateTime);
    };
    EXPECT_EQ(schedule(PassType::Gold_Pass),
              std::tuple(1, 7, DateTime(2026, 1, 1), DateTime(2026, 1, 20), DateTime(2026, 1, 15)));
    EXPECT_EQ(schedule(PassType::Diamond_Pass),
              std::tuple(3, 30, DateTime(2026, 3, 20), DateTime(9999, 12, 31), DateTime(2026, 3, 20)));
}

}  // namespace
}  // namespace bf
