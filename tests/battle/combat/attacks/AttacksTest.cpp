/*
 * Stages small fights on the lane and checks whom each kind of attack hits and for what share of
 * the attacker's AttackPower. A case poses units that hold still, runs one attack, usually through
 * Strike, and compares each victim's lost HP through ExpectShares. Losses add up in units and
 * fortress alike, so a second strike in the same case is checked against the running total.
 * Victims stand at chosen distances, which decide who is nearest, in reach or spared.
 */
#include "battle/combat/CombatTest.h"
#include "battle/combat/attacks/Strike.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/gimmicks/Gimmick_NeutralTower.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/units/classes/DragonFighter.h"
#include "battle/units/classes/Giant.h"
#include "battle/units/classes/HorseRiding.h"
#include "battle/units/classes/Musket.h"

namespace bf {
namespace {

using Attacks = CombatTest;

TEST(Splash, IsRoundedToAThousandth) {
    // The exact quarter is 30.864175, and the tolerance of 1e-5 is finer than the 0.000175 that
    // rounding drops, so an unrounded share would fail.
    EXPECT_NEAR(strike::Share(123.4567, 0.25f), 30.864, 1e-5);
    EXPECT_EQ(strike::Share(0.4, 0.001f), 0);
}

TEST_F(Attacks, AMeleeBlowTakesTheNearestOfItsOwnFieldUnlessAFortressIsInReach) {
    auto& knight = Pose(kKnight, 0);
    // The bat at 0.1 and the flytrap at 0.2 stand nearer than either orc, so choosing by distance
    // alone would hit them. The farther orc is posed first, so that order of arrival cannot pass
    // for nearness.
    auto &far = Pose(kOrc, 0.6f), &near = Pose(kOrc, 0.5f), &flier = Pose(kBat, 0.1f), &burrowed = Pose(kFlytrap, 0.2f);
    ASSERT_TRUE(burrowed.IsBurrowed());
    Strike(knight);
    ExpectShares(knight, {{&near, 1}, {&far, 0}, {&flier, 0}, {&burrowed, 0}});

    auto &besieger = Pose(kKnight, 2.8f), &defender = Pose(kOrc, 2.9f);
    Strike(besieger);
    EXPECT_EQ(Lost(defender), 0);
    EXPECT_EQ(Lost(EnemyFortress()), besieger.stat->AttackPower);
}

TEST_F(Attacks, TheAttackEventStrikesOnceAndTheDoubleShotFollowsEvenInAPause) {
    auto &knight = Pose(kKnight, 0), &orc = Pose(kOrc, 0.5f);
    Frames(2);
    knight.stat->DoubleShotPer = 1;
    // Registering twice and then sending one unrelated event and two attack events must still land
    // a single blow. No time passes before the check, so the double shot cannot have added its
    // share yet.
    knight.attackModule->AddAttackEvent();
    knight.attackModule->AddAttackEvent();
    for (const char* event : {"step", "attack", "attack"}) knight.skeleton->OnEvent(event);
    ExpectShares(knight, {{&orc, 1}});

    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(0.5);
    ExpectShares(knight, {{&orc, 2}});
}

TEST_F(Attacks, AGiantsSplashStunsAllButItsTargetAndSparesThoseBehindAFortressFront) {
    auto& giant = Pose<Giant>(kGiant, 2.2f);
    giant.isSpecialChoice_1 = true;
    giant.StunTime = 5;
    auto &target = Pose(kOrc, 2.85f), &beside = Pose(kOrc, 2.95f, kY + 0.4f), &sheltered = Pose(kOrc, 3.55f);
    Strike(giant);

    const double share = giant.Row().factor_2;
    ExpectShares(giant, {{&target, 1}, {&beside, share}, {&sheltered, 0}});
    EXPECT_NEAR(Lost(EnemyFortress()), giant.stat->AttackPower * share, 0.01);
    EXPECT_TRUE(beside.IsStun);
    EXPECT_FALSE(target.IsStun);
}

// Outside the raid, the enemy who stands behind the fortress's front is out of a splash's reach; in the raid nobody
// is.
TEST_F(Attacks, ASplashReachesBehindTheFortressFrontInTheRaidOnly) {
    for (const auto mode : {Enums::GameMode::NormalMode, Enums::GameMode::RaidMode}) {
        SCOPED_TRACE(EnumName(mode));
        GameModeManager::Instance()->ChangeGameMode(mode);
        skirmish::StartOver();
        auto& giant = Pose<Giant>(kGiant, 2.2f);
        auto &target = Pose(kOrc, 2.85f), &sheltered = Pose(kOrc, 3.55f);
        Strike(giant);
        const double share = mode == Enums::GameMode::RaidMode ? giant.Row().factor_2 : 0;
        ExpectShares(giant, {{&target, 1}, {&sheltered, share}});
    }
}

// A rider's charge makes his first blow count several times over, on the fortress too, and only the first.
TEST_F(Attacks, ARidersChargeMultipliesHisFirstBlowAloneEvenOnTheFortress) {
    auto& rider = Pose<HorseRiding>(kRider, 2.8f);
    rider.isSpecialChoice_3 = true;
    rider.firstAttackFactor = 2.5f;
    Strike(rider);
    EXPECT_NEAR(Lost(EnemyFortress()), rider.stat->AttackPower * 2.5, 0.01);
    EXPECT_EQ(rider.firstAttackFactor, 0);
    Strike(rider);
    // Losses add up: 2.5 shares from the charge and 1 from the second blow. A spent factor of 0
    // thus means a plain blow, not one without damage.
    EXPECT_NEAR(Lost(EnemyFortress()), rider.stat->AttackPower * 3.5, 0.01);
}

TEST_F(Attacks, OnlyAChampionCleaves) {
    // The two rounds share one field, so their groups stand 3 apart and neither orc reaches the
    // other's knights.
    for (const auto& [id, x, share] : {std::tuple{kOrc, -1.f, 0.0}, {kOrcChampion, 2.f, 0.5}}) {
        auto &orc = Pose(id, x), &target = Pose(kKnight, x - 0.5f), &beside = Pose(kKnight, x - 0.9f);
        Strike(orc);
        ExpectShares(orc, {{&target, 1}, {&beside, share}});
    }
}

TEST_F(Attacks, ALancerRunsThroughTheGroundUnitsAheadAndAFlytrapBitesShootersFirst) {
    auto& lancer = Pose(kLancer, -2);
    auto &first = Pose(kOrc, -1.5f), &second = Pose(kOrc, -0.9f), &behind = Pose(kOrc, -2.5f),
         &flier = Pose(kBat, -1.4f);
    Strike(lancer);
    ExpectShares(lancer, {{&first, 1}, {&second, 1}, {&behind, 0}, {&flier, 0}});

    // The knight is only 0.2 away and the musketeer 0.6, so the bite passes over the nearer unit.
    auto &flytrap = Pose(kFlytrap, 2), &knight = Pose(kKnight, 1.8f), &gunner = Pose(kMusketeer, 1.4f);
    Strike(flytrap);
    ExpectShares(flytrap, {{&gunner, 1}, {&knight, 0}});
}

TEST_F(Attacks, ADragonFightersBlowLandsAfterTheKnockBackAndNeverExecutesAChampion) {
    auto& fighter = Pose<DragonFighter>(kDragonFighter, -2);
    auto& orc = Pose(kOrc, -1.5f);
    Frames(2);
    // The blow is due between 0.4 and 0.6 s after the attack. Strike would wait past both moments
    // at once, so the attack is called directly.
    fighter.attackModule->Attack();
    Wait(0.4);
    EXPECT_EQ(Lost(orc), 0);
    Wait(0.2);
    ExpectShares(fighter, {{&orc, 1}});
    EXPECT_NEAR(orc.Position().x, -1.5f + fighter.Row().factor_1, 0.05f);

    fighter.isSpecialChoice_3 = true;
    fighter.executionRate = 1;
    fighter.executionDamage = 99999;
    auto& champion = Pose(kOrcChampion, -1.5f);
    champion.SetIsChampion();
    Strike(fighter);
    ExpectShares(fighter, {{&champion, 1}});
    // At 0.3 from the fighter the grunt is nearer than the champion and draws the next blow, which
    // executes it.
    auto& grunt = Pose(kGrunt, -1.7f);
    Strike(fighter);
    EXPECT_TRUE(grunt.IsDead());
}

// The blow that follows the knock-back belongs to its target: one that falls to another hit meanwhile takes it nowhere,
// and the orc that the pool sends out next in its place is not struck either.
TEST_F(Attacks, ADragonFightersLateBlowDiesWithItsTarget) {
    auto& fighter = Pose<DragonFighter>(kDragonFighter, -2);
    auto& orc = Pose(kOrc, -1.5f);
    Frames(2);
    fighter.attackModule->Attack();
    Wait(0.2);
    orc.SetDamage(1e9);
    Frames(2);
    ASSERT_TRUE(orc.IsDead());
    auto& next = Pose(kOrc, -0.9f);
    Wait(0.6);
    EXPECT_EQ(Lost(next), 0);
}

TEST_F(Attacks, ADragonFighterStrikesAUnitAsNearAsABuilding) {
    auto& tower = *GimmickManager::Instance()
                       ->GetObstacle(Enums::GimmickType::Neutral_Tower, {0, kY})
                       ->Get<Gimmick_NeutralTower>();
    tower.Initialized({2, 2}, 10, 1000, 1, 2, 0, 0);
    auto& fighter = Pose<DragonFighter>(kDragonFighter, -0.6f);
    const Vec2 anchor = GimmickManager::GetNearestAnchor(fighter.CenterAnchor(), tower);
    auto& orc = Pose(kOrc, 0);
    // Moves the orc so that its centre anchor, which is offset from its position, falls on the
    // tower's nearest anchor. The asserts below demand an exact tie, since otherwise distance
    // would settle the choice.
    orc.GetNode().SetPosition(anchor - (orc.CenterAnchor() - orc.Position()));
    ASSERT_EQ(Distance(fighter.CenterAnchor(), orc.CenterAnchor()), Distance(fighter.CenterAnchor(), anchor));
    ASSERT_LT(Distance(fighter.CenterAnchor(), anchor), fighter.stat->AttackDistance);
    const double towerHp = tower.enemyHp;
    Strike(fighter);
    EXPECT_GT(Lost(orc), 0);
    EXPECT_EQ(tower.enemyHp, towerHp);
}

TEST_F(Attacks, TheBeamWeakensWithDistance) {
    auto& destroyer = Pose(kDestroyer, -2);
    destroyer.stat->AttackDistance = 3;
    // Measured from the destroyer they stand 0.9, 1.5, 2.5 and 3.5 away on a beam of length 3: one
    // for each factor and one past the end. The bat shows that fliers are hit too.
    auto &near = Pose(kOrc, -1.1f), &middle = Pose(kBat, -0.5f), &far = Pose(kOrc, 0.5f), &beyond = Pose(kOrc, 1.5f);
    Strike(destroyer, far.RealCenter());
    const auto& row = destroyer.Row();
    ExpectShares(destroyer, {{&near, row.factor_1}, {&middle, row.factor_2}, {&far, row.factor_3}, {&beyond, 0}});
}

TEST_F(Attacks, ABeamAimedAwayFromTheFortressStillReachesItWithinItsLengthAlongTheLane) {
    const float barricade = EnemyFortress().GetBarricadePoint().x;
    for (const auto& [distance, share] : {std::pair{2.5f, 1.0}, {3.5f, 0.0}}) {
        skirmish::StartOver();
        auto& destroyer = Pose(kDestroyer, barricade - distance);
        destroyer.stat->AttackDistance = 3;
        Strike(destroyer, destroyer.RealCenter() + Vec2{0, 3});
        EXPECT_NEAR(Lost(EnemyFortress()), destroyer.stat->AttackPower * destroyer.Row().factor_3 * share, 0.01)
            << distance;
    }
}

TEST_F(Attacks, AMusketHitsFliersAndRicochetsToAnotherEnemy) {
    auto& musket = Pose<Musket>(kMusketeer, -2);
    musket.isSpecialChoice_1 = true;
    musket.ricochetRange = 1;
    musket.ricochetAttackFactor = 0.4f;
    // The flier, 1.5 from the musket, is the nearest of the three. The orc at 0 is 0.5 beyond it,
    // inside the ricochet range of 1, while the one at 2 is 2.5 off.
    auto &other = Pose(kOrc, 0), &flier = Pose(kBat, -0.5f), &distant = Pose(kOrc, 2);
    Strike(musket);
    ExpectShares(musket, {{&flier, 1}, {&other, 0.4}, {&distant, 0}});
}

}  // namespace
}  // namespace bf
