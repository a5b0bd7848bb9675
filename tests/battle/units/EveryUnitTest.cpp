/*
 * Puts units of the army, the monsters and the heroes through two lives each: a unit is spawned,
 * made to act, loaded with conditions, killed, and spawned again. The second life is held against
 * measures and drawn figures taken at the start of the first, so state that outlives a death shows
 * up as a difference. PlayRows picks units by id and hands PlayTwoLives a function that spawns
 * them; heroes come through GetHero instead. PlayTwoLives empties both sides at its end, since the
 * next unit is judged on a bare field.
 */
#include "battle/combat/effects/UnitFxController.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/units/SkirmishTest.h"
#include "battle/units/classes/Healer.h"
#include "config/heroes/HeroConfig.h"
#include "config/units/NewCardConfig.h"

namespace bf {
namespace {

class EveryUnitTest : public SkirmishTest {
protected:
    /// It walks up and hurts an opponent, heals an ally, or, being a guardian, takes its stand.
    void ExpectActs(BaseUnit& unit) {
        const float ahead = unit.IsEnemy ? -1 : 1;
        const Vec2 start = unit.Position();
        const bool heals = dynamic_cast<Healer*>(&unit) || unit.HeroType == Enums::HeroType::Hero_Seraph;
        // An ally for a healer, an opponent for anyone else: an enemy healer (true == true) gets
        // an enemy, a fighter of the army (false == false) gets one too, and a healer of the army
        // (false == true) gets a knight.
        const bool otherIsEnemy = unit.IsEnemy == heals;
        auto& other = Dummy(otherIsEnemy ? kOrc : kKnight, start + Vec2{3.7f * ahead, 0.3f});
        if (heals) other.SetDamage(5000.0);

        const double before = Hp(other);
        const bool guards = unit.UnitType == Enums::UnitType::GuardianKnight;
        EXPECT_TRUE(WaitUntil([&] { return guards ? unit.CurrentState == State::Idle : Hp(other) != before; }, 12));
        EXPECT_EQ(Hp(other) > before, heals);
        EXPECT_GT((unit.Position().x - start.x) * ahead, 0);
        EXPECT_EQ(unit.IsFacingLeft(), unit.IsEnemy);
        Roster().ReturnUnit(other);
    }

    // The conditions overlap on purpose and the timed ones mostly last 60 s, so they still run at
    // the moment of death and the next life would show whatever death failed to clear.
    void ExpectDiesInEveryCondition(BaseUnit& unit) {
        unit.SetShield(5);
        unit.SetShieldBuff(1, 1);
        unit.SetForTheKing(60);
        unit.GetShielderAttack(-0.5f, 60);
        unit.SetBurn(1, 60);
        unit.GetSpiderWeb(60);
        unit.SetKnockBack(1, 60, true);
        unit.GetStiff();
        unit.SetFreeze(60);
        unit.SetInjury();
        unit.SetUnbeatable(60);
        unit.SetIsChampion();
        int deaths = 0;
        unit.OnDeath.Add(unit, [&] { ++deaths; });
        Kill(unit);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(unit.IsActiveSelf());
        EXPECT_FALSE(Contains(Roster().Side(unit.IsEnemy), &unit));
    }

    // HP has to stay first: PlayTwoLives reads it as measures[0].
    static std::vector<double> Measures(const BaseUnit& unit) {
        const Status& stat = *unit.stat;
        return {stat.Hp.Value(),     stat.Sp.Value(),         stat.MaxHp, stat.AttackPower, stat.AtkSpd,
                stat.AttackDistance, unit.GetFinalMoveSpeed()};
    }

    static std::vector<std::string> ShownFigures(const BaseUnit& unit) {
        std::vector<std::string> shown;
        for (const auto& view : unit.GetNode().GetAllInChildren<SkeletonRenderer>()) shown.push_back(view->Describe());
        return shown;
    }

    void PlayTwoLives(const std::function<BaseUnit&()>& spawn) {
        BaseUnit& unit = spawn();
        const auto measures = Measures(unit);
        const auto shown = ShownFigures(unit);
        ExpectActs(unit);
        ExpectDiesInEveryCondition(unit);
        // A death can bring units of its own, as a splitting golem does; left here, they would
        // join in the second life.
        for (const auto& leftBehind : Roster().Side(unit.IsEnemy)) Roster().ReturnUnit(leftBehind);

        // The roster has to hand back the very same object, or the checks below would read a unit
        // that is no longer in play.
        ASSERT_EQ(&spawn(), &unit);
        EXPECT_EQ(Measures(unit), measures);
        EXPECT_EQ(ShownFigures(unit), shown);
        EXPECT_FALSE(unit.IsCC() || unit.IsKnockBack || unit.IsUnbeatable || unit.isInjured || unit.IsChampion);
        EXPECT_EQ(unit.skeleton->black, SpineRenderController::NormalColor);
        EXPECT_TRUE(unit.hitBox->IsEnabled() && unit.circleColl->IsEnabled());
        ExpectActs(unit);
        EXPECT_GE(Hp(unit), measures[0]) << "still burning";
        Roster().ClearUnits(false);
        Roster().ClearUnits(true);
    }

    void PlayRows(int firstId, int lastId) {
        for (const auto& [id, row] : UnitConfig::UnitDict) {
            if (id < firstId || id > lastId) continue;
            SCOPED_TRACE(row.description);
            PlayTwoLives([id = id]() -> BaseUnit& { return Spawn(id, At(id > BaseUnit::kLastAllyId ? 2.9f : -2.9f)); });
        }
    }
};

TEST_F(EveryUnitTest, OfTheArmyActsDiesAndReturnsClean) { PlayRows(1, 1000); }

TEST_F(EveryUnitTest, OfTheArmyDoesSoWithAllItsSpecialChoices) {
    for (const auto& [cardId, card] : NewCardConfig::CardDict) {
        for (int number = 1; number <= 3; ++number) Take(card.unit_id, number);
    }
    PlayRows(1, 1000);
}

TEST_F(EveryUnitTest, OfTheMonstersChampionsAndBossesActsDiesAndReturnsClean) { PlayRows(1001, 19999); }

TEST_F(EveryUnitTest, OfTheArmyAlsoFightsForTheEnemyButLearnsNoChoices) {
    // Added to a card's unit id, it makes a copy of the row that fights for the enemy: the
    // knight's 3 becomes 2003.
    constexpr int kTurncoat = 2000;
    for (const auto& [cardId, card] : NewCardConfig::CardDict) {
        auto row = UnitConfig::UnitDict.at(card.unit_id);
        row.unit_id += kTurncoat;
        UnitConfig::UnitDict.Set(row.unit_id, row);
        Take(card.unit_id, 3);
        EXPECT_FALSE(Spawn<SpecialUnit>(row.unit_id, At(0)).isSpecialChoice_3);
    }
    Roster().ClearUnits(true);
    PlayRows(kTurncoat, 2 * kTurncoat);
}

TEST_F(EveryUnitTest, OfTheHeroesActsDiesAndIsDeployedAfresh) {
    for (const auto& [type, row] : HeroConfig::HeroDict) {
        SCOPED_TRACE(EnumName(type));
        PlayTwoLives([type = type]() -> BaseUnit& { return *Roster().GetHero(type, At(-2.9f)); });
    }
}

}  // namespace
}  // namespace bf
