/*
 * Plays battles through the real HUD and checks what a player would see and what the battle does
 * in response. The tests of BattleHud start from a battle without waves, put units, skills,
 * choices or experience into it through the game's own managers, then press, wait and read the
 * result from the screen's texts or from the managers' state. Time matters throughout: waits run
 * on while the battle is paused, slowed or sped up, so a test can tell a clock that counts game
 * time from one that does not. Many tests change configuration tables in place, and do so before
 * the step that reads them. The last fixture measures rectangles on the screen instead, in a
 * normal battle and in the raid.
 */
#include <regex>

#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/BattleTest.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/flow/hud/UnitSummonButton.h"
#include "battle/flow/scenery/AdCrow.h"
#include "battle/units/hero/Hero.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroControllerConfig.h"
#include "config/shop/AdsControllerConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/LoadingPopup.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "drive/view/ScreenReader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::Skill;
using HeroState = MainBattleUIController::HeroSummonState;

constexpr int kKnight = 3;
constexpr int kOgre = 1006;

/// A battle without waves, so that nothing happens but what the test does.
class BattleHud : public BattleTest {
protected:
    // With no waves, the units on the field are those that a test unlocks or creates, so tests can
    // count unitList exactly.
    void SetUp() override { StartWithoutWaves(); }

    // The quest's progress is a running total, so a test takes it before the cast and compares
    // against that, not against zero.
    static int SkillUses() {
        return DailyChallengeDataArchive::Instance()
            ->Quests.at(static_cast<int>(Enums::DailyChallengeType::UseSkill))
            .progress;
    }

    /// Unlocks the Meteor, brings on an ogre that no Meteor kills, and drags the Meteor's aim onto it, the finger
    /// held down there.
    void AimTheMeteorAtAnOgre() {
        UnlockSkill(Skill::Meteor);
        ogre = Roster().GetUnit(kOgre, {1, 2.2f}, 1e6f, 1.f);
        // The button's and the ogre's positions are read after these frames, not straight after
        // their creation.
        Frames(2);
        meteor = Hud().GetSkillButton(Skill::Meteor);
        meteorButton = Screen::ToPixel(Canvas::WorldToScreen(meteor->GetNode().Position()));
        // The aim stands kLift above the finger, so the finger has to go that far below the ogre
        // for the aim to be on it. The subtraction is in world units and therefore comes before
        // the conversion to the screen.
        const Vec2 to =
            Screen::ToPixel(Camera::Main()->WorldToScreen(ogre->GetNode().Position() - Vec2{0, SkillDrag::kLift}));
        Press(meteorButton);
        // The steps start at 1 because the press is already at step 0, and the last, 15/15, puts
        // the finger exactly on its target. The divisor is a float: whole numbers would give 0 for
        // each step but the last.
        for (int step = 1; step <= 15; ++step) MoveTo(Lerp(meteorButton, to, step / 15.f));
    }

    // These three are unset until AimTheMeteorAtAnOgre fills them. Tests that do not call it make
    // an ogre and fetch a button of their own.
    Ref<BaseUnit> ogre;
    Ref<SkillButton> meteor;
    // Where the finger went down, in pixels. A test that later brings the finger back to the
    // button needs the same point.
    Vec2 meteorButton;
};

// While a skill is dragged its entry tells what it does now: the Meteor's damage whole, the Freeze's seconds and the
// For the King's percent to one decimal (with the language's own mark), the Attack's count of units. Every entry fits
// in every language.
TEST_F(BattleHud, ADraggedSkillsEntryShowsItsValueInItsOwnFormAndFitsInEveryLanguage) {
    using Language = LocalizationManager::LanguageType;
    // The whole text must match, so each form also rules out the others: "2.5s" passes for the
    // Freeze, while "2s" or "2.5" does not, and a Meteor's damage with a decimal or a separator
    // fails.
    const std::map<Skill, std::regex> forms = {{Skill::Meteor, std::regex(R"(\d+)")},
                                               {Skill::Freeze, std::regex(R"(\d+[.,]\ds)")},
                                               {Skill::ForTheKing, std::regex(R"(\d+[.,]\d%)")},
                                               {Skill::Attack, std::regex(R"(x\d+)")}};
    // The unit is an "s", an "s" after a no-break space (the bytes C2 A0 in UTF-8), or one of two
    // Asian characters. They are alternatives in a group and not a character class, because the
    // expression works byte by byte and a class would match only one byte of a longer character.
    const std::regex cooldown(R"(\d+[.,]\d(s|\xC2\xA0s|초|秒))");
    for (int language = 0; language < ToInt(Language::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(Language{language});
        for (const auto& [skill, form] : forms) {
            Hud().SetOnSkillInformation(skill);
            // The entry is read from the screen, so a frame has to pass before its texts are those
            // of this skill and language.
            Frames(1);
            std::vector<std::string> values;
            for (const auto& item : ScreenReader::Items()) {
                if (item.path.find("/skillInformation/") == std::string::npos) continue;
                EXPECT_FALSE(item.overflow) << item.path << " " << item.text;
                // The comparison text is looked up inside the loop, so it is in the language just
                // chosen.
                EXPECT_NE(item.text, LocalizationManager::Instance()->GetText("nodata")) << item.path;
                if (item.path.find("/value") != std::string::npos) values.push_back(item.text);
            }
            // Stops the test here on any other count, since both places are read next: the skill's
            // own value first, its cooldown second.
            ASSERT_EQ(values.size(), 2u) << EnumName(skill);
            EXPECT_TRUE(std::regex_match(values[0], form)) << EnumName(skill) << " " << values[0];
            EXPECT_TRUE(std::regex_match(values[1], cooldown)) << EnumName(skill) << " " << values[1];
        }
    }
    Hud().SetOffSkillInformation();
}

TEST_F(BattleHud, APauseHoldsTheBoostAndTheClockButNotTheSkillsFullScreenEffectsAndASecondBoostStartsAfresh) {
    // factor_2 is how many seconds the boost lasts; factor_1, used in the next test, is what it
    // divides a cooldown by.
    const float lasts = AdsControllerConfig::TimerBoost().factor_2;
    Flow().GrantTimerBoost();
    Wait(1);
    const float left = Flow().timerBoostRemainTime();
    EXPECT_NEAR(left, lasts - 1, 0.05);

    BrackenfellManager::Instance()->IsGamePause(true);
    const float clock = Flow().InGameTImer.Value();
    // Both effects are started when the battle already stands still, so they can end only if they
    // run on time that the pause does not stop.
    Flow().SetOnOffSnowFx(true);
    Flow().SetOnOffForTheKingFx(true);
    // The two effects differ in length: after 2.6 seconds the For the King's is gone and the snow
    // still shows, and at 3.1 seconds the snow is gone too.
    Wait(2.6);
    EXPECT_TRUE(Flow().snowFx->IsActiveSelf());
    EXPECT_FALSE(Flow().forthekingFx->IsActiveSelf());
    Wait(0.5);
    EXPECT_FALSE(Flow().snowFx->IsActiveSelf());
    // Compared exactly, without a tolerance: the values were taken with no frame between them and
    // the pause, so even one frame counted under it would show.
    EXPECT_EQ(Flow().timerBoostRemainTime(), left);
    EXPECT_EQ(Flow().InGameTImer.Value(), clock);

    BrackenfellManager::Instance()->IsGamePause(false);
    Wait(1);
    Flow().GrantTimerBoost();
    // About two seconds of the first boost are used up by now. A second one that added its time
    // would stand at twice the duration less two; it has to stand at one duration.
    EXPECT_NEAR(Flow().timerBoostRemainTime(), lasts, 0.02);
    EXPECT_EQ(Flow().timerBoostAdsCount(), 2);
    Wait(lasts + 0.1);
    EXPECT_FALSE(Flow().timerBoostActive()) << "the durations do not add up";
}

TEST_F(BattleHud, ASlotSummonsOnItsCooldownAndSoonerUnderTheBoost) {
    const float cooldown = UnitConfig::UnitDict.at(kKnight).unit_cooltime;
    UnlockUnit(kKnight);
    EXPECT_NEAR(SecondsUntil([] { return Roster().unitList.size() == 1; }), cooldown, 0.15);
    // SecondsUntil returns as the first knight appears, so the boost covers the whole of the
    // second cooldown and the full quotient can be expected.
    Flow().GrantTimerBoost();
    EXPECT_NEAR(SecondsUntil([] { return Roster().unitList.size() == 2; }),
                cooldown / AdsControllerConfig::TimerBoost().factor_1, 0.15);
}

// The cooldown counts game time, which runs half as fast again at the higher speed; the boost speeds the count and
// shows the time its cooldown takes then, whatever the game's speed.
TEST_F(BattleHud, AThreeSecondCooldownTakesTwoSecondsAtTheHigherSpeedAndOneUnderADoublingBoost) {
    // Divides by the share that the trait leaves, so that the cooldown in play is exactly 3
    // whatever the trait. With a trait of 10%, for example, the table would hold 3 / 0.9 = 3.33,
    // and the trait would bring it back to 3. It has to be set before the unit is unlocked.
    UnitConfig::UnitDict.at(kKnight).unit_cooltime =
        3 / (1 - NewTraitDataArchive::Instance()->Special_DecreaseUnitCoolTime());
    AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::TimerBoost).factor_1 = 2;
    Tap("speedOff");
    ASSERT_EQ(Time::Scale(), 1.5f);
    constexpr std::string_view kShown = "MainBattleUIController/army/slot/active/face/value";
    UnlockUnit(kKnight);
    Frames(1);
    EXPECT_EQ(Text(kShown), "3.0s");
    // Three seconds of game time at a speed of 1.5 pass in 3 / 1.5 = 2 seconds of waiting.
    EXPECT_NEAR(SecondsUntil([] { return Roster().unitList.size() == 1; }), 2, 0.1);
    Flow().GrantTimerBoost();
    Frames(1);
    // The boost's factor of 2 turns the shown 3.0 into 1.5. The game's speed is not in that text,
    // but it does shorten the wait: 1.5 / 1.5 = 1 second.
    EXPECT_EQ(Text(kShown), "1.5s");
    EXPECT_NEAR(SecondsUntil([] { return Roster().unitList.size() == 2; }), 1, 0.1);
}

/// The cooldowns that the slots and skill buttons show, such as "7.0s".
std::vector<std::string> CooldownTexts() {
    std::vector<std::string> texts;
    for (const auto& item : ScreenReader::Items()) {
        const bool isSlotOrSkill =
            item.path.find("/army/") != std::string::npos || item.path.find("/skills/") != std::string::npos;
        // The closing "s" picks out the times among the values under these paths. The texts keep
        // the screen's order, so two readings can be compared place by place.
        if (isSlotOrSkill && item.path.ends_with("/value") && item.text.ends_with('s')) texts.push_back(item.text);
    }
    return texts;
}

TEST_F(BattleHud, TheBoostShortensTheShownCooldownsAtOnceInEveryBattle) {
    // The second pass runs in a battle begun after a surrender, so a HUD that followed the boost
    // only in the first battle would fail there.
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        UnlockUnit(kKnight);
        UnlockSkill(Skill::Meteor);
        Frames(2);
        const auto plain = CooldownTexts();
        // One text from the knight's slot and one from the Meteor's button. The loop below relies
        // on both readings having the same length.
        ASSERT_EQ(plain.size(), 2u);
        Flow().GrantTimerBoost();
        Frames(1);
        const auto boosted = CooldownTexts();
        ASSERT_EQ(boosted.size(), 2u);
        for (size_t i = 0; i < plain.size(); ++i) EXPECT_NE(boosted[i], plain[i]);
        // Ends the boost by hand rather than by waiting, so that the texts can be compared with
        // the plain ones straight away.
        Flow().SetTimerBoost(false);
        Frames(1);
        EXPECT_EQ(CooldownTexts(), plain);

        Flow().Surrend();
        StartBare(Normal(1, 2));
        // Brings the new battle to the same state as SetUp does, with no waves to add units.
        BrackenfellManager::Instance()->WaveMgr->StopWave();
    }
}

TEST_F(BattleHud, CooldownsStandStillInAPauseAndASkillCoolingDownCannotBeDragged) {
    UnlockUnit(kKnight);
    UnlockSkill(Skill::Meteor);
    const auto ogre = Roster().GetUnit(kOgre, {1, 2.2f}, 1e6f, 1.f);
    Frames(2);
    const auto button = Hud().GetSkillButton(Skill::Meteor);
    CastSkill(Skill::Meteor, ogre->GetNode().Position());
    // The cooldown has to be under way before the pause, or the test would not show that the pause
    // holds it.
    ASSERT_TRUE(WaitUntil([&] { return button->skillState() == SkillButton::SkillState::Cooltime; }, 2));
    BrackenfellManager::Instance()->IsGamePause(true);
    // A second longer than the whole cooldown, so a count that ran on under the pause would be
    // over by now.
    Wait(SkillDataArchive::Instance()->GetSkillCooltime(Skill::Meteor) + 1);
    // The ogre is on the field, yet the list is empty: enemies are not in unitList, and the knight
    // has not been summoned.
    EXPECT_TRUE(Roster().unitList.empty());
    EXPECT_EQ(button->skillState(), SkillButton::SkillState::Cooltime);

    BrackenfellManager::Instance()->IsGamePause(false);
    // Takes out the events of the first cast, so that whatever is found after the second attempt
    // can come only from it.
    TakeEvents("stage_action");
    CastSkill(Skill::Meteor, ogre->GetNode().Position());
    Wait(1);
    EXPECT_TRUE(TakeEvents("stage_action").empty()) << "a second meteor was cast";
}

/// A cooldown choice taken behind the level-up's card, which holds the battle, can leave a slot with more time counted
/// than its new cooldown: it summons at once, so that the guardian's escort is there when the battle goes on.
TEST_F(BattleHud, ACooldownShortenedUnderAPauseSummonsAtOnce) {
    using Kind = Enums::NewChoiceType;
    const int guardian = UnitConfig::GetUnitId(Enums::UnitType::GuardianKnight);
    const int archer = UnitConfig::GetUnitId(Enums::UnitType::Elf_Archer);
    const float cooldown = UnitConfig::UnitDict.at(guardian).unit_cooltime;
    UnlockUnit(guardian);
    // This choice gives the guardian his escort, the archers counted below. It is taken before the
    // cooldown has run, so that it holds for the first summon.
    Choices().GetChoice(
        ChoiceFor(guardian, Kind::Special_Choice_2, NewChoiceConfig_AB::kUnitChoice, Enums::ChoiceTier::Epic));
    // Leaves 85% of the old cooldown counted. If that were 20 seconds, 17 would be counted, and a
    // new cooldown of 17 or less would already be over when the choices below are taken.
    Wait(cooldown * 0.85);
    ASSERT_TRUE(Roster().unitList.empty());

    BrackenfellManager::Instance()->IsGamePause(true);
    // Taken twice so that the two reductions together bring the cooldown below the time already
    // counted.
    for (int twice = 0; twice < 2; ++twice) Choices().GetChoice(ChoiceFor(guardian, Kind::CoolTime_Down));
    Frames(2);
    const auto count = [](int unitId) {
        return std::ranges::count_if(Roster().unitList, [unitId](const auto& unit) { return unit->UnitId == unitId; });
    };
    EXPECT_GT(count(archer), 0) << "the escort waited for the battle to go on";
    // The slot has fired, but the guardian himself joins only when the battle runs again, within
    // the second allowed below.
    EXPECT_EQ(count(guardian), 0);

    BrackenfellManager::Instance()->IsGamePause(false);
    EXPECT_TRUE(WaitUntil([&] { return count(guardian) > 0; }, 1));
}

TEST_F(BattleHud, TheBoostComesWithTheThirdUnitFirstAsAGiftThenForAnAd) {
    // Sets a boost that doubles the speed of cooldowns, lasts 3 seconds and can be had twice in a
    // battle: once as the gift and once for the ad.
    AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::TimerBoost) = {
        .factor_1 = 2, .factor_2 = 3, .use = 2, .stage_idx = 1};
    UnlockUnit(1);
    UnlockUnit(2);
    EXPECT_FALSE(IsTappable("boost"));
    UnlockUnit(3);
    TapWhenReady("boost");
    // The offer pauses the battle; choosing the gift has to let it run again, or the boost's three
    // seconds measured below would not pass.
    EXPECT_TRUE(IsPaused());
    TapWhenReady("ReduceCooltimeAdsUIController/free");
    ASSERT_TRUE(WaitUntil([] { return Flow().timerBoostActive(); }));
    EXPECT_NEAR(SecondsUntil([] { return !Flow().timerBoostActive(); }), 3, 0.1);

    TapWhenReady("boost");
    FinishAd();
    ASSERT_TRUE(WaitUntil([] { return Flow().timerBoostAdsCount() == 2; }));
    // Longer than the second boost lasts, so the button is missing because both uses are spent and
    // not merely because a boost is running.
    Wait(4);
    EXPECT_FALSE(IsTappable("boost"));
}

TEST_F(BattleHud, TheBoostOfferGoesWithABattleGivenUpBehindIt) {
    UnlockUnit(1);
    UnlockUnit(2);
    UnlockUnit(3);
    TapWhenReady("boost");
    WaitForPanel("ReduceCooltimeAdsUIController");
    // The back key goes to the question whether to leave, which opens while the offer is still
    // there. Leaving through it has to close the offer and lift the pause that the offer set.
    Back();
    TapWhenReady("ExitUIController/exit");
    Wait(1);
    EXPECT_EQ(Flow().CurrentGameState(), State::Main);
    EXPECT_FALSE(IsOpen("ReduceCooltimeAdsUIController"));
    EXPECT_FALSE(IsPaused());
}

// On a slow phone the back key can come in the frame of the tap that takes the boost's gift: the key goes on beneath
// the offer and asks whether to leave, and the gift, saved meanwhile, closes the offer under that question. The battle
// stands still until the question is answered and goes on after it, where it ran under the question and was then left
// paused with nothing open.
TEST_F(BattleHud, TheBoostTakenAsTheBackKeyAsksToLeaveHoldsTheBattleUntilTheQuestionIsAnswered) {
    UnlockUnit(1);
    UnlockUnit(2);
    UnlockUnit(3);
    TapWhenReady("boost");
    ASSERT_TRUE(WaitUntil([&] { return IsTappable("ReduceCooltimeAdsUIController/free"); }));
    const Vec2 at = Item("ReduceCooltimeAdsUIController/free").tapPoint;
    // The three events are posted with no frame between them, so one frame hears the tap and the
    // key together. The position was taken beforehand, while the button could still be tapped.
    Input::PostPointerDown(at);
    Input::PostKey(Key::Back);
    Input::PostPointerUp(at);
    ASSERT_TRUE(WaitUntil([] { return Flow().timerBoostActive(); }));
    // Time for the offer to close, so that what is still open afterwards is open to stay.
    Wait(0.5);
    EXPECT_FALSE(IsOpen("ReduceCooltimeAdsUIController"));
    EXPECT_TRUE(IsOpen("ExitUIController"));
    EXPECT_TRUE(IsPaused());

    TapWhenReady("ExitUIController/close");
    Wait(0.5);
    EXPECT_FALSE(IsPaused());
}

// The back key and a tap are heard early in a frame, and an arrow or a blade that lands later in the same frame can
// bring down a fortress: the question whether to leave, and the pause that offers it, go with a battle that has just
// been won or lost, which then ends as any other, where they stood over the result, held the fortress's fall still
// until answered and offered to give up the battle that was over.
TEST_F(BattleHud, TheBackKeyOrThePausePressedAsTheLastBlowLandsLeavesNothingOpenOverTheEnd) {
    // The two ways to ask for a stop. They are stored as functions because the button's position
    // has to be looked up in each new battle.
    const std::function<void()> presses[] = {[] { Input::PostKey(Key::Back); },
                                             [this] {
                                                 const Vec2 at = Item("MainBattleUIController/pause").tapPoint;
                                                 Input::PostPointerDown(at);
                                                 Input::PostPointerUp(at);
                                             }};
    for (const bool isVictory : {true, false}) {
        for (size_t press = 0; press < std::size(presses); ++press) {
            SCOPED_TRACE(fmt::format("{}, press {}", isVictory ? "victory" : "defeat", press));
            // Each pass ends its battle and returns to the main state, so each needs a battle of
            // its own.
            StartWithoutWaves();
            ASSERT_TRUE(WaitUntil([&] { return IsTappable("MainBattleUIController/pause"); }));
            const Ref<Fortress> falling = isVictory ? Mode().enemyFortress : Mode().myFortress;
            presses[press]();
            // A delay of zero runs the blow in the coming frame rather than at once, so the press
            // posted before it is heard first and the fortress falls later in the same frame.
            // Damage equal to its full health is enough to bring it down.
            tween::Delay(falling->GetNode(), 0, [falling] { falling->SetDamage(falling->MaxHp); });
            // Exactly one frame: the press, the blow and the clearing of anything opened all have
            // to happen within it.
            Frames(1);
            ASSERT_EQ(Flow().CurrentGameState(), State::End);
            EXPECT_THAT(Panels(), testing::IsEmpty());
            EXPECT_FALSE(IsPaused());
            EXPECT_EQ(Time::Scale(), 1);
            LeaveResult();
            EXPECT_EQ(Flow().CurrentGameState(), State::Main);
        }
    }
}

TEST_F(BattleHud, ADraggedSkillIsCastAndThenCoolsDown) {
    UnlockSkill(Skill::Meteor);
    const auto ogre = Roster().GetUnit(kOgre, {1, 2.2f}, 1e6f, 1.f);
    Frames(2);
    const auto button = Hud().GetSkillButton(Skill::Meteor);
    // A drop here, away from the ogre, is no cast: the button stays ready and no cooldown is
    // spent.
    CastSkill(Skill::Meteor, {0, -3});
    EXPECT_EQ(button->skillState(), SkillButton::SkillState::Active);

    CastSkill(Skill::Meteor, ogre->GetNode().Position());
    // Aiming slows the battle, so the lift has to restore the normal speed.
    EXPECT_EQ(Time::Scale(), 1);
    ASSERT_TRUE(WaitUntil([&] { return ogre->stat->Hp.Value() < ogre->stat->MaxHp; }, 2));
    EXPECT_EQ(button->skillState(), SkillButton::SkillState::Cooltime);
    // The wait for the hit may already have used up to two seconds of the cooldown, hence the wide
    // tolerance.
    EXPECT_NEAR(SecondsUntil([&] { return button->skillState() == SkillButton::SkillState::Active; }),
                SkillDataArchive::Instance()->GetSkillCooltime(Skill::Meteor), 2);
}

TEST_F(BattleHud, ALevelUpWaitsWhileTheFingerIsDownAndShowsWhatCameOfIt) {
    const int usesBefore = SkillUses();
    // Aiming slows the battle to a tenth, so the level's second before its popup takes ten.
    AimTheMeteorAtAnOgre();
    Choices().GetNextChoice();
    // Outlasts those ten seconds, so only the finger can be holding the popup back.
    Wait(15);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());
    Release();
    EXPECT_EQ(meteor->skillState(), SkillButton::SkillState::Cooltime);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    // The level's second starts anew when the finger lifts, at normal speed again, so the popup
    // does not come in the same instant as the cast.
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.1);
    EXPECT_LT(ogre->stat->Hp.Value(), ogre->stat->MaxHp);
    Tap("ChoiceUIController_AB/card");

    // A press on the hero's button that a popup came under would not be a tap.
    Mode().enemyFortress->Hp.SetValue(Mode().enemyFortress->MaxHp / 2);
    // With the enemy at half its health this call readies the first hero.
    Hud().ActiveHeroSummonButton();
    ASSERT_TRUE(WaitUntil([] { return IsTappable("summonHero"); }));
    Choices().GetNextChoice();
    Press(Screen::ToPixel(Item("summonHero").tapPoint));
    // More than the second a level waits, so the popup is due while the finger still rests on the
    // hero's button.
    Wait(1.5);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());
    Release();
    ASSERT_TRUE(IsOpen("HeroChoiceUIController"));
    // The hero's screen holds the popup back just as the finger did; the level's second runs only
    // after the hero is summoned.
    Wait(1.5);
    EXPECT_FALSE(GameManager::IsChoicePopupOpen());
    Tap("HeroChoiceUIController/hero");
    Tap("HeroChoiceUIController/summon");
    ASSERT_TRUE(Roster().IsHeroAlive(HeroType::Hero_Knight));
    EXPECT_NEAR(SecondsUntil(GameManager::IsChoicePopupOpen), 1, 0.1);
}

// A game put away takes no more of the finger that was down, whose lift comes to another application or to none: the
// Meteor lands where it was aimed as the game comes back, and the finger lifted afterwards casts nothing more.
TEST_F(BattleHud, AMeteorAimedAsTheGameIsPutAwayLandsOnItsReturnAndTheLaterLiftCastsNothing) {
    const int usesBefore = SkillUses();
    AimTheMeteorAtAnOgre();
    ASSERT_TRUE(meteor->skillDrag->isDragging);

    // The time away happens with the finger still down and no lift reported, so the drag has to
    // end without one.
    Skip(60);
    EXPECT_FALSE(meteor->skillDrag->isDragging);
    EXPECT_EQ(meteor->skillState(), SkillButton::SkillState::Cooltime);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_EQ(Time::Scale(), 1) << "the battle goes on at a tenth of its speed";
    // The late finger moves back over the button before it lifts, and neither the move nor the
    // lift may count as a second use.
    MoveTo(meteorButton);
    Release();
    Wait(1);
    EXPECT_EQ(SkillUses(), usesBefore + 1);
    EXPECT_LT(ogre->stat->Hp.Value(), ogre->stat->MaxHp);
}

// The screen that the press opens pauses the battle; a popup over it would resume the battle behind it when picked.
TEST_F(BattleHud, ALevelUpDueUnderAFingerOnAPausingButtonWaitsUntilItsScreenCloses) {
    for (const auto& [button, panel] :
         {std::pair{"MainBattleUIController/overview", "SelectedChoiceOverviewUIController"}}) {
        ASSERT_TRUE(WaitUntil([&] { return IsTappable(button); })) << panel;
        Choices().GetNextChoice();
        // Pressed straight after the level, before its second is over, so that the popup falls due
        // under the finger.
        Press(Screen::ToPixel(Item(button).tapPoint));
        Wait(1.5);
        Release();
        ASSERT_TRUE(IsOpen(panel)) << panel;
        // Waits past the level's second again, now with the screen open, to show that the screen
        // holds the popup back by itself.
        Wait(1.5);
        EXPECT_FALSE(GameManager::IsChoicePopupOpen()) << panel;
        EXPECT_TRUE(IsPaused()) << panel;

        Back();
        ASSERT_FALSE(IsOpen(panel)) << panel;
        ASSERT_TRUE(WaitUntil(GameManager::IsChoicePopupOpen, 3)) << panel;
        TapWhenReady("ChoiceUIController_AB/card");
        ASSERT_TRUE(WaitUntil([] { return !GameManager::IsChoicePopupOpen(); })) << panel;
        // The screen and the popup have both held the battle; after the pick neither may leave it
        // paused.
        EXPECT_FALSE(IsPaused()) << panel;
    }
}

TEST_F(BattleHud, EachHeroComesOnceAndTheSummonsRunOut) {
    // A reference into the table itself, so the two changes below reach the game. They allow two
    // summons, with a short cooldown between them.
    auto& rules = HeroControllerConfig::heroControllerDict.at(1);
    rules.cooldown_2 = 2;
    rules.available_count = 2;
    Hud().ActiveHeroSummonButton();
    // At full enemy health the call changes nothing; the same call at half health enables the
    // button.
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Cooltime);
    Mode().enemyFortress->Hp.SetValue(Mode().enemyFortress->MaxHp / 2);
    Hud().ActiveHeroSummonButton();
    TapWhenReady("summonHero");
    EXPECT_TRUE(IsPaused());
    TapWhenReady("HeroChoiceUIController/close");
    EXPECT_FALSE(IsPaused());
    // Closing the screen without choosing uses up no summon, so both are still there for the loop
    // below.
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Enabled);

    // The first death leaves one of the two summons, so the button cools down; the second leaves
    // none, so it is disabled. The second hero is also another one, as the knight cannot come
    // again.
    for (const auto& [hero, afterDeath] :
         {std::pair(HeroType::Hero_Knight, HeroState::Cooltime), {HeroType::Hero_Whirlwind, HeroState::Disabled}}) {
        SummonHero();
        ASSERT_TRUE(Roster().IsHeroAlive(hero));
        EXPECT_EQ(Hud().heroSummonState(), HeroState::Active);
        Roster().HeroOf(hero).SetDamage(1e9);
        ASSERT_TRUE(WaitUntil([] { return Hud().heroSummonState() != HeroState::Active; }));
        EXPECT_EQ(Hud().heroSummonState(), afterDeath);
    }
}

TEST_F(BattleHud, AChampionReadiesTheSecondHeroOnlyOnceTheEnemyIsDownToAThird) {
    auto& rules = HeroControllerConfig::heroControllerDict.at(1);
    // A cooldown too long to end within the test, so the button can be enabled only by the enemy's
    // health. Three summons keep the limit from deciding the outcome as well.
    rules.cooldown_2 = 1000;
    rules.available_count = 3;
    const auto enemy = Mode().enemyFortress;
    enemy->Hp.SetValue(enemy->MaxHp / 2);
    Hud().ActiveHeroSummonButton();
    SummonHero();
    Roster().HeroOf(HeroType::Hero_Knight).SetDamage(1e9);
    ASSERT_TRUE(WaitUntil([] { return Hud().heroSummonState() != HeroState::Active; }));
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Cooltime);
    Hud().ActiveHeroSummonButton();
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Cooltime) << "half the enemy's health calls only the first hero";
    // Just under a third of the health, which is where the second hero is called.
    enemy->Hp.SetValue(enemy->MaxHp * 0.3);
    Hud().ActiveHeroSummonButton();
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Enabled);

    // Two summons have answered both champions: a third hero waits for the cooldown however low the enemy is.
    SummonHero();
    // Either of these may be the one brought on second, so the test asks which is alive.
    const auto second =
        Roster().IsHeroAlive(HeroType::Hero_Whirlwind) ? HeroType::Hero_Whirlwind : HeroType::Hero_Archer;
    ASSERT_TRUE(Roster().IsHeroAlive(second));
    Roster().HeroOf(second).SetDamage(1e9);
    ASSERT_TRUE(WaitUntil([] { return Hud().heroSummonState() != HeroState::Active; }));
    // Cooling down and not disabled, because one of the three summons is still left.
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Cooltime);
    Hud().ActiveHeroSummonButton();
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Cooltime);
}

TEST_F(BattleHud, ALockedHeroInTheChoiceOpensItsOwnOfferOverTheStillPausedBattle) {
    constexpr HeroType kLocked = HeroType::Hero_Wizard;
    // Locked before the choice opens, so that the screen is built with the hero already locked.
    HeroDataArchive::Instance()->HeroDict.at(kLocked).is_unlocked = false;
    Mode().enemyFortress->Hp.SetValue(Mode().enemyFortress->MaxHp / 2);
    Hud().ActiveHeroSummonButton();
    TapWhenReady("summonHero");
    const auto heroes = HeroConfig::HeroDict.Keys();
    // The place counts from 0 and the path's number from 1: a hero fourth in the table has place 3
    // and is "hero#4".
    const auto place = std::ranges::find(heroes, kLocked) - heroes.begin();
    TapWhenReady(fmt::format("HeroChoiceUIController/hero#{}", place + 1));
    ASSERT_TRUE(WaitUntil([] { return IsOpen("HeroPackageUIController"); }, 2));
    const std::string name = LocalizationManager::Instance()->GetText(BFR::Constants::GetHeroNameKey(kLocked));
    EXPECT_TRUE(std::ranges::any_of(ScreenReader::Items(), [&](const auto& item) {
        return item.path.starts_with("HeroPackageUIController") && item.text == name;
    })) << name;
    Wait(1);
    EXPECT_TRUE(IsPaused());
    // The offer has not used up the summon, so the button is as it was before the choice.
    EXPECT_EQ(Hud().heroSummonState(), HeroState::Enabled);
}

TEST_F(BattleHud, TheExperienceBarFillsToItsShareAndRunsOverToAFreshOneOnALevel) {
    const Ref<Node> fill = Hud().GetNode().Find("bgImage/experience/fill");
    ASSERT_TRUE(fill);
    const auto width = [&] { return fill->Size().x; };
    Hud().SetExp(30, 40);
    Wait(0.3);
    // The bar is 40 wide when empty and 700 when full, so a share adds its part of 660: 0.75 gives
    // 40 + 495 = 535, and 0.2 below gives 40 + 132 = 172.
    EXPECT_FLOAT_EQ(width(), 535);
    EXPECT_EQ(Text("experience/value"), "75%");

    // A share lower than the last one means that a level was passed, so the bar must not simply
    // shrink from 535 to 172.
    Hud().SetExp(10, 50);
    std::vector<float> widths;
    // Keeps the width of each frame, since the run to the end and the fresh start are visible only
    // on the way.
    for (int frame = 0; frame < 30; ++frame) Frames(1), widths.push_back(width());
    const auto fullest = std::ranges::max_element(widths);
    EXPECT_GT(*fullest, 690) << "it first runs to the end, where it starts again at once";
    // Searched from the widest frame onwards, so it is a narrow bar after the full one that
    // counts.
    EXPECT_LT(*std::min_element(fullest, widths.end()), 172) << "then starts again from nothing";
    EXPECT_FLOAT_EQ(widths.back(), 172);
    EXPECT_EQ(Text("experience/value"), "20%");
}

TEST_F(BattleHud, ASummonCooldownTakesOffTheTraitAndTheChoicesAndEachFallenGiantUpToItsLimit) {
    using Choice = NewChoiceConfig_AB::ChoiceAll;
    using Enums::NewChoiceType;
    constexpr int kGiant = 6, kQuicker = 90001, kVengeance = 90002;
    UnitConfig::UnitDict.at(kGiant).unit_cooltime = 10;
    // Empties the table so that the one trait set below is the only one to act on the cooldown.
    NewTraitConfig::TraitDict = {};
    NewTraitConfig::TraitDict.Set(1, {.trait_id = 1,
                                      .trait_tier = ToInt(Enums::New_TraitTier::Special),
                                      .trait_type = ToInt(Enums::New_SpecialTraitType::Decrease_Unit_CoolTime),
                                      .trait_grade = 1,
                                      .factor_1 = 0.1f});
    NewTraitDataArchive::Instance()->CurrentTrait.special_trait_grade = 1;
    // Takes 20% off the giant's cooldown.
    NewChoiceConfig_AB::ChoiceAllDict.Set(kQuicker, Choice{.choice_id = kQuicker,
                                                           .composition = NewChoiceConfig_AB::kUnitChoice,
                                                           .choice_type = NewChoiceType::CoolTime_Down,
                                                           .require_unit_id = kGiant,
                                                           .factor_1 = {Enums::StatType::CoolTime, -0.2f}});
    // factor_1 is taken off for each fallen giant, and factor_2 is the most that they can take off
    // together.
    NewChoiceConfig_AB::ChoiceAllDict.Set(kVengeance, Choice{.choice_id = kVengeance,
                                                             .composition = NewChoiceConfig_AB::kUnitChoice,
                                                             .choice_type = NewChoiceType::Special_Choice_3,
                                                             .require_unit_id = kGiant,
                                                             .factor_1 = {Enums::StatType::Atk, -0.05f},
                                                             .factor_2 = {Enums::StatType::Atk, -0.3f}});
    auto& choices = *ChoiceManager_AB::Instance();
    choices.ChoiceDict.Set(kQuicker, 1);
    // The trait multiplies what the choice leaves: 10 × 0.9 × 0.8 = 7.2. Adding the two would give
    // 7.
    EXPECT_FLOAT_EQ(SummonCooldownOf(kGiant), 7.2f);
    choices.ChoiceDict.Set(kVengeance, 1);
    // The choices add up before the trait multiplies. Two deaths take off 2 × 0.05: 10 × 0.9 × (1
    // - 0.2 - 0.1) = 6.3. Eight would take off 0.4 but stop at 0.3: 10 × 0.9 × 0.5 = 4.5.
    for (auto [deaths, seconds] : {std::pair{0, 7.2f}, {2, 6.3f}, {8, 4.5f}}) {
        choices.giantDeathCount = deaths;
        EXPECT_FLOAT_EQ(SummonCooldownOf(kGiant), seconds) << deaths << " giants fallen";
    }
}

// A slot's bubble shows its unit's bonuses as whole percents, a half going to the even neighbour; only a gain has a
// plus.
TEST_F(BattleHud, ASlotsBubbleShowsItsBonusesAsWholePercentsWithHalvesToTheEven) {
    constexpr int kBonus = 90001;
    // 0.125 and 0.375 are exact as floats, so 12.5 and 37.5 are true halves: one goes down to 12
    // and the other up to 38, which rounding halves upwards would not do.
    const std::pair<float, const char*> cases[] = {{0.125f, "+12%"}, {0.375f, "+38%"}, {0, "0%"}, {-0.05f, "-5%"}};
    UnlockUnit(kKnight);
    for (const auto& [bonus, shown] : cases) {
        NewChoiceConfig_AB::ChoiceAllDict.Set(kBonus, {.choice_id = kBonus,
                                                       .composition = NewChoiceConfig_AB::kUnitChoice,
                                                       .choice_type = Enums::NewChoiceType::Atk_Up,
                                                       .require_unit_id = kKnight,
                                                       .factor_1 = {Enums::StatType::Atk, bonus},
                                                       .factor_2 = {Enums::StatType::Hp, bonus}});
        // Drops the choice of the case before. Otherwise the bonuses would add up, and the second
        // case would show 12.5 + 37.5 = 50%.
        Choices().ChoiceDict = {};
        Choices().GetChoice(kBonus);
        TapWhenReady("MainBattleUIController/army/slot");
        Wait(0.3);
        EXPECT_EQ(Text("MainBattleUIController/army/slot/bonus/value"), shown) << bonus;
        // The same bonus was given to attack and to health, so both values in the bubble must read
        // alike.
        EXPECT_EQ(Text("MainBattleUIController/army/slot/bonus/value#2"), shown) << bonus;
        Wait(2);
    }
}

TEST_F(BattleHud, TheRaidsExperienceBarStaysFullWhateverTheExperience) {
    // Leaves the battle that SetUp began, because the raid is entered from the main menu.
    StartAt({1, 15});
    TapWhenReady("MainMenuUIController/raid");
    TapWhenReady("PVE_DungeonEnterPopupUIController/ticket");
    TapWhenReady("DeployUIController/battle");
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    const Ref<Node> fill = Hud().GetNode().Find("bgImage/experience/fill");
    // The first pair leaves SetExp uncalled and checks the bar as the raid starts. The other two
    // try a share below full and one above it.
    for (const auto& [current, most] : {std::pair{0.f, 0.f}, {10.f, 50.f}, {60.f, 50.f}}) {
        if (most > 0) Hud().SetExp(current, most);
        Wait(0.3);
        EXPECT_EQ(Text("experience/value"), "MAX") << current << " of " << most;
        EXPECT_FLOAT_EQ(fill->Size().x, 700);
    }
}

/// The rows of the developers' list of units, each as its time and name.
std::vector<std::string> SpecRows() {
    std::vector<std::string> rows;
    for (const auto& item : ScreenReader::Items()) {
        if (item.path.find("unitSpecs/list/value") == std::string::npos) continue;
        // A row reaches the screen as separate texts. One of five characters with a colon in the
        // middle is a time, such as "00:02", and starts a new row.
        if (item.text.size() == 5 && item.text[2] == ':') {
            // The next text is joined only while the row still has the time's five characters, so
            // "00:02" becomes "00:02 Ogre" and further texts of that row are left out. Texts
            // before the first time are dropped.
            rows.push_back(item.text);
        } else if (!rows.empty() && rows.back().size() == 5) {
            rows.back() += " " + item.text;
        }
    }
    return rows;
}

TEST_F(BattleHud, DeveloperButtonsShowOnlyWhenAllowed) {
    EXPECT_FALSE(IsTappable("Speed"));
    // Two switches: IsCheatable allows the buttons at all, and IsCheatShow hides or shows them
    // once they are allowed.
    CheatManager::Instance()->IsCheatable.SetValue(true);
    TapWhenReady("Speed");
    EXPECT_EQ(Time::Scale(), 3);
    EXPECT_TRUE(Shows("Speed Off"));
    CheatManager::Instance()->IsCheatShow.SetValue(false);
    EXPECT_FALSE(IsTappable("Speed"));
    CheatManager::Instance()->IsCheatShow.SetValue(true);
    EXPECT_TRUE(IsTappable("Speed"));
}

TEST_F(BattleHud, TheUnitListKeepsEachUnitsLatestSpawnAndTheEnemiesOnRequest) {
    CheatManager::Instance()->IsCheatable.SetValue(true);
    const std::string knight = UnitConfig::UnitDict.at(kKnight).description;
    const std::string ogre = UnitConfig::UnitDict.at(kOgre).description;
    Roster().GetUnit(kKnight);
    Wait(2);
    // The same unit again two seconds later: the list has to replace the first time, not add a
    // second row.
    Roster().GetUnit(kKnight);
    Roster().GetUnit(kOgre, {1, 2.2f});
    // Read with no frame after the spawns, so it is the time they were listed with. The cast drops
    // the fraction, as the list does: 2.03 seconds is "00:02".
    const int seconds = static_cast<int>(GameManager::Instance()->InGameTImer.Value());
    const std::string spawned = fmt::format("00:{:02} ", seconds);
    // Were this still 0, the first and the second spawn would carry the same time, and the list
    // could not show which it kept.
    ASSERT_GE(seconds, 2);
    TapWhenReady("Stats");
    EXPECT_EQ(SpecRows(), std::vector{spawned + knight});
    Tap("Enemies");
    EXPECT_EQ(SpecRows(), (std::vector{spawned + knight, spawned + ogre}));

    Tap("Stop");
    EXPECT_TRUE(IsPaused());
    // Pressed in the pause, the button changes its label but leaves the time stopped; the speed of
    // 3 takes effect when Stop lets the game go on.
    Tap("Speed");
    EXPECT_TRUE(Shows("Speed Off"));
    EXPECT_EQ(Time::Scale(), 0) << "the speed waits for the game to go on";
    Tap("Stop");
    EXPECT_EQ(Time::Scale(), 3);

    // A new battle has to close the list and empty it of the last battle's units.
    StartBare(Normal(1, 2));
    EXPECT_FALSE(IsVisible("unitSpecs"));
    TapWhenReady("Stats");
    EXPECT_EQ(SpecRows(), std::vector<std::string>());
}

TEST_F(BattleHud, GainsInQuickSuccessionRiseOneAtATime) {
    const auto gainsShown = [] {
        std::vector<std::string> gains;
        for (const auto& item : ScreenReader::Items()) {
            if (item.path.find("experience/gains") != std::string::npos && !item.text.empty())
                gains.push_back(item.text);
        }
        return gains;
    };
    Hud().AddExpList(1);
    Wait(0.2);
    // The second gain comes while the first is still rising, so it has to wait its turn: half a
    // second after the first, one text is shown and not two.
    Hud().AddExpList(2);
    Wait(0.3);
    EXPECT_EQ(gainsShown().size(), 1u);
    Wait(1);
    EXPECT_TRUE(gainsShown().empty());
}

TEST_F(BattleHud, TheCrowPaysForAnAdAndOtherwiseFallsAtTheCastle) {
    const auto crow = AdCrow::Instance();
    crow->Fly(2);
    // Two seconds of flight, as asked for, and then a fall of about 1.33 seconds.
    EXPECT_NEAR(SecondsUntil([&] { return !crow->IsActiveSelf(); }), 3.33, 0.1);

    crow->Fly(20);
    Wait(3);
    // Clears the events so far, so that the ad's event found below comes from this crow.
    TakeEvents();
    Tap("crow");
    FinishAd();
    // The ad brings the crow down at once: only the fall is left to wait for, not the rest of its
    // twenty seconds.
    EXPECT_LT(SecondsUntil([&] { return !crow->IsActiveSelf(); }), 1.4);
    EXPECT_THAT(TakeEvents().dump(), testing::HasSubstr("used_ads"));
}

// An ad that is not watched closes the loading popup and leaves the crow flying on, beyond the reach of another tap;
// one that is watched counts the week's crow quest. A pause holds the crow's flight and its bobbing, but not its fall
// once dead.
TEST_F(BattleHud, ACrowWhoseAdGoesUnwatchedFliesOnUntappableAndAPauseHoldsItsFlightButNotItsFall) {
    const auto crow = AdCrow::Instance();
    crow->Fly(20);
    Wait(1);
    Tap("crow");
    CloseAd();
    EXPECT_EQ(LoadingPopup::Instance()->OpenCount(), 0);
    // The position is compared after a second of waiting to show that the crow flies on and does
    // not merely stay visible.
    const float x = crow->Bird()->Position().x;
    Wait(1);
    EXPECT_NE(crow->Bird()->Position().x, x);
    EXPECT_TRUE(crow->IsActiveSelf());
    // Both have to be false, the button's readiness and the crow's own state; either alone would
    // leave a way to tap it again.
    EXPECT_FALSE(crow->adButton->interactable || crow->IsCrowAppear());

    // A reference, so that progress read after the ad is the live value, while the number it is
    // compared with is copied beforehand.
    auto& crowQuest = QuestBoard::Of(Enums::ChallengeType::Weekly)
                          .Quests.at(static_cast<int>(Enums::WeeklyChallengeType::GetMeatFromAdCrow));
    const int counted = crowQuest.progress;
    crow->Fly(20);
    Wait(1);
    Tap("crow");
    FinishAd();
    EXPECT_EQ(crowQuest.progress, counted + 1);

    crow->Fly(2);
    Wait(0.5);
    // Both coordinates are kept: one comparison covers the flight across and the bobbing up and
    // down.
    const Vec2 flying = crow->Bird()->Position();
    BrackenfellManager::Instance()->IsGamePause(true);
    Wait(2);
    EXPECT_EQ(crow->Bird()->Position(), flying);
    BrackenfellManager::Instance()->IsGamePause(false);
    // Waits until the flight is over and the crow is falling, so that the second pause meets the
    // fall alone.
    ASSERT_TRUE(WaitUntil([&] { return !crow->IsCrowAppear(); }, 2));
    BrackenfellManager::Instance()->IsGamePause(true);
    // Just longer than the fall, so the crow is gone only if the pause did not hold it.
    Wait(1.4);
    EXPECT_FALSE(crow->IsActiveSelf());
}

/// In battle the top bar's gold and tickets keep a strip along the top of the screen. The HUD stands below it, in a
/// normal battle and in the raid, whose boss takes the top row: none of its buttons, texts or the boss's portrait lies
/// under a counter.
class HudUnderTheCounters : public BattleTest {
protected:
    // Takes the node's own rectangle through its transform to an upright box in the world, then
    // maps that box's corners to the screen, where it can be compared with the rectangles of the
    // screen's items.
    static Rect OnScreen(const Node& node) {
        const Rect world = node.WorldTransform().Bounds(node.LocalRect());
        return {Canvas::WorldToScreen(world.min), Canvas::WorldToScreen(world.max)};
    }

    /// What of the HUD a counter covers.
    static std::vector<std::string> Covered() {
        std::vector<Rect> counters;
        std::vector<std::pair<std::string, Rect>> hud;
        for (const UiItem& item : ScreenReader::Items()) {
            // Exactly two slashes pick the items one level inside a part of the top bar: a path
            // such as "TopUIController/gold/value" counts, and anything nested deeper does not.
            const bool isCounter = item.path.starts_with("TopUIController/") && std::ranges::count(item.path, '/') == 2;
            if (isCounter) counters.push_back(item.rect);
            if (item.path.starts_with("MainBattleUIController/")) hud.emplace_back(item.path, item.rect);
        }
        // The portrait is added by hand, and only if it exists and is showing, which lets the same
        // function serve a normal battle.
        if (const auto boss = Hud().PveTopUI->Find("PVE_TopUIController/boss/portrait");
            boss && boss->IsActiveInHierarchy())
            hud.emplace_back("the raid's boss", OnScreen(*boss));
        // With no counters found nothing could be covered, and the empty result would look like
        // success.
        EXPECT_FALSE(counters.empty());
        std::vector<std::string> covered;
        for (const auto& [what, rect] : hud) {
            // An item is listed once, even if it lies under more than one counter.
            if (std::ranges::any_of(counters, [&](const Rect& counter) { return counter.Overlaps(rect); }))
                covered.push_back(what);
        }
        return covered;
    }
};

TEST_F(HudUnderTheCounters, NoCounterCoversTheHudOfANormalBattleOrOfTheRaid) {
    StartAt({1, 15});
    StartBare(Normal(1, 15));
    EXPECT_THAT(Covered(), testing::IsEmpty()) << "in a normal battle";

    // Starts again from the main menu, since the raid is entered through its buttons and not from
    // the battle just checked.
    StartAt({1, 15});
    TapWhenReady("MainMenuUIController/raid");
    TapWhenReady("PVE_DungeonEnterPopupUIController/ticket");
    TapWhenReady("DeployUIController/battle");
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    Wait(1);
    EXPECT_THAT(Covered(), testing::IsEmpty()) << "in the raid";
}

}  // namespace
}  // namespace bf
