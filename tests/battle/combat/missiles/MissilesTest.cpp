/*
 * Sends projectiles down the lane and checks their flight, whom they hit and how much each hit
 * takes. Shoot asks MissileManager for a shot between two given points, wherever the shooter
 * stands, while other tests let a unit attack by itself so that its own aiming and special choices
 * count. Losses are compared as shares of the shooter's attack power. Landed shots are used again,
 * so a reference to one can still be asked whether it is active, and a later shot may be the same
 * object.
 */
#include "battle/combat/CombatTest.h"
#include "battle/combat/attacks/RangeAttackModule.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/units/classes/Freischutz.h"
#include "battle/units/classes/Hawk.h"
#include "battle/units/classes/Lancer.h"
#include "battle/units/classes/Wizard.h"
#include "battle/units/classes/WolfRider.h"

namespace bf {
namespace {

using Enums::TargetingType;

class Missiles : public CombatTest {
protected:
    /// A shot of the shooter's full attack along the lane, at chest height.
    static Ref<Missile> Shoot(BaseUnit& shooter, float fromX, float toX, TargetingType targeting = TargetingType::All) {
        return MissileManager::Instance()->GetUnitMissile(shooter.stat->AttackPower, shooter.IsEnemy, shooter,
                                                          {fromX, kY + 0.4f}, {toX, kY + 0.4f}, targeting);
    }

    /// What one shot takes from each of four enemies in a row.
    void ExpectPierce(BaseUnit& shooter, const std::array<double, 4>& shares) {
        // Enemies of an earlier call would stand in the way, as a test may call this several times
        // with different shooters.
        Roster().ClearUnits(true);
        // The orcs stand 0.7 apart, so the shot meets them one after another, and all four lie
        // between its ends at -2 and 2.
        auto &a = Pose(kOrc, -1), &b = Pose(kOrc, -0.3f), &c = Pose(kOrc, 0.4f), &d = Pose(kOrc, 1.1f);
        const auto missile = Shoot(shooter, -2, 2);
        Wait(1);
        ExpectShares(shooter, {{&a, shares[0]}, {&b, shares[1]}, {&c, shares[2]}, {&d, shares[3]}});
        // Whether it was used up on the way or reached its end, the shot has to be gone by now.
        EXPECT_FALSE(missile->IsActiveSelf());
    }
};

TEST_F(Missiles, EveryShooterHasAProjectileWithArt) {
    for (const auto& [id, row] : UnitConfig::UnitDict) {
        if (row.atk_type != Enums::AttackType::Range) continue;
        EXPECT_TRUE(Shoot(Pose(id, 0), -1, 1)->missileSkeleton->IsLooping()) << row.description;
    }
}

TEST_F(Missiles, AnArrowArcsToItsPointAndIsUsedAgain) {
    auto& archer = Pose(kArcher, -2);
    const auto arrow = Shoot(archer, -2, 2);
    float peak = 0;
    int frames = 0;
    // The limit of 200 frames ends the loop if the arrow never lands; the checks after it would
    // then fail.
    for (; arrow->IsActiveSelf() && frames < 200; ++frames) {
        peak = std::max(peak, arrow->GetNode().Position().y - (kY + 0.4f));
        Frames(1);
    }
    EXPECT_NEAR(peak, arrow->height, 0.01f);
    // The flight covers 4 and ends at 0.98 of its time: at a speed of 8 that would be 0.49 s. The
    // arrow is then put on its point, which is why x must be exactly 2.
    EXPECT_NEAR(frames * kFrame, 0.98f * 4 / arrow->speed, 4 * kFrame);
    EXPECT_EQ(arrow->GetNode().Position().x, 2);
    EXPECT_EQ(Shoot(archer, -2, 2), arrow);
}

/// A spear or a marksman's bullet is thrown the shooter's whole reach towards the target, however near it stands, and
/// one whose target stands on the muzzle ends where it starts; an archer shoots at the point the target stands on.
TEST_F(Missiles, AThrowFliesTheShootersWholeReachAndAnArrowToItsTarget) {
    const struct {
        const char* story;
        int shooter;
        Vec2 aim;  // from the muzzle
        bool isThrown;
    } cases[] = {{"a spear at a near target", kLancer, {0.5f, 0.3f}, true},
                 {"a bullet at a near target", kFreischutz, {0.4f, 0}, true},
                 {"a spear at a target on the muzzle", kLancer, {0, 0}, true},
                 {"an arrow", kArcher, {0.5f, 0.3f}, false}};
    for (const auto& [story, shooterId, aim, isThrown] : cases) {
        SCOPED_TRACE(story);
        Roster().ClearUnits(true);
        // A lancer throws and a marksman shoots once their third choice is taken.
        if (isThrown) Take(shooterId, 3);
        BaseUnit& shooter = Pose(shooterId, -2);
        Frames(2);
        const Vec2 muzzle = shooter.rangeModule->fireAnchor->Position();
        shooter.RealTargetPos = muzzle + aim;
        shooter.attackModule->Attack();
        const auto shots = scene::Root().GetAllInChildren<Missile>();
        ASSERT_EQ(shots.size(), 1u);
        // Only the direction of the aim counts for a throw. An aim of (0.5, 0.3) is 0.583 long, so
        // with a reach of 2 the spear would end about (1.71, 1.03) from the muzzle. An aim of zero
        // has no direction and leaves the end on the muzzle.
        const Vec2 expected = isThrown ? muzzle + aim.Normalized() * shooter.stat->AttackDistance : muzzle + aim;
        EXPECT_EQ(shots[0]->startPos, muzzle);
        EXPECT_NEAR(shots[0]->targetPos.x, expected.x, 1e-4f);
        EXPECT_NEAR(shots[0]->targetPos.y, expected.y, 1e-4f);
        // The shot has to be gone before the next case, which expects to find exactly one in the
        // scene.
        Wait(2);
    }
}

TEST_F(Missiles, AShotInAPauseHangsUnlessItFliesInRealTimeAndASpinningOneTurnsOnlyItsArt) {
    struct Case {
        const char* story;
        bool unscaledTime;
        float rotate;
        bool moves;
    };
    auto& archer = Pose(kArcher, -2);
    BrackenfellManager::Instance()->IsGamePause(true);
    for (const Case& c : {Case{"in game time", false, 0, false},
                          {"in real time, as on the preview stage", true, 0, true},
                          {"spinning, in real time", true, 12, true}}) {
        SCOPED_TRACE(c.story);
        const auto shot = Shoot(archer, -2, 2);
        // Both fields are set in each case, since the shot may be one that was used before with
        // other values.
        shot->unscaledTime = c.unscaledTime;
        shot->rotate = c.rotate;
        const float heading = shot->GetNode().Rotation();
        Frames(10);
        EXPECT_EQ(shot->GetNode().Position().x > -2, c.moves);
        if (c.rotate != 0) {
            // The node keeps the heading it was launched with; the turning happens on the
            // transform that carries the art.
            EXPECT_EQ(shot->GetNode().Rotation(), heading);
            EXPECT_NE(shot->spineTransform->Rotation(), 0);
        }
        Wait(1.5);
        EXPECT_EQ(!shot->IsActiveSelf(), c.moves) << "it lands only in the time it flies in";
        // The shot in game time still hangs in the pause and would otherwise stay for the next
        // case.
        shot->RemoveMissile(false);
    }
}

TEST_F(Missiles, TheTargetingDecidesWhatAShotPassesThrough) {
    struct Case {
        TargetingType targeting;
        double melee, shooter, fortress;
    };
    auto& archer = Pose(kArcher, -2);
    // All spends the arrow on the orc, the first enemy in its way. Only_RangeUnit passes the orc
    // and hits the skeleton. Only_SkyUnit finds nobody in the air and spares the fortress too,
    // while None passes the units and strikes the fortress.
    for (const Case& expected : {Case{TargetingType::All, 1, 0, 0},
                                 {TargetingType::Only_RangeUnit, 0, 1, 0},
                                 {TargetingType::Only_SkyUnit, 0, 0, 0},
                                 {TargetingType::None, 0, 0, 1}}) {
        SCOPED_TRACE(EnumName(expected.targeting));
        Roster().ClearUnits(true);
        // Clearing the units does not mend the fortress, so its hit points are filled up again for
        // each case.
        EnemyFortress().Hp.SetValue(EnemyFortress().MaxHp);
        auto &friendly = Pose(kKnight, 1.4f), &melee = Pose(kOrc, 2), &shooter = Pose(kSkeleton, 2.7f);
        Shoot(archer, 1, 3.5f, expected.targeting);
        Wait(1);
        ExpectShares(archer, {{&friendly, 0}, {&melee, expected.melee}, {&shooter, expected.shooter}});
        EXPECT_NEAR(Lost(EnemyFortress()), archer.stat->AttackPower * expected.fortress, 0.01);
    }
}

/// An arrow is spent on the first unit that it may hit, though two stand on the same spot; one that is dying is flown
/// through. A shot aimed at shooters alone passes a swordsman by and lands on the fortress behind him.
TEST_F(Missiles, AnArrowHitsOnceFliesThroughTheDyingAndAShotAtShootersStillHitsTheFortress) {
    auto& archer = Pose(kArcher, -2);
    auto &dying = Pose(kOrc, -0.5f), &first = Pose(kOrc, 0), &beside = Pose(kOrc, 0);
    // The dying orc stands in front of the other two, so an arrow that could still hit it would
    // never get to them.
    dying.SetState(BaseUnit::State::Death);
    Shoot(archer, -2, 2);
    Wait(1);
    EXPECT_EQ(Lost(dying), 0);
    EXPECT_NEAR(Lost(first) + Lost(beside), archer.stat->AttackPower, 0.01);
    // The sum alone would also allow the damage to be split between the two; one of them must be
    // untouched.
    EXPECT_TRUE(Lost(first) == 0 || Lost(beside) == 0);

    Roster().ClearUnits(true);
    auto& swordsman = Pose(kOrc, 2.5f);
    Shoot(archer, 1, 3.5f, TargetingType::Only_RangeUnit);
    Wait(1);
    EXPECT_EQ(Lost(swordsman), 0);
    EXPECT_NEAR(Lost(EnemyFortress()), archer.stat->AttackPower, 0.01);
}

/// A fireball that lands on an enemy beside the fortress splashes the enemies and the fortress around it, never the
/// enemy it hit a second time, and none of its own side.
TEST_F(Missiles, AFireballBesideTheFortressSplashesItAndTheEnemiesButNotItsTargetAgain) {
    auto& wizard = Pose<Wizard>(kWizard, 1);
    auto &target = Pose(kOrc, 2.85f), &beside = Pose(kOrc, 2.95f, kY + 0.3f), &friendly = Pose(kKnight, 2.9f);
    Strike(wizard, target.RealCenter());
    Wait(1);
    // The splash deals factor_2 of the attack. A target that was also splashed would lose 1 +
    // factor_2 and not 1.
    const double share = wizard.Row().factor_2;
    ExpectShares(wizard, {{&target, 1}, {&beside, share}, {&friendly, 0}});
    EXPECT_NEAR(Lost(EnemyFortress()), wizard.stat->AttackPower * share, 0.01);
}

TEST_F(Missiles, SpearsPierceByTheirOwnersChoice) {
    // For the marksman spearCount is the number of enemies pierced after the first, and each one
    // halves the damage: 1, 0.5, 0.25, then nothing.
    auto& marksman = Pose<Freischutz>(kFreischutz, -2.5f);
    marksman.isSpecialChoice_3 = true;
    marksman.spearCount = 2;
    marksman.spearDecreaseDamageFactor = 0.5f;
    ExpectPierce(marksman, {1, 0.5, 0.25, 0});

    // For the lancer the same count of 2 is the number of hits altogether, both at full damage.
    auto& lancer = Pose<Lancer>(kLancer, -2.5f);
    lancer.isSpecialChoice_3 = true;
    lancer.spearCount = 2;
    ExpectPierce(lancer, {1, 1, 0, 0});

    // Without the choice the rider's spear stops at its first enemy. With it, three hits each deal
    // 1 - 0.2 = 0.8, and the reduction does not grow from one to the next.
    auto& rider = Pose<WolfRider>(kWolfRider, -2.5f);
    ExpectPierce(rider, {1, 0, 0, 0});
    rider.isSpecialChoice_3 = true;
    rider.spearCount = 3;
    rider.spearDecreaseDamageFactor = 0.2f;
    ExpectPierce(rider, {0.8, 0.8, 0.8, 0});
}

TEST_F(Missiles, ASpearThatMeetsACrowdAtOnceStillStopsAtItsCount) {
    auto& lancer = Pose<Lancer>(kLancer, -2.5f);
    lancer.isSpecialChoice_3 = true;
    lancer.spearCount = 2;
    // The three stand on one spot and are met together, so the count has to be checked at each hit
    // and not once per step of the flight.
    auto &a = Pose(kOrc, 0), &b = Pose(kOrc, 0), &c = Pose(kOrc, 0);
    Shoot(lancer, -2, 2);
    Wait(1);
    ExpectShares(lancer, {{&a, 1}, {&b, 1}, {&c, 0}});
}

TEST_F(Missiles, AFireballSplashesAndBurnsEveryoneInFull) {
    auto& wizard = Pose<Wizard>(kWizard, -2);
    wizard.isSpecialChoice_1 = true;
    wizard.BurnDamagePer = 0.1f;
    wizard.BurnCount = 2;
    auto &target = Pose(kOrc, -0.5f), &beside = Pose(kOrc, 0), &distant = Pose(kOrc, 1);
    Strike(wizard, target.RealCenter());
    Wait(3);
    // Two burns of 0.1 add 0.2. They are reckoned from the full attack even for the orc that was
    // only splashed, which loses factor_2 + 0.2. The third orc, 1.5 from the target, gets neither.
    ExpectShares(wizard, {{&target, 1.2}, {&beside, wizard.Row().factor_2 + 0.2}, {&distant, 0}});
}

TEST_F(Missiles, ChainLightningEndsWithItsCandidates) {
    auto& hawk = Pose<Hawk>(kHawk, -2);
    hawk.isSpecialChoice_3 = true;
    hawk.chainLightningRange = 1.2f;
    hawk.chainLightningCount = 5;
    hawk.chainLightningDamageFactor = 0.3f;
    auto &first = Pose(kOrc, -0.5f), &second = Pose(kOrc, 0), &third = Pose(kBat, 0.4f), &distant = Pose(kOrc, 1.6f);
    Strike(hawk, first.RealCenter());
    // Five jumps are allowed, but only the second orc and the bat can be reached, so the chain
    // ends after two and does not go back to anyone. Both take 0.3 of the attack; it does not
    // shrink to 0.09 at the second jump.
    ExpectShares(hawk, {{&first, 1}, {&second, 0.3}, {&third, 0.3}, {&distant, 0}});
}

TEST_F(Missiles, NoneFliesIntoTheNextBattle) {
    Shoot(Pose(kArcher, 0), 0, 3.5f);
    skirmish::StartOver();
    // A second is time enough for an arrow that was still flying to reach the fortress.
    Wait(1);
    EXPECT_EQ(Lost(EnemyFortress()), 0);
}

TEST_F(Missiles, AToadsSpitHatchesFrogletsEvenWhenItMisses) {
    auto& toad = Pose(kToad, 2);
    Strike(toad, {0.5f, kY});
    const auto enemies = Roster().GetTotalEnemyList();
    // The toad itself is one of the two. The check also guards back(), where the newly hatched
    // froglet is expected.
    ASSERT_GE(enemies.size(), 2u);
    EXPECT_EQ(enemies.back()->UnitType, Enums::UnitType::Baby_Frog);
}

}  // namespace
}  // namespace bf
