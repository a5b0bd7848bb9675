/*
 * Casts skills into a running skirmish and reads their effect from lost health, freeze and buff
 * flags, unit stats and use counts. Damage, durations and squad sizes come from the skill data
 * archive, so the expectations follow the data. One fixture casts straight through the skill
 * manager at a field position; the one built on it presses, drags and releases the on-screen
 * button, which brings in time scale, area circle and tint. Effects unfold over simulated time, so
 * the order and length of the waits are part of what is tested.
 */
#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/SkillDrag.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/SkirmishTest.h"
#include "battle/units/field/GameBoard.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace bf {
namespace {

using Enums::Skill;

class Skills : public SkirmishTest {
protected:
    static SkillDataArchive& Numbers() { return *SkillDataArchive::Instance(); }
    static int Casts(Skill skill) { return SkillManager::Instance()->GetSkillCont(skill)->SkillUseCount; }

    void Cast(Skill skill, Vec2 position) {
        // Gives units placed just before the cast two frames in the battle before the skill looks
        // for targets.
        Frames(2);
        SkillManager::Instance()->GetSkill(skill, position);
    }
};

TEST_F(Skills, TheMeteorStrikesEnemiesInItsCircleFourTimes) {
    const BaseUnit& inside = Dummy(kOrc, At(0.5f));
    const BaseUnit& outside = Dummy(kOrc, At(2));
    const BaseUnit& ally = Dummy(kKnight, At(-0.5f));
    Cast(Skill::Meteor, At(0));
    Wait(0.6);
    EXPECT_EQ(Lost(inside), 0);
    Wait(0.9);
    // Arrives about 1.5 s after the cast, when two of the four strikes have landed. It takes the
    // other two, hence half of the damage, which is the total over all four.
    const BaseUnit& latecomer = Dummy(kOrc, At(0, -0.5f));
    Wait(2);
    EXPECT_NEAR(Lost(inside), Numbers().GetMeteorDamage(), 0.01);
    EXPECT_NEAR(Lost(latecomer), Numbers().GetMeteorDamage() / 2, 0.01);
    EXPECT_EQ(Lost(outside) + Lost(ally), 0);
}

// The meteor falls on the enemy's fortress as on its units, for its whole damage, but a ruin takes nothing more.
TEST_F(Skills, TheMeteorStrikesTheFortressUnlessItIsRuined) {
    Fortress& fortress = EnemyFortress();
    for (const auto& [isRuined, loss] : {std::pair{false, Numbers().GetMeteorDamage()}, {true, 0.0}}) {
        SCOPED_TRACE(isRuined ? "ruined" : "standing");
        // Health is filled up again because the standing round's loss would otherwise count in the
        // ruined one.
        fortress.Hp.SetValue(fortress.MaxHp);
        fortress.isRuined = isRuined;
        Cast(Skill::Meteor, At(fortress.GetNode().Position().x - 0.3f));
        Wait(3.5);
        EXPECT_NEAR(fortress.MaxHp - fortress.Hp.Value(), loss, 0.01);
    }
    fortress.isRuined = false;
}

TEST_F(Skills, TheFreezeSparesThoseInsideTheirFortress) {
    // The edge of the fortress that faces the field: its centre less half its collider's width.
    // The two spared orcs stand about 0.3 from the cast and the frozen one 0.5, so it is the
    // fortress that spares them and not their distance.
    const float front = EnemyFortress().GetNode().Position().x - EnemyFortress().Coll()->shape.size.x / 2;
    const BaseUnit& before = Dummy(kOrc, At(front - 0.5f));
    const BaseUnit& onTheLine = Dummy(kOrc, At(front, -0.3f));
    const BaseUnit& within = Dummy(kOrc, At(front + 0.3f));
    const BaseUnit& justPast = Dummy(kOrc, At(front + 0.05f, 0.3f));
    const BaseUnit& ally = Dummy(kKnight, At(front - 0.5f, -0.7f));
    Cast(Skill::Freeze, At(front));
    EXPECT_FALSE(within.IsFreeze || justPast.IsFreeze || ally.IsFreeze);
    // The two waits bracket the end of the freeze, 0.1 s before it and 0.1 s after.
    Wait(Numbers().GetFreezeDuration() - 0.1);
    EXPECT_TRUE(before.IsFreeze && onTheLine.IsFreeze);
    Wait(0.2);
    EXPECT_FALSE(before.IsFreeze);
}

TEST_F(Skills, TheRallyStrengthensTroopsAndHeroesForAWhile) {
    const BaseUnit& hero = *Roster().GetHero(Enums::HeroType::Hero_Archer, At(-0.5f));
    const BaseUnit& knight = Dummy(kKnight, At(0.3f));
    const BaseUnit& orc = Dummy(kOrc, At(0, -0.7f));
    const float attack = hero.stat->AttackPower;
    Cast(Skill::ForTheKing, At(0));
    EXPECT_NEAR(hero.stat->AttackPower, attack * (1 + Numbers().GetForTheKingEffect()), 0.01);
    EXPECT_TRUE(knight.IsForTheKingBuff);
    EXPECT_FALSE(orc.IsForTheKingBuff);
    Wait(Numbers().GetForTheKingDuration() + 0.1);
    // Compared exactly, so even a rounding error left by taking the bonus off again would fail.
    EXPECT_EQ(hero.stat->AttackPower, attack);
}

TEST_F(Skills, EveryBarrelLetsOutASquadOfStrongerHalflings) {
    Cast(Skill::Attack, At(1));
    // Cast through the manager, the second barrel is not held back by a cooldown as a second drag
    // of the button is, so two squads are due.
    Cast(Skill::Attack, At(1));
    ASSERT_TRUE(WaitUntil([] { return !Roster().unitList.empty(); }, 3));
    const BaseUnit& halfling = *Roster().unitList.front();
    EXPECT_NEAR(halfling.Position().x, 1, 0.4);
    EXPECT_FLOAT_EQ(halfling.stat->BaseAtk, halfling.Row().atk * (1 + Numbers().GetAttackSummonUnitEffect()));
    Wait(0.2);
    EXPECT_EQ(Count(Roster().unitList), 2 * Numbers().GetAttackSummonUnitCount());
}

TEST_F(Skills, TheSquadIsUnbeatableOnlyWithItsUpgradeAndOnlyForItsSeconds) {
    for (const int level : {0, 99}) {
        SCOPED_TRACE(level);
        // Empties the roster, so that the front unit below belongs to this round's squad.
        skirmish::StartOver();
        Numbers().SkillDict.at(Skill::Attack).level = level;
        const float seconds =
            Numbers().GetSkillUpgradeValue(Skill::Attack, Enums::SkillUpgrade::Ally_Unit_Unbeatable, true);
        // Guards the premise: level 0 must lack the upgrade and level 99 must have it, or the two
        // rounds would not differ.
        ASSERT_EQ(seconds > 0, level > 0);
        Cast(Skill::Attack, At(1));
        ASSERT_TRUE(WaitUntil([] { return !Roster().unitList.empty(); }, 3));
        BaseUnit& halfling = *Roster().unitList.front();
        halfling.SetDamage(Enums::AttackType::Melee, 5.0);
        EXPECT_EQ(Lost(halfling), seconds > 0 ? 0 : 5);
        if (seconds == 0) continue;
        Wait(seconds + 0.1);
        halfling.SetDamage(Enums::AttackType::Melee, 5.0);
        // 5 and not 10, since the first hit, taken while unbeatable, cost nothing.
        EXPECT_EQ(Lost(halfling), 5);
    }
}

TEST_F(Skills, CastsUnderWayDoNotReachTheNextBattle) {
    Cast(Skill::Attack, At(0));
    Cast(Skill::Meteor, At(0));
    skirmish::StartOver();
    const BaseUnit& orc = Dummy(kOrc, At(0));
    // Longer than the 3.5 s in which a meteor deals its whole damage, so a leftover one would have
    // hit the orc by now.
    Wait(4);
    EXPECT_EQ(Lost(orc), 0);
    EXPECT_TRUE(Roster().unitList.empty());
    EXPECT_EQ(Casts(Skill::Meteor), 0);
}

class SkillDragging : public Skills {
protected:
    void SetUp() override {
        Skills::SetUp();
        // Aiming turns field points into pixels through the camera, so a moving one would shift
        // the target under the finger.
        Wait(6);  // the camera comes to rest
        MainBattleUIController::Instance()->AddSkillButton(Skill::Freeze);
        orc = Dummy(kOrc, At(1));
        Wait(0.5);
    }

    // Searches the scene at each call and is null when no circle is there, which is how the tests
    // see that it has gone.
    static Ref<SkillAreaSprite> Circle() { return scene::Find<SkillAreaSprite>(); }

    void PickUp() {
        const auto button = MainBattleUIController::Instance()->GetSkillButton(Skill::Freeze);
        Press(Screen::ToPixel(Canvas::WorldToScreen(button->GetNode().Position())));
    }
    // Takes the point where the skill should land and puts the finger the lift below it, because
    // the circle floats above the finger.
    void AimAt(Vec2 point) {
        MoveTo(Screen::ToPixel(Camera::Main()->WorldToScreen(point - Vec2{0, SkillDrag::kLift})));
        Frames(2);
    }
    bool IsTinted() const { return orc->skeleton->black != SpineRenderController::NormalColor; }

    Ref<BaseUnit> orc;
};

TEST_F(SkillDragging, SlowsTheBattleShowsTheAreaAndCastsAboveTheFinger) {
    PickUp();
    AimAt(At(0, -3));
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
    EXPECT_TRUE(Circle()->redAreaObject->IsActiveSelf());
    EXPECT_FALSE(IsTinted());
    AimAt(At(1));
    EXPECT_TRUE(Circle()->greenAreaObject->IsActiveSelf());
    EXPECT_LT(Distance(Circle()->GetNode().Position(), At(1)), 0.02);
    EXPECT_TRUE(IsTinted());

    Release();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Circle());
    EXPECT_TRUE(orc->IsFreeze);

    PickUp();
    AimAt(At(1));
    EXPECT_EQ(Time::Scale(), 1) << "it is cooling down";
    Release();
    EXPECT_EQ(Casts(Skill::Freeze), 1);
}

TEST_F(SkillDragging, CastsNothingOffTheLaneInAPauseOrAfterTheBattle) {
    // The pause expects 0 because ending the drag's slow motion must not set a paused battle
    // going. The ended battle comes last, as it is not undone and a later round could not play on.
    const std::pair<Action, float> interruptionsAndTimeScales[] = {
        {[this] { AimAt(At(1, 1.3f)); }, 1},
        {[] { BrackenfellManager::Instance()->IsGamePause(true); }, 0},
        {[] { GameManager::Instance()->SetGameState(Enums::GameState::End); }, 1},
    };
    for (const auto& [interrupt, timeScale] : interruptionsAndTimeScales) {
        PickUp();
        AimAt(At(1));
        interrupt();
        Release();
        EXPECT_EQ(Time::Scale(), timeScale);
        EXPECT_FALSE(orc->IsFreeze || IsTinted() || Circle());
        BrackenfellManager::Instance()->IsGamePause(false);
    }
}

// The lane takes a cast from a finger on it, up to 3.5 to either side of the field's centre, 2.15 below it and 0.13
// above it, and none from a finger just beyond; the circle is drawn at 0.85 times the skill's radius a side, one unit
// above the finger, and the units under it take their tint whether it is green or red.
TEST_F(SkillDragging, TheLaneTakesACastFromAFingerJustWithinItsEdgesAndNoneFromOneJustBeyond) {
    const Vec2 center = GameBoard::Instance()->FieldCenter();
    const float radius = Numbers().GetSkillArea(Skill::Freeze);
    // Each pair straddles one edge closely: 3.45 and 3.55 around 3.5, 0.1 and 0.18 around 0.13,
    // -2.12 and -2.2 around -2.15.
    const std::pair<Vec2, bool> fingersAndCasts[] = {
        {{-3.45f, -1}, true}, {{-3.55f, -1}, false}, {{3.45f, -1}, true}, {{3.55f, -1}, false},
        {{0, 0.1f}, true},    {{0, 0.18f}, false},   {{0, -2.12f}, true}, {{0, -2.2f}, false},
    };
    for (const auto& [finger, casts] : fingersAndCasts) {
        SCOPED_TRACE(fmt::format("a finger at {} {} from the centre", finger.x, finger.y));
        // Sets the button up afresh, so that the cooldown from an earlier round's cast does not
        // block this drag.
        MainBattleUIController::Instance()->GetSkillButton(Skill::Freeze)->SetSkillButton(Skill::Freeze);
        const int before = Casts(Skill::Freeze);
        // AimAt takes the lift off again, so the finger ends exactly at its offset from the
        // centre.
        const Vec2 cast = center + finger + Vec2{0, SkillDrag::kLift};
        orc->GetNode().SetPosition(cast);
        Wait(0.1);  // its body follows at the next step of the physics
        PickUp();
        AimAt(cast);
        EXPECT_EQ(Circle()->greenAreaObject->IsActiveSelf(), casts);
        EXPECT_NEAR(Circle()->GetNode().Scale().x, 2 * 0.425f * radius, 1e-4);
        EXPECT_TRUE(IsTinted());
        Release();
        EXPECT_EQ(Casts(Skill::Freeze) - before, casts ? 1 : 0);
        // Outlasts the freeze, so the next round starts with an orc that is neither frozen nor
        // tinted.
        Wait(Numbers().GetFreezeDuration() + 0.5);
        EXPECT_FALSE(IsTinted());
    }
}

}  // namespace
}  // namespace bf
