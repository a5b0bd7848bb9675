// The questions that the tables answer, on small rows of the tests' own.

#include <limits>

#include "config/account/AccountConfig.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/battle/ChapterMultipleConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/battle/GimmickConfig.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/castle/CastleConfig.h"
#include "config/castle/CastleUniqueUpgradeConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroTraitConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/passes/ChapterPassConfig.h"
#include "config/quests/AchievementConfig.h"
#include "config/quests/AttendantSevenDaysQuestConfig.h"
#include "config/quests/ChallengeAttendanceConfig.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeTypeConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/shop/AutoPopupConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "config/units/CardConfig.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "data/PlayerSession.h"
#include "data/castle/CastleDataArchive.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"

namespace bf {
namespace {

using enum Enums::ItemIndex;
using testing::ElementsAre;

// The session supplies the player's archives and the tables a test does not set itself; SetConfig
// replaces a whole table, so a test's few rows are the only ones its queries can meet there.
class TableQueries : public test::PlayerSession {};

TEST(RewardMerge, SumsByKindAndOwnerButNeverUnitsHeroesOrAlbumCards) {
    // For Unit and Hero the second number is an id, so adding 7 and 9 would name a different unit;
    // for pieces the third number is the owner, which is why 2 and 5 of hero 1 become 7 while 3 of
    // hero 4 stay apart.
    const RewardList list = {{Hero_Piece, 2, 1}, {Unit, 7},          {Gold, 100},
                             {Hero_Piece, 3, 4}, {Unit, 9},          {Collection_Card, 1, 101},
                             {Gold, 50},         {Hero_Piece, 5, 1}, {Collection_Card, 1, 101}};
    EXPECT_EQ(ItemConfig::ArrangeRewardList(list), (RewardList{{Gold, 150},
                                                               {Unit, 7},
                                                               {Unit, 9},
                                                               {Collection_Card, 1, 101},
                                                               {Collection_Card, 1, 101},
                                                               {Hero_Piece, 7, 1},
                                                               {Hero_Piece, 3, 4}}));
    // Each list is put in order by itself and the second is then added to the first: Diamond grows
    // from 5 to 6, while Gold and the second Hero 2 are appended behind the first list's entries,
    // Gold first although the second list names it last.
    EXPECT_EQ(ItemConfig::CombineReward({{Diamond, 5}, {Hero, 2}}, {{Hero, 2}, {Diamond, 1}, {Gold, 9}}),
              (RewardList{{Diamond, 6}, {Hero, 2}, {Gold, 9}, {Hero, 2}}));
    EXPECT_EQ(ItemConfig::CombineReward({{Skill_Exp, 5, 3}, {Gold, 100}, {Card, 10, 3}, {Gold, 50}}, {}),
              (RewardList{{Gold, 150}, {Card, 10, 3}, {Skill_Exp, 5, 3}}));
}

BattleConfig::ResponseBattle StageRow(int index, Enums::StageDifficulty difficulty, int chapter, int stage,
                                      int hard = 0) {
    return {.stage_idx = index,
            .difficulty_idx = ToInt(difficulty),
            .chapter_id = chapter,
            .battle_id = stage,
            .difficulty_text = hard,
            .state_multiple = 1};
}

// A stage listed again under its difficulty, chapter and number is fought as its later row and still found by both
// of its indices; the rows of chapter 0 only by their index; the remote rows patch only the stages they name.
TEST_F(TableQueries, TheStageTablesFileEachStageAsTheBattleFindsIt) {
    using enum Enums::StageDifficulty;
    std::vector<BattleConfig::ResponseBattle> rows = {StageRow(1, Normal, 1, 1), StageRow(700, Normal, 0, 1),
                                                      StageRow(201, Hard, 1, 1, 1), StageRow(202, Hard, 6, 1, 1)};
    for (int chapter = 2; chapter <= 5; ++chapter) {
        for (int stage = 1; stage <= (chapter == 5 ? 8 : 2); ++stage)
            rows.push_back(StageRow(chapter * 10 + stage, Normal, chapter, stage));
    }
    // This row comes last but is Normal 1-1 again, so the highest Normal stage below cannot be
    // taken from the end of the table.
    rows.push_back(StageRow(99, Normal, 1, 1));
    rows.back().state_multiple = 2;
    // Remote rows match by difficulty, chapter and number; their index 0 fits no row. The first
    // and third both name Hard 6-1, and the first wins with multiple 3, not 7; the second names
    // Hard 1-2, which no row has, and is passed over.
    BattleConfig::SetConfig(rows, {{0, 2, 6, 1, 0, 3}, {0, 2, 1, 2, 0, 5}, {0, 2, 6, 1, 1, 7}});

    EXPECT_EQ(BattleConfig::GetStage({Normal, 1, 1}).stage_idx, 99);
    EXPECT_EQ(BattleConfig::StageIndexDict.at(1).state_multiple, 1);
    EXPECT_EQ(BattleConfig::StageIndexDict.at(700).chapter_id, 0);
    EXPECT_FALSE(BattleConfig::FindStage({Normal, 0, 1}));
    EXPECT_EQ(BattleConfig::NormalMaxStage, (Stage{Normal, 5, 8}));
    EXPECT_EQ(BattleConfig::HighestChapter, 6);
    EXPECT_TRUE(BattleConfig::IsStageHard({Hard, 1, 1}));
    EXPECT_FALSE(BattleConfig::IsStageHard({Hard, 6, 1})) << "the first remote row of the stage";
    EXPECT_EQ(BattleConfig::GetStage({Hard, 6, 1}).state_multiple, 3);
    EXPECT_EQ(BattleConfig::GetStageIndex(Hard, 1, 1), 201);

    // The new stage Normal 4-9 is unique, but its index 201 already belongs to Hard 1-1. Repeating
    // a stage is allowed, repeating an index is not.
    rows.push_back(StageRow(201, Normal, 4, 9));
    EXPECT_THROW(BattleConfig::SetConfig(rows), std::runtime_error) << "a stage index listed twice";
    EXPECT_THROW(BattleConfig::SetConfig({StageRow(1, Normal, 1, 1)}), std::out_of_range) << "no Hard stage";
}

// The waves of a stage come in the order of the document, and its champion is one of its ordinary enemies'.
TEST_F(TableQueries, TheWaveAndFieldTablesKeepTheOrderThatTheBattleReadsThemIn) {
    using enum Enums::StageDifficulty;
    std::vector<BattleSpawnConfig::ResponseBattleSpawn> waves;
    // The times fall from 30 to 21 while the units rise from 1 to 10, so a table sorted by time
    // would give the waves backwards.
    for (int wave = 0; wave < 10; ++wave) waves.push_back({Normal, 0, 1, 1, 30.f - wave, 1, {{wave + 1, 1}}});
    waves.push_back({Normal, 0, 1, 2, 0, 1, {{12, 3}, {6001, 1}}});
    waves.push_back({Normal, 0, 1, 2, 5, 1, {{12, 1}}});
    BattleSpawnConfig::SetConfig(waves);
    EXPECT_EQ(BattleSpawnConfig::TotalWaveCount({Normal, 1, 1}), 10);
    const auto& first = BattleSpawnConfig::GetWave({Normal, 1, 1});
    EXPECT_EQ(first.front().time, 30);
    EXPECT_EQ(first.back().unit_idx, (std::vector<ItemCount>{{10, 1}}));
    // Unit 12 is the one candidate, so the random choice is fixed: its champion is 4000 + 12 =
    // 4012, and 6001 in the same wave is not drawn.
    EXPECT_EQ(BattleSpawnConfig::GetRandomBoss({Normal, 1, 2}), 4012);

    // Row lengths differ so that a reversal of whole rows can be told from one inside a row: {1,
    // 0} moves to the end but keeps its cell order.
    FieldMapConfig::SetConfig({{3, {{1, 0}, {2}, {3, 3, 3}, {4}, {5}}}, {4, {}}});
    EXPECT_EQ(FieldMapConfig::FieldMapDict.at(3).field_map_content,
              (std::vector<std::vector<int>>{{5}, {4}, {3, 3, 3}, {2}, {1, 0}}));
    EXPECT_TRUE(FieldMapConfig::FieldMapDict.at(4).field_map_content.empty());
    EXPECT_THROW(FieldMapConfig::SetConfig({{3, {}}, {3, {}}}), std::runtime_error);

    GimmickConfig::SetConfig({{.gimmick_idx = 1, .collision_size = {2, 1}, .resource_id = 40},
                              {.gimmick_idx = 2, .collision_size = {1, 3}, .resource_id = 40}});
    // Two gimmicks share the resource 40 and the earlier one answers; an unknown resource gives a
    // size of zeros, not an error.
    EXPECT_EQ(GimmickConfig::GetGimmickSize(40), (std::vector{2, 1}));
    EXPECT_EQ(GimmickConfig::GetGimmickSize(41), (std::vector{0, 0}));
}

TEST_F(TableQueries, PassSummariesKeepPiecesOfDifferentOwnersApart) {
    AchievementConfig::SetConfig({{1, 3, {}, {Diamond, 50}},
                                  {2, 6, {}, {Unit, 7}},
                                  {3, 6, {}, {Hero_Piece, 1, 2}},
                                  {4, 6, {}, {Hero_Piece, 1, 3}},
                                  {5, 9, {}, {Diamond, 100}}},
                                 {});
    EXPECT_EQ(AchievementConfig::GetTotalPreminumReward(Enums::StageDifficulty::Normal, 7),
              (RewardList{{Unit, 7}, {Diamond, 50}, {Hero_Piece, 1, 2}, {Hero_Piece, 1, 3}}));

    // The query reads the passes of the player's own generation, so the rows have to carry that
    // number to be found.
    const int generation = PlayerDataArchive::Instance()->IsNewChapterPass ? 2 : 1;
    ChapterPassConfig::SetConfig({{generation, 1, 1, {}, {Diamond, 50}},
                                  {generation, 1, 2, {}, {Card, 2, 4}},
                                  {generation, 1, 3, {}, {Unit, 9}},
                                  {generation, 2, 1, {}, {Diamond, 30}}});
    EXPECT_EQ(ChapterPassConfig::GetAllReward(), (RewardList{{Unit, 9}, {Card, 2, 4}, {Diamond, 80}}));
    PurchaseDataArchive::Instance()
        ->PurchaseDict.at(ChapterPassDataArchive::Instance()->GetProductType(1))
        .BuyPackage();
    EXPECT_EQ(ChapterPassConfig::GetAllReward(), (RewardList{{Diamond, 30}}));
    // Naming a pass lists its rewards even after the purchase; only the query without a number
    // leaves bought passes out.
    EXPECT_THAT(ChapterPassConfig::GetAllReward(1), testing::SizeIs(3));
}

TEST_F(TableQueries, APassOfNeitherGenerationIsLeftOutAndAStageListedTwiceRefusesTheTable) {
    // The row of generation 3 alone has stage 2, so a key 2 in either of the first two tables
    // would show that it had leaked in.
    ChapterPassConfig::SetConfig({{1, 1, 1, {}, {Diamond, 5}}, {2, 1, 1, {}, {Diamond, 6}}, {3, 1, 2, {}, {Gold, 7}}});
    EXPECT_EQ(ChapterPassConfig::ChapterPassDict_1.at(1).Keys(), std::vector{1});
    EXPECT_EQ(ChapterPassConfig::ChapterPassDict_2.at(1).Keys(), std::vector{1});
    EXPECT_EQ(ChapterPassConfig::TotalChapterPassDict.Keys(), (std::vector{1, 2}));
    EXPECT_THAT(ChapterPassConfig::GetAllReward(9), testing::IsEmpty());
    EXPECT_THROW(ChapterPassConfig::SetConfig({{1, 2, 3, {}, {}}, {1, 2, 3, {}, {}}}), std::runtime_error);
}

TEST_F(TableQueries, AnAlbumCardListedTwiceKeepsItsLastRowButCountsTwiceTowardsTheAlbum) {
    // The third row replaces card 4 in its first place, moving it to book 2 with tier 3, yet
    // MaxCardCount stays at the number of rows, 3, while ItemDict has two keys.
    CollectionConfig::SetConfig({{4, 1, 1, {{Gold, 1}}}, {5, 1, 1}, {4, 2, 3, {{Gold, 2}}}}, {{1, 7}, {2, 7}}, {}, {});
    EXPECT_EQ(CollectionConfig::ItemDict.Keys(), (std::vector{4, 5}));
    EXPECT_EQ(CollectionConfig::ItemDict.at(4).collection_tier, 3);
    EXPECT_EQ(CollectionConfig::MaxCardCount, 3);
    EXPECT_EQ(CollectionConfig::GetCollectionIds(2), std::vector{4});
    EXPECT_EQ(CollectionConfig::GetBookIds(7), (std::vector{1, 2}));
    EXPECT_THAT(CollectionConfig::GetBookIds(8), testing::IsEmpty());
}

TEST_F(TableQueries, QuestTablesKeepTheirFirstRowsAndFindQuestsByTheirOwnNumber) {
    using enum Enums::StageDifficulty;
    using Quest = ChallengeDailyWeeklyQuestConfig::ChallengeDailyWeeklyQuest;
    AchievementConfig::SetConfig({{1, 3, {}, {Diamond, 50}}, {2, 6, {}, {Unit, 7}}, {3, 9, {}, {Diamond, 100}}},
                                 {{1, 10, {}, {}}, {1, 30, {}, {}}});
    // A reward counts from exactly its number of stars: at 9 the third row adds 100 to the first
    // row's 50, and at 2 no row is reached.
    for (auto [stars, reached] : {std::pair{7, RewardList{{Unit, 7}, {Diamond, 50}}},
                                  {9, RewardList{{Unit, 7}, {Diamond, 150}}},
                                  {2, RewardList{}}}) {
        EXPECT_EQ(AchievementConfig::GetTotalPreminumReward(Normal, stars), reached) << stars;
    }
    EXPECT_EQ(AchievementConfig::MaxNeedStar.at(Hard), 30) << "a repeated row still raises the most stars";
    EXPECT_EQ(AchievementConfig::AchievementDict.at(Hard).at(1).need_stars, 10);

    const auto& [gateIndex, gate] = BattleConfig::StageIndexDict.back();
    ChallengeTypeConfig::SetConfig({{.challenge_type_idx = 1, .on_off = 0, .unlock_stage = gateIndex},
                                    {.challenge_type_idx = 2, .on_off = 1, .unlock_stage = gateIndex}});
    // A type with on_off 0 ignores its unlock_stage and opens at the first stage; with 1 it takes
    // the chapter and number of the gate.
    EXPECT_EQ(ChallengeTypeConfig::ChallengeTypeDict.at(Enums::ChallengeClearType(1)).unlockStage,
              (Stage{Normal, 1, 1}));
    EXPECT_EQ(ChallengeTypeConfig::ChallengeTypeDict.at(Enums::ChallengeClearType(2)).unlockStage,
              (Stage{Normal, gate.chapter_id, gate.battle_id}));

    // Day 3 and day 103 go to separate tables, and the second row for day 3 is dropped, so 10
    // stays and 99 is lost.
    ChallengeAttendanceConfig::SetConfig({{3, {{Gold, 10}}}, {103, {{Gold, 30}}}, {3, {{Gold, 99}}}});
    EXPECT_EQ(ChallengeAttendanceConfig::ChallengeAttendanceDict.at(3).attendance_reward, (RewardList{{Gold, 10}}));
    EXPECT_EQ(ChallengeAttendanceConfig::NewChallengeAttendanceDict.at(103).attendance_reward,
              (RewardList{{Gold, 30}}));
    EXPECT_FALSE(ChallengeAttendanceConfig::ChallengeAttendanceDict.contains(103));

    // The tables are keyed by quest_mission, while GetDailyQuest searches by idx. Type 3 is
    // neither daily nor weekly, so mission 6 is filed in neither table.
    ChallengeDailyWeeklyQuestConfig::SetConfig(
        {{.idx = 12, .challenge_type = Enums::ChallengeType::Daily, .quest_mission = 5},
         {.idx = 13, .challenge_type = Enums::ChallengeType(3), .quest_mission = 6}});
    const Quest* found = ChallengeDailyWeeklyQuestConfig::GetDailyQuest(12);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->quest_mission, 5);
    EXPECT_EQ(ChallengeDailyWeeklyQuestConfig::GetDailyQuest(5), nullptr) << "the mission is the key, not the number";
    EXPECT_EQ(found->unlock_stage, (Stage{Normal, 1, 1}));
    EXPECT_FALSE(ChallengeDailyWeeklyQuestConfig::DailyQuestDict.contains(6));
    EXPECT_FALSE(ChallengeDailyWeeklyQuestConfig::WeeklyQuestDict.contains(6));
}

TEST_F(TableQueries, DungeonsPayForTheShareOfDamageDone) {
    DungeonGoldConfig::SetConfig({{.dungeon_level = 1, .minimum_reward = 50, .reward_gold = 500, .goldmine_hp = 1000}});
    DungeonConquerorConfig::SetConfig(
        {{.dungeon_idx = 1, .minimum_reward = 10, .maximum_reward = 30, .cannon_hp = 200}}, {{.dungeon_idx = 1}});
    DungeonBossConfig::SetConfig({{.dungeon_level = 1, .reward_distribute = {10, 5, 1, 1, 1, 1, 1}}});
    // With 1000 hit points left no damage was done and the minimum of 50 is paid; 400 left means
    // 600 / 1000 of 500 = 300; below zero the share stops at the whole, 500 and not 510.
    for (auto [hpLeft, gold] : {std::pair{1000, 50}, {400, 300}, {-20, 500}})
        EXPECT_EQ(DungeonGoldConfig::GetReward(1, hpLeft), (RewardList{{Gold, gold}}));
    // Here the share runs between minimum and maximum: 100 of 200 left gives 10 + (30 - 10) / 2 =
    // 20, and more left than the cannon has still pays 10.
    for (auto [hpLeft, points] : {std::pair{250, 10}, {100, 20}})
        EXPECT_EQ(DungeonConquerorConfig::GetReward(1, hpLeft), (RewardList{{TraitPoint, points}}));

    // Experience: 1 and then 6 of one unit count as 7 of it, which single precision does not sum alike.
    UnitConfig::UnitDict.at(1).acquire_exp = 2.3f;
    DungeonConquerorConfig::SetConfig({{.dungeon_idx = 2, .lv_wave = 3}}, {{2, 0, 1, {{1, 1}}}, {2, 5, 1, {{1, 6}}}});
    EXPECT_EQ(DungeonConquerorConfig::ConquerorDict.at(2).xp_diameter,
              static_cast<float>(NeedXpLvConfig::TotalXp(3)) / (2.3f * 7));

    const auto pieces = DungeonBossConfig::GetReward(1, 50, 100);
    // This has to stop the test on failure, as the next check indexes the first three pieces.
    ASSERT_EQ(ItemConfig::MergeRewards(pieces).size(), 6u) << "each hero once, and none for the surplus entry";
    // Half the damage halves the shares: 10 gives 5, 5 gives 2 with the fraction cut off, and 1
    // gives 0.5, which is raised to 1.
    EXPECT_THAT((std::vector{pieces[0].cnt, pieces[1].cnt, pieces[2].cnt}), ElementsAre(5, 2, 1));
}

TEST(TableCurves, StatsAndPricesFollowTheirLevels) {
    HeroConfig::SetConfig(
        {{.hero_idx = 1, .atk = 100, .atk_value = {5, 10}, .hp = 40, .hp_value = {0, 10}, .release = true}});
    HeroTraitConfig::SetConfig(
        {{1, 10, HeroTraitConfig::TraitType::StatUpgrade, HeroTraitConfig::StatType::AttackPower, 25}});
    const auto& hero = HeroConfig::HeroDict.front().second;
    // Attack grows by 10 for each 5 full levels above the first: level 5 still has 100, level 6
    // has 110. The trait adds 25 from level 10, giving 135, and level 11 has 100 + 20 + 25 = 145.
    // A step of 0 in hp_value means no growth, so 40 stays.
    EXPECT_THAT((std::vector{hero.GetAtk(5), hero.GetAtk(6), hero.GetAtk(10), hero.GetAtk(11), hero.GetHp(11)}),
                ElementsAre(100, 110, 135, 145, 40));

    NewCardConfig::SetConfig({{1, 1, 0.5f, 0.25f, 10, 5, 3, {100, 2}}});
    const auto& card = NewCardConfig::CardDict.at(1);
    EXPECT_THAT((std::vector{card.GetStat(0), card.GetStat(1), card.GetStat(9)}), ElementsAre(0, 0.5f, 1));
    EXPECT_THAT((std::vector{card.GetUpgradeCost(2), NewCardConfig::GetExpForUpgrade(1, 3)}), ElementsAre(140, 36));

    PromotionConfig::SetConfig({{Enums::Tier::Rare, 1, 0, {}, 0.25f, 0.5f}, {Enums::Tier::Rare, 2, 0, {}, 0.5f, 1}});
    // Promotion bonuses add up over the levels reached: 0.25 + 0.5 for attack, and levels above
    // the last row add nothing. At level 1 only the first row's 0.5 counts for hit points.
    EXPECT_EQ(PromotionConfig::GetPromotionAtk(Enums::Tier::Rare, 5), 0.75f);
    EXPECT_EQ(PromotionConfig::GetPromotionHp(Enums::Tier::Rare, 1), 0.5f);

    TraitConfig::SetConfig(
        {{.trait_id = 1, .get_cost_value = {10, 0}, .upgrade_cost_value = {20, 1}, .upgrade_cost_value_plus = {5, 1}}});
    // From level 0 the price is get_cost_value. From level 3 it is upgrade_cost_value plus two
    // steps of upgrade_cost_value_plus: 20 + 2 * 5 = 30 and 1 + 2 * 1 = 3.
    EXPECT_THAT(TraitConfig::GetNextLevelUpgradeCost(1, 0), ElementsAre(10, 0));
    EXPECT_THAT(TraitConfig::GetNextLevelUpgradeCost(1, 3), ElementsAre(30, 3));
}

// A kind's own unit is found before an enemy of that kind listed earlier; the golems' and goblins' lesser kinds level
// with the card of their elders; a unit comes from a stage only when it says so.
TEST_F(TableQueries, UnitsAndCardsAreFoundByKindAndTheLesserKindsShareTheirEldersCard) {
    using enum Enums::UnitType;
    const auto unit = [](int id, Enums::UnitType type, int getType = 0, std::vector<int> getValue = {}) {
        return UnitConfig::Unit{
            .unit_id = id, .unit_type = type, .get_type = getType, .get_value = std::move(getValue)};
    };
    // Golem 1016 stands before 16 so that a search taking the first row of the kind would fail;
    // Dragon has an enemy row only, and a search for the player's own then gives 0.
    UnitConfig::SetConfig({unit(1016, Golem), unit(16, Golem), unit(17, Mini_Golem), unit(8, Goblin),
                           unit(34, King_Goblin), unit(36, Knight_Goblin), unit(1019, Dragon),
                           unit(2, Elf_Archer, 1, {1, 2, 3}), unit(3, Knight, 2, {1, 2, 3})});
    NewCardConfig::SetConfig({{.card_id = 7, .unit_id = 16}, {.card_id = 9, .unit_id = 8}});

    const struct {
        Enums::UnitType kind;
        bool isEnemy;
        int id;
    } searches[] = {{Golem, false, 16}, {Golem, true, 1016}, {Dragon, false, 0}, {Dragon, true, 1019}};
    for (const auto& [kind, isEnemy, id] : searches)
        EXPECT_EQ(UnitConfig::GetUnitId(kind, isEnemy), id) << EnumName(kind);
    EXPECT_EQ(UnitConfig::GetUnitType(4242), Knight);

    // Mini golem 17 uses the card of golem 16, and goblins 34 and 36 the card of goblin 8; dragon
    // 1019 has no card and gives 0.
    for (const auto& [unitId, cardId] : {std::pair{16, 7}, {17, 7}, {34, 9}, {36, 9}, {1019, 0}})
        EXPECT_EQ(NewCardConfig::GetCardId(unitId), cardId) << "unit " << unitId;

    // With get_type 1 the get_value list is read as difficulty, chapter and number, so {1, 2, 3}
    // is Normal 2-3.
    EXPECT_EQ(UnitConfig::UnitDict.at(2).unlock_stage, (Stage{Enums::StageDifficulty::Normal, 2, 3}));
    EXPECT_EQ(UnitConfig::UnitDict.at(3).unlock_stage, std::nullopt) << "not a stage's unit, whatever it lists";
    // The id must be unique even across kinds, and a unit won from a stage needs all three values.
    EXPECT_THROW(UnitConfig::SetConfig({unit(5, Wizard), unit(5, Giant)}), std::runtime_error);
    EXPECT_THROW(UnitConfig::SetConfig({unit(5, Wizard, 1, {1, 2})}), std::runtime_error);

    NeedXpLvConfig::SetConfig({{.battle_lv = 2, .need_xp = 10}, {.battle_lv = 3, .need_xp = 20}});
    // The sum runs over the rows up to the level: none at 1, 10 at 2, and 10 + 20 = 30 at 9, past
    // the end of the table.
    EXPECT_THAT((std::vector{NeedXpLvConfig::TotalXp(1), NeedXpLvConfig::TotalXp(2), NeedXpLvConfig::TotalXp(9)}),
                ElementsAre(0, 10, 30));

    PromotionConfig::SetConfig({{Enums::Tier::Rare, 0, 0, {}, 0, 0.125f},
                                {Enums::Tier::Rare, 1, 0, {}, 0, 0.25f},
                                {Enums::Tier::Epic, -1, 0, {}, 0, 0.5f}});
    EXPECT_EQ(PromotionConfig::GetPromotionHp(Enums::Tier::Rare, 0), 0.125f);
    EXPECT_EQ(PromotionConfig::PromotionMaxLevel.at(Enums::Tier::Epic), 0);
}

// A skill stops growing at its highest level; a tree node requiring two traits follows both, in its own order, and each
// leads on to it; the special grades count only the special traits, while a grade lists both tiers together.
TEST_F(TableQueries, SkillsStopAtTheirTopLevelAndTheTraitTreeLinksBothWays) {
    SkillConfig::SetConfig({{.skill_id = 1, .factor_1 = 10, .factor_1_level_value = 2, .skill_max_level = 5}});
    const auto& meteor = SkillConfig::SkillDict.at(Enums::Skill::Meteor);
    // The value is 10 + 2 * 1 = 12 at level 1 and 10 + 2 * 5 = 20 at level 5, where it stops;
    // level 0 gives 0 and not the base of 10.
    EXPECT_THAT((std::vector{meteor.GetStat(0), meteor.GetStat(1), meteor.GetStat(5), meteor.GetStat(8)}),
                ElementsAre(0, 12, 20, 20));

    TraitConfig::SetConfig({{.trait_id = 1, .factor_1_base_value = 0.5f, .factor_1_per_level_value = 0.25f}});
    // Unlike a skill, a trait adds nothing for its first level: 0.5 at level 1 and 0.5 + 2 * 0.25
    // = 1 at level 3.
    EXPECT_THAT((std::vector{TraitConfig::GetTraitStat(1, 1), TraitConfig::GetTraitStat(1, 3)}), ElementsAre(0.5f, 1));

    // Node 3 lists 2 before 1, so a table that sorted its requirements would give 1, 2 instead.
    TraitTreeConfig::SetConfig({{1, {}, 1}, {2, {}, 1}, {3, {2, 1}, 2}});
    const auto ids = [](const std::vector<const TraitTreeConfig::TraitTree*>& nodes) {
        std::vector<int> found;
        for (const auto* node : nodes) found.push_back(node->trait_id);
        return found;
    };
    const auto& tree = TraitTreeConfig::TraitTreeDict;
    EXPECT_THAT(ids(tree.at(3).prevTraits), ElementsAre(2, 1));
    EXPECT_THAT(ids(tree.at(1).nextTraits), ElementsAre(3));
    EXPECT_THAT(ids(tree.at(2).nextTraits), ElementsAre(3));
    EXPECT_THAT(ids(TraitTreeConfig::GetTraitsInLevel(1)), ElementsAre(1, 2));
    EXPECT_EQ(TraitTreeConfig::MaxTraitLevel, 2);
    EXPECT_THROW(TraitTreeConfig::SetConfig({{1, {9}, 1}}), std::runtime_error);

    NewTraitConfig::SetConfig({{.trait_id = 1, .trait_tier = 1, .trait_grade = 5},
                               {.trait_id = 2, .trait_tier = 2, .trait_grade = 3},
                               {.trait_id = 3, .trait_tier = 1, .trait_grade = 3}});
    EXPECT_EQ(std::pair(NewTraitConfig::MaxTraitGrade, NewTraitConfig::MaxSpecialTraitGrade), std::pair(5, 3));
    EXPECT_THAT(NewTraitConfig::GetTraitIdList(3), ElementsAre(2, 3));
    EXPECT_EQ(NewTraitConfig::TraitGradeDict.at(3).size(), 2u);
}

// An account level listed twice keeps its first row; the popups after a defeat span the groups that they name, and
// with none they span nothing. The tables that the design data never fills answer as empty ones.
TEST_F(TableQueries, AccountLevelsKeepTheirFirstRowAndDefeatPopupsSpanTheirGroups) {
    std::vector<AccountConfig::ResponseAccountLevel> levels;
    for (int lv = 1; lv <= 30; ++lv) levels.push_back({lv, lv * 100, 1});
    // The repeat of level 12 goes in behind level 20, well after the true row, so a table that
    // kept the last row would answer 5.
    levels.insert(levels.begin() + 20, {12, 5, 9});
    AccountConfig::SetConfig({}, levels);
    EXPECT_EQ(AccountConfig::LevelDict.at(12).need_xp, 1200);
    EXPECT_EQ(AccountConfig::MaxLevel, 30);

    using Place = Enums::AutoPopupPlace;
    const auto popup = [](int idx, Place place, int group) {
        return AutoPopupConfig::AutoPopup{.popup_idx = idx, .popup_place = place, .popup_group = group};
    };
    // Group 99 belongs to a victory popup and must not widen the range, which 3, 1 and 7 set to 1
    // to 7.
    AutoPopupConfig::SetConfig({popup(1, Place::Main_Defeat, 3), popup(2, Place::Main_Victory, 99),
                                popup(3, Place::Main_Defeat, 1), popup(4, Place::Main_Defeat, 7)});
    EXPECT_EQ(std::pair(AutoPopupConfig::lowestGroup_Defeat, AutoPopupConfig::highestGroup_Defeat), std::pair(1, 7));
    AutoPopupConfig::SetConfig({popup(2, Place::Main_Victory, 99)});
    // The range starts again with each SetConfig, so 1 and 7 do not linger; with the lowest above
    // the highest, a loop from one to the other never runs.
    EXPECT_EQ(std::pair(AutoPopupConfig::lowestGroup_Defeat, AutoPopupConfig::highestGroup_Defeat),
              std::pair(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));

    EXPECT_EQ(CardConfig::GetCardId(Enums::UnitType::Knight, Enums::CardType::Atk), 0);
    EXPECT_TRUE(AttendantSevenDaysQuestConfig::GetDayQuest(1).empty());
    EXPECT_EQ(AttendantSevenDaysQuestConfig::GetDayQuest(1, Enums::AttendantQuestType::Attendance), nullptr);
    EXPECT_TRUE(ChapterMultipleConfig::MultipleDict.empty());
}

// The Kreek's intensity starts at 1 and takes only the skill traits its level has reached; another hero has none. A
// collection bonus needs a row at exactly the player's total. Three pieces drawn among one hero arrive as one item.
TEST_F(TableQueries, HeroTraitsBonusesAndPiecesAnswerForExactlyWhatTheyName) {
    using enum Enums::HeroType;
    using Trait = HeroTraitConfig::TraitType;
    using Stat = HeroTraitConfig::StatType;
    HeroConfig::SetConfig({{.hero_idx = ToInt(Hero_Kreek), .release = true}});
    HeroTraitConfig::SetConfig({{ToInt(Hero_Kreek), 10, Trait::FirstSkillUpgrade, Stat::AttackPower, 3},
                                {ToInt(Hero_Knight), 1, Trait::FirstSkillUpgrade, Stat::AttackPower, 7}});
    auto& kreek = HeroDataArchive::Instance()->HeroDict.at(Hero_Kreek);
    kreek.level = 9;
    EXPECT_EQ(HeroTraitConfig::GetAttackIntensifyValue(Hero_Kreek), 1);
    kreek.level = 10;
    EXPECT_EQ(HeroTraitConfig::GetAttackIntensifyValue(Hero_Kreek), 3);
    // The knight has a skill trait of 7 at level 1 and still gets 0, so the answer depends on the
    // hero and not on the rows.
    EXPECT_EQ(HeroTraitConfig::GetAttackIntensifyValue(Hero_Knight), 0);

    const int total = CardDataArchive::Instance()->GetTotalCardLevel();
    // The total lies between the two rows and matches neither, so the lower one does not apply as
    // a threshold would.
    GetBonusConfig::SetConfig({{total - 7, 0.1f}, {total + 3, 0.2f}}, {}, {});
    EXPECT_EQ(GetBonusConfig::GetUnitBonus(), 0);
    GetBonusConfig::SetConfig({{total - 7, 0.1f}, {total, 0.15f}}, {}, {});
    EXPECT_EQ(GetBonusConfig::GetUnitBonus(), 0.15f);

    HeroUpgradeConfig::SetConfig({});
    EXPECT_EQ(HeroUpgradeConfig::GetHeroMaxLevel(), 0);

    const int pieces = kreek.piece;
    // Kreek is the only released hero in the table set above, so every draw falls on him. The call
    // also credits the pieces to the archive itself, as the next check shows.
    EXPECT_EQ(HeroConfig::GetRandomHeroPiece(3), (RewardList{{Hero_Piece, 3, ToInt(Hero_Kreek)}}));
    EXPECT_EQ(kreek.piece, pieces + 3);
}

TEST_F(TableQueries, ACastlePerkNeedsBothTracks) {
    constexpr auto kTower = Enums::CastleUniqueType::Add_Tower;
    CastleUniqueUpgradeConfig::SetConfig(
        {{1, 5, kTower, 0, 2, 0}, {2, 6, Enums::CastleUniqueType::Hp}, {3, 8, kTower, 0, 3, 2}});
    // The lower track decides: 7 unlocks the perks at 5 and 6 but not the one at 8, though hit
    // points are at 10. The locked row carries 2 as its last value, yet the tower skin stays 1.
    CastleDataArchive::Instance()->CastleData = {.hp_lv = 10, .atk_lv = 7};
    EXPECT_EQ(CastleUniqueUpgradeConfig::GetTowerCount(), 2);
    EXPECT_EQ(CastleUniqueUpgradeConfig::GetCastleSkin(), 2);
    EXPECT_EQ(CastleUniqueUpgradeConfig::GetTowerSkin(), 1);
}

// The castle takes the first of its rows and an upgrade level the first of its repeats, a perk the last of its; the
// last unlocked perk in the table with a skin sets the castle's skin, a repeated id keeping its first place, and with
// none unlocked the castle keeps the first.
TEST_F(TableQueries, TheCastleTablesKeepTheFirstCastleAndLevelAndTheLastPerkOfAnId) {
    CastleConfig::SetConfig({{100, 10, 1, 5, 1, 0.5f}, {900, 90, 2, 6, 2, 1}});
    EXPECT_EQ(CastleConfig::Castle.castle_hp, 100);
    EXPECT_THROW(CastleConfig::SetConfig({}), std::exception);

    using Enums::CastleUpgradeType;
    CastleUpgradeConfig::SetConfig({{CastleUpgradeType::Hp, 3, 30},
                                    {CastleUpgradeType::Hp, 3, 99},
                                    {CastleUpgradeType::Atk, 2, 20},
                                    {CastleUpgradeType::Hp, 1, 10}});
    EXPECT_EQ(CastleUpgradeConfig::UpgradeDict.at(CastleUpgradeType::Hp).at(3).castle_upgrade_value, 30);
    EXPECT_EQ(std::pair(CastleUpgradeConfig::MaxHpLevel, CastleUpgradeConfig::MaxAtkLevel), std::pair(3, 2));

    constexpr auto kSkin = Enums::CastleUniqueType::Hp;
    // The last row replaces id 2 but keeps its second place, now with level 9 and skin 7. At level
    // 5 id 4 sets skin 5; at level 9 id 2 is unlocked too, but id 4 stands later in the table, so
    // 5 remains.
    CastleUniqueUpgradeConfig::SetConfig(
        {{1, 2, kSkin, 0, 0}, {2, 3, kSkin, 0, 3}, {3, 4, kSkin, 0, 0}, {4, 5, kSkin, 0, 5}, {2, 9, kSkin, 0, 7}});
    EXPECT_THAT(CastleUniqueUpgradeConfig::UniqueUpgradeDict.Keys(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(CastleUniqueUpgradeConfig::UniqueUpgradeDict.at(2).factor_2, 7);
    for (const auto& [level, skin] : {std::pair(1, 1), {5, 5}, {9, 5}}) {
        CastleDataArchive::Instance()->CastleData = {.hp_lv = level, .atk_lv = 10};
        EXPECT_EQ(CastleUniqueUpgradeConfig::GetCastleSkin(), skin) << "at level " << level;
    }
}

TEST_F(TableQueries, TheDailyShopDrawsByWeightAmongWhatThePlayerCanUse) {
    constexpr int kOwnedUnit = 1;
    constexpr int kLockedUnit = 19;
    DailyShopConfig::SetConfig({{1, 1, Unit_Piece, {kOwnedUnit, 5}, {}, 50},
                                {2, 1, Card, {kLockedUnit, 5}, {}, 50},
                                {3, 1, Gold, {Gold, 1}, {}, 10, 0, {1, 2, 1}, {1, 3, 1}},
                                {4, 1, Card, {kOwnedUnit, 5}, {}, 30, 0, {1, 2, 1}, {1, 3, 1}}});
    OrderedMap<int, int> draws;
    for (int i = 0; i < 4000; ++i) ++draws[DailyShopConfig::GetSlotItem(1, 21)];
    EXPECT_THAT(draws.Keys(), testing::UnorderedElementsAre(3, 4));
    // Rows 3 and 4 weigh 10 and 30, so row 3 takes 10 / 40 of 4000 draws = 1000. One standard
    // deviation is about 27, so a spread of 100 rarely fails by chance.
    EXPECT_NEAR(draws[3], 1000, 100);
    // Both indices lie outside the stages that rows 3 and 4 name, so nothing can be drawn and the
    // slot shows row 1.
    for (int stageIndex : {20, 41}) EXPECT_EQ(DailyShopConfig::GetSlotItem(1, stageIndex), 1) << "the fallback";
    EXPECT_EQ(DailyShopConfig::GetSlotItem(2, 21), 0);
}

TEST_F(TableQueries, SummonedCardsStartWithEachOwnedUnitAndNeverNameALockedOne) {
    SetBalance(Gold, 1500);
    const auto cards = NewCardConfig::GetSummonCard(10);
    // The session's player owns units 1, 2 and 3; each appears once at the front before the random
    // ones.
    EXPECT_THAT(std::vector(cards.begin(), cards.begin() + 3), ElementsAre(1, 2, 3));
    EXPECT_THAT(cards, testing::Each(testing::AnyOf(1, 2, 3)));
    // Only the effects count here: the two calls together take 1000 gold for 15 cards and file all
    // the cards in the archive.
    NewCardConfig::GetSummonCard(5);
    EXPECT_EQ(Balance(Gold), 500);
    EXPECT_EQ(CardDataArchive::Instance()->GetTotalCardCount(), 15);
}

}  // namespace
}  // namespace bf
