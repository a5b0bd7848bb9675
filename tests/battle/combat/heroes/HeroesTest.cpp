/*
 * Deploys heroes into a live skirmish and checks when their skills come, what they deal or heal,
 * and what is left after a stun, a death or a new battle. Deploy writes the level to the shared
 * HeroDataArchive and then asks the roster for the hero, which takes its stats and skill rows from
 * the configuration at that moment. Many tests then hold the hero still until its gauge is full,
 * place dummies at chosen distances and compare their losses with multiples of its attack power.
 * The expected factors are mostly read from HeroTraitConfig and not written out.
 */
#include "battle/combat/effects/WorldTree.h"
#include "battle/combat/heroes/KreekHero.h"
#include "battle/combat/heroes/SeraphHero.h"
#include "battle/combat/heroes/WhirlwindHero.h"
#include "battle/units/SkirmishTest.h"
#include "config/heroes/HeroConfig.h"
#include "data/roster/HeroDataArchive.h"

namespace bf {
namespace {

using Enums::HeroType;

class Heroes : public SkirmishTest {
protected:
    // The level has to be stored before GetHero, which builds the stats from it. Critical hits are
    // switched off because losses are compared to within 0.01. Class gives a test access to the
    // members of a particular hero.
    template <class Class = Hero>
    static Class& Deploy(HeroType type, Vec2 position, int level = 1) {
        HeroDataArchive::Instance()->HeroDict.at(type).level = level;
        auto& hero = *Roster().GetHero(type, position).As<Class>();
        hero.stat->CriticalRate = 0;
        return hero;
    }

    /// The skill as the hero's level 1 has it.
    static HeroTraitConfig::Trait FirstSkill(HeroType type) {
        // The last reached row counts. There must be at least one, since back() on an empty list
        // is undefined.
        return HeroTraitConfig::GetReachedTraits(type, 1, HeroTraitConfig::TraitType::FirstSkillUpgrade).back();
    }

    /// Out of reach until the skill is ready, so that no ordinary attack mixes with it.
    void WaitOutOfReach(Hero& hero) {
        hero.stat->MoveSpeed = 0;
        // The first fill takes 3 s, so the gauge has just become full. MoveSpeed stays 0
        // afterwards, and a test that wants the hero to walk must set it again.
        Wait(3.1);
    }

    static int GoldenKnights() {
        return std::ranges::count(Roster().unitList, kGoldenKnight, [](const auto& unit) { return unit->UnitId; });
    }
};

TEST_F(Heroes, EverySkillIsReadyAfterThreeSecondsInEveryLifeEvenOneCutShortMidSkill) {
    for (const HeroType type : {HeroType::Hero_Knight, HeroType::Hero_Whirlwind, HeroType::Hero_Wizard,
                                HeroType::Hero_Kreek, HeroType::Hero_Seraph}) {
        // The second life shows that nothing of the first, which ends during or just after the
        // skill, delays or hastens the next fill.
        for (int life = 0; life < 2; ++life) {
            SCOPED_TRACE(EnumName(type));
            Hero& hero = Deploy(type, At(-1));
            // An orc close by and a badly wounded knight give both striking and healing skills
            // something to act on, so that the full gauge is spent.
            Dummy(kOrc, At(-0.3f));
            Dummy(kKnight, At(-1, 0.6f)).SetDamage(5000.0);
            int fills = 0;
            float gauge = 0;
            hero.SetSkillUsableAction(hero, [&] { ++fills; });
            hero.SetSkillGaugeChangeAction(hero, [&](float share) { gauge = share; });
            Wait(2.9);
            EXPECT_EQ(fills, 0);
            // The first fill takes 3 s whatever the cooldown, so the gauge starts part full. With
            // a cooldown of 20 s, 0.1 s before the end it must read 1 - 0.1 / 20 = 0.995.
            EXPECT_NEAR(gauge, 1 - 0.1 / hero.GetSkillCooltime(), 0.01);
            Wait(0.2);
            EXPECT_EQ(fills, 1);
            // A gauge under one half or the skill's animation shows that the skill was used, and
            // the hero is killed at that moment.
            EXPECT_TRUE(WaitUntil([&] { return gauge < 0.5f || hero.skeleton->IsPlaying("skill"); }, 5));
            Kill(hero);
            EXPECT_FALSE(hero.IsActiveSelf());
            Roster().ClearUnits(false);
            Roster().ClearUnits(true);
        }
    }
}

TEST_F(Heroes, OneDeployedAgainComesBackWholeAtItsNewLevelAndDeafToItsLastLife) {
    Hero& first = Deploy(HeroType::Hero_Knight, At(-3), 1);
    int oldFills = 0;
    first.SetSkillUsableAction(first, [&] { ++oldFills; });
    first.SetDamage(50.0);
    Kill(first);
    EXPECT_FALSE(Roster().IsHeroAlive(HeroType::Hero_Knight));

    // The roster hands back the same object, so the wounds, the level's stats and the listeners of
    // the last life all have to be replaced on deployment.
    Hero& again = Deploy(HeroType::Hero_Knight, At(-3), 10);
    EXPECT_EQ(&again, &first) << "a hero keeps its place in the roster";
    EXPECT_EQ(Hp(again), again.stat->MaxHp);
    EXPECT_FLOAT_EQ(again.stat->BaseAtk, HeroConfig::HeroDict.at(HeroType::Hero_Knight).GetAtk(10));
    EXPECT_FLOAT_EQ(again.stat->BaseHp, HeroConfig::HeroDict.at(HeroType::Hero_Knight).GetHp(10));
    Wait(3.2);
    // The new life's gauge has filled by 3.2 s; a listener kept from the first life would have
    // counted it.
    EXPECT_EQ(oldFills, 0);
}

TEST_F(Heroes, OneSummonedByTapsUsesItsSkill) {
    ASSERT_TRUE(WaitUntil([] { return IsTappable("summonHero"); }, 120));
    SummonHero();
    ASSERT_TRUE(Roster().IsHeroAlive(HeroType::Hero_Knight));
    EXPECT_TRUE(WaitUntil([] { return GoldenKnights() > 0; }, 4));
}

TEST_F(Heroes, BelowItsSkillsLevelAHeroOnlyFights) {
    // Rows that opened at level 1 now open at 2, so a hero of level 1 has reached none. This must
    // come before Deploy, which reads the rows.
    for (auto& trait : HeroTraitConfig::TraitDict.at(HeroType::Hero_Knight)) trait.get_lv += 1;
    Hero& elian = Deploy(HeroType::Hero_Knight, At(-3));
    elian.SetSkillGaugeChangeAction(elian, [](float) { ADD_FAILURE() << "a gauge without a skill"; });
    Wait(5);
    EXPECT_FALSE(elian.UsableSkill());
    EXPECT_EQ(GoldenKnights(), 0);
}

TEST_F(Heroes, ElianSummonsTheMostKnightsOfHisTraitsEvenWhileStunned) {
    Hero& elian = Deploy(HeroType::Hero_Knight, At(-3), 30);
    // The stun outlasts the test, so both summonings happen under it.
    elian.SetStun(60);
    Wait(3.1);
    // The trait with the highest number sets the count; the numbers of the reached traits are not
    // added up.
    EXPECT_EQ(GoldenKnights(), 3);
    // The cooldown runs from the first cast, about 3 s in. This wait ends some 0.2 s before the
    // second one and the next wait some 0.2 s after it.
    Wait(elian.GetSkillCooltime() - 0.3);
    EXPECT_EQ(GoldenKnights(), 3);
    Wait(0.4);
    EXPECT_EQ(GoldenKnights(), 6);
}

TEST_F(Heroes, SylphHastensTheTroopsWhileSheLivesAndHerRangeGrowsToItsLimit) {
    const BaseUnit& knight = Dummy(kKnight, At(-3, 0.8f));
    const float interval = knight.stat->AtkSpd;
    Hero& sylph = Deploy(HeroType::Hero_Archer, At(-2), 30);
    // AtkSpd is the time between two attacks, so the bonus divides it: a bonus of 0.25 would turn
    // 1 s into 0.8 s.
    EXPECT_NEAR(knight.stat->AtkSpd, interval / (1 + HeroTraitConfig::GetAddAttackSpeed(HeroType::Hero_Archer)), 0.002);
    // The line above would also hold for a bonus of zero; this one rules that out.
    EXPECT_LT(knight.stat->AtkSpd, interval);

    Dummy(kOgre, At(0), 1e6f);
    sylph.stat->AttackDistance = 4.5f;
    Wait(4);
    // The growth is added to the 4.5 set after deployment, and it has ended at its limit by now.
    EXPECT_FLOAT_EQ(sylph.stat->AttackDistance, 4.5f + HeroTraitConfig::GetAddAtkRange(HeroType::Hero_Archer));
    Kill(sylph);
    // The comparison is exact: her death has to bring back the very interval that the knight had
    // before she came.
    EXPECT_EQ(knight.stat->AtkSpd, interval);
}

TEST_F(Heroes, KreekKeepsHisHeavyShellUntilItHasBeenFired) {
    auto& kreek = Deploy<KreekHero>(HeroType::Hero_Kreek, At(-3));
    WaitOutOfReach(kreek);
    const BaseUnit& ogre = Dummy(kOgre, At(-1));
    ASSERT_TRUE(WaitUntil([&] { return kreek.skeleton->IsPlaying("attack_2"); }, 1));
    // The stun breaks off the heavy shot before the shell has left. If the charge were spent when
    // the animation starts, the next shell would be an ordinary one.
    kreek.SetStun(1);
    Wait(1);
    EXPECT_TRUE(kreek.attackIntensify);

    ASSERT_TRUE(WaitUntil([&] { return Lost(ogre) > 0; }, 6));
    const double heavy = Lost(ogre);
    EXPECT_NEAR(heavy, kreek.stat->AttackPower * FirstSkill(HeroType::Hero_Kreek).factor_1, 0.01);
    // The second loss is taken apart from the first: the heavy shell costs attack times factor_1,
    // the one after it the plain attack power.
    ASSERT_TRUE(WaitUntil([&] { return Lost(ogre) > heavy; }, 6));
    EXPECT_NEAR(Lost(ogre) - heavy, kreek.stat->AttackPower, 0.01);
}

TEST_F(Heroes, KreekWithoutHisSkillHasNoGaugeToFill) {
    // At level 0 he has not reached the skill row that level 1 opens, so his cooldown reads
    // kIdleCooldown and no charge builds up.
    auto& kreek = Deploy<KreekHero>(HeroType::Hero_Kreek, At(-3), 0);
    EXPECT_FALSE(kreek.UsableSkill());
    EXPECT_EQ(kreek.GetSkillCooltime(), KreekHero::kIdleCooldown);
    int fills = 0;
    kreek.SetSkillUsableAction(kreek, [&] { ++fills; });
    Wait(KreekHero::kIntensifyCooldown);
    EXPECT_EQ(fills, 0);
    EXPECT_FALSE(kreek.attackIntensify);
}

TEST_F(Heroes, BritasSpinHitsTheGroundAroundHerAtEveryBeatAndCarriesHerOn) {
    auto& brita = Deploy<WhirlwindHero>(HeroType::Hero_Whirlwind, At(-2));
    WaitOutOfReach(brita);
    // The orcs stand 0.65 ahead and 0.7 behind, and the bat is nearer than both at 0.3. It flies,
    // so the spin must miss it all the same.
    const BaseUnit& ahead = Dummy(kOrc, At(-1.35f));
    const BaseUnit& behind = Dummy(kOrc, At(-2.7f));
    const BaseUnit& bat = Dummy(kBat, At(-2, -0.3f));
    ASSERT_TRUE(WaitUntil([&] { return brita.skillDir == SkillDir::Play; }, 1));
    Wait(1.1);  // three beats
    // A beat deals 0.15 of her attack power, so three make 0.45.
    EXPECT_NEAR(Lost(ahead), 3 * 0.15 * brita.stat->AttackPower, 0.01);
    EXPECT_EQ(Lost(behind), Lost(ahead));
    EXPECT_EQ(Lost(bat), 0);

    Roster().ClearUnits(true);
    // WaitOutOfReach had set the speed to 0. With the enemies gone nothing stops her, and she
    // covers 1 in a second while still spinning.
    brita.stat->MoveSpeed = 1;
    const float x = brita.Position().x;
    Wait(1);
    EXPECT_NEAR(brita.Position().x - x, 1, 0.1);
    EXPECT_TRUE(brita.skeleton->IsPlaying("skill"));
    // The spin lasts factor_1 seconds. With the 1.1 and 1 already waited this makes factor_1 +
    // 0.1, just past its end.
    Wait(FirstSkill(HeroType::Hero_Whirlwind).factor_1 - 2);
    EXPECT_EQ(brita.skillDir, SkillDir::CoolTime);
    EXPECT_EQ(brita.CurrentState, State::Move);
}

TEST_F(Heroes, ZairsLightningHitsItsTargetOnceAndSplashesAroundIt) {
    Hero& zair = Deploy(HeroType::Hero_Wizard, At(-3));
    WaitOutOfReach(zair);
    const BaseUnit& target = Dummy(kOrc, At(-1));
    // The splash is centred on the target: 1.3 away it still deals the full strike, 2.3 away
    // nothing. The target must not take the splash on top of its strike, or it would lose twice as
    // much.
    const BaseUnit& near = Dummy(kOrc, At(0.3f));
    const BaseUnit& far = Dummy(kOrc, At(1.3f));
    ASSERT_TRUE(WaitUntil([&] { return Lost(target) > 0; }, 3));
    const double strike = zair.stat->AttackPower * FirstSkill(HeroType::Hero_Wizard).factor_1;
    EXPECT_NEAR(Lost(target), strike, 0.01);
    EXPECT_NEAR(Lost(near), strike, 0.01);
    EXPECT_EQ(Lost(far), 0);
}

TEST_F(Heroes, AStunThatBreaksOffZairsSkillLeavesHisNextAttackOrdinary) {
    Hero& zair = Deploy(HeroType::Hero_Wizard, At(-3));
    WaitOutOfReach(zair);
    const BaseUnit& target = Dummy(kOrc, At(-1));
    ASSERT_TRUE(WaitUntil([&] { return zair.skeleton->IsPlaying("skill"); }, 1));
    zair.SetStun(0.05f);
    // The quick attack makes sure that an ordinary hit lands within the wait. Its damage would be
    // multiplied by factor_1 if the broken skill had left its mark.
    zair.stat->AtkSpd = 0.3f;
    ASSERT_TRUE(WaitUntil([&] { return Lost(target) > 0; }, 3));
    EXPECT_NEAR(Lost(target), zair.stat->AttackPower, 0.01);
}

TEST_F(Heroes, TheSeraphHealsOnlyTheNearestWounded) {
    std::vector<Ref<BaseUnit>> wounded;
    for (const float x : {-2.4f, -1.9f, -1.4f, -0.9f}) {
        wounded.push_back(Dummy(kKnight, At(x)));
        wounded.back()->SetDamage(1000.0);
    }
    const Hero& seraph = Deploy(HeroType::Hero_Seraph, At(-3));
    ASSERT_TRUE(WaitUntil([&] { return Lost(*wounded[0]) < 1000; }, 2));
    // The third knight, 1.6 from her, gets her full attack power back, while the fourth at 2.1
    // stays at a loss of 1000.
    EXPECT_NEAR(Lost(*wounded[2]), 1000 - seraph.stat->AttackPower, 0.01);
    EXPECT_EQ(Lost(*wounded[3]), 1000);
}

TEST_F(Heroes, AnAllyWhoFallsWhileTheSeraphsHealIsUnderWayIsNotRaised) {
    BaseUnit &falling = Dummy(kKnight, At(-2.4f)), &standing = Dummy(kKnight, At(-1.9f));
    falling.SetDamage(1000.0);
    standing.SetDamage(1000.0);
    const Hero& seraph = Deploy(HeroType::Hero_Seraph, At(-3));
    ASSERT_TRUE(WaitUntil([&] { return seraph.skeleton->IsPlaying("heal"); }, 2));
    // The heal is already playing but has not landed. The other knight's recovery then marks the
    // moment it lands, and only after that is the fallen one checked.
    Kill(falling);
    ASSERT_TRUE(WaitUntil([&] { return Lost(standing) < 1000; }, 2));
    EXPECT_LE(Hp(falling), 0);
}

TEST_F(Heroes, TheSeraphWithNobodyToHealWaitsAtTheEnemyBarricadeWithoutStriking) {
    const Hero& seraph = Deploy(HeroType::Hero_Seraph, At(-3));
    const auto gap = [&] { return std::abs(EnemyFortress().GetBarricadePoint().x - seraph.CenterAnchor().x); };
    ASSERT_TRUE(WaitUntil([&] { return gap() <= seraph.stat->AttackDistance; }, 40));
    // The extra time would let an attack on the barricade show in the fortress's hit points.
    Wait(3);
    EXPECT_EQ(seraph.CurrentState, State::Idle);
    EXPECT_LE(gap(), seraph.stat->AttackDistance);
    EXPECT_EQ(EnemyFortress().Hp.Value(), EnemyFortress().MaxHp);
}

TEST_F(Heroes, TheSeraphsTreeHealsTroopsButNoHeroesAndGoesWithTheBattle) {
    auto& seraph = Deploy<SeraphHero>(HeroType::Hero_Seraph, At(-3));
    const auto skill = FirstSkill(HeroType::Hero_Seraph);
    // What the tree heals is set as she comes: a buff that she takes later makes her heal attack stronger alone.
    const double heal = skill.factor_3 * seraph.stat->AttackPower;
    seraph.stat->AttackPower *= 2;
    WaitOutOfReach(seraph);
    BaseUnit& knight = Dummy(kKnight, At(-2));
    knight.SetDamage(1000.0);
    seraph.SetDamage(100.0);
    ASSERT_TRUE(WaitUntil([&] { return bool(seraph.skillModule->worldTree); }, 2));
    // The test keeps its own reference, because the module's is emptied when the battle starts
    // over.
    const auto tree = seraph.skillModule->worldTree;
    // While she is stunned her own healing attack cannot mix with the tree's.
    seraph.SetStun(60);
    // The first heal comes 1 s after the tree appears, so there is nothing at 0.9 s and one heal
    // at 1.1 s. The next follows after the period, factor_2.
    Wait(0.9);
    EXPECT_EQ(Lost(knight), 1000);
    Wait(0.2);
    EXPECT_NEAR(Lost(knight), 1000 - heal, 0.01);
    Wait(skill.factor_2);
    EXPECT_NEAR(Lost(knight), 1000 - 2 * heal, 0.01);
    EXPECT_EQ(Lost(seraph), 100);

    skirmish::StartOver();
    EXPECT_FALSE(tree->IsActiveSelf());
    EXPECT_FALSE(seraph.skillModule->worldTree);
    tree->WorldTreeReset();  // must not release it a second time
}

// Each skill row restates the whole skill: the last one reached sets the cooldown and the period, while the tree stands
// as long and heals as much as the best of them.
TEST_F(Heroes, TheSeraphsLastSkillRowSetsHerCooldownAndPeriodAndHerBestRowsTheTreesTimeAndHeal) {
    using Type = HeroTraitConfig::TraitType;
    auto& rows = HeroTraitConfig::TraitDict.at(HeroType::Hero_Seraph);
    // The rows are shared by all tests. They are put back as soon as she is deployed, before any
    // assertion can end the test, which works because she has read them by then.
    const auto kept = rows;
    rows = {{.get_lv = 1,
             .trait_type = Type::FirstSkillUpgrade,
             .factor_1 = 9,
             .factor_2 = 3,
             .factor_3 = 0.7f,
             .factor_cool = 12},
            {.get_lv = 1,
             .trait_type = Type::FirstSkillUpgrade,
             .factor_1 = 5,
             .factor_2 = 1,
             .factor_3 = 0.3f,
             .factor_cool = 20}};
    auto& seraph = Deploy<SeraphHero>(HeroType::Hero_Seraph, At(-3));
    rows = kept;
    // The cooldown of 20 and the period of 1 come from the second row, the standing time of 9 and
    // the heal of 0.7 from the first.
    EXPECT_EQ(seraph.GetSkillCooltime(), 20);

    WaitOutOfReach(seraph);
    BaseUnit& knight = Dummy(kKnight, At(-2));
    knight.SetDamage(1000.0);
    ASSERT_TRUE(WaitUntil([&] { return bool(seraph.skillModule->worldTree); }, 2));
    seraph.SetStun(60);
    const double heal = 0.7 * seraph.stat->AttackPower;
    Wait(1.1);
    EXPECT_NEAR(Lost(knight), 1000 - heal, 0.01);
    Wait(1);
    EXPECT_NEAR(Lost(knight), 1000 - 2 * heal, 0.01) << "a heal every second";
    // This is 9.6 s after the tree appeared. One second of growth and nine of healing make 10, so
    // it still stands here and is gone at 10.2 s; with the last row's 5 it would have gone at
    // about 6.
    Wait(7.5);
    EXPECT_TRUE(seraph.skillModule->worldTree) << "nine seconds of healing after its growth";
    Wait(0.6);
    EXPECT_FALSE(seraph.skillModule->worldTree);
}

}  // namespace
}  // namespace bf
