/*
 * Tests the field that units share: the grid and its paths, rocks, spawning, targeting, the
 * schedule of waves, and the walkers whose arrival ends a battle. The tests write rows of their
 * own into the config tables and then load them, maps with PathSetting and waves with PlayWave, so
 * the writing has to come first. Time moves on only by Wait, Frames and WaitUntil, and successive
 * waits add up; many expected counts follow from those sums. Where one test plays several fights,
 * it starts over or clears the units between them.
 */
#include <optional>
#include <set>

#include "battle/flow/BrackenfellManager.h"
#include "battle/units/SkirmishTest.h"
#include "battle/units/field/GameBoard.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitTemplates.h"
#include "battle/units/roster/WaveManager.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/battle/GimmickConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

class FieldTest : public SkirmishTest {
protected:
    static PathFindingManager& Grid() { return *PathFindingManager::Instance(); }
    static WaveManager& Waves() { return *BrackenfellManager::Instance()->WaveMgr; }

    /// Starts the stage's waves with these rows in place of its own.
    static void PlayRows(std::vector<BattleSpawnConfig::BattleSpawn> rows,
                         Stage stage = GameManager::Instance()->CurrentStage()) {
        // PlayWave is given only the stage, so its slot in the shared table has to hold the new
        // rows before the call.
        BattleSpawnConfig::WaveDict[stage.difficulty][stage.chapter_id][stage.stage_id] = std::move(rows);
        Waves().PlayWave(stage);
    }

    /// A column of pebbles across the middle of the lane, open in these rows.
    static void BuildWall(const std::vector<int>& gaps) {
        constexpr int kField = 9999, kPebble = 101;
        auto& rows = FieldMapConfig::FieldMapDict[kField].field_map_content;
        rows.assign(PathFindingManager::Count_Y, std::vector(PathFindingManager::Count_X, 0));
        // Map rows are indexed by y first, but the grid's nodeList by x first: a gap at
        // rows[4][10] is the cell nodeList[10][4]. With no gaps the column is closed from bottom
        // to top.
        for (int y = 0; y < PathFindingManager::Count_Y; ++y) rows[y][10] = Contains(gaps, y) ? 0 : kPebble;
        Grid().PathSetting(kField, 0);
    }

    // Counts the blocked cells along a path. 0 means that it goes round the rocks; 1 means that it
    // crosses a wall one cell thick.
    static int RocksOn(PathNode::Route path) {
        return static_cast<int>(
            std::ranges::count_if(path, [](const PathNode* cell) { return Grid().IsObstacle(*cell); }));
    }

    static void FieldCrowds(int perSide) {
        constexpr int kArmy[] = {kHalfling, kKnight, kArcher, kRider, kWizard, kLancer, kHawk, kGiant};
        constexpr int kHorde[] = {kGrunt, kOrc, kSkeleton, kBat, kGrunt, kSpider, kFlytrap, kOgre};
        // The sides take turns, and each list of eight starts again at its end: 24 per side means
        // three rounds of both lists.
        for (int i = 0; i < perSide; ++i) {
            Roster().GetUnit(kArmy[i % std::size(kArmy)]);
            Roster().GetUnit(kHorde[i % std::size(kHorde)]);
        }
    }

    /// By default it crosses from one side of the field to the other.
    static InjuredSoldier& StartWalker(bool isThief, float seconds, std::optional<Vec2> goal = {}) {
        Ref<InjuredSoldier> walker;
        scene::Build([&] { walker = BuildWalker(scene::Root(), isThief); });
        // A thief crosses from -2 to 2 and the injured soldier from 2 to -2, unless a goal is
        // given. The walker is built by hand here, so it also has to be put into the roster's slot
        // for its kind, or the roster would not know of it.
        const Vec2 start = At(isThief ? -2 : 2);
        walker->Initialized(isThief, start, start, goal.value_or(At(-start.x)), 100, seconds);
        (isThief ? Roster().thief : Roster().injuredSoldier) = walker;
        return *walker;
    }
};

TEST_F(FieldTest, APositionOutsideTheGridBelongsToItsRim) {
    const auto cellAt = [](Vec2 position) {
        return std::pair(Grid().WhereAmI(position).X, Grid().WhereAmI(position).Y);
    };
    // A node's position is the middle of its cell, so a point 0.19 off along both axes still
    // belongs to it.
    EXPECT_EQ(cellAt(Grid().GetNodePosition(3, 2) + Vec2{0.19f, -0.19f}), std::pair(3, 2));
    EXPECT_EQ(cellAt(Grid().GetNodePosition(0, 0) - Vec2{1, 1}), std::pair(0, 0));
    // The grid has 22 columns and 5 rows, which makes (21, 4) its last cell; a point beyond it is
    // pulled in along each axis.
    EXPECT_EQ(cellAt({99, 99}), std::pair(21, 4));
}

TEST_F(FieldTest, PathsTakeTheGapInAWallAndCrossAWallWithoutOne) {
    // Both cells are taken before the walls are built and used after, which relies on PathSetting
    // changing the grid's nodes in place.
    const PathNode &west = *Grid().nodeList[6][0], &east = *Grid().nodeList[14][0];
    BuildWall({4});
    EXPECT_TRUE(Contains(west.PathTo(east), Grid().nodeList[10][4]));
    // Column 14 to column 6 is eight steps, and both ends count, so nine cells. The detour costs
    // nothing extra: four diagonal steps climb from row 0 to the gap in row 4 at column 10, and
    // four more come down again.
    EXPECT_EQ(east.PathTo(west).size(), 9);
    EXPECT_EQ(RocksOn(east.PathTo(west)), 0);
    EXPECT_EQ(west.PathTo(west).size(), 1);
    BuildWall({});
    // A closed wall does not leave the path empty. It goes through the rock, and by no more cells
    // than it must: one.
    EXPECT_EQ(RocksOn(west.PathTo(east)), 1);
}

// A rock covers its cells rightward and upward from its own, as far as the grid goes. From inside a wall of rock the
// way out is sought cell by cell through the rock, and the first free cells met are the ones to choose from, though
// another free cell on the wall's far side be nearer.
TEST_F(FieldTest, ARockCoversItsCellsWithinTheGridAndTheWayOutOfOneIsTheFirstFreeCellMet) {
    constexpr int kField = 9998, kBoulder = 9001, kWall = 9002;
    GimmickConfig::GimmickDict[kBoulder] = {.gimmick_idx = kBoulder,
                                            .gimmick_type = Enums::GimmickType::Rock,
                                            .collision_size = {2, 3},
                                            .resource_id = kBoulder};
    GimmickConfig::GimmickDict[kWall] = {
        .gimmick_idx = kWall, .gimmick_type = Enums::GimmickType::Rock, .collision_size = {3, 5}, .resource_id = kWall};
    auto& rows = FieldMapConfig::FieldMapDict[kField].field_map_content;
    rows.assign(PathFindingManager::Count_Y, std::vector(PathFindingManager::Count_X, 0));
    // The boulder is two wide and three high. From (5, 1) it covers columns 5 and 6 in rows 1 to
    // 3; from (21, 3) column 22 and row 5 fall off the grid, which leaves (21, 3) and (21, 4).
    rows[1][5] = rows[3][PathFindingManager::Count_X - 1] = kBoulder;
    rows[0][12] = kWall;
    Grid().PathSetting(kField, 0);

    std::set<std::pair<int, int>> covered;
    for (const auto& column : Grid().nodeList) {
        for (const PathNode* cell : column) {
            if (Grid().IsObstacle(*cell)) covered.emplace(cell->X, cell->Y);
        }
    }
    std::set<std::pair<int, int>> expected = {{5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {6, 3}, {21, 3}, {21, 4}};
    for (int x = 12; x <= 14; ++x) {
        for (int y = 0; y < PathFindingManager::Count_Y; ++y) expected.emplace(x, y);
    }
    EXPECT_EQ(covered, expected);

    // Columns 11 and 15 are both two steps from (13, 2), and (15, 2) lies nearer to the point
    // passed in, yet the search is expected to settle on (11, 2).
    const PathNode* way = Grid().GetNearestSafeNode(*Grid().nodeList[13][2], Grid().GetNodePosition(16, 2));
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(std::pair(way->X, way->Y), std::pair(11, 2));
}

TEST_F(FieldTest, OnEveryMapFollowingTheNextStepsLeadsToTheGoal) {
    for (const auto& [index, map] : FieldMapConfig::FieldMapDict) {
        // Breaking off here, instead of skipping, relies on the table giving its maps in ascending
        // order of index.
        if (index >= 200) break;
        Grid().PathSetting(index, 0);
        // 110 is 22 columns of 5 cells: dividing by 5 gives the column and the remainder the row,
        // so 57 is the cell (11, 2). All starts are tried, but only every third goal.
        for (int from = 0; from < 110; ++from) {
            for (int to = 0; to < 110; to += 3) {
                const PathNode *cell = Grid().nodeList[from / 5][from % 5], *goal = Grid().nodeList[to / 5][to % 5];
                // A path begins with its own cell, so [1] is the next step. On the goal itself the
                // path has a single cell and no [1], which is why the loop tests for the goal
                // first. Thirty steps are the limit that ends a walk going in circles.
                for (int steps = 0; steps < 30 && cell != goal; ++steps) cell = cell->PathTo(*goal)[1];
                ASSERT_EQ(cell, goal) << "map " << index;
            }
        }
    }
}

TEST_F(FieldTest, WalkersGoRoundRocksAndFliersOverThem) {
    BuildWall({4});
    auto& knight = Spawn(kKnight, At(-2, -0.9f));
    auto& hawk = Spawn(kHawk, At(-2));
    ASSERT_TRUE(WaitUntil([&] { return hawk.Position().x > -0.2f; }));
    // The way through the gap would have lifted it to row 4; keeping to the middle line shows that
    // it flew straight over the rocks.
    EXPECT_NEAR(hawk.Position().y, At(0).y, 0.2);
    ASSERT_TRUE(WaitUntil([&] { return knight.Position().x > -0.2f; }));
    EXPECT_EQ(Grid().WhereAmI(knight.CenterAnchor()).Y, 4);
    EXPECT_TRUE(WaitUntil([&] { return knight.CurrentState == State::Attack; }));
}

TEST_F(FieldTest, OnNoMapDoesAnyKindOfAttackerGetStuckOnItsWayToTheFortress) {
    for (const auto& [index, map] : FieldMapConfig::FieldMapDict) {
        if (index >= 200) break;
        for (const int id : {kGoblin, kLancer, kGiant, kArcher, kHawk, kFreischutz}) {
            Grid().PathSetting(index, 0);
            // The fortress keeps its damage from one attacker to the next, so each is measured
            // from the HP that it finds.
            const double before = EnemyFortress().Hp.Value();
            const auto unit = Roster().GetUnit(id, 1000.f, 1000.f);
            EXPECT_TRUE(WaitUntil([&] { return EnemyFortress().Hp.Value() < before; }, 45))
                << unit->Row().description << " on map " << index << " at " << unit->Position().x << ", "
                << unit->Position().y;
            // Only one attacker is under way at a time; otherwise an earlier one could strike the
            // fortress in place of one that is stuck.
            Roster().ClearUnits(false);
        }
    }
}

TEST_F(FieldTest, ACrowdPressingThroughAGapNeverStandsInsideTheRocks) {
    BuildWall({2});
    for (int i = 0; i < 20; ++i) {
        Roster().GetUnit(kKnight, 1e5f, 1.f);
        Roster().GetUnit(kOrc, 1e5f, 1.f);
    }
    const Vec2 wall = Grid().GetNodePosition(10, 0);
    // Looks at the crowd every tenth frame for twelve seconds, at 60 frames to the second.
    for (int frame = 0; frame < 12 * 60; frame += 10) {
        Wait(10.f / 60);
        for (const bool isEnemy : {false, true}) {
            for (const auto& unit : Roster().Side(isEnemy)) {
                const Vec2 body = unit->CenterAnchor();
                // Only the middle half of the wall's column counts, a quarter of a cell to either
                // side of its centre, so that a body pressed against a rock's edge is not taken
                // for one inside it.
                const bool inWall = std::abs(body.x - wall.x) < PathFindingManager::Node_Size / 4;
                ASSERT_FALSE(inWall && Grid().IsObstacle(Grid().WhereAmI(body)))
                    << unit->Row().description << " at " << body.x << ", " << body.y << " after " << frame;
            }
        }
    }
}

TEST_F(FieldTest, NobodySpawnsInARockOutsideTheLaneOrInTheEnemyFortress) {
    BuildWall({});
    // The cell asked for, (10, 2), is in the closed wall, so the knight has to come out somewhere
    // else.
    EXPECT_FALSE(Grid().IsObstacle(Grid().WhereAmI(Spawn(kKnight, Grid().GetNodePosition(10, 2)).CenterAnchor())));
    EXPECT_FLOAT_EQ(Spawn(kKnight, {-2, 9}).Position().y, GameBoard::Instance()->Limit_Top_Y - 0.1f);
    EXPECT_LT(Spawn(kKnight, At(4.5f)).Position().x, field::kBarricadeX);
}

TEST_F(FieldTest, CrowdsMeetInAFrontLineWithoutStacking) {
    for (int i = 0; i < 25; ++i) {
        Roster().GetUnit(kKnight, 1e5f, 1.f);
        Roster().GetUnit(kOrc, 1e5f, 1.f);
    }
    Wait(14);
    const auto x = [](const auto& unit) { return unit->Position().x; };
    // The foremost knight may have passed the rearmost orc, but by less than 1.
    EXPECT_LT(x(std::ranges::max(Roster().unitList, {}, x)), x(std::ranges::min(Roster().enemyList, {}, x)) + 1);
    for (const auto& unit : Roster().unitList) {
        EXPECT_LT(std::abs(unit->Position().y - At(0).y), field::kLaneHalfHeight);
        // Two knights of equal radius would touch at twice that radius; they may be squeezed
        // together, but no closer than three quarters of it.
        EXPECT_THAT(Roster().GetNearAllyUnits(*unit, 0, 1.5f * unit->bodyRadius), testing::IsEmpty());
    }
}

TEST_F(FieldTest, TheSameSeedGivesTheSameFight) {
    const auto fight = [&] {
        Restart();
        Launch();
        skirmish::StartOver();
        // Seeding comes after the restart, so that random numbers drawn while starting up cannot
        // shift those of the fight.
        Random::Seed(5);
        FieldCrowds(24);
        Wait(9);
        std::vector<double> outcome;
        for (const bool isEnemy : {false, true}) {
            for (const auto& unit : Roster().Side(isEnemy))
                outcome.insert(outcome.end(), {unit->Position().x, unit->Position().y, Hp(*unit)});
        }
        return outcome;
    };
    const auto first = fight();
    // Each survivor adds three numbers, so a third of the size is the head count. Fewer than the
    // 48 who started means that blows have landed and units have died, without which equal
    // outcomes would prove little.
    EXPECT_THAT(first.size() / 3, testing::AllOf(testing::Gt(0), testing::Lt(48)));
    EXPECT_EQ(fight(), first);
}

TEST_F(FieldTest, OfEquallyNearUnitsTheEarlierIsFoundAndRangesIncludeTheirBounds) {
    auto& knight = Dummy(kKnight, At(0));
    auto& first = Dummy(kOrc, At(1));
    auto& second = Dummy(kOrc, At(-1));
    EXPECT_EQ(Roster().GetTargetUnit(knight), &first);
    // The orcs stand exactly 2 apart, the upper bound of the range. Asked for an orc, the roster
    // lists that orc's own side, without the orc itself.
    EXPECT_THAT(Roster().GetNearAllyUnits(first, 0, 2), testing::ElementsAre(Ref(&second)));
}

TEST_F(FieldTest, AUnitThatCannotBeFoughtOrHealedIsPassedOverForAFartherOne) {
    // Hidden, as a burrowing unit is.
    {
        auto& knight = Dummy(kKnight, At(0));
        auto& hidden = Dummy(kOrc, At(1));
        auto& farther = Dummy(kOrc, At(2));
        // Switching the node off does not take the orc off the enemy list, so the search has to
        // pass over it by itself.
        hidden.GetNode().SetActive(false);
        ASSERT_TRUE(Contains(Roster().enemyList, &hidden));
        EXPECT_EQ(Roster().GetTargetUnit(knight), &farther);
        skirmish::StartOver();
        Wait(1);
    }
    // A knight fights on the ground; an archer reaches the sky.
    auto& knight = Dummy(kKnight, At(0));
    auto& archer = Dummy(kArcher, At(0, 1));
    auto& bat = Dummy(kBat, At(1));
    auto& orc = Dummy(kOrc, At(2));
    EXPECT_EQ(Roster().GetTargetUnit(knight), &orc);
    EXPECT_EQ(Roster().GetTargetUnit(archer), &bat);
    // Of two allies, the healer's nearest wounded one.
    auto& healthy = Dummy(kHalfling, At(-1));
    auto& wounded = Dummy(kHalfling, At(-2));
    wounded.stat->Hp.SetValue(Hp(wounded) / 2);
    EXPECT_EQ(Roster().GetNearestWoundedAlly(knight), &wounded);
    EXPECT_NE(&healthy, &wounded);
}

TEST_F(FieldTest, ASummonComesUnitByUnitAndNotIntoTheNextBattle) {
    Roster().GetUnit_Cycle(kGoblin);
    // Long enough for two goblins, with more still to come. After the new start a full second goes
    // by in which any of them would have appeared.
    Wait(0.25);
    EXPECT_EQ(Roster().unitList.size(), 2);
    skirmish::StartOver();
    Wait(1);
    EXPECT_TRUE(Roster().unitList.empty());
}

TEST_F(FieldTest, AHeroThrowsBackNearEnemiesAndTheArchersAuraEndsWithHer) {
    const auto& aura = HeroAuraConfig::heroAuraDict.at(1);
    auto& near = Dummy(kOrcChampion, At(-field::kBarricadeX + 0.5f, 1));
    // One tenth past the depth of the area in which the hero throws enemies back, while the
    // champion stands well inside it.
    auto& far = Dummy(kOrc, At(-field::kBarricadeX + aura.knockback_area[2] + 0.1f, -1));
    auto& knight = Dummy(kKnight, At(-3, -1));
    const float interval = knight.stat->AtkSpd;
    const auto hero = Roster().GetHero(Enums::HeroType::Hero_Archer, At(-3));
    EXPECT_TRUE(near.IsStun && near.IsKnockBack);
    EXPECT_FALSE(far.IsStun);
    // Attack speed is kept as the seconds between attacks, so a bonus divides it: a bonus of 0.25
    // would turn 1 s into 0.8 s.
    EXPECT_FLOAT_EQ(knight.stat->AtkSpd, interval / (1 + HeroTraitConfig::GetAddAttackSpeed(hero->HeroType)));
    Kill(*hero);
    EXPECT_EQ(knight.stat->AtkSpd, interval);
}

TEST_F(FieldTest, WavesFollowTheirRowsAndTheLastRepeatsUntilStopped) {
    const Stage stage = GameManager::Instance()->CurrentStage();
    BattleSpawnConfig::WaveDict[stage.difficulty][stage.chapter_id][stage.stage_id] = {
        {.time = 0, .unit_idx = {{kGrunt, 2}, {kOrc, 1}}, .wave_multiple = 1},
        {.time = 2, .unit_idx = {{kOrc, 2}}, .wave_multiple = 1}};
    Waves().PlayWave(stage);
    // The waits add up to 0.16, 0.36, 1.86, 2.46, 16.96 and 17.56 s. The first row's three units
    // come one by one from about 0.2 s on, the second row's pair is out by 2.46 s and makes five,
    // and its repeat some 15 s later makes seven.
    const std::pair<double, size_t> counts[] = {{0.16, 0}, {0.2, 2}, {1.5, 3}, {0.6, 5}, {14.5, 5}, {0.6, 7}};
    for (const auto& [seconds, enemies] : counts) {
        Wait(seconds);
        EXPECT_EQ(Roster().enemyList.size(), enemies);
    }
    EXPECT_EQ(Waves().CurrentWave, 1);
    Waves().StopWave();
    // Longer than the 15 s between repeats, so a wave that was not stopped would show.
    Wait(16);
    EXPECT_EQ(Roster().enemyList.size(), 7);
}

// Where skills are taught, each row opens with a tight group, 0.01 s apart and close to the spawn point, so that a
// skill can be cast on it; the endless repeat of the last row sends its units 0.1 s apart as anywhere else.
TEST_F(FieldTest, TheSkillStagesRowsOpenWithATightGroupButItsEndlessWaveDoesNot) {
    const double start = Time::Elapsed();
    PlayRows({{.time = 0, .unit_idx = {{kGrunt, 3}, {kOrc, 1}}, .wave_multiple = 1},
              {.time = 5, .unit_idx = {{kGrunt, 3}}, .wave_multiple = 1}},
             BFR::Constants::UnlockSkillStage);
    // Where each stood in the frame that it came.
    std::vector<float> arrivals;
    while (Time::Elapsed() - start < 0.15) {
        Frames(1);
        // The number of arrivals noted so far is also the index of the first enemy not yet noted.
        // This holds while newcomers join at the end of the list and nobody leaves it.
        for (size_t i = arrivals.size(); i < Roster().enemyList.size(); ++i) {
            arrivals.push_back(Roster().enemyList[i]->Position().y - Roster().GetSpawnPoint(true).y);
        }
    }
    ASSERT_EQ(arrivals.size(), 3);
    for (const float y : arrivals) EXPECT_LE(std::abs(y), 0.3f);
    Wait(0.1);
    EXPECT_EQ(Roster().enemyList.size(), 4);
    // Brings the clock to 5.25 s. At 0.1 s apart one grunt of the last row is out by then, five
    // enemies in all; a tight group would have made it seven.
    Wait(5.1 - 0.25 + 0.15);
    EXPECT_EQ(Roster().enemyList.size(), 5);
}

// A row that is still sending its units when the last row fires sends no more: the endless wave takes over.
TEST_F(FieldTest, TheLastRowCutsOffTheUnitsThatAnEarlierRowHasStillToSend) {
    // Ten grunts at 0.1 s apart need about a second. The row at 0.55 s stops them after five, and
    // its own orc is the sixth.
    PlayRows({{.time = 0, .unit_idx = {{kGrunt, 10}}, .wave_multiple = 1},
              {.time = 0.55f, .unit_idx = {{kOrc, 1}}, .wave_multiple = 1}});
    Wait(5);
    const auto grunts = std::ranges::count_if(Roster().enemyList, [](auto unit) { return unit->UnitId == kGrunt; });
    EXPECT_EQ(grunts, 5);
    EXPECT_EQ(Roster().enemyList.size(), 6);
}

// The schedule runs on the battle's clock: it stands still in a pause and runs half as fast again when sped up.
TEST_F(FieldTest, WavesStandStillInAPauseAndComeSoonerWhenSpedUp) {
    const auto battle = BrackenfellManager::Instance();
    // The far second row keeps the grunt's row from being the last, which would repeat.
    PlayRows({{.time = 1, .unit_idx = {{kGrunt, 1}}, .wave_multiple = 1},
              {.time = 60, .unit_idx = {{kOrc, 1}}, .wave_multiple = 1}});
    battle->IsGamePause(true);
    Wait(3);
    EXPECT_TRUE(Roster().enemyList.empty());
    PlayerDataArchive::Instance()->IsSpeedUpOn = true;
    battle->SetGameSpeed();
    battle->IsGamePause(false);
    // The grunt comes at 1.2 s of the battle's clock, 0.8 s from now.
    Wait(0.75);
    EXPECT_TRUE(Roster().enemyList.empty());
    Wait(0.1);
    EXPECT_EQ(Roster().enemyList.size(), 1);
}

TEST_F(FieldTest, AnExtraBossWaveComesBesideTheRepeatingOne) {
    const auto& level = DungeonBossConfig::BossDict.at(1);
    size_t waveSize = 0;
    for (const auto& entry : level.wave_unit) waveSize += entry.cnt;
    Waves().PlayDungeonBossWave(1);
    Waves().PlayDungeonBossAdditionalWave(At(0), 1);
    Wait(level.wave_interval + 0.1 * waveSize + 0.2);
    // The boss wave, its repeat after wave_interval, and the additional wave, each of waveSize
    // units.
    EXPECT_EQ(Roster().enemyList.size(), 3 * waveSize);
}

TEST_F(FieldTest, AWalkerWhoArrivesOnTimeDecidesTheBattle) {
    for (const bool isThief : {true, false}) {
        skirmish::StartOver();
        StartWalker(isThief, 15);
        Wait(14.8);
        EXPECT_TRUE(GameManager::IsPlaying());
        Wait(0.7);
        EXPECT_FALSE(GameManager::IsPlaying());
        // The thief's arrival loses the battle and the injured soldier's wins it.
        EXPECT_EQ(GameModeManager::Instance()->CurrentModeController()->IsVictory(), !isThief);
    }
}

TEST_F(FieldTest, AWalkerHoldsStillThroughAPauseArrivesThatMuchLaterAndIsHealedNoHigherThanItsHealth) {
    auto& walker = StartWalker(false, 15);
    Wait(4.5);  // halfway through its third leg of a walk of 15 seconds
    const Vec2 held = walker.Position();
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(3);
    EXPECT_EQ(walker.Position(), held);
    BrackenfellManager::Instance()->IsGamePause(false);
    // Makes 14.8 s of walking but 17.8 s in all: a walker whose clock ran on in the pause would
    // have arrived long ago.
    Wait(10.3);
    EXPECT_TRUE(GameManager::IsPlaying()) << "the pause shifts the arrival";
    Wait(0.7);
    EXPECT_FALSE(GameManager::IsPlaying());

    skirmish::StartOver();
    // The goal is the point where he already stands.
    auto& stayer = StartWalker(false, 15, At(2));
    stayer.stat->Hp.SetValue(40);
    stayer.GetHealed(100);
    EXPECT_EQ(stayer.stat->Hp.Value(), 100);
    Wait(16);
    EXPECT_EQ(stayer.Position(), At(2)) << "a walk of no length never ends";
    EXPECT_TRUE(GameManager::IsPlaying());
}

TEST_F(FieldTest, AKilledWalkerLeavesItsSideAndTheBattleGoesOn) {
    for (const bool isThief : {true, false}) {
        auto& walker = StartWalker(isThief, 60);
        // The hunter stands one step ahead on the walker's way, and a walk of 60 s leaves time to
        // fight before it could end.
        auto& hunter =
            *Roster().GetUnit(isThief ? kKnight : kOrc, walker.Position() + Vec2{isThief ? 1.f : -1.f, 0}, 100, 100);
        ASSERT_TRUE(WaitUntil([&] { return !walker.IsActiveSelf(); }, 10));
        EXPECT_TRUE(Roster().Side(isThief).empty());
        EXPECT_TRUE(GameManager::IsPlaying());
        // The first pass leaves a knight on the army's side, which the second pass expects to find
        // empty.
        Roster().ReturnUnit(hunter);
    }
}

}  // namespace
}  // namespace bf
