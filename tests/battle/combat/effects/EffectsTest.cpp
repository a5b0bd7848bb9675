/*
 * Plays the battle's visual effects through the shared FxManager and checks what they leave
 * behind: which nodes show, which clip runs, when an effect ends and whether its node serves
 * again. Ended effects stay as inactive children of the manager's node, so cases count children
 * for reuse and active renderers for what is on screen. Some effects act on the battle as well:
 * flame fields take HP from units, and the expected loss follows from duration, interval and
 * damage. Others belong to a unit, the HUD or the attack area display and are looked up there.
 */
#include <set>

#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/DOTField.h"
#include "battle/combat/effects/DefenceCoinDrop.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/GainFxController.h"
#include "battle/combat/effects/GoldLootFx.h"
#include "battle/combat/effects/OrderInLayerController.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/effects/WorldTree.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/units/SkirmishTest.h"
#include "battle/units/unit/UnitHitBox.h"
#include "config/battle/NeedXpLvConfig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

class BattleEffects : public SkirmishTest {
protected:
    static FxManager& Fx() { return *FxManager::Instance(); }
    // Gathers the skeletons of effects still playing; ended ones are left out although their nodes
    // remain.
    static auto Shown() { return Fx().GetNode().GetAllInChildren<SkeletonRenderer>(); }

    static void PlayEveryEffect(Vec2 at) {
        // These share one signature, a position alone, so pointers to them fit one loop. Effects
        // that need more arguments follow one by one, with times short enough for the three
        // seconds the first case waits.
        for (const auto play :
             {&FxManager::PlayCriticalFx, &FxManager::PlayDodgeFx, &FxManager::PlaySamuraiTextFx,
              &FxManager::GoblinExplosionFx, &FxManager::PlayGolemExplosionFx, &FxManager::PlayMusketStunFx,
              &FxManager::PlayDragonHitFx, &FxManager::PlayNinjaSkillFx, &FxManager::PlayBigFrogHitFx,
              &FxManager::PlayDragonFighterExplosionFx, &FxManager::PlayDragonFighterExcusionFx,
              &FxManager::PlayTemplePriestSpecialHealFx, &FxManager::PlayHawkLightningCoreFx,
              &FxManager::PlayShielderHammerExplosionFx, &FxManager::PlayTotemFireReadyFx, &FxManager::PlayGrimReaperFx,
              &FxManager::PlayCoinDropFx, &FxManager::PlayExpDropFx}) {
            (Fx().*play)(at);
        }
        for (const bool variant : {false, true}) {
            Fx().PlayWizardHitFx(variant, at, 1);
            Fx().PlayMusketFx(variant, at);
            Fx().PlaySamuraiFx(variant, at);
            Fx().PlayDiamondGolemHitFx(variant, at);
            Fx().PlayGiantSpecialAttackFx(variant, at);
            Fx().PlayHeroKreekHitFx(variant, at);
            Fx().PlayCannonExplosionFx(at, variant ? 2 : 1);
        }
        for (const char* skin : {"A", "B", "C"}) Fx().PlayRaidDragonBossFx(skin, at);
        Fx().PlayWizardExplosionFx(at, 1);
        Fx().PlayHawkChainLightningFx(at, {1, 1}, 2);
        Fx().PlayHeroWizardHitFx(at);
        Fx().PlayHeroWizardSkillFx(at);
        Fx().PlayPriestSoulFx("A", false, at, 1);
        Fx().GoblinSmallFx(at, 1, {});
        Fx().GoblinLargeFx(at, 1.5f, {});
        Fx().PlayDeatFx(at);
        Fx().PlayDamageTextFx(at, 12, Enums::DamageColor::White);
        Fx().GetGoblinSapperFlameField(at)->PlayDOTField(false, 1, 0.5f, 1, 0.5f);
        Fx().GetDragonFlameField(at)->PlayDOTField(false, 0, 0.5f, 1, 0.5f);
        Fx().PlaySeraphSkillFx(at, 1)->Initialized(false, 1, 1, 1, 1, false);
    }
};

TEST_F(BattleEffects, EveryOneHasItsClipEndsByItselfAndIsReused) {
    PlayEveryEffect(At(0));
    // The count after one full round is the size the pool needs. The second round plays at another
    // spot and must add no child, which holds only if the effects of the first round were given
    // back.
    const int built = Fx().GetNode().ChildCount();
    for (const auto& fx : Shown()) EXPECT_FALSE(fx->CurrentClip().empty()) << fx->Describe();
    Wait(3);
    for (const auto& child : Fx().GetNode().Children()) EXPECT_FALSE(child->IsActiveSelf()) << child->name;
    PlayEveryEffect(At(1));
    EXPECT_EQ(Fx().GetNode().ChildCount(), built);
}

TEST_F(BattleEffects, CounterTextsPiledOnOneSpotEachTakeTheirOwnDepth) {
    const Vec2 spot = At(0);
    for (int blow = 0; blow < 4; ++blow) {
        Fx().PlaySamuraiTextFx(spot);
        Fx().PlayWolfriderTextFx(spot);
    }
    std::set<float> depths;
    for (const auto& text : Shown()) {
        const float depth = text->GetNode().depth;
        EXPECT_GE(depth, spot.y);
        EXPECT_LE(depth, spot.y + 0.1f);
        depths.insert(depth);
    }
    EXPECT_EQ(Shown().size(), 8u);
    // Asks for more than one depth, not for eight, so two texts may share a depth without failing
    // the case. The bounds above keep each within 0.1 of the spot.
    EXPECT_GT(depths.size(), 1u) << "every text stood at the same depth";
}

TEST_F(BattleEffects, AMirroredOneFacesRightAgainInItsNextUse) {
    // The left turn comes first, so the right turn gets nodes whose x scale was left at -1 and
    // must set it back.
    for (const bool isLeft : {true, false}) {
        Fx().PlayDiamondGolemHitFx(isLeft, At(0));
        Fx().PlayPriestSoulFx("A", isLeft, At(0), 1);
        ASSERT_EQ(Shown().size(), 2u);
        for (const auto& fx : Shown()) EXPECT_EQ(fx->GetNode().Scale().x, isLeft ? -1 : 1);
        // Outlasts the soul's one second, so that both effects are free to be used again in the
        // next turn.
        Wait(1.1);
    }
}

TEST_F(BattleEffects, FlamesBurnTheOtherSideEveryIntervalAndOnlyTheDragonsReachesFliers) {
    const BaseUnit& orc = Dummy(kOrc, At(0.2f));
    const BaseUnit& bat = Dummy(kBat, At(0, -0.2f));
    const BaseUnit& knight = Dummy(kKnight, At(-0.4f));
    // With a duration of 1.7 and an interval of 0.5 each field burns three times, at 0.5, 1.0 and
    // 1.5 s. The orc loses 3 x 10 to the first field and 3 x 1 to the second, 33 in all; the bat
    // loses only the second field's 3.
    Fx().GetGoblinSapperFlameField(At(0))->PlayDOTField(false, 1.7f, 0.5f, 10, 0.5f);
    Fx().GetDragonFlameField(At(0))->PlayDOTField(false, 1.7f, 0.5f, 1, 0.4f);
    // Still inside the first interval: a field does not burn on being placed when its interval is
    // above zero.
    Wait(0.4);
    EXPECT_EQ(Lost(orc), 0);
    Wait(3);
    EXPECT_EQ(Lost(orc), 33);
    EXPECT_EQ(Lost(bat), 3);
    EXPECT_EQ(Lost(knight), 0);
}

TEST_F(BattleEffects, AFlameOfNoTimeBurnsNobodyButStillDiesDownAndOneOfNoIntervalBurnsTheOtherSideAtOnce) {
    struct Case {
        bool enemySide;
        float x, duration, interval;
        double orcLoses, knightLoses;
    };
    // The rows stand 1.5 apart, so that a flame of one row cannot touch the units of another. The
    // second row has neither time nor interval and burns nobody, so a duration of zero or less
    // outweighs the immediate burn that an interval of zero or less brings.
    for (const auto& [enemySide, x, duration, interval, orcLoses, knightLoses] : {
             Case{false, -2.25f, 0, 0.5f, 0, 0},
             Case{false, -0.75f, -1, 0, 0, 0},
             Case{false, 0.75f, 1, 0, 10, 0},
             Case{true, 2.25f, 1, -1, 0, 10},
         }) {
        const BaseUnit& orc = Dummy(kOrc, At(x + 0.2f));
        const BaseUnit& knight = Dummy(kKnight, At(x - 0.2f));
        const auto flame = Fx().GetGoblinSapperFlameField(At(x));
        flame->PlayDOTField(enemySide, duration, interval, 10, 0.5f);
        const auto what = ::testing::Message() << enemySide << " " << duration << " " << interval;
        // Checked with no time passed since PlayDOTField, so the 10 HP were taken inside that
        // call, and once only.
        EXPECT_EQ(Lost(orc), orcLoses) << what;
        EXPECT_EQ(Lost(knight), knightLoses) << what;
        if (duration <= 0) {
            EXPECT_TRUE(flame->GetNode().IsActiveInHierarchy()) << what;
            Wait(3);
            EXPECT_FALSE(flame->GetNode().IsActiveInHierarchy()) << what;
        }
    }
}

TEST_F(BattleEffects, AFlameSparesAUnitWithinTheFortressOutsideTheRaidOnly) {
    for (const auto mode : {Enums::GameMode::NormalMode, Enums::GameMode::RaidMode}) {
        GameModeManager::Instance()->ChangeGameMode(mode);
        skirmish::StartOver();
        const UnitHitBox& front = *EnemyFortress().hitBoxCont;
        // Centres the orc in the fortress's hit box. The asserts make sure that its own box lies
        // wholly inside, since the case is about a unit that the fortress covers entirely.
        const BaseUnit& orc = Dummy(kOrc, At((front.Left().x + front.Right().x) / 2));
        ASSERT_GT(front.Right().x, orc.hitBoxCont->Right().x);
        ASSERT_LT(front.Left().x, orc.hitBoxCont->Left().x);
        Fx().GetGoblinSapperFlameField(orc.Position())->PlayDOTField(false, 1, 0, 10, 0.5f);
        EXPECT_EQ(Lost(orc), mode == Enums::GameMode::RaidMode ? 10 : 0) << EnumName(mode);
    }
}

TEST_F(BattleEffects, FlyingCoinsReportTheFirstArrivalAndTheLast) {
    // Collects the callbacks in order. Three coins fly but only two reports are due, so one per
    // coin or a wrong order would spoil the text.
    std::string calls;
    const Ref<Node> target = MainBattleUIController::Instance()->pauseButton->GetNode();
    Fx().PlayItemFx(
        target->Position() + Vec2{300, -400}, 3, [&] { calls += "first "; }, [&] { calls += "last"; }, target);
    Wait(0.6);
    EXPECT_EQ(calls, "first ");
    Wait(0.3);
    EXPECT_EQ(calls, "first last");
}

/// A player pauses mid-battle: the marks of the blows wait with the battle, while a drop of the gold mine, which runs
/// on the clock, is gone when its two seconds are up.
TEST_F(BattleEffects, APauseHoldsTheMarksOfBlowsButNotTheDropsOfTheMine) {
    const auto drops = [] { return Count(Fx().GetNode().GetAllInChildren<DefenceCoinDrop>()); };
    Fx().PlayCriticalFx(At(0));
    Fx().PlayCoinDropFx(At(1));
    Fx().PlayExpDropFx(At(1));
    BrackenfellManager::Instance()->IsGamePause(true);
    // Longer than the drops' two seconds, while battle time stands still throughout. The 1.1 s
    // after the pause are enough for the critical mark to finish.
    Wait(2.2);
    EXPECT_EQ(Shown().size(), 1u) << "the critical mark went while the battle stood still";
    EXPECT_EQ(drops(), 0);
    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(1.1);
    EXPECT_TRUE(Shown().empty());
}

/// A priest's soul rises for longer than the battle has left: the result does not show it still floating.
TEST_F(BattleEffects, APriestsSoulStillRisingWhenTheBattleEndsGoesAtOnce) {
    Fx().PlayPriestSoulFx("A", false, At(0), 5);
    Wait(0.5);
    ASSERT_EQ(Shown().size(), 1u);
    GameManager::Instance()->SetGameState(Enums::GameState::End);
    Frames(1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BattleEffects, AGainShowsItsShareOfTheLevel) {
    const auto gain = scene::Find<GainFxController>(true);
    const auto label = gain->GetNode().GetInChildren<Label>(true);
    gain->SetUI(ChoiceManager_AB::Instance()->GetNextExp() * 2, GainFxController::FxType::Exp);
    EXPECT_EQ(label->Text(), "+200%");
    gain->SetUI(3, GainFxController::FxType::Meat);
    EXPECT_EQ(label->Text(), "+3");
    // Overwrites the need of the next level so that the result has a fraction: 15 of 40 is 37.5 %,
    // shown as +37%.
    NeedXpLvConfig::XpDict.at(ChoiceManager_AB::Instance()->ChoiceLevel.Value() + 1).need_xp = 40;
    gain->SetUI(15, GainFxController::FxType::Exp);
    EXPECT_EQ(label->Text(), "+37%") << "cut, not rounded";
}

/// A coin of the gold mine hops to the left and lands where it began, gone from sight; a coin that is to fly to where
/// it already is has arrived before its play returns.
TEST_F(BattleEffects, AMinesCoinLandsToTheLeftUnseenAndACoinAlreadyThereArrivesAtOnce) {
    auto& coin = DefenceCoinDrop::Build(Fx().GetNode(), {});
    coin.DropCoin({0, 0});
    Wait(1.1);
    EXPECT_THAT(coin.GetNode().Position().x, testing::AllOf(testing::Ge(-1.f), testing::Le(-0.7f)));
    EXPECT_NEAR(coin.GetNode().Position().y, 0, 1e-4);
    EXPECT_EQ(coin.GetNode().Get<SpriteRenderer>()->color.a, 0);

    Node& hud = MainBattleUIController::Instance()->GetNode();
    auto& loot = GoldLootFx::Build(hud);
    const Node& target = MainBattleUIController::Instance()->pauseButton->GetNode();
    int arrivals = 0;
    // Counts only calls that hand over this very coin. The start equals the target, so the count
    // is read with no time passed.
    loot.PlayFx(hud, target.Position(), target, [&](GoldLootFx& arrived) { arrivals += &arrived == &loot; });
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(loot.GetNode().Position(), target.Position());
}

TEST_F(BattleEffects, ASeraphsTreeGrowsForASecondAndStandsItsWholeTimeBeforeItWithers) {
    const auto tree = Fx().PlaySeraphSkillFx(At(0), 2);
    // The waits add up: the clips are read at 0.5, 1.2, 2.8 and 3.2 s. The tree was given 2 s, so
    // after one second of growth it stands from 1 to 3 s and withers after that.
    const std::pair<double, const char*> clipsAt[] = {
        {0.5, "skill2_1"}, {0.7, "skill2_2"}, {1.6, "skill2_2"}, {0.4, "skill2_3"}};
    for (const auto& [seconds, clip] : clipsAt) {
        Wait(seconds);
        EXPECT_EQ(tree->fx->CurrentClip(), clip) << "after " << seconds << " s more";
    }
    EXPECT_FALSE(tree->fx->IsLooping());
}

TEST_F(BattleEffects, ATreesHealsShowOnFreePairsOnly) {
    BaseUnit& knight = Dummy(kKnight, At(0));
    // Each heal takes the next pair in the order of worldTreeHealFx_Back, and no time passes in
    // which one could be freed. Once all are taken the answer is an empty list, so a caller must
    // not take a first entry for granted.
    for (const auto& back : knight.fxController->worldTreeHealFx_Back) {
        EXPECT_EQ(knight.fxController->GetWorldTreeHealFx().at(0), back);
        knight.GetHealedByWorldTree(1, false);
    }
    EXPECT_TRUE(knight.fxController->GetWorldTreeHealFx().empty());
}

// Effects are fitted to the figure's size once: the Kreek as a unit of the middle size, the other heroes as the large
// ones. A second fitting of the same unit leaves what has been moved since where it is.
TEST_F(BattleEffects, AUnitsEffectsAreFittedOnceAndAHeroByItsKind) {
    using Placement = std::pair<Vec2, Vec2>;
    // Position and scale of the stun effect serve as the fingerprint of a fitting.
    const auto stun = [](const BaseUnit& unit) -> Placement {
        const Node& fx = unit.fxController->stunFx->GetNode();
        return {fx.LocalPosition(), fx.Scale()};
    };
    const Placement middle = stun(Dummy(kSamurai, At(-2))), large = stun(Dummy(kGiant, At(-1)));
    // If both sizes were fitted alike, the comparisons of the heroes below could not tell them
    // apart.
    ASSERT_NE(middle, large);
    EXPECT_EQ(stun(*Roster().GetHero(Enums::HeroType::Hero_Kreek, At(0))), middle);
    EXPECT_EQ(stun(*Roster().GetHero(Enums::HeroType::Hero_Knight, At(1))), large);

    BaseUnit& giant = Dummy(kGiant, At(2));
    giant.fxController->stunFx->GetNode().SetLocalPosition({5, 5});
    giant.fxController->Initialized();
    EXPECT_EQ(giant.fxController->stunFx->GetNode().LocalPosition(), (Vec2{5, 5}));
}

TEST_F(BattleEffects, AttackAreasShowForASecondAndOnlyWhenSwitchedOn) {
    const auto areas = AreaAttackSpriteManager::Instance();
    areas->DrawAttackArea_Circle(true, At(0), 1.5f);
    EXPECT_FALSE(scene::Find<AttackAreaSprite>());
    GameManager::Instance()->SetDisplayAreaAttack(true);
    areas->DrawAttackArea_Circle(true, At(0), 1.5f);
    EXPECT_EQ(scene::Find<AttackAreaSprite>()->spriteRenderer->Bounds().Size(), (Vec2{1, 1}));
    // The sprite is one unit across, so a scale of 3 gives a circle of radius 1.5.
    EXPECT_EQ(scene::Find<AttackAreaSprite>()->GetNode().Scale(), (Vec2{3, 3}));
    Wait(1.1);
    EXPECT_FALSE(scene::Find<AttackAreaSprite>());
}

// A lancer's box of 2 by 0.5 turned a quarter stands upright, black for the player's blow; an area drawn while the game
// stands still keeps half its colour until the game goes on, and fades out in the second after.
TEST_F(BattleEffects, AnAttackAreaTurnsWithItsBoxAndWaitsOutAPauseHalfSeen) {
    GameManager::Instance()->SetDisplayAreaAttack(true);
    BrackenfellManager::Instance()->IsGamePause(true);
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Square(false, At(0), 90, {2, 0.5f});
    const auto box = scene::Find<AttackAreaSprite>();
    const Vec2 size = box->GetNode().WorldTransform().Bounds(box->spriteRenderer->Bounds()).Size();
    EXPECT_NEAR(size.x, 0.5f, 1e-4);
    EXPECT_NEAR(size.y, 2, 1e-4);
    EXPECT_EQ(box->spriteRenderer->color, (Color{0, 0, 0, 0.5f}));
    Wait(3);
    EXPECT_EQ(box->spriteRenderer->color.a, 0.5f);

    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(0.5);
    EXPECT_THAT(box->spriteRenderer->color.a, testing::AllOf(testing::Gt(0), testing::Lt(0.5f)));
    Wait(0.6);
    EXPECT_FALSE(scene::Find<AttackAreaSprite>());
}

TEST_F(BattleEffects, ALayerWithoutAnOrderLeavesTheRenderersAlone) {
    // Gauge sets the order to 82, while the deprecated missile layer keeps the 7 given beforehand.
    // The depth of 0.5 is set either way, and the renderer is reached although it sits on a child
    // and is switched off.
    for (const auto& [layer, order] :
         {std::pair(Enums::LayerType::Gauge, 82), {Enums::LayerType::Missile_Deprecated, 7}}) {
        Node& node = scene::Root().AddChild();
        auto& renderer = node.AddChild().Add<SpriteRenderer>();
        renderer.sortingOrder = 7;
        renderer.SetActive(false);
        node.Add<OrderInLayerController>(layer, 2, 0.5f);
        EXPECT_EQ(renderer.sortingOrder, order);
        EXPECT_EQ(node.depth, 0.5f);
    }
}

}  // namespace
}  // namespace bf
