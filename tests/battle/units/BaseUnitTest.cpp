/*
 * Puts single units on a skirmish field and checks how they take hits, shields, crowd control and
 * death, how their stats are built from cards, stages and buffs, and how they attack, turn and
 * pick targets. Most tests set an effect, let Wait or Frames carry the battle just short of or
 * just past its end, and then read the unit's state. Expected stats are worked out from the config
 * tables or from the unit's own earlier values, so they follow a change of balance. Loops that try
 * several units in one place hand each back to the roster before the next.
 */
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/units/SkirmishTest.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/SkillDataArchive.h"

namespace bf {
namespace {

using BaseUnitTest = SkirmishTest;

TEST_F(BaseUnitTest, AHitMeetsDodgeInvulnerabilityCriticalAndArmourInTurn) {
    auto& attacker = Dummy(kKnight, At(-2));
    auto& target = Dummy(kOrc, At(2));
    // A dodge chance of 2 is above certainty, so the first hit must miss. It goes back to 0 before
    // the second hit, which leaves invulnerability alone to stop that one.
    target.stat->AvoidPer = 2;
    target.SetDamage(attacker, 100, 1);
    target.stat->AvoidPer = 0;
    target.SetUnbeatable(1);
    target.SetDamage(attacker, 100, 1);
    EXPECT_EQ(Lost(target), 0);

    // Outlasts the one second of invulnerability. The third hit is critical and then reduced by a
    // quarter: with a critical factor of 2 it would take 100 * 2 * 0.75 = 150.
    Wait(1.1);
    target.stat->DamageDecrease = -0.25f;
    target.SetDamage(attacker, 100, 1);
    EXPECT_DOUBLE_EQ(Lost(target), 100 * attacker.stat->CriticalDamage * 0.75);
}

TEST_F(BaseUnitTest, AShieldTakesDamageFirstAndBreaksWholeHoweverLarge) {
    auto& knight = Dummy(kKnight, At(0), 100000);
    const float attack = knight.stat->AttackPower;
    knight.SetShield(30000);
    // The buff of 1 adds the whole attack once more, hence twice the attack while the shield
    // holds. It must end with the shield, not with a timer.
    knight.SetShieldBuff(1, 0);
    knight.SetDamage(5000.0);
    EXPECT_EQ(knight.stat->Sp.Value(), 25000);
    EXPECT_NEAR(knight.stat->AttackPower, 2 * attack, 0.01);

    // The shield has 25000 left, so 25020 breaks it and the remaining 20 goes through to HP.
    knight.SetDamage(25020.0);
    EXPECT_EQ(knight.stat->Sp.Value(), 0);
    EXPECT_EQ(Hp(knight), 100000 - 20);
    EXPECT_EQ(knight.stat->AttackPower, attack);
}

// Damage in one frame adds up before death is settled: after two hits of 50 on 10 HP the orc still
// counts as alive, and the next frame removes it from the roster and calls OnDeath a single time.
TEST_F(BaseUnitTest, SeveralLethalHitsKillOnceAtTheEndOfTheFrame) {
    auto& orc = Dummy(kOrc, At(0), 10);
    int deaths = 0;
    orc.OnDeath.Add(orc, [&] { ++deaths; });
    orc.SetDamage(50.0);
    orc.SetDamage(50.0);
    EXPECT_FALSE(orc.IsDead());
    Frames(1);
    EXPECT_TRUE(Roster().enemyList.empty());
    EXPECT_EQ(deaths, 1);
}

// The choice lowers maximum HP by at least 40 percent and takes the same amount from current HP.
// Of 100 HP the wounded archer has 10 left and cannot pay 40, so it dies; the whole one pays and
// stands full at its new, lower maximum.
TEST_F(BaseUnitTest, AChoiceThatCostsMoreHpThanAWoundedUnitHasLeftEndsItsLife) {
    int costlyChoice = 0;
    for (const auto& [id, row] : NewChoiceConfig_AB::ChoiceAllDict) {
        const bool costsHp = row.factor_2.type == Enums::StatType::Hp && row.factor_2.factor <= -0.4f;
        if (row.require_unit_id == kArcher && row.choice_type == Enums::NewChoiceType::Unit_Product_Count_Up && costsHp)
            costlyChoice = id;
    }
    // Zero means that no row matched; without this stop the test would go on with a choice that
    // does not exist.
    ASSERT_NE(costlyChoice, 0);
    auto& wounded = Spawn(kArcher, At(-2, -0.5f));
    auto& whole = Spawn(kArcher, At(-2, 0.5f));
    const double fullHp = whole.stat->MaxHp;
    wounded.SetDamage(0.9 * fullHp);
    Frames(1);
    ASSERT_FALSE(wounded.IsDead());

    ChoiceManager_AB::Instance()->GetChoice(costlyChoice);
    Frames(1);
    EXPECT_TRUE(wounded.IsDead()) << "it stood with " << Hp(wounded) << " HP of " << wounded.stat->MaxHp;
    EXPECT_THAT(Roster().unitList, testing::ElementsAre(&whole));
    EXPECT_FALSE(whole.IsDead());
    EXPECT_NEAR(Hp(whole), whole.stat->MaxHp, 0.01);
    EXPECT_LT(whole.stat->MaxHp, fullHp);
}

// A null skin leaves the skin unchecked for that row. The champion and the king share the large
// gauge, but the aura belongs to the champion and the double size to the king.
TEST_F(BaseUnitTest, AnIdTellsTheSideGaugeAuraSizeAndSkin) {
    const struct {
        int id;
        bool isEnemy, hasLargeGauge, hasAura;
        float size;
        const char* skin;
    } cases[] = {{kKnight, false, false, false, 1, nullptr},
                 {kOrc, true, false, false, 1, "A"},
                 {kOrcChampion, true, true, true, 1, "A"},
                 {kOgreKing, true, true, false, 2, "default"}};
    for (const auto& rank : cases) {
        SCOPED_TRACE(rank.id);
        auto& unit = Dummy(rank.id, At(0));
        EXPECT_EQ(unit.IsEnemy, rank.isEnemy);
        EXPECT_EQ(unit.hpCont, rank.hasLargeGauge ? unit.heroBossHpCont : unit.normalUnitHpCont);
        EXPECT_EQ(unit.fxController->championAuroraFx->IsActiveSelf(), rank.hasAura);
        EXPECT_EQ(unit.GetNode().Scale().x, rank.size);
        if (rank.skin) {
            EXPECT_EQ(unit.skeleton->Skin(), rank.skin);
        }
        Roster().ReturnUnit(unit);
    }
}

// The freeze is set for 4 seconds and read after 1 and after 3, so a unit frozen at first but free
// later has had it cut short. The last flag of SetKnockBack lets the push reach higher ranks: it
// moves the champion, which the plain push does not, but still not the king or the troll.
TEST_F(BaseUnitTest, RankDecidesWhatCrowdControlReaches) {
    const struct {
        int id;
        bool frozenAfterOneSecond, frozenAfterThree, stunned, pushed, pushedWithBosses;
    } cases[] = {{kOrc, true, true, true, true, true},
                 {kOrcChampion, true, false, true, false, true},
                 {kOgreKing, true, false, false, false, false},
                 {kFrostTroll, false, false, false, false, false}};
    for (const auto& rank : cases) {
        SCOPED_TRACE(rank.id);
        auto& unit = Dummy(rank.id, At(0));
        unit.SetFreeze(4);
        Wait(1);
        EXPECT_EQ(unit.IsFreeze, rank.frozenAfterOneSecond);
        Wait(2);
        EXPECT_EQ(unit.IsFreeze, rank.frozenAfterThree);
        unit.SetStun(1);
        EXPECT_EQ(unit.IsStun, rank.stunned);
        unit.SetKnockBack(1, 0.5f, false);
        EXPECT_EQ(unit.IsKnockBack, rank.pushed);
        unit.SetKnockBack(1, 0.5f, true);
        EXPECT_EQ(unit.IsKnockBack, rank.pushedWithBosses);
        Roster().ReturnUnit(unit);
    }
}

// A second stun neither extends nor replaces a running one. The first ends at 2 seconds; the one
// set at 1 second would last until 4. At 1.9 the orc has not moved, and at 3.0 it has walked for
// one second.
TEST_F(BaseUnitTest, AStunnedUnitStandsUntilTheEarlierStunEnds) {
    auto& orc = Spawn(kOrc, At(2));
    orc.SetStun(2);
    Wait(1);
    orc.SetStun(3);
    Wait(0.9);
    EXPECT_EQ(orc.Position(), At(2));
    Wait(1.1);
    EXPECT_NEAR(orc.Position().x, 2 - orc.stat->MoveSpeed, 0.05);
}

// Burns run side by side, each with its own damage per second and length: 5 * 2 + 1 * 3 = 13. At
// 2.5 seconds the web and the first burn are over while the second keeps the flames showing until
// 3.
TEST_F(BaseUnitTest, AWebSlowsAndOverlappingBurnsAllRunOut) {
    auto& knight = Spawn(kKnight, At(-3));
    knight.GetSpiderWeb(2);
    EXPECT_FLOAT_EQ(knight.GetFinalMoveSpeed(),
                    knight.stat->MoveSpeed * (1 - UnitConfig::UnitDict.at(kSpider).factor_1));
    knight.SetBurn(5, 2);
    knight.SetBurn(1, 3);
    Wait(2.5);
    EXPECT_EQ(knight.GetFinalMoveSpeed(), knight.stat->MoveSpeed);
    EXPECT_TRUE(knight.fxController->BurnFx->IsActiveSelf());
    Wait(1);
    EXPECT_FALSE(knight.fxController->BurnFx->IsActiveSelf());
    EXPECT_EQ(Lost(knight), 13);
}

TEST_F(BaseUnitTest, AnAllysStatsFollowItsCardAndBuffs) {
    auto& card = *CardDataArchive::Instance()->FindByUnit(kGolem);
    card.level.SetValue(4);
    card.promotion_level.SetValue(1);
    GimmickManager::Instance()->SetGimmickBuff(0.5f, 0, 0, 0);

    // The mini golem has no card of its own.
    auto& pebble = Spawn(kMiniGolem, At(0));
    const float grown =
        (1 + NewCardConfig::CardDict.at(card.card_id).GetStat(4)) * (1 + GetBonusConfig::GetUnitBonus());
    // The closing 1.5 is the field's attack buff of 0.5 set above. HP has no such factor because
    // the second argument of that call is 0.
    const float attack = pebble.Row().atk * grown * (1 + PromotionConfig::GetPromotionAtk(Enums::Tier::Epic, 1)) * 1.5f;
    const float hp = pebble.Row().hp * grown * (1 + PromotionConfig::GetPromotionHp(Enums::Tier::Epic, 1));
    EXPECT_NEAR(pebble.stat->AttackPower, attack, 0.001);
    EXPECT_EQ(pebble.stat->MaxHp, std::floor(hp + 0.05f));
    EXPECT_EQ(pebble.skeleton->Skin(), "B");

    // The wound comes before the timed buff to show that the buff keeps the missing HP at 10, and
    // that its end takes no HP away.
    pebble.SetDamage(10.0);
    pebble.SetForTheKing(1);
    EXPECT_NEAR(pebble.stat->AttackPower, attack * (1 + SkillDataArchive::Instance()->GetForTheKingEffect()), 0.001);
    EXPECT_EQ(Lost(pebble), 10);
    const double raisedHp = Hp(pebble);
    Wait(1.1);
    EXPECT_NEAR(pebble.stat->AttackPower, attack, 0.001);
    EXPECT_EQ(Hp(pebble), raisedHp);
}

// A buff of 0 is no buff: the attack multiplier is then left out, not applied as nought. HP stays whole under a buff.
TEST_F(BaseUnitTest, AnAllysBuffsOfNoughtChangeNothingAndOthersMultiply) {
    BaseUnit& knight = Dummy(kKnight, At(0));
    const float attack = knight.stat->AttackPower, interval = knight.stat->AtkSpd;
    // Each row holds the attack buff, the pace buff and the factors expected from them. An attack
    // buff is itself the factor, so 1.5 gives 1.5, while a pace buff is added to one, so 0.2 gives
    // 1.2 and divides the interval between attacks.
    const std::tuple<float, float, float, float> cases[] = {{0, 0, 1, 1}, {1.5f, 0.2f, 1.5f, 1.2f}, {0, 0.2f, 1, 1.2f}};
    for (const auto& [attackBuff, paceBuff, attackFactor, paceFactor] : cases) {
        knight.Buff_ATK = knight.Buff_HP = attackBuff;
        knight.Buff_AtkSpd = paceBuff;
        knight.stat->UpdateSpec();
        EXPECT_NEAR(knight.stat->AttackPower, attack * attackFactor, 0.002) << attackBuff;
        EXPECT_FLOAT_EQ(knight.stat->AtkSpd, interval / paceFactor) << paceBuff;
        EXPECT_EQ(knight.stat->MaxHp, std::floor(knight.stat->MaxHp)) << attackBuff;
    }
}

// The stage and the wave multiply an orc's HP but are added to the diamond golem's: with a stage
// factor of 3 and a wave factor of 2, the orc has six times its row's HP and the golem 6 points
// more than its row.
TEST_F(BaseUnitTest, AnEnemysStatsFollowStageWaveAndChampionAura) {
    const float stage = BattleConfig::GetStage(GameManager::Instance()->CurrentStage()).state_multiple;
    const auto orc = Roster().GetUnit(kOrc, 2.f);
    const auto crystal = Roster().GetUnit(kDiamondGolem, 2.f);
    EXPECT_NEAR(orc->stat->MaxHp, orc->Row().hp * stage * 2, 0.001);
    EXPECT_NEAR(crystal->stat->MaxHp, crystal->Row().hp + stage * 2, 0.001);

    const auto& aura = HeroAuraConfig::heroAuraDict.at(2).aura_factor;
    // The fortress holds the flag, so it is set before the orc is told to take up the aura. The
    // aura changes attack and pace and leaves HP alone. The row gives attacks per second, the stat
    // the seconds between them, hence the division.
    EnemyFortress().IsChampionBuff = true;
    orc->SetOnOffChampionBuff();
    EXPECT_NEAR(orc->stat->AttackPower, orc->Row().atk * stage * 2 * aura.atk, 0.01);
    EXPECT_FLOAT_EQ(orc->stat->AtkSpd, 1 / (orc->Row().atk_spd * aura.atk_spd));
    EXPECT_NEAR(orc->stat->MaxHp, orc->Row().hp * stage * 2, 0.001);
}

TEST_F(BaseUnitTest, AttacksComeOnTheCadence) {
    auto& knight = Spawn(kKnight, At(0));
    Dummy(kOrc, At(0.5f));
    int attacks = 0;
    knight.OnAttack.Add(knight, [&] { ++attacks; });
    // The first attack comes at once and five more follow at intervals 1 to 5, six in all; the
    // extra half interval keeps the count away from a boundary.
    Wait(knight.stat->AtkSpd * 5.5);
    EXPECT_EQ(attacks, 6);
}

// A swing longer than the cooldown is played faster so that it ends with the cooldown; a shorter one is not slowed.
TEST_F(BaseUnitTest, ASwingIsHurriedToFitTheCooldownAndNeverSlowed) {
    for (const float cooldownPerSwing : {0.5f, 2.f}) {
        SCOPED_TRACE(cooldownPerSwing);
        auto& knight = Dummy(kKnight, At(0));
        // At half the swing's length the cooldown is then above 0.1 seconds, so the wait of swing
        // - 0.05 below stays positive.
        ASSERT_GT(knight.atkAnimLength, 0.2f);
        knight.stat->AtkSpd = knight.atkAnimLength * cooldownPerSwing;
        const float swing = std::min(knight.atkAnimLength, knight.stat->AtkSpd);
        // Refused while isAttackable is false, so the unit stays idle; the same call succeeds once
        // the flag is set.
        knight.SetState(State::Attack);
        EXPECT_EQ(knight.CurrentState, State::Idle);
        knight.isAttackable = true;
        knight.SetState(State::Attack);
        Wait(swing - 0.05f);
        EXPECT_EQ(knight.CurrentState, State::Attack);
        Wait(0.1f);
        EXPECT_EQ(knight.CurrentState, State::Idle);
        Roster().ReturnUnit(knight);
    }
}

TEST_F(BaseUnitTest, NothingLeadsOutOfDeathAndAFieldsBuffNeverTakesHpAway) {
    auto& knight = Spawn(kKnight, At(-3));
    knight.SetDamage(knight.stat->MaxHp / 2);
    const double wounded = Hp(knight);
    // The arguments used here are the allies' HP in second place and the enemies' in fourth. A
    // raise scales the HP a wounded ally has left, while a cut leaves an enemy's current HP at
    // 100.
    GimmickManager::Instance()->SetGimmickBuff(0, 0.5f, 0, 0);
    EXPECT_NEAR(Hp(knight), wounded * 1.5, 1);

    auto& orc = Dummy(kOrc, At(3), 100);
    GimmickManager::Instance()->SetGimmickBuff(0, 0, 0, -0.5f);
    EXPECT_EQ(Hp(orc), 100);
    Kill(orc);
    for (const State next : {State::Idle, State::Move, State::Attack}) {
        // Set on each pass so that a refused attack is due to death and not to a cooldown.
        orc.isAttackable = true;
        orc.SetState(next);
        EXPECT_EQ(orc.CurrentState, State::Death) << EnumName(next);
    }
}

TEST_F(BaseUnitTest, AUnitTurnsOnlyTowardAPointItDoesNotStandOn) {
    auto& knight = Dummy(kKnight, At(0));
    // The tiny distance has to come first: the knight starts facing right, and once the larger one
    // has turned it left, the check for no turn would fail.
    for (const auto& [behind, turns] : {std::pair(1e-6f, false), {1e-4f, true}}) {
        knight.TargetPos = knight.CenterAnchor() - Vec2{behind, 0};
        knight.SetDirection();
        EXPECT_EQ(knight.IsFacingLeft(), turns) << behind;
    }
}

// The knight passes over the bat beside it, which the archer does aim at. The second knight stands
// within reach of the barricade and chooses it although an orc is closer.
TEST_F(BaseUnitTest, TheFortressInReachComesFirstAndSwordsIgnoreFliers) {
    auto& knight = Spawn(kKnight, At(0));
    auto& archer = Spawn(kArcher, At(-0.5f));
    auto& bat = Dummy(kBat, At(0.5f));
    auto& siege = Spawn(kKnight, At(3, 1));
    Dummy(kOrc, At(3, 0.5f));
    Frames(1);
    EXPECT_NE(knight.RealTargetPos, bat.RealCenter());
    EXPECT_EQ(archer.RealTargetPos, bat.RealCenter());
    EXPECT_EQ(siege.RealTargetPos, EnemyFortress().GetBarricadePoint());
}

// With no enemies about, each unit walks up to the barricade and starts to attack at the edge of
// its reach, so the gap measured there is the reach itself. In fog an archer with a reach of 4
// would stop at 2.
TEST_F(BaseUnitTest, FogHalvesTheReachOfShootersOnly) {
    GimmickManager::Instance()->GetObstacle(Enums::GimmickType::Fog, {});
    for (const auto& [id, share] : {std::pair(kArcher, 0.5f), {kKnight, 1.f}}) {
        auto& unit = Spawn(id, At(0, id == kArcher ? 1 : -1));
        ASSERT_TRUE(WaitUntil([&] { return unit.CurrentState == State::Attack; }));
        EXPECT_NEAR(field::kBarricadeX - unit.Position().x, unit.stat->AttackDistance * share, 0.03);
    }
}

TEST_F(BaseUnitTest, ABossBodyIsImmovableOnlyForTheLifeThatAskedForIt) {
    const auto boss = Roster().GetUnit(kOgreKing, At(1), 500, 5);
    EXPECT_TRUE(boss->circleColl->isKinematic);
    Kill(*boss);
    // The ogre has to be the very object the king was, or the checks after this would say nothing
    // about what a reused unit keeps from its former life.
    ASSERT_EQ(Roster().GetUnit(kOgre, 1.f), boss);
    EXPECT_FALSE(boss->circleColl->isKinematic);
    EXPECT_EQ(boss->GetNode().Scale().x, 1);
}

TEST_F(BaseUnitTest, TheShortestWeaponReachesTheLargestBody) {
    const auto boss = skirmish::Dummy(kOgreKing, At(1));
    // Held in place, the boss cannot be pushed about by the goblin, which must land its hit from
    // wherever the large body stops it.
    boss->circleColl->isKinematic = true;
    Spawn(kGoblin, At(-1));
    EXPECT_TRUE(WaitUntil([&] { return Lost(*boss) > 0; }, 5));
}

}  // namespace
}  // namespace bf
