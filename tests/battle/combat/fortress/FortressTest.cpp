/*
 * Puts the castles, and the fortresses that can stand in the enemy's place, through hits and waits
 * and checks what follows: champions, shields, ruin, gauges, coins, choices and scores. Damage
 * goes in through SetDamage, while cases that need an exact health write Hp directly. A champion's
 * arrival shields the enemy castle for about ten seconds, so cases wait that long before they can
 * hurt it again. Towers and the great cannon fire on their own time, and cases place or move
 * targets around that moment. Several cases change the mode, the stage or shared data between
 * rounds.
 */
#include "battle/combat/CombatTest.h"
#include "battle/combat/effects/DefenceCoinDrop.h"
#include "battle/combat/fortress/CannonFortress.h"
#include "battle/combat/fortress/EnemyFortressVitalGaugeController.h"
#include "battle/combat/fortress/GoldMine.h"
#include "battle/combat/fortress/HpGaugeController.h"
#include "battle/combat/fortress/RaidBossFortress.h"
#include "battle/combat/fortress/TowerAttackModule.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "config/battle/BattleConfig.h"
#include "config/castle/CastleConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/RaidConfig.h"
#include "core/Constants.h"
#include "data/castle/CastleDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/render/SpriteRenderer.h"

namespace bf {
namespace {

class Fortresses : public CombatTest {
protected:
    /// Puts a fortress of another kind in the enemy castle's place.
    template <class Kind>
    static Kind& Show() {
        EnemyFortress().SetActive(false);
        auto& fortress = *scene::Find<Kind>(true);
        fortress.SetActive(true);
        return fortress;
    }

    /// A point of the lane well inside the reach of the player's tower.
    static float NearMyTower() {
        return MyFortress().tower_attack_module_1->fireStandardAnchor->Position().x +
               CastleConfig::Castle.atk_range / 2;
    }
};

TEST_F(Fortresses, ChampionsComeAtTheThresholdsAndShieldTheCastleForTenSeconds) {
    Fortress& castle = EnemyFortress();
    const auto& champions = BattleConfig::GetStage(GameManager::Instance()->CurrentStage()).boss_id;
    auto &besieger = Pose(kKnight, 2.7f), &farAway = Pose(kKnight, -2.9f);

    // Losses of 33 % and then 35 % lie on either side of the first threshold. The later 40 %
    // brings the total to 75 % and passes the second.
    castle.SetDamage(castle.MaxHp * 0.33);
    EXPECT_TRUE(castle.championUnit.empty());
    castle.SetDamage(castle.MaxHp * 0.02);
    ASSERT_EQ(castle.championUnit.size(), 1u);
    EXPECT_EQ(castle.championUnit[0]->UnitId, champions[0]);
    EXPECT_TRUE(castle.championUnit[0]->IsFirstChampion);
    // The champion's arrival stuns the player's knight close to the castle at 2.7, not the one at
    // -2.9. By the end of the shield's time the near one has also been driven back below 2.5.
    EXPECT_TRUE(besieger.IsStun);
    EXPECT_FALSE(farAway.IsStun);
    const auto& marks = castle.HpCont.As<EnemyFortressVitalGaugeController>()->bossIcons;
    EXPECT_FALSE(marks[0].bossImageObject->IsActiveInHierarchy());
    EXPECT_TRUE(marks[1].bossImageObject->IsActiveInHierarchy());

    castle.championUnit[0]->SetEnabled(false);
    const double lost = Lost(castle);
    Wait(9.8);
    // At 9.8 s a blow as large as the whole castle still takes nothing; the 0.4 s that follow
    // carry the time past ten seconds.
    castle.SetDamage(castle.MaxHp);
    EXPECT_EQ(Lost(castle), lost);
    EXPECT_LT(besieger.Position().x, 2.5f);
    Wait(0.4);
    castle.SetDamage(castle.MaxHp * 0.4);
    ASSERT_EQ(castle.championUnit.size(), 2u);
    EXPECT_EQ(castle.championUnit[1]->UnitId, champions[1]);
    EXPECT_FALSE(castle.championUnit[1]->IsFirstChampion);
}

TEST_F(Fortresses, EachChampionsMarkStandsWhereTheHealthBarEndsAtItsThreshold) {
    Fortress& castle = EnemyFortress();
    const auto& gauge = *castle.HpCont.As<EnemyFortressVitalGaugeController>();
    const auto barEnd = [&] {
        const Node& bar = gauge.hpGauge->GetNode();
        return bar.LocalPosition().x + gauge.hpGauge->size->x * bar.Scale().x;
    };
    const std::pair<float, float> marks[] = {{BFR::Constants::FirstBossPercent, 0.224f},
                                             {BFR::Constants::SecondBossPercent, -0.238f}};
    for (size_t i = 0; i < std::size(marks); ++i) {
        const auto [share, x] = marks[i];
        const float markX = gauge.bossIcons[i].bossIconObject->LocalPosition().x;
        EXPECT_NEAR(markX, x, 1e-4f);
        // Written directly rather than dealt as damage, which puts the health exactly on the
        // threshold.
        castle.Hp.SetValue(castle.MaxHp * share);
        EXPECT_NEAR(barEnd(), markX, 1e-4f);
    }
}

// A mark tells a player who has a hero to answer with where a champion of the chapter stage will come.
TEST_F(Fortresses, TheChampionMarksShowInAChapterStageWithAHeroAndDimForTheFirstTwoChampionsOnly) {
    auto& gauge = *EnemyFortress().HpCont.As<EnemyFortressVitalGaugeController>();
    const auto marks = [&] {
        std::string seen;
        for (const auto& icon : gauge.bossIcons) {
            seen += icon.bossIconObject->IsActiveSelf() ? "shown " : "hidden ";
            // A mark counts as bright only when its line is lit, the dim line is off and the image
            // shows; anything in between reads as dim.
            seen += icon.bossLineActiveObject->IsActiveSelf() && !icon.bossLineDimObject->IsActiveSelf() &&
                            icon.bossImageObject->IsActiveSelf()
                        ? "bright; "
                        : "dim; ";
        }
        return seen;
    };
    const auto setUp = [&] { gauge.Initialize(VitalGaugeController::GaugeType::Fortress, true); };
    auto& heroes = HeroDataArchive::Instance()->HeroDict;
    // A copy, since heroes refers to the archive's own dictionary and one step locks the entries
    // in it; a later step puts the copy back.
    const auto unlocked = heroes;
    // The steps build on one another, so their order matters. RefreshBossIcon counts from one: 2
    // dims the second mark and 1 the first, while 0 and 3 change nothing. Setting up again
    // brightens both. The heroes are restored before the boss mode is tried, so that the mode
    // alone hides the marks there.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"shown bright; shown bright; ", setUp},
        {"shown bright; shown bright; ", [&] { gauge.RefreshBossIcon(3); }},
        {"shown bright; shown bright; ", [&] { gauge.RefreshBossIcon(0); }},
        {"shown bright; shown dim; ", [&] { gauge.RefreshBossIcon(2); }},
        {"shown dim; shown dim; ", [&] { gauge.RefreshBossIcon(1); }},
        {"hidden bright; hidden bright; ",
         [&] {
             for (auto& [type, hero] : heroes) hero.is_unlocked = false;
             setUp();
         }},
        {"hidden bright; hidden bright; ",
         [&] {
             heroes = unlocked;
             GameModeManager::Instance()->ChangeGameMode(Enums::GameMode::BossMode);
             setUp();
         }},
        {"hidden bright; hidden bright; ", [&] { gauge.RefreshBossIcon(1); }},
    };
    for (const auto& [expected, step] : steps) {
        step();
        EXPECT_EQ(marks(), expected);
    }
}

// A bar that its sliding mask reveals stays within its ends, whatever health it is given.
TEST_F(Fortresses, AMaskedHealthBarStopsAtItsEnds) {
    Ref<HpGaugeController> bar;
    scene::BuildApart([&] {
        Node& node = scene::Root().AddChild("bar");
        bar = node.Add<HpGaugeController>();
        bar->bgSprite = node.AddChild("bg").Add<SpriteRenderer>();
        bar->fgSprite = node.AddChild("fg").Add<SpriteRenderer>();
        bar->championUnitHpLineObject = node.AddChild("champion");
        bar->gaugeMask = node.AddChild("mask");
        bar->gaugeMask->SetLocalPosition({0, 0.3f});
        bar->gaugeMaskPosX_Range = {-0.5f, 0.5f};
    });
    // Health of 0 to 100 maps onto -0.5 to 0.5, so 25 gives -0.5 + 0.25 = -0.25, while 150 and -20
    // are held at the ends. The mask's height of 0.3 must survive, as only x is the gauge's to
    // move.
    const std::pair<double, float> cases[] = {{25, -0.25f}, {150, 0.5f}, {100, 0.5f}, {-20, -0.5f}, {0, -0.5f}};
    for (const auto& [hp, x] : cases) {
        bar->SetGauge(hp, 100);
        EXPECT_FLOAT_EQ(bar->gaugeMask->LocalPosition().x, x) << hp;
        EXPECT_FLOAT_EQ(bar->gaugeMask->LocalPosition().y, 0.3f) << hp;
    }
}

TEST_F(Fortresses, AHitFromExactlyAThresholdBringsItsChampionOnce) {
    // A maximum such as 777 gives thresholds that need not be whole numbers, so the comparison
    // with the share is tried where rounding could tip it.
    for (const double maxHp : {1000.0, 777.0, 12345.0}) {
        skirmish::StartOver();
        Fortress& castle = EnemyFortress();
        castle.Initialized(true, maxHp);
        size_t expected = 0;
        for (const float share : {BFR::Constants::FirstBossPercent, BFR::Constants::SecondBossPercent}) {
            castle.Hp.SetValue(maxHp * share);
            castle.SetDamage(0.01);
            EXPECT_EQ(castle.championUnit.size(), ++expected) << maxHp << " at " << share;
            // Outlasts the shield. Otherwise the next hit would be swallowed and the count would
            // stay the same for the wrong reason.
            Wait(10.1);
            castle.SetDamage(0.01);
            EXPECT_EQ(castle.championUnit.size(), expected) << maxHp << " just below " << share;
        }
    }
}

// What one hit on the enemy castle brings: a hit that passes both thresholds brings the first champion only, the
// castle's last blow brings one after its fall has been told, and a player who has not yet won the second stage, or who
// plays a dungeon or the raid, meets none.
TEST_F(Fortresses, OneHitBringsOneChampionAndOnlyInTheCampaignOfAPlayerPastTheSecondStage) {
    using enum Enums::GameMode;
    struct Case {
        const char* story;
        double hitShare;
        Enums::GameMode mode;
        bool pastSecondStage;
        size_t champions;
    };
    const Case cases[] = {
        {"a hit from full to a fifth", 0.8, NormalMode, true, 1},
        {"the last blow", 1.5, NormalMode, true, 1},
        {"before the second stage is won", 0.5, NormalMode, false, 0},
        {"in the gold rush", 0.5, GoldRushMode, true, 0},
        {"in the conqueror's dungeon", 0.5, ConquerorMode, true, 0},
        {"in the boss's dungeon", 0.5, BossMode, true, 0},
        {"in the raid", 0.5, RaidMode, true, 0},
    };
    for (const Case& c : cases) {
        skirmish::StartOver();
        StageDataArchive::Instance()
            ->GetStageData(BFR::Constants::UnlockHeroChoiceStage)
            ->isClear.SetValue(c.pastSecondStage);
        GameModeManager::Instance()->ChangeGameMode(c.mode);
        Fortress& castle = EnemyFortress();
        int falls = 0;
        size_t championsAtFall = 99;
        castle.OnExplosionFortress.Set(castle, [&] {
            ++falls;
            championsAtFall = castle.championUnit.size();
        });
        castle.SetDamage(castle.MaxHp * c.hitShare);
        EXPECT_EQ(castle.championUnit.size(), c.champions) << c.story;
        EXPECT_TRUE(castle.championUnit.empty() || castle.championUnit[0]->IsFirstChampion) << c.story;
        EXPECT_TRUE(falls == 0 || championsAtFall == 0) << c.story << ": the champion came before the fall was told";
        Wait(10.1);
        // A threshold that was passed along with another is not made up for: after the shield has
        // gone, a further hit leaves the count as it was.
        castle.SetDamage(castle.MaxHp * 0.01);
        EXPECT_EQ(castle.championUnit.size(), c.champions) << c.story << ", and a later hit";
    }
    GameModeManager::Instance()->ChangeGameMode(NormalMode);
}

// The castle of a stage that a great cannon defends has no towers of its own; any other stage's enemy castle fires
// from both.
TEST_F(Fortresses, TheEnemyCastleOfACannonStageStartsNoTowers) {
    const Stage played = GameManager::Instance()->CurrentStage();
    // Finds a stage by its type, so that the case does not depend on a particular index, and
    // throws if the table has none instead of testing nothing.
    const auto firstOfItsKind = [](Enums::StageType type) {
        for (const auto& [index, battle] : BattleConfig::StageIndexDict) {
            if (battle.stage_type == type) return battle.ToStage();
        }
        throw std::runtime_error("no stage is of this kind");
    };
    Fortress& castle = EnemyFortress();
    for (const auto& [type, isArmed] :
         {std::pair{Enums::StageType::CannonFortress, false}, std::pair{Enums::StageType::Common, true}}) {
        // The stage must be set before Initialized, which switches the towers on or off by it.
        GameManager::Instance()->SetCurrentStage(firstOfItsKind(type));
        castle.Initialized(true, 1000);
        for (const auto& tower : {castle.tower_attack_module_1, castle.tower_attack_module_2}) {
            EXPECT_EQ(tower->IsActiveSelf(), isArmed) << EnumName(type);
        }
    }
    GameManager::Instance()->SetCurrentStage(played);
}

TEST_F(Fortresses, ACastleFallsOnceAndStandsAgainInTheNextBattle) {
    Fortress& castle = MyFortress();
    int falls = 0;
    castle.OnExplosionFortress.Set(castle, [&] { ++falls; });
    // Health is not held at zero: it goes to -5. The hit after that changes neither the health nor
    // the number of falls, so a fallen castle takes no further damage.
    castle.SetDamage(castle.MaxHp + 5);
    castle.SetDamage(1);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(castle.Hp.Value(), -5);
    EXPECT_TRUE(castle.fortress_front_spine->IsPlaying("castle_human_destroy_2"));

    castle.SetHeroBuff();
    skirmish::StartOver();
    castle.SetDamage(10);
    EXPECT_EQ(Lost(castle), 10);
    EXPECT_FALSE(castle.IsHeroBuff);
    EXPECT_TRUE(castle.fortress_front_spine->IsPlaying("castle_human_2"));
}

TEST_F(Fortresses, AWaitingTowerFiresAtOnceAndHitsATargetThatHasMovedOn) {
    MyFortress().tower_attack_module_1->SetEnabled(true);
    auto& orc = Pose(kOrc, 0);
    // The orc at 0 is out of reach, so the tower has time to reload and then waits, ready to fire.
    Wait(3);
    EXPECT_EQ(Lost(orc), 0);

    orc.GetNode().SetPosition({NearMyTower(), kY});
    // Two frames are enough for the tower to fix on the orc. The bystander is posed only
    // afterwards, so it cannot be the target, and the orc is moved off to 2. The full damage
    // follows the orc, while the splash falls near where it stood.
    Frames(2);
    auto& bystander = Pose(kOrc, NearMyTower(), kY + 0.2f);
    orc.GetNode().SetPosition({2, kY});
    Wait(1);
    const double damage = CastleDataArchive::Instance()->GetAtk();
    EXPECT_NEAR(Lost(orc), damage, 0.01);
    EXPECT_NEAR(Lost(bystander), damage * CastleConfig::Castle.factor_2, 0.01);
}

TEST_F(Fortresses, ATowerMeasuresItsReachAlongTheLaneOnly) {
    MyFortress().tower_attack_module_1->SetEnabled(true);
    Wait(3);
    const float reach = CastleConfig::Castle.atk_range;
    const Vec2 anchor = MyFortress().tower_attack_module_1->fireStandardAnchor->Position();
    // This orc is 0.3 past the reach along x, while the next is only half the reach along x but
    // 2.5 to the side.
    auto& beyond = Pose(kOrc, anchor.x + reach + 0.3f);
    auto& aside = Pose(kOrc, anchor.x + reach / 2, kY + 2.5f);
    ASSERT_GT(Distance(aside.RealCenter(), anchor), reach) << "farther than its reach, though not along the lane";
    Wait(2);
    EXPECT_NEAR(Lost(aside), CastleDataArchive::Instance()->GetAtk(), 0.01);
    EXPECT_EQ(Lost(beyond), 0);
}

TEST_F(Fortresses, AShellWhoseTargetDiedStillSplashesButSparesThatUnitsNextLife) {
    // Before the shell has left, and while it flies.
    for (const double secondsToDeath : {0.1, 0.45}) {
        skirmish::StartOver();
        MyFortress().tower_attack_module_1->SetEnabled(true);
        Wait(3);
        auto& orc = Pose(kOrc, NearMyTower());
        Frames(2);
        auto& bystander = Pose(kOrc, NearMyTower(), kY + 0.2f);
        Wait(secondsToDeath);
        Kill(orc);
        // The pool must hand back the same object, otherwise the case proves nothing: a shell that
        // still held a pointer to its target would strike this new orc.
        ASSERT_EQ(&Pose(kOrc, 2), &orc);
        // Brings both rounds to the same 0.9 s, so the shell has landed whichever moment the
        // target died at.
        Wait(0.9 - secondsToDeath);
        EXPECT_EQ(Lost(orc), 0) << secondsToDeath;
        EXPECT_NEAR(Lost(bystander), CastleDataArchive::Instance()->GetAtk() * CastleConfig::Castle.factor_2, 0.01);
    }
}

TEST_F(Fortresses, ABesiegedCastleGlintsNowAndThenButKeepsItsColours) {
    constexpr int kFrames = 120;
    int litFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        EnemyFortress().SetDamage(1);
        Frames(1);
        const float whiteness = EnemyFortress().fortress_front_spine->black.r;
        ASSERT_LT(whiteness, 0.5f);
        litFrames += whiteness > 0;
    }
    EXPECT_GT(litFrames, 0);
    EXPECT_LT(litFrames, kFrames / 2);
}

TEST_F(Fortresses, FourShellsOfTheGreatCannonFellThePlayersCastle) {
    auto& cannon = Show<CannonFortress>();
    cannon.Initialized(1, MyFortress().MaxHp);
    MyFortress().OnExplosionFortress.Clear();
    auto& bystander = Pose(kKnight, -2.9f, 2.6f);
    const int interval = DungeonConquerorConfig::ConquerorDict.at(1).fire_time;
    // The cannon's gauge fills towards each shot and stands at nought in the frame of it.
    std::vector<float> gauge;
    cannon.OnChangeAttackCooltime.Add(cannon, [&](float progress) { gauge.push_back(progress); });

    // One interval brings one shot, and the two seconds more let the shell land.
    Wait(interval + 2);
    EXPECT_EQ(Lost(MyFortress()), MyFortress().MaxHp / 4);
    // The recorded progress rises without a drop up to the first 0, which marks the shot; the
    // value just before it is above 0.99. The exact 0 appears once, so the progress after the shot
    // starts above it.
    const auto shot = std::ranges::find(gauge, 0.f);
    ASSERT_NE(shot, gauge.end());
    EXPECT_TRUE(std::is_sorted(gauge.begin(), shot));
    EXPECT_GT(*std::prev(shot), 0.99f);
    EXPECT_EQ(std::count(gauge.begin(), gauge.end(), 0.f), 1);
    Wait(3 * interval);
    EXPECT_TRUE(MyFortress().isRuined);
    EXPECT_EQ(Lost(bystander), 0);
}

TEST_F(Fortresses, TheGoldMineGivesOneChoicePerHitThatPassesABreakpoint) {
    auto& mine = Show<GoldMine>();
    mine.Initialized(true, 1000);
    const auto& percents = DungeonGoldConfig::dungeonGoldDict.at(1).HPBreakpoints;
    std::pair<float, float> segment;
    mine.OnExpUpdate.Add(mine, [&](float done, float size) { segment = {done, size}; });
    const auto level = [] { return ChoiceManager_AB::Instance()->ChoiceLevel.Value(); };
    const int before = level();

    // One percent of 1000 is 10 HP, so this leaves 10 x percents[1] - 1, one point below that
    // breakpoint. The hit earns a single level, and the next, worth one point, earns another.
    const float pastTwo = 1001 - 10.f * static_cast<float>(percents[1]);
    mine.SetDamage(pastTwo);
    EXPECT_EQ(level(), before + 1);
    EXPECT_EQ(segment, std::pair(pastTwo, 10.f * static_cast<float>(percents[0] - percents[1])));
    mine.SetDamage(1);
    EXPECT_EQ(level(), before + 2);
}

// A blow that takes the mine from above half its HP to nothing breaks its art one stage only; the ruin shows with the
// next blow, which the fallen mine still takes. However fast the blows come, coins fly from it at most once in 0.3 s.
TEST_F(Fortresses, TheGoldMineBreaksOneStageABlowAndShedsCoinsAtMostEveryThirdOfASecond) {
    auto& mine = Show<GoldMine>();
    mine.Initialized(true, 1000);
    // Each shedding throws a coin and a drop of experience.
    const auto sheddings = [] { return scene::Root().GetAllInChildren<DefenceCoinDrop>().size() / 2; };
    const size_t before = sheddings();
    // Each row holds a wait and the total of sheddings after the blow that follows. The fourth
    // blow sheds again because 0.2 + 0.15 = 0.35 s have passed since the first, over the limit of
    // 0.3 s.
    const std::pair<double, size_t> blows[] = {{0.35, 1}, {0, 1}, {0.2, 1}, {0.15, 2}};
    for (const auto& [wait, shed] : blows) {
        Wait(wait);
        mine.SetDamage(1);
        EXPECT_EQ(sheddings() - before, shed) << "after " << wait;
    }

    mine.SetDamage(5000);
    EXPECT_TRUE(mine.isRuined);
    EXPECT_TRUE(mine.goldMine_B->IsPlaying("gold_dungeon_B2") && mine.goldMine_F->IsPlaying("gold_dungeon_F2"));
    mine.SetDamage(1);
    EXPECT_TRUE(mine.goldMine_B->IsPlaying("gold_dungeon_B3") && mine.goldMine_F->IsPlaying("gold_dungeon_F3"));
}

TEST_F(Fortresses, TheRaidBossShieldsItselfAndIsEndlessAtItsLastLevel) {
    auto& boss = Show<RaidBossFortress>();
    boss.Initialized(true, 1000);
    boss.SetLevel(1);
    double score = 0;
    boss.OnDamaged.Add(boss, [&](double damage) { score += damage; });

    // The checks work out as a shield of 100 and blows halved to 60: the first leaves 40, the
    // second uses those up and takes 20 from the health. Four calls thus do not stack to 400, and
    // the score counts only what reaches the health.
    for (int stack = 0; stack < 4; ++stack) boss.SetShieldByTurtle(100, 0.5f / 9);
    boss.SetDamage(120);
    EXPECT_NEAR(boss.Sp.Value(), 40, 0.01);
    EXPECT_EQ(score, 0);
    boss.SetDamage(120);
    EXPECT_NEAR(Lost(boss), 20, 0.01);

    boss.SetLevel(RaidConfig::RaidBossMaxLevel);
    // At the last level the health stays at its 20 lost while the score still takes the blow in
    // full: 20 + 5000 = 5020.
    boss.SetDamage(5000);
    EXPECT_NEAR(Lost(boss), 20, 0.01);
    EXPECT_NEAR(score, 5020, 0.01);
}

TEST_F(Fortresses, TheRaidBossFitsItsSkillIntoItsIntervalAndPicksTheStrongest) {
    auto& boss = Show<RaidBossFortress>();
    boss.Initialized(true, 1000);
    boss.SetSpineId(20001);
    boss.SetSkillCoolTime(0.5f);
    int skills = 0;
    boss.PlaySkillAnim([&] { ++skills; });
    Wait(0.55);
    EXPECT_EQ(skills, 1);
    EXPECT_TRUE(boss.boss_skeleton->IsPlaying("idle"));

    boss.dpsList = {{false, kKnight, 10}, {false, kWizard, 30}, {false, kArcher, 20}};
    // Of the four posed units the wizard leads with 30 and an archer follows with 20; the second
    // archer is left out when two are asked for. Asking for nine returns the four there are.
    for (const int id : {kKnight, kArcher, kArcher, kWizard}) Pose(id, 0);
    std::vector<int> chosen;
    for (const auto& unit : boss.KillHighestDPSUnits(2)) chosen.push_back(unit->UnitId);
    EXPECT_THAT(chosen, testing::ElementsAre(kWizard, kArcher));
    EXPECT_EQ(boss.KillHighestDPSUnits(9).size(), 4u);
}

}  // namespace
}  // namespace bf
