/*
 * Plays out what sets single unit classes apart: shields, charges, splits, heals, parries,
 * burrowing, back steps and thrown weapons. Many expected figures are worked out from the design
 * rows, through the choice that Take returns or the unit's Row(), so a change of tuning moves both
 * sides of a comparison together. Chance is shut out where one blow is measured, by rates set
 * below 0 or to 0 or 1. Choices last for the whole battle, so a test with several cases starts
 * over where an earlier choice would disturb a later one.
 */
#include "battle/combat/attacks/AttackModule.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/gimmicks/Gimmick_NeutralArmory.h"
#include "battle/combat/missiles/Missile.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/units/SkirmishTest.h"
#include "battle/units/classes/Dwarf_Blacksmith.h"
#include "battle/units/classes/Flytrap.h"
#include "battle/units/classes/Freischutz.h"
#include "battle/units/classes/Giant.h"
#include "battle/units/classes/Golem.h"
#include "battle/units/classes/GuardianKnight.h"
#include "battle/units/classes/Hawk.h"
#include "battle/units/classes/HobbitWarrior.h"
#include "battle/units/classes/HorseRiding.h"
#include "battle/units/classes/Lancer.h"
#include "battle/units/classes/NinjaLog.h"
#include "battle/units/classes/Priest.h"
#include "battle/units/classes/Shielder.h"
#include "battle/units/classes/TemplePriest.h"
#include "battle/units/classes/Wizard.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "core/QuenUtility.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "engine/time/Time.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

class UnitClassesTest : public SkirmishTest {
protected:
    /// When each attack of the coming seconds starts.
    std::vector<double> AttackTimes(BaseUnit& unit, double seconds) {
        std::vector<double> times;
        // The handler writes into a local vector, so it has to be removed before the method
        // returns; a later attack would otherwise write to a vector that is gone.
        const auto watch = unit.OnAttack.Add(unit, [&] { times.push_back(Time::Elapsed()); });
        Wait(seconds);
        unit.OnAttack.Remove(watch);
        return times;
    }

    // Counts on the army's side only; enemies are kept in another list.
    static int CountOf(int unitId) {
        return static_cast<int>(
            std::ranges::count_if(Roster().unitList, [&](auto unit) { return unit->UnitId == unitId; }));
    }
};

TEST_F(UnitClassesTest, AChoiceReachesTheLivingAndTheLaterOfItsOwnKindOnly) {
    auto& living = Spawn<HobbitWarrior>(kHalfling, At(-2));
    // The grunt is of the same class as the halfling, so it would give away a choice that was
    // handed out by class and not by unit id.
    auto& grunt = Spawn<HobbitWarrior>(kGrunt, At(2));
    auto& rider = Spawn<HorseRiding>(kRider, At(-3));
    const float attack = living.stat->AttackPower;
    const auto& choice = Take(kHalfling, 1);
    EXPECT_TRUE(living.isSpecialChoice_1 && Spawn<HobbitWarrior>(kHalfling, At(0)).isSpecialChoice_1);
    // The choice raises the attack of a halfling already on the field, by a share of what it was
    // before.
    EXPECT_NEAR(living.stat->AttackPower, attack * (1 + choice.factor_3.factor), 0.01);
    EXPECT_FALSE(living.isSpecialChoice_2 || grunt.isSpecialChoice_1 || rider.isSpecialChoice_1);
}

TEST_F(UnitClassesTest, WardsAndShieldsAbsorbWholeHits) {
    for (const auto& [id, number] : {std::pair(kHalfling, 3), {kWizard, 2}}) {
        // The choice's first factor is a number of hits, not a share: that many are absorbed
        // whole, whatever their size.
        const auto hits = static_cast<int>(Take(id, number).factor_1.factor);
        auto& unit = Dummy(id, At(0));
        unit.SetStun(5);
        EXPECT_EQ(unit.IsStun, id != kHalfling);
        // Each of these would take 9999 of the dummy's 10000 HP, so even one that slipped through
        // would spoil the loss of exactly 7 below.
        for (int i = 0; i < hits; ++i) unit.SetDamage(9999.0);
        unit.SetDamage(7.0);
        EXPECT_EQ(Lost(unit), 7);
    }
}

// A shield of two or three hits takes each whole and breaks on the last; while it holds, no stun, web or knock-back
// reaches the halfling. From the next hit on he bleeds, and crowd control holds him like anyone, until his next life.
TEST_F(UnitClassesTest, AHalflingsShieldHoldsOffHitsAndCrowdControlUntilItBreaks) {
    const int hits = QuenUtility::RoundToInt(Take(kHalfling, 3).factor_1.factor);
    ASSERT_GE(hits, 2);
    auto& halfling = Dummy<HobbitWarrior>(kHalfling, At(0));
    ASSERT_TRUE(halfling.shield->IsActiveSelf());
    // Tries all three kinds of control at once and reports which of them took hold. It changes the
    // halfling, so after the break it leaves him stunned, webbed and knocked back.
    const auto isHeld = [&] {
        halfling.SetStun(5);
        halfling.GetSpiderWeb(5);
        halfling.SetKnockBack(1, 0.5f, true);
        return std::tuple(halfling.IsStun, halfling.IsWeb, halfling.IsKnockBack);
    };
    for (int hit = 1; hit <= hits; ++hit) {
        EXPECT_EQ(isHeld(), std::tuple(false, false, false)) << "before hit " << hit;
        halfling.SetDamage(9999.0);
        // The breaking clip has to start with the last hit and with none before it.
        EXPECT_EQ(halfling.shield->IsPlaying("FX_shield"), hit == hits) << "hit " << hit;
    }
    EXPECT_EQ(Lost(halfling), 0);
    // The break plays out in real time.
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(0.7);
    EXPECT_FALSE(halfling.shield->IsActiveSelf());
    BrackenfellManager::Instance()->IsGamePause(false);
    halfling.SetDamage(7.0);
    EXPECT_EQ(Lost(halfling), 7);
    EXPECT_EQ(isHeld(), std::tuple(true, true, true));
    // A sword picked after the break brings back no shield that would no longer hold.
    Take(kHalfling, 1);
    EXPECT_TRUE(halfling.redSword->IsActiveSelf());
    EXPECT_FALSE(halfling.shield->IsActiveSelf());
}

// With the red sword a halfling rushes at an enemy unit within the rush's range, faster than he walks and past any
// slow; never at a building or the enemy's fortress, however near.
TEST_F(UnitClassesTest, AHalflingRushesOnlyAtAnEnemyUnitNearby) {
    enum class Target { Unit, Building, Fortress };
    for (const auto& [target, rushes] :
         {std::pair(Target::Unit, true), {Target::Building, false}, {Target::Fortress, false}}) {
        SCOPED_TRACE(static_cast<int>(target));
        skirmish::StartOver();
        const auto& sword = Take(kHalfling, 1);
        const float range = sword.factor_1.factor, rushSpeed = sword.factor_2.factor;
        // Beyond his reach, within the rush's.
        const float gap = range - 0.3f;
        // Against the fortress it is the halfling who is moved, so that the barricade lies at the
        // same gap as the orc and the building do in their cases.
        const float x = target == Target::Fortress ? field::kBarricadeX - gap : 0;
        if (target == Target::Unit) Dummy(kOrc, At(x + gap));
        if (target == Target::Building) {
            GimmickManager::Instance()
                ->GetObstacle(Enums::GimmickType::Neutral_Armory, At(x + gap))
                ->Get<Gimmick_NeutralArmory>()
                ->Initialized(Gimmick_NeutralArmory::kWeapons, {1, 1}, 1000, 0.1f);
        }
        auto& halfling = Spawn<HobbitWarrior>(kHalfling, At(x));
        // The web slows his walk, so covering a tenth of a second at full rush speed below shows
        // that the rush ignores it.
        halfling.GetSpiderWeb(5);
        Frames(3);
        ASSERT_EQ(halfling.CurrentState, State::Move);
        const float before = halfling.Position().x;
        Wait(0.1);
        EXPECT_EQ(halfling.isRush, rushes);
        EXPECT_EQ(halfling.rushFx->IsActiveSelf(), rushes);
        if (rushes) {
            EXPECT_NEAR(halfling.Position().x - before, 0.1 * rushSpeed, 0.02);
        }
    }
}

// The hawk's lightning look comes with its next life: one that spawns after the third choice flies and strikes with
// its lightning clips, one alive at the pick keeps its own, though its shots chain from then on.
TEST_F(UnitClassesTest, AHawksLightningLookComesWithItsNextSpawn) {
    using Clips = std::tuple<std::string, std::string, std::string>;
    auto& living = Spawn<Hawk>(kHawk, At(-2));
    const auto& lightning = Take(kHawk, 3);
    EXPECT_EQ(living.chainLightningCount, std::lrint(lightning.factor_2.factor));
    EXPECT_EQ(Clips(living.atkAnimName, living.idleAnimName, living.walkAnimName), Clips("attack", "idle", "walk"));
    auto& later = Spawn<Hawk>(kHawk, At(-1));
    EXPECT_EQ(Clips(later.atkAnimName, later.idleAnimName, later.walkAnimName), Clips("attack_l", "idle_l", "walk_l"));
    EXPECT_FLOAT_EQ(later.chainLightningRange, lightning.factor_1.factor);
}

// The wards' choice taken again in the battle sets their number afresh, and their glow goes with the first hit that one
// absorbs. Only the player's wizard lights his aura, from his first attack on.
TEST_F(UnitClassesTest, AWizardsWardsAreSetAfreshAndOnlyThePlayersWizardLightsHisAura) {
    auto& wizard = Spawn<Wizard>(kWizard, At(-1));
    const int wards = QuenUtility::RoundToInt(Take(kWizard, 2).factor_1.factor);
    ASSERT_GE(wards, 2);
    EXPECT_TRUE(wizard.specialDefence_shieldFx->IsActiveSelf());
    wizard.SetDamage(9999.0);
    // One hit costs one ward, and the glow goes out although wards are left.
    EXPECT_EQ(wizard.shieldCount, wards - 1);
    EXPECT_FALSE(wizard.specialDefence_shieldFx->IsActiveSelf());
    Take(kWizard, 2);
    EXPECT_EQ(wizard.shieldCount, wards);
    EXPECT_TRUE(wizard.specialDefence_shieldFx->IsActiveSelf());

    auto row = UnitConfig::UnitDict.at(kWizard);
    // The higher id makes this copy of the wizard's row an enemy, with the same class and the same
    // aura to light.
    row.unit_id += 2000;
    UnitConfig::UnitDict.Set(row.unit_id, row);
    auto& rival = Spawn<Wizard>(row.unit_id, At(1));
    EXPECT_FALSE(wizard.attackFx->IsActiveSelf());
    int attacks[2] = {};
    wizard.OnAttack.Add(wizard, [&] { ++attacks[0]; });
    rival.OnAttack.Add(rival, [&] { ++attacks[1]; });
    // Both have to attack before the auras are compared; a rival who had not yet struck would be
    // dark for the wrong reason.
    ASSERT_TRUE(WaitUntil([&] { return attacks[0] > 0 && attacks[1] > 0; }, 20));
    EXPECT_TRUE(wizard.attackFx->IsActiveSelf());
    EXPECT_FALSE(rival.attackFx->IsActiveSelf());
}

TEST_F(UnitClassesTest, ADiamondGolemLosesOnePointPerHit) {
    auto& golem = Dummy(kDiamondGolem, At(0), 5);
    // Four hits on 5 HP leave 1, however large the damage.
    for (int i = 0; i < 4; ++i) golem.SetDamage(Enums::AttackType::Range, 9999);
    EXPECT_EQ(Hp(golem), 1);
}

TEST_F(UnitClassesTest, ARiderChargesOnceForAHarderBlow) {
    const auto& charge = Take(kRider, 3);
    auto& rider = Spawn<HorseRiding>(kRider, At(-1.5f));
    // A rate below 0 rules out critical hits, which would upset the exact damage compared further
    // down.
    rider.stat->CriticalRate = -1;
    auto& orc = Dummy(kOrc, At(0.3f));
    rider.GetSpiderWeb(5);
    Wait(0.2);
    // Webbed as he is, he covers 0.2 s at the charge's own speed, its second factor.
    EXPECT_NEAR(rider.Position().x, -1.5 + 0.2 * charge.factor_2.factor, 0.12);
    ASSERT_TRUE(WaitUntil([&] { return Lost(orc) > 0; }));
    EXPECT_NEAR(Lost(orc), rider.stat->AttackPower * charge.factor_3.factor, 0.01);

    // Moving the orc away makes the rider walk again in the same life, and this time without a
    // charge.
    orc.GetNode().SetPosition(At(1.5f));
    ASSERT_TRUE(WaitUntil([&] { return rider.CurrentState == State::Move; }));
    Frames(3);
    EXPECT_FALSE(rider.isRush);
}

TEST_F(UnitClassesTest, AGoblinStrikesInPairsAndBringsKnights) {
    Take(kGoblin, 1);
    auto& goblin = Spawn(kGoblin, At(0));
    Dummy(kOrc, At(0.45f));
    const auto times = AttackTimes(goblin, 3);
    ASSERT_GE(times.size(), 3);
    const double strike = times[1] - times[0];
    EXPECT_LT(strike, goblin.stat->AtkSpd * 0.65);
    // The pair's second strike follows quickly; after it the full interval runs on top of one
    // strike. With a strike of 0.4 s and an interval of 1 s, attacks would start at 0, 0.4 and 1.8
    // s.
    EXPECT_NEAR(times[2] - times[1], strike + goblin.stat->AtkSpd, 0.06);

    const auto summons = static_cast<int>(Take(kGoblin, 2).factor_1.factor);
    // Starts at 1, so it summons once less than the choice asks for. With a factor of 5, four
    // summons would bring no knight and the fifth would.
    for (int i = 1; i < summons; ++i) Roster().GetUnit_Cycle(kGoblin);
    EXPECT_EQ(CountOf(kKnightGoblin), 0);
    Roster().GetUnit_Cycle(kGoblin);
    ASSERT_EQ(CountOf(kKnightGoblin), goblin.Row().spawn_num);
    // The last unit on the list is a knight who has just come, and he carries the first choice
    // that was taken for the goblins.
    EXPECT_TRUE(Roster().unitList.back().As<SpecialUnit>()->isSpecialChoice_1);
}

// The player's giants that fall are counted, since the third choice brings the next one sooner for each; an ogre, the
// enemy's giant, is not. A choice that only raises stats leaves the giant's special choices as they were.
TEST_F(UnitClassesTest, OnlyThePlayersFallenGiantsCountAndAStatsChoiceKeepsTheirSpecialOne) {
    const float stun = Take(kGiant, 1).factor_1.factor;
    auto& giant = Spawn<Giant>(kGiant, At(-2));
    const auto* stats = FindIf(NewChoiceConfig_AB::ChoiceAllDict, [](const auto& entry) {
        return entry.second.choice_type == Enums::NewChoiceType::Atk_Up;
    });
    ASSERT_NE(stats, nullptr);
    ChoiceManager_AB::Instance()->GetChoice(stats->first);
    EXPECT_TRUE(giant.isSpecialChoice_1);
    EXPECT_FALSE(giant.isSpecialChoice_2 || giant.isSpecialChoice_3);
    EXPECT_FLOAT_EQ(giant.StunTime, stun);

    for (const auto& [unitId, counted] : {std::pair(kGiant, 1), {kOgre, 0}}) {
        auto& unit = Spawn(unitId, At(0));
        // The count runs on through the battle, so each death is measured as a difference.
        const int before = ChoiceManager_AB::Instance()->giantDeathCount;
        Kill(unit);
        EXPECT_EQ(ChoiceManager_AB::Instance()->giantDeathCount - before, counted) << unitId;
    }
}

TEST_F(UnitClassesTest, ASapperBlastsTheGroundToHisRightUnlessExecuted) {
    const auto& keg = Take(kSapper, 1);
    auto& ahead = Dummy(kOrc, At(1.2f));
    auto& behind = Dummy(kOrc, At(-0.6f));
    auto& bat = Dummy(kBat, At(0.6f));
    // An execution removes him without the blast that his death otherwise sets off, so the orc
    // ahead stays whole.
    Dummy(kSapper, At(0)).ExecutedByGrimReaper();
    EXPECT_EQ(Lost(ahead), 0);
    EXPECT_TRUE(Roster().unitList.empty());

    auto& sapper = Dummy(kSapper, At(0));
    sapper.stat->CriticalRate = -1;
    Kill(sapper);
    // The blast is his attack times the row's second factor, raised by the share that the choice
    // adds.
    EXPECT_NEAR(Lost(ahead), sapper.stat->AttackPower * sapper.Row().factor_2 * (1 + keg.factor_1.factor), 0.01);
    // The orc stands to his left, and the bat hangs within the blast's length but in the air, so
    // neither may be hurt.
    EXPECT_EQ(Lost(behind) + Lost(bat), 0);
}

TEST_F(UnitClassesTest, AGolemRollsInBurnsAndFallsApart) {
    auto& golem = Spawn<Golem>(kGolem, At(-2));
    // While he rolls in he moves at twice his walking speed.
    EXPECT_EQ(golem.GetFinalMoveSpeed(), 2 * golem.stat->MoveSpeed);
    const auto& flames = Take(kGolem, 3);
    EXPECT_TRUE(golem.skeleton->IsPlaying("flame_roll"));
    // A stunned golem strikes no blows but goes on burning, so all that the orc loses is the
    // flames' work.
    golem.SetStun(30);
    auto& orc = Dummy(kOrc, At(-1.3f));
    // Two and a half intervals hold two burns and end midway to the third, so the frame in which
    // he is killed adds none.
    Wait(flames.factor_2.factor * 2.5);
    const double burnt = Lost(orc);
    EXPECT_NEAR(burnt, 2 * golem.stat->AttackPower * flames.factor_1.factor, 0.01);

    // Both choices are taken while he is alive and show only in his death: one gives the number of
    // minis, the other the force of the blast.
    const auto& split = Take(kGolem, 1);
    const auto& blast = Take(kGolem, 2);
    Kill(golem);
    EXPECT_EQ(CountOf(kMiniGolem), split.factor_1.factor);
    EXPECT_NEAR(Lost(orc) - burnt, golem.stat->AttackPower * (1 + blast.factor_1.factor), 0.01);
}

/// A split of a half golem rounds to the even count: two and a half make two, three and a half make four.
TEST_F(UnitClassesTest, AGolemSplitsIntoItsChoicesCountRoundedHalfToEven) {
    // The choice taken last is at the end of the list. Its row in the shared table is then edited
    // in place, and a golem's death reads the new factor.
    Take(kGolem, 1);
    auto& split = NewChoiceConfig_AB::ChoiceAllDict.at(ChoiceManager_AB::Instance()->ChoiceList.back());
    for (const auto& [factor, minis] : {std::pair{2.5f, 2}, {3.5f, 4}}) {
        SCOPED_TRACE(factor);
        // Clears the minis of the pass before, which would otherwise be counted again.
        Roster().ClearUnits(false);
        split.factor_1.factor = factor;
        Kill(Dummy(kGolem, At(0)));
        EXPECT_EQ(CountOf(kMiniGolem), minis);
    }
}

TEST_F(UnitClassesTest, AGuardianStunsOnHisFirstAdvanceAndNeverAttacks) {
    Take(kGuardian, 1);
    auto& guardian = Spawn(kGuardian, At(-2));
    auto& orc = Dummy(kOrc, At(0));
    EXPECT_TRUE(WaitUntil([&] { return orc.IsStun; }, 1.2));
    EXPECT_THAT(AttackTimes(guardian, 4), testing::IsEmpty());
    // The order itself is accepted, but the next frame takes him back to Idle.
    guardian.SetState(State::Attack);
    EXPECT_EQ(guardian.CurrentState, State::Attack);
    Frames(1);
    EXPECT_EQ(guardian.CurrentState, State::Idle);
    // Close enough to be stunned, but too late: the stun belongs to the first advance alone.
    auto& latecomer = Dummy(kOrc, guardian.Position() + Vec2{0, 0.4f});
    Wait(0.5);
    EXPECT_FALSE(latecomer.IsStun);
}

// The first advance stuns the troops it runs into, but no champion.
TEST_F(UnitClassesTest, AGuardiansFirstAdvanceStunsNoChampion) {
    Take(kGuardian, 1);
    auto& guardian = Spawn<GuardianKnight>(kGuardian, At(-2));
    // Champion and orc stand equally far from his line, one on either side, so only the champion's
    // rank can make the difference.
    auto& champion = Dummy(kOrc, At(0, -0.2f));
    champion.SetIsChampion();
    auto& orc = Dummy(kOrc, At(0, 0.2f));
    EXPECT_TRUE(WaitUntil([&] { return !guardian.isFirstMove; }, 1.5));
    EXPECT_TRUE(orc.IsStun);
    EXPECT_FALSE(champion.IsStun);
}

TEST_F(UnitClassesTest, AGoldenKnightGrowsWithTheKnightHero) {
    HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight).level = 7;
    Take(kKnight, 1);
    auto& guard = Spawn(kGoldenKnight, At(0));
    // The growth is read from the Knight's card, at the level of the knight hero.
    const float card = NewCardConfig::CardDict.at(NewCardConfig::GetCardId(kKnight)).GetStat(7);
    EXPECT_NEAR(guard.stat->AttackPower, guard.Row().atk * (1 + card) * (1 + GetBonusConfig::GetHeroBonus()), 0.001);
}

// A golden knight is as strong as the Knight card at the knight hero's level and at the card's promotion, with the
// heroes' bonus: a hero level or a promotion of 0 adds nothing, and no attack or HP choice reaches him, not even one
// made for him.
TEST_F(UnitClassesTest, AGoldenKnightGrowsWithTheKnightHerosLevelAndTheCardsPromotionAndNoChoice) {
    int choiceId = 0;
    for (const auto& [id, row] : NewChoiceConfig_AB::ChoiceAllDict) {
        const auto isBodily = [](const auto& factor) {
            return factor.type == Enums::StatType::Atk || factor.type == Enums::StatType::Hp;
        };
        // Whichever matching row comes last is kept; any choice for the knight that raises attack
        // or HP will do.
        if (row.IsForUnit() && row.require_unit_id == kKnight && (isBodily(row.factor_1) || isBodily(row.factor_2)))
            choiceId = id;
    }
    ASSERT_NE(choiceId, 0);
    // Points the choice at the golden knight before it is taken, so that the battle really holds a
    // bonus in his name.
    NewChoiceConfig_AB::ChoiceAllDict.at(choiceId).require_unit_id = kGoldenKnight;
    ChoiceManager_AB::Instance()->GetChoice(choiceId);
    // Without a bonus that counts for him, unchanged stats below would not show that he ignores
    // it.
    ASSERT_GT(ChoiceManager_AB::Instance()->GetStat(Enums::StatType::Atk, kGoldenKnight) +
                  ChoiceManager_AB::Instance()->GetStat(Enums::StatType::Hp, kGoldenKnight),
              0);

    auto& knightHero = HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight);
    auto& card = *CardDataArchive::Instance()->FindByUnit(kKnight);
    const auto& cardRow = NewCardConfig::CardDict.at(card.card_id);
    for (const auto& [level, promotion] : {std::pair{0, 0}, {7, 0}, {0, 1}, {7, 2}}) {
        SCOPED_TRACE(fmt::format("hero level {}, promotion {}", level, promotion));
        knightHero.level = level;
        card.promotion_level.SetValue(promotion);
        auto& guard = Spawn(kGoldenKnight, At(0));
        const auto tier = guard.Row().unit_tier;
        // Level 0 is not looked up in the card but stands for a plain factor of 1, as promotion 0
        // does below.
        const float byCard = level != 0 ? 1 + cardRow.GetStat(level) : 1;
        const float heroes = 1 + GetBonusConfig::GetHeroBonus();
        const float attackUp = promotion != 0 ? 1 + PromotionConfig::GetPromotionAtk(tier, promotion) : 1;
        const float hpUp = promotion != 0 ? 1 + PromotionConfig::GetPromotionHp(tier, promotion) : 1;
        EXPECT_NEAR(guard.stat->AttackPower, guard.Row().atk * byCard * attackUp * heroes, 0.01);
        EXPECT_NEAR(guard.stat->MaxHp, guard.Row().hp * byCard * hpUp * heroes, 1);
        // Stats are settled when he spawns, so each case needs him sent back and spawned anew.
        Roster().ReturnUnit(guard);
    }
}

TEST_F(UnitClassesTest, ABlacksmithShieldsTheNearestAndHimselfButNeverAlone) {
    auto& smith = Dummy<Dwarf_Blacksmith>(kBlacksmith, At(0), 100);
    // Alone, he lets his cooldown run out without forging and holds the skill ready, which is why
    // a single frame is enough once allies stand near.
    Wait(smith.skillCooltime + 1);
    EXPECT_EQ(smith.stat->Sp.Value(), 0);

    // The nearest of the three, but injured and therefore passed over for the knight at 0.7.
    auto& injured = Dummy(kKnight, At(0.5f));
    injured.SetInjury();
    auto& near = Dummy(kKnight, At(-0.7f), 200);
    auto& far = Dummy(kKnight, At(1.2f));
    Frames(1);
    // The shield is a share of the receiver's 200 HP, not of the smith's 100.
    EXPECT_NEAR(near.stat->Sp.Value(), 200 * smith.Row().factor_2, 0.01);
    EXPECT_GT(smith.stat->Sp.Value(), 0);
    EXPECT_EQ(far.stat->Sp.Value() + injured.stat->Sp.Value(), 0);
}

/// With no ally in reach that could take a shield, a hero beside him and a shielded knight, the blacksmith forges for
/// himself alone: a hero is never served, nor a unit that still has a shield.
TEST_F(UnitClassesTest, ABlacksmithServesNoHeroNorAShieldedAllyAndThenShieldsHimselfAlone) {
    auto& smith = Dummy<Dwarf_Blacksmith>(kBlacksmith, At(0), 100);
    const BaseUnit& hero = *Roster().GetHero(Enums::HeroType::Hero_Archer, At(-0.5f));
    auto& shielded = Dummy(kKnight, At(0.5f));
    shielded.SetShield(1);
    Wait(smith.skillCooltime + 0.2);
    EXPECT_EQ(hero.stat->Sp.Value(), 0);
    // Still the 1 that he was given: the forge neither tops up nor replaces a shield.
    EXPECT_EQ(shielded.stat->Sp.Value(), 1);
    EXPECT_NEAR(smith.stat->Sp.Value(), smith.stat->MaxHp * smith.Row().factor_2, 0.01);
}

TEST_F(UnitClassesTest, APriestHealsTheNearestWoundedAndNeverTheFortress) {
    const auto& bonus = Take(kPriest, 1);
    auto& whole = Dummy(kKnight, At(0.5f));
    auto& near = Dummy(kKnight, At(1));
    auto& far = Dummy(kKnight, At(1.5f));
    near.SetDamage(1000.0);
    far.SetDamage(1000.0);
    auto& priest = Spawn<Priest>(kPriest, At(0));
    ASSERT_TRUE(WaitUntil([&] { return Lost(near) < 1000; }));
    // One heal is the priest's attack raised by the choice's share. It is compared after the first
    // change, before a second heal can add to it.
    EXPECT_NEAR(Lost(near), 1000 - priest.stat->AttackPower * (1 + bonus.factor_1.factor), 0.01);
    EXPECT_EQ(Lost(far), 1000);

    // With every ally gone, only the fortress is left that he might turn to. The wait after this
    // lets a heal already begun run out before attacks are counted.
    for (auto* ally : {&whole, &near, &far}) Roster().ReturnUnit(ally);
    Wait(2);
    EXPECT_THAT(AttackTimes(priest, 8), testing::IsEmpty());
    EXPECT_EQ(priest.CurrentState, State::Idle);
}

// A priest walks to the nearest wounded ally, the injured soldier among them, but a heal reaches only the wounded who
// can be healed, nearest first and as many as it may: never one who is whole or the injured, and never one who has
// fallen between the choice and the heal.
TEST_F(UnitClassesTest, AHealReachesTheNearestWoundedButNeverTheWholeTheInjuredOrTheFallen) {
    auto& priest = Dummy<Priest>(kPriest, At(0));
    auto& injured = Dummy(kKnight, At(0.2f));
    auto& whole = Dummy(kKnight, At(0.3f));
    auto& near = Dummy(kKnight, At(0.5f));
    auto& far = Dummy(kKnight, At(0.8f));
    for (auto* ally : {&injured, &near, &far}) ally->SetDamage(1000.0);
    injured.isInjured = true;
    ASSERT_TRUE(priest.SearchTargetUnit());
    // The search for someone to walk to still returns the injured knight, the nearest who has lost
    // HP.
    EXPECT_EQ(&*priest.SearchTargetUnit(), &injured);

    const auto chosen = [&] {
        std::vector<const BaseUnit*> patients;
        for (const auto& patient : priest.healingTargetList) patients.push_back(&*patient);
        return patients;
    };
    // Each case pairs the most that a heal may reach with those it should choose. The last allows
    // five but finds only two who are wounded and can be healed.
    const std::pair<int, std::vector<const BaseUnit*>> reaches[] = {
        {1, {&near}}, {2, {&near, &far}}, {5, {&near, &far}}};
    for (const auto& [count, patients] : reaches) {
        priest.SearchHealingTarget(5, count);
        EXPECT_EQ(chosen(), patients) << count << " at most";
    }

    const double farLost = Lost(far), injuredLost = Lost(injured);
    // He is on the list from the search for five, and dies before the heal is given; the others on
    // it must still be served.
    Kill(near);
    priest.HealNearbyUnit(100);
    // Exactly 100 less: each patient gets the full amount, not a share of it.
    EXPECT_NEAR(Lost(far), farLost - 100, 0.01);
    EXPECT_EQ(Lost(injured), injuredLost);
    EXPECT_EQ(Lost(whole), 0);
}

TEST_F(UnitClassesTest, ATemplePriestsSpareHealComesLaterAndHisDeathHeals) {
    Take(kTemplePriest, 1);
    const auto& blessing = Take(kTemplePriest, 3);
    auto& priest = Dummy<TemplePriest>(kTemplePriest, At(0));
    auto& knight = Dummy(kKnight, At(1));
    knight.SetDamage(20.0);
    // Only 20 is missing, so 30 of the 50 is to spare and is kept for later.
    knight.GetHealed(50, priest);
    EXPECT_EQ(Lost(knight), 0);
    knight.SetDamage(1000.0);
    Wait(priest.healCount + 1.5);
    // The stored 30 comes once healCount seconds have passed: 1000 - 30 = 970.
    EXPECT_NEAR(Lost(knight), 970, 0.01);

    Kill(priest);
    EXPECT_NEAR(Lost(knight), 970 - blessing.factor_1.factor * priest.stat->AttackPower, 0.01);
}

TEST_F(UnitClassesTest, AVampireBatHealsAfterItsAttackUnlessFrozen) {
    Dummy(kKnight, At(0));
    auto& bat = Spawn(kVampireBat, At(1));
    bat.SetDamage(60.0);
    const auto attack = [&] { ASSERT_TRUE(WaitUntil([&] { return bat.CurrentState == State::Attack; })); };
    attack();
    // Freezing the bat in the middle of its attack cancels the heal at its end, so the 60 stays
    // lost.
    bat.SetFreeze(2);
    Wait(1.9);
    EXPECT_NEAR(Lost(bat), 60, 0.01);
    attack();
    ASSERT_TRUE(WaitUntil([&] { return bat.CurrentState != State::Attack; }));
    EXPECT_NEAR(Lost(bat), 60 - bat.stat->AttackPower * bat.Row().factor_1, 0.01);
}

TEST_F(UnitClassesTest, AFlytrapBurrowsPastTheFrontToBiteAShooter) {
    auto& knight = Dummy(kKnight, At(0));
    auto& archer = Dummy(kArcher, At(-2));
    auto& flytrap = Spawn<Flytrap>(kFlytrap, At(1));
    Wait(1.5);
    // Underground it cannot be chosen as a target, even by the knight right in its way.
    EXPECT_FALSE(Roster().GetTargetUnit(knight));
    ASSERT_TRUE(WaitUntil([&] { return Lost(archer) > 0; }));
    // It has to surface to bite, and from then on it can be fought again.
    EXPECT_EQ(Roster().GetTargetUnit(knight), &flytrap);
    EXPECT_EQ(knight.Position(), At(0));
}

// A flytrap digs in and out whole: asked to walk while it surfaces, it surfaces all the same and stands. On the surface
// and ready it bites at once; underground it bites once "idle_start" has played out.
TEST_F(UnitClassesTest, AFlytrapFinishesItsDigBeforeAnythingElseAndBitesAtOnceFromTheSurface) {
    auto& flytrap = Dummy<Flytrap>(kFlytrap, At(0));
    const double surfacing = flytrap.skeleton->Duration("idle_start"),
                 burrowing = flytrap.skeleton->Duration("idle_end");
    ASSERT_TRUE(flytrap.isAnimating && flytrap.skeleton->IsPlaying("idle_start"));
    // The order comes in the middle of the clip: it neither cuts the surfacing short nor is
    // carried out later, so he ends up in Idle.
    flytrap.SetState(State::Move);
    Wait(surfacing + 0.05);
    EXPECT_EQ(flytrap.flytrapState, Flytrap::FlytrapState::Surface);
    EXPECT_EQ(flytrap.CurrentState, State::Idle);

    // Set by hand so that the order to attack is not held up by the time between bites.
    flytrap.isAttackable = true;
    flytrap.SetState(State::Attack);
    EXPECT_EQ(flytrap.CurrentState, State::Attack);
    ASSERT_TRUE(WaitUntil([&] { return flytrap.CurrentState == State::Idle; }));

    flytrap.SetState(State::Move);
    Wait(burrowing + 0.05);
    ASSERT_EQ(flytrap.flytrapState, Flytrap::FlytrapState::Underground);
    flytrap.isAttackable = true;
    flytrap.SetState(State::Attack);
    EXPECT_TRUE(flytrap.skeleton->IsPlaying("idle_start"));
    // Stops 0.05 s short of the clip's end; the next wait ends 0.05 s past it, so the bite has to
    // start between the two.
    Wait(surfacing - 0.05);
    EXPECT_NE(flytrap.CurrentState, State::Attack);
    Wait(0.1);
    EXPECT_EQ(flytrap.CurrentState, State::Attack);
}

TEST_F(UnitClassesTest, AFreischutzFollowsThreeShotsWithABurstOfThree) {
    auto& marksman = Spawn(kFreischutz, At(-1));
    marksman.stat->CriticalRate = -1;
    auto& orc = Dummy(kOrc, At(1));
    std::vector<double> hits;
    // The lambda keeps the last HP it saw and notes each drop in tenths of the marksman's attack.
    // With an attack of 50, a drop of 40 is noted as 8.
    orc.AddHpOnChange(orc, [&, last = Hp(orc)](double hp) mutable {
        if (hp < last) hits.push_back(std::round((std::exchange(last, hp) - hp) / marksman.stat->AttackPower * 10));
    });
    ASSERT_TRUE(WaitUntil([&] { return hits.size() == 7; }));
    // Three full shots, then a burst of three at 0.8 of his attack, then the count begins again
    // with a full one.
    EXPECT_THAT(hits, testing::ElementsAre(10, 10, 10, 8, 8, 8, 10));
}

TEST_F(UnitClassesTest, AFreischutzStepsBackOnceAndCanDieDoingSo) {
    Take(kFreischutz, 2);
    // The two stand half a step to either side of the middle line, so the one orc sets off both
    // back steps.
    auto& survivor = Spawn<Freischutz>(kFreischutz, At(0, 0.5f));
    auto& victim = Spawn<Freischutz>(kFreischutz, At(0, -0.5f));
    auto& orc = Dummy(kOrc, At(0.6f));
    Frames(3);
    ASSERT_TRUE(survivor.backstepping && victim.backstepping);
    Kill(victim);
    EXPECT_FALSE(victim.IsActiveSelf());

    ASSERT_TRUE(WaitUntil([&] { return !survivor.backstepping; }));
    EXPECT_LT(survivor.Position().x, -0.4f);
    // Brings the orc just as close again; the step is spent, so he has to stand his ground.
    orc.GetNode().SetPosition(survivor.Position() + Vec2{0.6f, 0});
    Frames(3);
    EXPECT_FALSE(survivor.backstepping);
}

// A marksman keeps his back step while enemies stay beyond its range, and takes it at the first that comes within:
// deaf to every order on the way, he lands ready to shoot at once. A stun taken in the step holds him once he has
// landed.
TEST_F(UnitClassesTest, AFreischutzKeepsHisBackStepForTheFirstEnemyNearAndLandsReadyToShoot) {
    for (const bool stunned : {false, true}) {
        SCOPED_TRACE(stunned ? "stunned in the step" : "free");
        skirmish::StartOver();
        const float range = Take(kFreischutz, 2).factor_1.factor;
        auto& marksman = Spawn<Freischutz>(kFreischutz, At(-2));
        auto& orc = Dummy(kOrc, At(-2 + range + 0.5f));
        Wait(1);
        // A second with the orc half a step out of range must not use up the step.
        EXPECT_EQ(marksman.backstepCount, 1);

        orc.GetNode().SetPosition(marksman.Position() + Vec2{range - 0.2f, 0});
        ASSERT_TRUE(WaitUntil([&] { return marksman.backstepping; }, 0.1));
        // Makes him able to attack, so that nothing but the back step itself can be what turns the
        // orders away.
        marksman.isAttackable = true;
        for (const auto order : {State::Move, State::Attack, State::Idle}) marksman.SetState(order);
        EXPECT_EQ(marksman.CurrentState, State::Idle);
        if (stunned) marksman.SetStun(5);
        int shots = 0;
        marksman.OnAttack.Add(marksman, [&] { ++shots; });
        ASSERT_TRUE(WaitUntil([&] { return !marksman.backstepping; }, 3));
        Frames(3);
        // Three frames after landing he has fired once, with no new wait between shots; stunned,
        // not at all.
        EXPECT_EQ(shots, stunned ? 0 : 1);
        EXPECT_EQ(marksman.backstepCount, 0);
    }
}

TEST_F(UnitClassesTest, AWebOnAFreischutzRunsOutWhileHeStepsBack) {
    Take(kFreischutz, 2);
    auto& marksman = Spawn<Freischutz>(kFreischutz, At(0));
    marksman.GetSpiderWeb(5);
    const double webbed = Time::Elapsed();
    Dummy(kOrc, At(0.6f));
    Frames(3);
    ASSERT_TRUE(marksman.backstepping);
    ASSERT_TRUE(WaitUntil([&] { return !marksman.backstepping; }));
    // The web's remaining time must be 5 s less all the time since it was cast, the step included.
    EXPECT_NEAR(marksman.moveSpdDownCoolTime, 5 - (Time::Elapsed() - webbed), 0.05);
}

TEST_F(UnitClassesTest, ANinjaLeapsOnceAndDiesOfALethalHitInTheLeap) {
    auto& ninja = Dummy(kNinja, At(0), 100);
    auto& orc = Dummy(kOrc, At(2));
    ninja.SetDamage(1.0);
    EXPECT_EQ(ninja.Position(), At(-ninja.Row().factor_1));
    // In mid-leap he cannot be picked as a target, though damage dealt to him directly still
    // counts.
    EXPECT_FALSE(Roster().GetTargetUnit(orc));
    ninja.SetDamage(200.0);
    // The leap's clip plays out before he leaves the roster, so his death shows only after it.
    Wait(ninja.skeleton->Duration("skill_B1") + 0.1);
    EXPECT_TRUE(Roster().unitList.empty());
}

TEST_F(UnitClassesTest, ANinjaLogDrawsAttacksUntilItBreaks) {
    Roster().GenerateNinjaLog(At(0), 10);
    // The log takes about a second to come down and cannot be attacked before that.
    Wait(1.1);
    const auto log = Roster().GetTargetUnit(Spawn(kOrc, At(1))).As<NinjaLog>();
    ASSERT_TRUE(log);
    ASSERT_TRUE(WaitUntil([&] { return log->Hp <= 0; }));
    // It leaves the list of targets as soon as its HP is gone, while the object stays about a
    // second longer to break apart.
    EXPECT_TRUE(Roster().GetTotalMyUnitList().empty());
    Wait(1.1);
    EXPECT_FALSE(log->IsActiveSelf());
}

TEST_F(UnitClassesTest, ASamuraiParriesBlowsOnlyAndHisStunStillEnds) {
    Take(kSamurai, 3);
    auto& samurai = Dummy(kSamurai, At(0));
    // A chance of 1 makes him parry each blow that can be parried.
    samurai.stat->CountAtkPer = 1;
    samurai.SetStun(1);
    samurai.SetDamage(Dummy(kOrc, At(2)), 50, 0);
    // He strikes back even while stunned, which changes his state in the middle of the stun; the
    // end of the test checks that the stun still runs out.
    EXPECT_EQ(samurai.CurrentState, State::Attack);
    samurai.SetDamage(Dummy(kSkeleton, At(3)), 7, 0);
    // Only the skeleton's shot has cost him anything, so this also proves that the orc's 50 was
    // parried.
    EXPECT_EQ(Lost(samurai), 7);
    Wait(1.1);
    EXPECT_FALSE(samurai.IsStun);
}

TEST_F(UnitClassesTest, ANinjaLeapsFromTheFirstHitHeSurvivesEvenBehindHisShieldAndLandsInAPause) {
    struct Case {
        const char* story;
        float hp;
        double shield, hit;
        bool leaps;
    };
    for (const Case& c : {Case{"a scratch", 100, 0, 1, true},
                          {"a blow that his shield takes whole", 100, 50, 30, true},
                          {"a blow that kills him", 10, 0, 50, false}}) {
        SCOPED_TRACE(c.story);
        Roster().ClearUnits(true);
        auto& ninja = Dummy(kNinja, At(0), c.hp);
        if (c.shield > 0) ninja.SetShield(c.shield);
        ninja.SetDamage(c.hit);
        EXPECT_EQ(ninja.Position() == At(-ninja.Row().factor_1), c.leaps);
        // The shield takes its part first and HP the rest: a hit of 30 on a shield of 50 costs
        // nothing, and a hit of 50 on 10 HP leaves -40, as HP is not stopped at 0.
        EXPECT_EQ(Hp(ninja), c.hp - std::max(0.0, c.hit - c.shield));
    }

    auto& ninja = Dummy(kNinja, At(0), 100);
    ninja.SetDamage(1.0);
    // The leap runs in the Death state although he is alive, so that state alone does not mean
    // that a ninja has fallen.
    ASSERT_EQ(ninja.CurrentState, State::Death);
    BrackenfellManager::Instance()->IsGamePause(true);
    // The pause does not hold the leap: he lands after the clip's length in real time.
    Wait(ninja.skeleton->Duration("skill_B1") + 0.1);
    EXPECT_EQ(ninja.CurrentState, State::Idle);
    ninja.SetDamage(1.0);
    EXPECT_EQ(ninja.CurrentState, State::Idle) << "he leaps once in a life";
}

TEST_F(UnitClassesTest, ALogOfTenBreaksOnTheThirdBlowOfFourAndItsSecondsStandInAPause) {
    Roster().GenerateNinjaLog(At(0), 10);
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(1.5);
    EXPECT_TRUE(Roster().ninjaLogList.empty()) << "it falls onto the field in game time";
    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(1.1);
    ASSERT_EQ(Roster().ninjaLogList.size(), 1u);
    const auto log = Roster().ninjaLogList.front().As<NinjaLog>();

    std::vector<double> left;
    for (int blow = 0; blow < 4; ++blow) {
        log->SetDamage(Enums::AttackType::Melee, 4);
        left.push_back(log->Hp);
    }
    // 10 less 4 each time gives 6, 2 and -2. The fourth blow meets a broken log and changes
    // nothing.
    EXPECT_THAT(left, testing::ElementsAre(6, 2, -2, -2));
    EXPECT_TRUE(Roster().ninjaLogList.empty());
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(1.5);
    EXPECT_TRUE(log->IsActiveSelf()) << "it breaks in game time";
    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(1.1);
    EXPECT_FALSE(log->IsActiveSelf());
}

TEST_F(UnitClassesTest, ASamuraiParriesAboutOneBlowInFourWithHisChoiceAndNoShotEver) {
    constexpr int kBlows = 400;
    // Deals blows of 1 HP, notes after each whether it cost anything, and returns how many did
    // not. The check at its end makes sure that a blow costs exactly 1 or nothing.
    const auto parried = [&](BaseUnit& samurai, BaseUnit& attacker) {
        const double before = Lost(samurai);
        int taken = 0;
        for (int i = 0; i < kBlows; ++i) {
            const double lost = Lost(samurai);
            samurai.SetDamage(attacker, 1, 0);
            taken += Lost(samurai) > lost ? 1 : 0;
        }
        EXPECT_EQ(Lost(samurai) - before, taken);
        return kBlows - taken;
    };
    auto& orc = Dummy(kOrc, At(2));
    auto& skeleton = Dummy(kSkeleton, At(3));
    // With no chance to dodge on either side, a blow that costs nothing can only have been
    // parried.
    orc.stat->AvoidPer = skeleton.stat->AvoidPer = 0;

    auto& without = Dummy(kSamurai, At(0));
    without.stat->CountAtkPer = 1;
    without.stat->AvoidPer = 0;
    // Even with a chance of 1 he parries nothing until the choice is taken.
    EXPECT_EQ(parried(without, orc), 0);

    Take(kSamurai, 3);
    auto& with = Dummy(kSamurai, At(-0.5f));
    with.stat->CountAtkPer = 0.25f;
    with.stat->AvoidPer = 0;
    // A quarter of 400 is 100, give or take 40; the usual spread is about 9, so chance alone
    // hardly ever leaves that margin.
    EXPECT_NEAR(parried(with, orc), kBlows / 4, kBlows / 10);
    EXPECT_EQ(parried(with, skeleton), 0);
}

TEST_F(UnitClassesTest, AShielderBlocksShotsAndThrowsHammersAtFliers) {
    auto& shielder = Dummy<Shielder>(kShielder, At(0));
    shielder.SetDamage(Enums::AttackType::Melee, 100);
    shielder.SetDamage(Enums::AttackType::Range, 100);
    // The blow counts in full and the shot is cut by the row's second factor: at 0.5 the two would
    // cost 150.
    EXPECT_NEAR(Lost(shielder), 100 + 100 * (1 - shielder.Row().factor_2), 0.01);

    const auto& hammer = Take(kShielder, 3);
    shielder.stat->CriticalRate = -1;
    // The orc is nearer than the bat but on the ground, so the hammer has to pass it over.
    auto& orc = Dummy(kOrc, At(0.8f));
    auto& bat = Dummy(kBat, At(1.6f));
    ASSERT_TRUE(WaitUntil([&] { return Lost(bat) > 0; }, 3));
    EXPECT_NEAR(Lost(bat), shielder.stat->AttackPower * hammer.factor_1.factor, 0.01);
    EXPECT_EQ(Lost(orc), 0);
}

// Two shots half a second apart show the shield once, for 0.9 s from the first, and a blow shows none. With nothing in
// the air the hammer looks again every tenth of a second; raised at a flier that falls in its 1.3 s wind-up, it flies
// at another within 10 of it, or else bursts where it hangs.
TEST_F(UnitClassesTest, AShieldShowsOnceAtATimeAndAHammerRaisedAtAFallenFlierTakesTheNextOrBursts) {
    auto& shielder = Dummy<Shielder>(kShielder, At(0));
    const auto shows = [&] { return shielder.shieldFx->IsActiveSelf(); };
    shielder.SetDamage(Enums::AttackType::Melee, 100);
    EXPECT_FALSE(shows());
    shielder.SetDamage(Enums::AttackType::Range, 100);
    Wait(0.5);
    shielder.SetDamage(Enums::AttackType::Range, 100);
    // At 0.85 s the shield is still up and at 0.95 s it is gone. Had the second shot started it
    // afresh, it would have stayed until 1.4 s.
    Wait(0.35);
    EXPECT_TRUE(shows());
    Wait(0.1);
    EXPECT_FALSE(shows()) << "0.95 s after the first shot";

    const auto& hammer = Take(kShielder, 3);
    ASSERT_GT(hammer.factor_2.factor, 1) << "the time between throws";
    shielder.stat->CriticalRate = -1;
    // A raised hammer is already a missile in the scene, so this counts it through the wind-up as
    // well as the flight.
    const auto hammers = [] { return scene::Root().GetAllInChildren<Missile>().size(); };
    for (const bool isAnotherFlying : {false, true}) {
        SCOPED_TRACE(isAnotherFlying ? "another flier near" : "no other flier");
        // Outlasts the time between throws, so the shielder is ready again and only waits for
        // something to fly in.
        Wait(hammer.factor_2.factor + 0.5);
        auto& target = Dummy(kBat, At(1.6f));
        BaseUnit* other = isAnotherFlying ? &Dummy(kBat, At(-5)) : nullptr;
        Wait(0.12);
        EXPECT_EQ(hammers(), 1u) << "raised within a tenth of a second";
        Kill(target);
        ASSERT_TRUE(WaitUntil([&] { return hammers() == 0; }, 3));
        // With a second bat near, it takes the full throw; with none, the hammer has to vanish
        // without a target.
        EXPECT_NEAR(other ? Lost(*other) : 0, other ? shielder.stat->AttackPower * hammer.factor_1.factor : 0, 0.01);
    }
}

TEST_F(UnitClassesTest, AnEnemyWhoStrikesANumbingShieldIsSlowedForAWhile) {
    const auto& numbing = Take(kShielder, 1);
    auto& shielder = Dummy<Shielder>(kShielder, At(0));
    auto& orc = Spawn(kOrc, At(0.6f));
    const float interval = orc.stat->AtkSpd;
    ASSERT_TRUE(WaitUntil([&] { return Lost(shielder) > 0; }, 5));
    // The interval is divided by 1 plus the factor, so it takes a negative one to slow him: -0.2
    // would stretch 1 s to 1.25 s.
    EXPECT_FLOAT_EQ(orc.stat->AtkSpd, interval / (1 + numbing.factor_1.factor));
    // The orc would renew the slowing with each strike at the shield, so the shielder has to go
    // before it can run out.
    Kill(shielder);
    Wait(numbing.factor_2.factor + 0.1);
    EXPECT_FLOAT_EQ(orc.stat->AtkSpd, interval);
}

// A lancer measures from his spear and stops only for what stands on the line ahead of it within three quarters of
// his reach, the barricade too. Further off he walks on, though the enemy be within his reach, and a flier on that line
// does not stop him.
TEST_F(UnitClassesTest, ALancerStopsOnlyForWhatStandsOnTheLineAheadWithinThreeQuartersOfHisReach) {
    struct Foe {
        int unitId;
        /// From his spear, in shares of his reach.
        float ahead;
        float across = 0;
    };
    const struct {
        const char* story;
        std::vector<Foe> foes;
        /// Where the barricade stands when there are no foes, in shares of his reach.
        float barricade;
        bool stops;
    } cases[] = {
        {"the barricade at 0.8 of his reach", {}, 0.8f, false},
        {"the barricade at 0.7 of his reach", {}, 0.7f, true},
        {"an orc within his reach whose body begins past three quarters of it", {{kOrc, 0.96f}}, 0, false},
        {"an orc half his reach away", {{kOrc, 0.5f}}, 0, true},
        {"a bat low over the line before that far orc", {{kOrc, 0.96f}, {kBat, 0.4f, -0.5f}}, 0, false},
    };
    for (const auto& [story, foes, barricade, stops] : cases) {
        SCOPED_TRACE(story);
        skirmish::StartOver();
        auto& lancer = Spawn<Lancer>(kLancer, At(-1));
        const float reach = lancer.stat->AttackDistance;
        // His reach is measured from the attack module's node, not from his feet, so the distances
        // below add this offset.
        const Vec2 spear = lancer.attackModule->GetNode().Position() - lancer.Position();
        if (foes.empty()) {
            // There is no moving the barricade, so he is placed where it lies the wanted share of
            // his reach ahead of his spear.
            lancer.GetNode().SetPosition(
                {EnemyFortress().GetBarricadePoint().x - barricade * reach - spear.x, At(0).y});
        }
        for (const auto& [unitId, ahead, across] : foes) {
            Dummy(unitId, At(lancer.Position().x + spear.x + ahead * reach, across));
        }
        Frames(2);
        EXPECT_EQ(lancer.CurrentState != State::Move, stops);
    }
}

// The thrown spears count from the frame after the pick: a lancer walking at an orc beyond his thrust stops to throw.
TEST_F(UnitClassesTest, ALancerWhoTakesHisSpearsOnTheWayThrowsFromTheirRange) {
    auto& lancer = Spawn<Lancer>(kLancer, At(-2));
    const float thrust = lancer.stat->AttackDistance;
    // Out of reach of the thrust but, with the spears reaching more than 0.8 further, within that
    // of a throw.
    Dummy(kOrc, At(lancer.Position().x + thrust + 0.6f));
    Frames(2);
    ASSERT_EQ(lancer.CurrentState, State::Move);
    Take(kLancer, 3);
    EXPECT_GT(lancer.stat->AttackDistance, thrust + 0.8f);
    Frames(1);
    EXPECT_NE(lancer.CurrentState, State::Move);
    EXPECT_EQ(lancer.attackModule, lancer.rangeModule);
}

// Only with his second choice does a kill give him a bonus.
TEST_F(UnitClassesTest, ALancerEarnsHisKillBonusByThrustAndByThrow) {
    for (const auto& [hasBonus, throws] : {std::pair(true, false), {true, true}, {false, false}}) {
        // Drops the choices of the case before; without it the last case would still hold the
        // bonus that it must do without.
        skirmish::StartOver();
        if (hasBonus) Take(kLancer, 2);
        if (throws) Take(kLancer, 3);
        auto& lancer = Spawn<Lancer>(kLancer, At(-1));
        auto& grunt = Dummy(kGrunt, At(0.5f), 1);
        EXPECT_FALSE(lancer.isKill);
        ASSERT_TRUE(WaitUntil([&] { return grunt.IsDead(); }, 10));
        EXPECT_EQ(lancer.isKill, hasBonus) << "throws: " << throws;
    }
}

TEST_F(UnitClassesTest, ALancersKillBonusRestartsAndHisThrownSpearsReachFurther) {
    const auto& bonus = Take(kLancer, 2);
    auto& lancer = Spawn<Lancer>(kLancer, At(-3));
    const float attack = lancer.stat->AttackPower;
    lancer.SetKill();
    Wait(1);
    lancer.SetKill();
    // Ends 0.8 s after the first kill's bonus alone would have run out and 0.2 s before the
    // second's, so the raise must have been restarted. It is still a single raise: kills do not
    // add up.
    Wait(bonus.factor_3.factor - 0.2);
    EXPECT_NEAR(lancer.stat->AttackPower, attack * (1 + bonus.factor_1.factor), 0.01);
    Wait(0.4);
    EXPECT_EQ(lancer.stat->AttackPower, attack);

    const auto& spears = Take(kLancer, 3);
    // The choice sets the reach outright instead of adding to it.
    EXPECT_FLOAT_EQ(lancer.stat->AttackDistance, spears.factor_2.factor);
    skirmish::StartOver();
    // The same object comes back in the next battle, so the longer reach must have been reset to
    // the row's own.
    ASSERT_EQ(&Spawn<Lancer>(kLancer, At(0)), &lancer);
    EXPECT_EQ(lancer.stat->AttackDistance, lancer.Row().atk_range);
}

}  // namespace
}  // namespace bf
