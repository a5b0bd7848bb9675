/*
 * Brings down neutral armories and towers, by fighters or by direct blows, and checks who profits.
 * The fixture's helpers fetch a building from the shared GimmickManager and initialise it;
 * SetDamage then takes the striking side first, true for the enemy, and the amount second. The
 * outcome is read from the manager's buff totals, from the tower's owner, hit points and
 * animations, and from the units' losses. The manager and the roster live on from round to round,
 * so the loops over fighters reset them before setting up the next building.
 */
#include "battle/combat/CombatTest.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/gimmicks/Gimmick_NeutralArmory.h"
#include "battle/combat/gimmicks/Gimmick_NeutralTower.h"

namespace bf {
namespace {

using Enums::GimmickType;
using Enums::OrganizationType;

class Gimmicks : public CombatTest {
protected:
    // The hit points are split between the sides: an armory of 200 falls to the side that has
    // dealt 100 by itself. The 0.15 is the bonus that one fallen armory adds to its taker's total.
    static Gimmick_NeutralArmory& Armory(int kind, double hp, float x = 0) {
        auto& armory = *GimmickManager::Instance()
                            ->GetObstacle(GimmickType::Neutral_Armory, {x, kY})
                            ->Get<Gimmick_NeutralArmory>();
        armory.Initialized(kind, {2, 2}, hp, 0.15f);
        return armory;
    }

    static Gimmick_NeutralTower& Tower(double hp) {
        auto& tower =
            *GimmickManager::Instance()->GetObstacle(GimmickType::Neutral_Tower, {0, kY})->Get<Gimmick_NeutralTower>();
        tower.Initialized({2, 2}, 10, hp, 1, 2, 0, 0);
        return tower;
    }
};

TEST_F(Gimmicks, EveryFighterCanBringDownABuilding) {
    using Enums::UnitType;
    for (const auto& [id, row] : UnitConfig::UnitDict) {
        const auto kind = row.unit_type;
        if (kind == UnitType::Priest || kind == UnitType::TemplePriest || kind == UnitType::GuardianKnight) continue;
        // Both are reset before a new building is set up, or a fighter or armory left from the
        // round before could decide this one.
        Roster().Initialized();
        GimmickManager::Instance()->ResetGimmick();
        // Ids above 1000 start on the right and find the armory 3.3 away, the others start on the
        // left with 2.9 to go.
        auto& armory = Armory(Gimmick_NeutralArmory::kWeapons, 20, id > 1000 ? -0.9f : 0.5f);
        Place(id, id > 1000 ? 2.4f : -2.4f);
        EXPECT_TRUE(WaitUntil([&] { return armory.isDestory; }, 15)) << row.description;
    }
}

TEST_F(Gimmicks, SoCanEveryHeroWhoFights) {
    using enum Enums::HeroType;
    // The Seraph is left out because she does not strike buildings; the next test covers her.
    for (const auto hero : {Hero_Knight, Hero_Whirlwind, Hero_Archer, Hero_Wizard, Hero_Kreek}) {
        skirmish::StartOver();
        auto& armory = Armory(Gimmick_NeutralArmory::kWeapons, 20, 0.5f);
        Roster().GetHero(hero, At(-2.4f));
        EXPECT_TRUE(WaitUntil([&] { return armory.isDestory; }, 15)) << EnumName(hero);
    }
}

// With nobody wounded, the healer goes to the nearest building as another hero would, and stands by it.
TEST_F(Gimmicks, TheSeraphWithNobodyToHealWaitsByTheNearestBuildingWithoutStrikingIt) {
    auto& armory = Armory(Gimmick_NeutralArmory::kWeapons, 20, 0.5f);
    const BaseUnit& seraph = *Roster().GetHero(Enums::HeroType::Hero_Seraph, At(-2.4f));
    ASSERT_TRUE(WaitUntil([&] { return seraph.CurrentState == BaseUnit::State::Idle; }, 30));
    Wait(5);
    EXPECT_EQ(seraph.CurrentState, BaseUnit::State::Idle);
    const float reach = seraph.stat->AttackDistance;
    // Without a building she would walk on until the barricade is within her reach, so stopping
    // more than 1 short of that shows that the armory held her.
    EXPECT_LT(seraph.CenterAnchor().x, EnemyFortress().GetBarricadePoint().x - reach - 1) << "short of the barricade";
    EXPECT_GT(seraph.CenterAnchor().x, -2.3f) << "it has walked";
    EXPECT_FALSE(armory.isDestory);
}

TEST_F(Gimmicks, FallenArmoriesAddUpForTheSideThatStruckLast) {
    const auto gimmicks = GimmickManager::Instance();
    auto& knight = Pose(kKnight, -2.5f);
    const float attack = knight.stat->AttackPower;
    for (const float x : {-1.f, 1.f}) {
        auto& armory = Armory(Gimmick_NeutralArmory::kWeapons, 200, x);
        // The enemy's 99 stays one short of its half of 200, and the humans' 100 then fills
        // theirs. The blows make 199 together, so it is the half and not the whole that decides.
        armory.SetDamage(true, 99);
        armory.SetDamage(false, 100);
    }
    Armory(Gimmick_NeutralArmory::kArmour, 200).SetDamage(true, 100);
    // The bonus is not there at once when the building falls, so the test waits until the manager
    // has let go of all three.
    ASSERT_TRUE(WaitUntil([&] { return gimmicks->neutral.empty(); }, 5));

    // Bonuses add and do not compound: two armories give 1 + 0.15 + 0.15 = 1.3, where multiplying
    // would give 1.3225.
    EXPECT_NEAR(knight.stat->AttackPower, attack * 1.3f, 0.01f);
    EXPECT_FLOAT_EQ(gimmicks->enemyHpBuffPercent, 0.15f);
    EXPECT_EQ(gimmicks->humanHpBuffPercent + gimmicks->enemyAttackBuffPercent, 0);
}

TEST_F(Gimmicks, ATowerChangesHandsAndBack) {
    auto& tower = Tower(300);
    auto& archer = Place(kArcher, -2);
    ASSERT_TRUE(WaitUntil([&] { return tower.isDestory; }));
    // A fallen tower is no target while it is being rebuilt; its new owner is read after 1.1 s.
    EXPECT_FALSE(GimmickManager::Instance()->GetNearestNeutral(archer));
    Wait(1.1);
    EXPECT_EQ(tower.organizationType, OrganizationType::Human);
    // A blow from the side that owns the tower takes nothing off its 300.
    tower.SetDamage(false, 50);
    EXPECT_EQ(tower.cannonTowerHp, 300);

    Roster().ClearUnits(false);
    auto& orc = Place(kOrc, 2);
    ASSERT_TRUE(WaitUntil([&] { return tower.organizationType == OrganizationType::Enemy; }));
    EXPECT_EQ(tower.cannonTowerHp, 300);
    EXPECT_EQ(Lost(orc), 0);
    // Once the tower is the enemy's it must no longer hold the orc, which walks on past it to the
    // left.
    EXPECT_TRUE(WaitUntil([&] { return orc.Position().x < -1; }));
}

// A neutral tower crumbles as its weaker half runs low, below 0.7, 0.5 and 0.3 of it, and is rebuilt in the colours of
// the side that takes it, its cannon mirrored for the enemy. Then its cannon follows an opponent within its range, and
// turns back to rest when none is left there.
TEST_F(Gimmicks, ATowerCrumblesInStagesAndItsTakersCannonFollowsTheirOpponents) {
    auto& tower = Tower(300);
    // The enemy's half is 150. The blows leave 110, 100, 70 and 40 of it, which is 0.73, 0.67,
    // 0.47 and 0.27, one value for each look.
    const std::pair<double, const char*> blows[] = {
        {40, "castle_00"}, {10, "castle_01"}, {30, "castle_02"}, {30, "castle_03"}};
    for (const auto& [damage, look] : blows) {
        tower.SetDamage(true, damage);
        EXPECT_TRUE(tower.neutralTowerSkeleton->IsPlaying(look)) << look;
    }
    // This brings the enemy's blows to 150, its whole half, and the tower changes hands.
    tower.SetDamage(true, 40);
    Wait(1.1);
    ASSERT_EQ(tower.organizationType, OrganizationType::Enemy);
    EXPECT_TRUE(tower.towerFrontSkeleton->IsPlaying("castle_undead_front"));
    EXPECT_LT(tower.cannonTransform->Scale().x, 0);

    // An owned tower has its full 300 again, so the humans need the whole amount and not a half.
    tower.SetDamage(false, 300);
    Wait(1.1);
    ASSERT_EQ(tower.organizationType, OrganizationType::Human);
    EXPECT_TRUE(tower.towerCannonSkeleton->IsPlaying("castle_human_cannon_idle"));
    EXPECT_GT(tower.cannonTransform->Scale().x, 0);
    // The orc stands 1.2 across and 0.5 up, 1.3 away and within range; the 2.5 used further down
    // is outside it.
    auto& orc = Pose(kOrc, tower.CenterAnchor().x + 1.2f, tower.CenterAnchor().y + 0.5f);
    Wait(1.1);
    const Vec2 towardOrc = (orc.RealCenter() - tower.cannonTransform->Position()).Normalized();
    EXPECT_NEAR(tower.cannonTransform->Right().x, towardOrc.x, 0.01);
    EXPECT_NEAR(tower.cannonTransform->Right().y, towardOrc.y, 0.01);
    orc.GetNode().SetPosition({tower.CenterAnchor().x + 2.5f, kY});
    Wait(1.1);
    EXPECT_EQ(tower.cannonTransform->Rotation(), 0);
    EXPECT_EQ(Lost(orc), 0);
}

TEST_F(Gimmicks, AFighterMakesForTheNearestSideOfABuildingAndOverlooksOneOffTheField) {
    auto& tower = Tower(300);
    tower.leftAnchor->SetPosition({-1, kY});
    tower.rightAnchor->SetPosition({1, kY});
    tower.centerAnchor->SetPosition({0, kY + 1});
    // Of equally near anchors the left one is taken, then the right one; the centre only when strictly nearer.
    const std::pair<Vec2, Vec2> approaches[] = {{{0, kY}, {-1, kY}},           {{1, kY + 1}, {1, kY}},
                                                {{-1, kY + 1}, {-1, kY}},      {{0.4f, kY}, {1, kY}},
                                                {{0, kY + 1.5f}, {0, kY + 1}}, {{0, kY + 2}, {0, kY + 1}}};
    for (const auto& [from, anchor] : approaches) {
        EXPECT_EQ(GimmickManager::GetNearestAnchor(from, tower), anchor) << from.x << ", " << from.y;
    }

    // 111.108 is the square root of 12345, the reach beyond which nothing on the field lies.
    auto& knight = Pose(kKnight, 0);
    // The squares are 12343.21 and 12347.65, on either side of 12345. The right anchor is only
    // about 110.1 away in both cases, so the limit applies to the building's middle at x 0 and not
    // to its nearest anchor.
    for (const auto& [x, isSeen] : {std::pair{111.1f, true}, {111.12f, false}}) {
        knight.GetNode().SetPosition({x, kY + 1});
        EXPECT_EQ(static_cast<bool>(GimmickManager::Instance()->GetNearestNeutral(knight)), isSeen) << x;
    }
}

TEST_F(Gimmicks, TheNextBattleInheritsNeitherFogNorAPendingBonus) {
    const auto gimmicks = GimmickManager::Instance();
    const auto fog = gimmicks->GetObstacle(GimmickType::Fog, {});
    EXPECT_EQ(gimmicks->decreaseAttackRange, 0.5f);
    // The armory falls here, but the battle ends before its bonus has been granted.
    Armory(Gimmick_NeutralArmory::kWeapons, 200).SetDamage(false, 100);

    skirmish::StartOver();
    // This is as long as the armory test above allows for a bonus to arrive, so a leftover one
    // would show by now.
    Wait(5);
    EXPECT_FALSE(fog->IsActiveSelf());
    EXPECT_EQ(gimmicks->decreaseAttackRange, 1);
    EXPECT_EQ(gimmicks->humanAttackBuffPercent, 0);
}

}  // namespace
}  // namespace bf
