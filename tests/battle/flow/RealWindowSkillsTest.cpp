// The display's own mouse, moved by xdotool, in the game's window: the build runs these under a display of their own
// (RealWindow.SkillsAndHeroes); without one they are skipped.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/BattleTest.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/hero/Hero.h"
#include "config/heroes/HeroControllerConfig.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

extern char** environ;

namespace bf {
namespace {

using Enums::HeroType;
using Enums::Skill;

constexpr int kOgre = 1006;

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

class RealWindowSkills : public BattleTest {
protected:
    RealWindowSkills() : BattleTest({.realWindow = HasDisplay()}) {}

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "needs a display";
        StartWithoutWaves();
    }

    /// Has xdotool do these with the display's mouse, at the pixels of the game's window, while the game plays on.
    void Mouse(std::vector<std::string> words) {
        words.insert(words.begin(), "xdotool");
        std::vector<char*> arguments;
        for (auto& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, arguments.data(), environ), 0);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) Frames(1);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words[1];
        Frames(2);
    }
    std::vector<std::string> MoveTo(Vec2 pixel) {
        const Vec2 at = DesktopPoint(pixel);
        return {"mousemove", std::to_string(std::lround(at.x)), std::to_string(std::lround(at.y))};
    }
    void Click(Vec2 pixel) {
        auto words = MoveTo(pixel);
        words.insert(words.end(), {"sleep", "0.1", "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
        Mouse(words);
    }
    /// Once it has stopped moving in.
    void Click(std::string_view path) {
        ASSERT_TRUE(WaitUntil([&] { return IsTappable(path); }, 10)) << path;
        Wait(0.5);
        Click(Screen::ToPixel(Item(path).tapPoint));
    }

    /// Presses the mouse at `from` and moves it in ten steps to `to`, the button held down.
    std::vector<std::string> PressAndMove(Vec2 from, Vec2 to) {
        std::vector<std::string> drag = MoveTo(from);
        drag.insert(drag.end(), {"sleep", "0.1", "mousedown", "1"});
        for (int step = 1; step <= 10; ++step) {
            for (auto& word : MoveTo(Lerp(from, to, step / 10.f))) drag.push_back(word);
            drag.insert(drag.end(), {"sleep", "0.05"});
        }
        return drag;
    }
    /// The same, then holds it there for a while and lets go.
    void DragWithMouse(Vec2 from, Vec2 to) {
        auto drag = PressAndMove(from, to);
        drag.insert(drag.end(), {"sleep", "1", "mouseup", "1"});
        Mouse(drag);
    }

    /// Unlocks the meteor and brings on an ogre that no meteor kills.
    void AMeteorAndAnOgre() {
        UnlockSkill(Skill::Meteor);
        ogre = Roster().GetUnit(kOgre, {1, 2.2f}, 1e6f, 1.f);
        Frames(2);
        meteor = Hud().GetSkillButton(Skill::Meteor);
    }
    /// The meteor's button, where a drag of it starts.
    Vec2 MeteorButton() const { return Screen::ToPixel(Canvas::WorldToScreen(meteor->GetNode().Position())); }
    /// Where a drag lets the meteor fall on the ogre as it stands now.
    Vec2 OnTheOgre() const {
        return Screen::ToPixel(Camera::Main()->WorldToScreen(ogre->GetNode().Position() - Vec2{0, SkillDrag::kLift}));
    }

    /// Whether the next pass of the window's loop runs a frame of the game.
    bool AFrameRuns() {
        const int64_t frame = Time::Frame();
        Frames(1);
        return Time::Frame() != frame;
    }

    static int SkillUses() {
        return DailyChallengeDataArchive::Instance()
            ->Quests.at(static_cast<int>(Enums::DailyChallengeType::UseSkill))
            .progress;
    }

    Ref<SkillButton> meteor;
    Ref<BaseUnit> ogre;
};

TEST_F(RealWindowSkills, AMeteorDraggedWhileALevelUpComesDueLandsCountsAndCoolsDown) {
    AMeteorAndAnOgre();
    const int usesBefore = SkillUses();
    const Vec2 from = MeteorButton(), to = OnTheOgre();

    // The level's popup comes due while the mouse is held: aiming slows the battle to a tenth.
    Choices().GetNextChoice();
    Wait(0.5);
    auto drag = PressAndMove(from, to);
    drag.insert(drag.end(), {"sleep", "4"});
    Mouse(drag);
    EXPECT_TRUE(meteor->skillDrag->isDragging);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());

    Mouse({"mouseup", "1"});
    EXPECT_EQ(meteor->skillState(), SkillButton::SkillState::Cooltime);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.2);
    EXPECT_LT(ogre->stat->Hp.Value(), ogre->stat->MaxHp);
    const float hpUnderThePopup = ogre->stat->Hp.Value();

    // The popup holds the battle, the rest of the meteor and the cooldown; a card lets them go on.
    Click("ChoiceUIController_AB/card");
    EXPECT_TRUE(WaitUntil([] { return !GameManager::IsChoicePopupOpen(); }, 5));
    const double cooldown = SkillDataArchive::Instance()->GetSkillCooltime(Skill::Meteor);
    EXPECT_NEAR(SecondsUntil([&] { return meteor->skillState() == SkillButton::SkillState::Active; }), cooldown - 1, 1);
    EXPECT_LT(ogre->stat->Hp.Value(), hpUnderThePopup);
}

TEST_F(RealWindowSkills, AMeteorAimedAsTheWindowIsMinimisedLandsThenAndTheMouseThatComesBackAimsNothing) {
    AMeteorAndAnOgre();
    const int usesBefore = SkillUses();
    const Vec2 from = MeteorButton(), to = OnTheOgre();
    Mouse(PressAndMove(from, to));
    ASSERT_TRUE(meteor->skillDrag->isDragging);

    // The window goes down to the panel with the button held, which comes up over the desktop.
    Mouse({"search", "--name", "Brackenfell", "windowunmap", "--sync"});
    Mouse({"mouseup", "1"});
    Wait(1);
    EXPECT_FALSE(meteor->skillDrag->isDragging);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_EQ(meteor->skillState(), SkillButton::SkillState::Cooltime);
    EXPECT_EQ(Time::Scale(), 1) << "the battle goes on at a tenth of its speed";

    // Back in the window, the mouse passes over the battle with no button down.
    Mouse({"search", "--name", "Brackenfell", "windowmap", "--sync"});
    Mouse(MoveTo(Lerp(from, to, 0.5f)));
    Wait(0.5);
    EXPECT_FALSE(meteor->skillDrag->isDragging);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(RealWindowSkills, ABattlePutAwayWithTheWindowStandsStillUntilTheWindowIsBack) {
    AMeteorAndAnOgre();
    const auto where = [&] { return ogre->GetNode().Position().x; };

    // Once the game has heard that its window has gone, no frame of it runs.
    Mouse({"search", "--name", "Brackenfell", "windowunmap", "--sync"});
    ASSERT_TRUE(WaitUntil([&] { return !AFrameRuns(); }, 5)) << "the battle ran on unseen";
    const float putAway = where();
    const double clock = Time::Elapsed();
    Wait(3);
    EXPECT_EQ(where(), putAway) << "the ogre marched on unseen";
    EXPECT_EQ(Time::Elapsed(), clock) << "the battle's clock ran on unseen";

    Mouse({"search", "--name", "Brackenfell", "windowmap", "--sync"});
    ASSERT_TRUE(WaitUntil([&] { return AFrameRuns(); }, 5));
    Wait(1);
    EXPECT_LT(where(), putAway) << "the battle did not go on";
    EXPECT_GT(Time::Elapsed(), clock);
}

TEST_F(RealWindowSkills, AHeroClickedAsALevelUpComesDueIsChosenAndSeenToArrive) {
    Mode().enemyFortress->Hp.SetValue(Mode().enemyFortress->MaxHp / 2);
    Hud().ActiveHeroSummonButton();
    ASSERT_TRUE(WaitUntil([] { return IsTappable("summonHero"); }));
    // The level's popup comes due while the mouse button is down.
    Choices().GetNextChoice();
    Wait(0.5);
    auto press = MoveTo(Screen::ToPixel(Item("summonHero").tapPoint));
    press.insert(press.end(), {"sleep", "0.1", "mousedown", "1", "sleep", "1", "mouseup", "1"});
    Mouse(press);
    ASSERT_TRUE(IsOpen("HeroChoiceUIController"));
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());

    Click("HeroChoiceUIController/hero");
    Click("HeroChoiceUIController/summon");
    EXPECT_TRUE(Roster().IsHeroAlive(Enums::HeroType::Hero_Knight));
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.3);
}

TEST_F(RealWindowSkills, TheTutorialsDragHintWaitsBehindAChoiceAndALevelUpWaitsForTheDragItShows) {
    AMeteorAndAnOgre();
    const auto overlay = TutorialUIController::Instance();
    Choices().GetNextChoice();
    ASSERT_TRUE(WaitUntil(GameManager::IsChoicePopupOpen, 5));
    overlay->SetHandMove(meteor->GetNode(), ogre->RealCenterAnchor);
    Frames(2);
    EXPECT_FALSE(overlay->HandTravel().first) << "the hint moves over the popup";
    Click("ChoiceUIController_AB/card");
    ASSERT_TRUE(WaitUntil([] { return !GameManager::IsChoicePopupOpen(); }, 5));
    Frames(2);
    ASSERT_TRUE(overlay->HandTravel().first);

    // The next level comes while the player looks at the hand and reaches for the button.
    Choices().GetNextChoice();
    Wait(2);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());
    const int usesBefore = SkillUses();
    DragWithMouse(MeteorButton(), OnTheOgre());
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_EQ(meteor->skillState(), SkillButton::SkillState::Cooltime);

    // The tutorial takes its hand away once the drag is made; the level's popup follows the cast.
    overlay->CloseUI();
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.3);
}

TEST_F(RealWindowSkills, TheOnlyHeroCalledByClicksLeavesTheButtonDarkOnceFallen) {
    for (auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) hero.is_unlocked = type == HeroType::Hero_Knight;
    auto& rules = HeroControllerConfig::heroControllerDict.at(1);
    rules.cooldown_2 = 2;
    ASSERT_GE(rules.available_count, 2);
    Mode().enemyFortress->Hp.SetValue(Mode().enemyFortress->MaxHp / 2);
    Hud().ActiveHeroSummonButton();

    Click("summonHero");
    ASSERT_TRUE(IsOpen("HeroChoiceUIController"));
    Click("HeroChoiceUIController/hero");
    Click("HeroChoiceUIController/summon");
    ASSERT_TRUE(Roster().IsHeroAlive(HeroType::Hero_Knight));

    Roster().HeroOf(HeroType::Hero_Knight).SetDamage(1e9);
    ASSERT_TRUE(WaitUntil([] { return !Roster().IsHeroAlive(HeroType::Hero_Knight); }, 10));
    Wait(rules.cooldown_2 + 1);
    EXPECT_EQ(Hud().heroSummonState(), MainBattleUIController::HeroSummonState::Disabled);
    EXPECT_FALSE(IsVisible("summonHero"));
    EXPECT_FALSE(IsOpen("HeroChoiceUIController"));
    EXPECT_FALSE(IsPaused());
}

}  // namespace
}  // namespace bf
