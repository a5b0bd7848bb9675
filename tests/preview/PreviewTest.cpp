/*
 * Plays the scripted demonstrations of units, heroes, skills and the patrol, and checks who stands
 * on the preview stage at given moments. A table holds the length and head counts of each script;
 * the fixture opens the matching screen's preview tab, or calls PreviewManager directly, and
 * closes it again. The parameterized test takes each row through a first pass, the loop, a close
 * midway and a real battle with the same units, while the other tests cover single hazards such as
 * stray shots and the fade. The waits are derived from the scripts' lengths, so a change of timing
 * in a script must be matched here.
 */
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/effects/WorldTree.h"
#include "battle/combat/missiles/Missile.h"
#include "battle/flow/BattleTest.h"
#include "config/units/NewCardConfig.h"
#include "data/collection/CollectionDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/units/UnitInfoTabs.h"
#include "ui/progression/units/UnitInfoUIController_New.h"

namespace bf {
namespace {

using Kind = PreviewManager::PreviewState;
using namespace testing;

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. Survivors counts whoever stands at the end, newcomers included: Elian starts
// with 4 and ends with 7.
struct Demonstration {
    const char* name;
    Kind kind;
    int id;
    /// Of one pass, without the fade.
    float seconds;
    /// Who stands on the stage as it starts and as it ends.
    int cast, survivors;
};

constexpr Demonstration kDemonstrations[] = {
    {"Hobbit", Kind::Unit, 1, 2.8f, 8, 3},
    {"Archer", Kind::Unit, 2, 2.8f, 6, 3},
    {"Knight", Kind::Unit, 3, 4.2f, 5, 2},
    {"Horse", Kind::Unit, 4, 5.3f, 4, 1},
    {"Wizard", Kind::Unit, 5, 3.3f, 6, 1},
    {"Giant", Kind::Unit, 6, 3.7f, 6, 1},
    {"Musket", Kind::Unit, 7, 4, 4, 2},
    {"Goblin", Kind::Unit, 8, 3.6f, 8, 4},
    {"Hawk", Kind::Unit, 9, 4, 6, 2},
    {"Samurai", Kind::Unit, 11, 4.3f, 2, 1},
    {"Lancer", Kind::Unit, 12, 2, 10, 7},
    {"WolfRider", Kind::Unit, 13, 5.2f, 6, 2},
    {"Sapper", Kind::Unit, 14, 2.15f, 7, 0},
    {"Shielder", Kind::Unit, 15, 2.5f, 4, 4},
    {"Golem", Kind::Unit, 16, 2.5f, 6, 1},
    {"Priest", Kind::Unit, 18, 4, 5, 2},
    {"Dragon", Kind::Unit, 19, 3.2f, 7, 1},
    {"Ninja", Kind::Unit, 20, 5, 4, 2},
    {"Destroyer", Kind::Unit, 21, 2.25f, 10, 7},
    {"Guardian", Kind::Unit, 22, 5, 7, 3},
    {"Blacksmith", Kind::Unit, 23, 3.5f, 5, 2},
    {"TemplePriest", Kind::Unit, 28, 3.53f, 7, 4},
    {"Freischutz", Kind::Unit, 30, 5.05f, 6, 1},
    {"DragonFighter", Kind::Unit, 32, 4.3f, 2, 1},
    {"Elian", Kind::Hero, 1, 2, 4, 7},
    {"Brita", Kind::Hero, 2, 4.9f, 6, 1},
    {"Sylph", Kind::Hero, 3, 3.9f, 6, 3},
    {"Zair", Kind::Hero, 4, 3.7f, 14, 1},
    {"Kreek", Kind::Hero, 5, 6.9f, 7, 1},
    {"Seraph", Kind::Hero, 8, 5.4f, 9, 3},
    {"Meteor", Kind::Skill, 1, 4.5f, 14, 11},
    {"Freeze", Kind::Skill, 2, 4, 14, 14},
    {"ForTheKing", Kind::Skill, 3, 4, 14, 14},
    {"Attack", Kind::Skill, 4, 4.88f, 14, 14},
    {"Patrol", Kind::Patrol, 3, 9.4f, 4, 1},
};

/// What shows of this kind on the stage or near it.
template <class T>
std::vector<Ref<T>> OnStage() {
    auto found = scene::Root().GetAllInChildren<T>();
    // Units of the battle that runs elsewhere in the same scene must not be counted, so whatever
    // is more than 20 from the stage's center is dropped.
    std::erase_if(found, [](Ref<T> it) { return Distance(it->GetNode().Position(), preview::kStageCenter) > 20; });
    return found;
}

// Both halves of the filter are needed: a hero is kept whatever its UnitId, and only a figure that
// is no hero and has UnitId 0 is dropped.
std::vector<Ref<BaseUnit>> Actors() {
    auto actors = OnStage<BaseUnit>();
    // A wolf is a part of its rider.
    std::erase_if(actors, [](Ref<BaseUnit> unit) { return unit->UnitId == 0 && !unit->IsHero(); });
    return actors;
}

// Passing true takes in the units lying in the pools as well, so this number grows only when a new
// unit is made, not when one is taken out again.
int UnitsEverMade() { return Count(scene::Root().GetAllInChildren<BaseUnit>(true)); }

class Previews : public BattleTest {
protected:
    void SetUp() override { StartAt({.chapter = 6, .stage = 5, .ownsEverything = true}); }

    // Units are looked up by card id, while heroes and skills are cast straight to their enums.
    // The patrol has no screen: it is started on the manager, and the early return skips the tap
    // and leaves `screen` null.
    void Open(Kind kind, int id) {
        if (kind == Kind::Unit) {
            const auto units = UnitInfoUIController_New::Instance();
            units->SetOnUI(NewCardConfig::GetCardId(id), false, UnitInfoUIController_New::Tab::Card);
            screen = units;
        } else if (kind == Kind::Hero) {
            HeroInfoUIController_New::Instance()->SetOnUI(static_cast<Enums::HeroType>(id));
            screen = HeroInfoUIController_New::Instance();
        } else if (kind == Kind::Skill) {
            SkillInfoUIController::Instance()->SetOnUI(static_cast<Enums::Skill>(id));
            screen = SkillInfoUIController::Instance();
        } else {
            return PreviewManager::Instance()->PlayPreview(kind, id);
        }
        Wait(0.5);
        TapWhenReady(ClassName(*screen) + "/previewTab");
    }

    void Close() { screen ? screen->CloseUI() : PreviewManager::Instance()->Reset(); }

    /// Takes the same objects out of the pools again, in a real battle.
    void ExpectFitForBattle(const std::vector<Ref<BaseUnit>>& actors) {
        // The preview is over by now, but the references to its actors are still used, to learn
        // which units and heroes to ask the pools for.
        StartBare(Normal(1, 2));
        EXPECT_FALSE(PreviewManager::Instance()->renderCamera->IsEnabled());
        std::vector<Ref<BaseUnit>> recruits;
        for (const auto& actor : actors) {
            const Vec2 post = Roster().GetSpawnPoint(actor->IsEnemy);
            recruits.push_back(actor->IsHero() ? Ref<BaseUnit>(Roster().GetHero(actor->HeroType, post))
                                               : Roster().GetUnit(actor->UnitId, post));
            const BaseUnit& recruit = *recruits.back();
            // Death, crowd control and unscaled animation time are states that a script can leave
            // on a unit, and the pool must hand it out without them.
            EXPECT_FALSE(recruit.IsDead() || recruit.IsCC() || recruit.skeleton->unscaledTime) << recruit.Describe();
            EXPECT_EQ(recruit.stat->Hp.Value(), recruit.stat->MaxHp) << recruit.Describe();
            EXPECT_FALSE(recruit.fxController->forthekingFx[0]->IsActiveSelf()) << recruit.Describe();
        }
        Wait(1);
        // Actors looks only near the stage, so an empty answer means that the recruits stayed on
        // the battlefield.
        EXPECT_THAT(Actors(), IsEmpty()) << "a move of the script has carried them off";
    }

    // Null unless Open went through a screen; Close then resets the manager instead.
    Ref<PanelController> screen;
};

class EveryDemonstration : public Previews, public WithParamInterface<Demonstration> {};

TEST_P(EveryDemonstration, PlaysLoopsAndLeavesNothingBehindWhenClosedMidway) {
    const Demonstration& shown = GetParam();
    // The patrol loops without a fade, so its second pass starts right after the first.
    const float fade = shown.kind == Kind::Patrol ? 0 : PreviewTab::kFadeSeconds;
    Open(shown.kind, shown.id);
    const auto actors = Actors();
    EXPECT_EQ(Count(actors), shown.cast);

    // Looks 0.3 seconds before the loop starts over, and the next wait ends 0.25 after it: for the
    // patrol's 9.4 seconds, at 9.1 and at 9.65.
    Wait(shown.seconds + fade - 0.3);
    EXPECT_EQ(Count(Actors()), shown.survivors);
    // Taken before the second pass starts, so that any unit made for that pass would show in the
    // comparison at the end.
    const int made = UnitsEverMade();
    Wait(0.55);
    EXPECT_EQ(Count(Actors()), shown.cast) << "the second pass";

    // In the thick of it: with a shot in the air or a tree standing, if there ever is one.
    const auto isBusy = [] { return !OnStage<Missile>().empty() || !OnStage<WorldTree>().empty(); };
    (void)WaitUntil(isBusy, shown.seconds * 0.75);
    // The wait before this gives up after three quarters of a pass, 3.15 of the Knight's 4.2
    // seconds, so the close still falls within the second pass.
    Close();
    EXPECT_THAT(Actors(), IsEmpty());
    EXPECT_FALSE(isBusy());
    // A full pass more gives any step of the script that outlived the close the time to show
    // itself.
    Wait(shown.seconds + fade);
    EXPECT_THAT(OnStage<Renderer>(), SizeIs(1)) << "only the backdrop";
    EXPECT_EQ(UnitsEverMade(), made) << "the second pass found its units in the pools";

    ExpectFitForBattle(actors);
}

INSTANTIATE_TEST_SUITE_P(Previews, EveryDemonstration, ValuesIn(kDemonstrations),
                         [](const auto& row) { return row.param.name; });

TEST_F(Previews, AShotOfAnEndedPassDoesNotHitTheNext) {
    Open(Kind::Unit, 2);
    ASSERT_TRUE(WaitUntil([] { return !OnStage<Missile>().empty(); }));
    // The new script starts while the archers' arrow is still flying, without a close between.
    // Eight is the Hobbit's whole cast: a leftover archer would raise the count, and a hit by the
    // old arrow would lower it.
    PreviewManager::Instance()->PlayPreview(Kind::Unit, 1);
    EXPECT_EQ(Count(Actors()), 8);
    Wait(1.5);
    EXPECT_EQ(Count(Actors()), 8);
}

TEST_F(Previews, LeavingTheTabDuringTheFadeEndsTheLoop) {
    Open(Kind::Unit, 12);
    // The Lancer's pass lasts 2 seconds, so after 3 the picture is fading, which the alpha below
    // 0.9 confirms before the tab is left.
    Wait(3);
    const auto picture = UnitInfoUIController_New::Instance()->previewTab->rawImage;
    EXPECT_LT(picture->color.a, 0.9f);
    UnitInfoUIController_New::Instance()->ClickTab(UnitInfoUIController_New::Tab::Card);
    Wait(1.5);
    EXPECT_THAT(Actors(), IsEmpty());
    EXPECT_FALSE(PreviewManager::Instance()->renderCamera->IsEnabled());
}

TEST_F(Previews, TheMeteorIsNotCountedAsACast) {
    // A reference, not a copy, so the check at the end sees the count as it is after the whole 4.5
    // second pass.
    const auto& casts = CollectionDataArchive::Instance()->Collection.mission.at(Enums::CollectionMission::UseSkill);
    Open(Kind::Skill, 1);
    Wait(5);
    EXPECT_EQ(casts.current_count, 0);
}

// The lowest share of its health that each figure of a hero's pass shows before it falls or the pass ends, at most
// percents: Brita's whirlwind takes three tenths from each knight that closes in, three times, and cuts down the first
// at once; the musketeers' exchange leaves both lines at 40; Kreek's shell leaves the giant at 60; the archers bring
// Seraph's giants to 40 and 70 before her tree mends them.
TEST_F(Previews, TheHeroesBlowsTakeTheirShareOfEachHealth) {
    struct Row {
        const char* hero;
        int id;
        // In ascending order, with one entry for each figure of the cast, since the measured
        // percents are sorted before the comparison.
        std::vector<int> lowest;
    };
    const Row rows[] = {
        {"Brita", 2, {10, 10, 10, 10, 100, 100}},
        {"Sylph", 3, {40, 40, 40, 40, 100, 100}},
        {"Kreek", 5, {60, 100, 100, 100, 100, 100, 100}},
        {"Seraph", 8, {40, 70, 100, 100, 100, 100, 100, 100, 100}},
    };
    for (const auto& [hero, id, lowest] : rows) {
        SCOPED_TRACE(hero);
        Open(Kind::Hero, id);
        const auto cast = Actors();
        std::vector<double> least(cast.size(), 1);
        // Health is sampled on every frame, because a low that is mended later would be missed by
        // a look at the end.
        for (double waited = 0; waited < 4.5; waited += kFrame) {
            Frames(1);
            for (size_t i = 0; i < cast.size(); ++i)
                least[i] = std::min(least[i], cast[i]->stat->Hp.Value() / cast[i]->stat->MaxHp);
        }
        std::vector<int> percents;
        // Rounding keeps a share such as 0.3999 at 40, where plain truncation would give 39.
        for (const double share : least) percents.push_back(static_cast<int>(std::lround(share * 100)));
        std::ranges::sort(percents);
        EXPECT_EQ(percents, lowest);
        Close();
        Wait(0.5);
    }
}

TEST_F(Previews, AnIdWithoutAScriptLeavesTheStageEmpty) {
    // Unit 17 is a gap between ids that do have scripts. Only the first pair needs its type
    // spelled out; the braces after it take the same one.
    for (const auto& [kind, id] : {std::pair{Kind::Unit, 17}, {Kind::Hero, 0}, {Kind::Skill, 0}, {Kind::Skill, 5}}) {
        PreviewManager::Instance()->PlayPreview(kind, id);
        Wait(0.1);
        EXPECT_THAT(Actors(), IsEmpty());
    }
}

}  // namespace
}  // namespace bf
