// The display's own mouse, moved by xdotool, in the game's window: the build runs these under a display of their own
// (RealWindow.SkillsAndHeroes); without one they are skipped.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/BattleTest.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/roster/WaveManager.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

extern char** environ;

namespace bf {
namespace {

using Enums::Skill;

constexpr int kOgre = 1006;

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

class RealWindowSkills : public BattleTest {
protected:
    RealWindowSkills() : BattleTest({.realWindow = HasDisplay()}) {}

    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "needs a display";
        StartAt({.chapter = 1, .stage = 8, .ownsEverything = true});
        StartBare(Normal(1, 2));
        BrackenfellManager::Instance()->WaveMgr->StopWave();
        Roster().ClearUnits(true);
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

    static int SkillUses() {
        return DailyChallengeDataArchive::Instance()
            ->Quests.at(static_cast<int>(Enums::DailyChallengeType::UseSkill))
            .progress;
    }

    double SecondsUntil(const std::function<bool()>& condition) {
        const double start = Time::RealElapsed();
        EXPECT_TRUE(WaitUntil(condition, 60));
        return Time::RealElapsed() - start;
    }
};

TEST_F(RealWindowSkills, AMeteorDraggedWhileALevelUpComesDueLandsCountsAndCoolsDown) {
    UnlockSkill(Skill::Meteor);
    const auto ogre = Roster().GetUnit(kOgre, {1, 2.2f}, 1e6f, 1.f);
    Frames(2);
    const int usesBefore = SkillUses();
    const auto button = Hud().GetSkillButton(Skill::Meteor);
    const Vec2 from = Screen::ToPixel(Canvas::WorldToScreen(button->GetNode().Position()));
    const Vec2 to =
        Screen::ToPixel(Camera::Main()->WorldToScreen(ogre->GetNode().Position() - Vec2{0, SkillDrag::kLift}));

    // The level's popup comes due while the mouse is held: aiming slows the battle to a tenth.
    Choices().GetNextChoice();
    Wait(0.5);
    std::vector<std::string> drag = MoveTo(from);
    drag.insert(drag.end(), {"sleep", "0.1", "mousedown", "1"});
    for (int step = 1; step <= 10; ++step) {
        for (auto& word : MoveTo(Lerp(from, to, step / 10.f))) drag.push_back(word);
        drag.insert(drag.end(), {"sleep", "0.05"});
    }
    drag.insert(drag.end(), {"sleep", "4"});
    Mouse(drag);
    EXPECT_TRUE(button->skillDrag->isDragging);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());

    Mouse({"mouseup", "1"});
    EXPECT_EQ(button->skillState(), SkillButton::SkillState::Cooltime);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.2);
    EXPECT_LT(ogre->stat->Hp.Value(), ogre->stat->MaxHp);
    const float hpUnderThePopup = ogre->stat->Hp.Value();

    // The popup holds the battle, the rest of the meteor and the cooldown; a card lets them go on.
    Click("ChoiceUIController_AB/card");
    EXPECT_TRUE(WaitUntil([] { return !GameManager::IsChoicePopupOpen(); }, 5));
    const double cooldown = SkillDataArchive::Instance()->GetSkillCooltime(Skill::Meteor);
    EXPECT_NEAR(SecondsUntil([&] { return button->skillState() == SkillButton::SkillState::Active; }), cooldown - 1, 1);
    EXPECT_LT(ogre->stat->Hp.Value(), hpUnderThePopup);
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

}  // namespace
}  // namespace bf
