/*
 * Plays whole battles through the game's own screens and checks after each frame that the field
 * still makes sense. A FieldWatch compares the current frame with what it kept from the last one
 * and collects its faults as text, so one fault doesn't stop the battle. The BattleWatch fixture
 * enters a battle, drives it and calls the watch once a frame, during play and for a while after
 * it. The test gives each battle a new watch, leaves the result screen, looks for leftovers in the
 * lobby and only then expects the findings to be empty.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <variant>

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/missiles/Missile.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/flow/BattleTest.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/hero/Hero.h"
#include "config/battle/BattleConfig.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

using StageType = Enums::StageType;

/// Looks at the field after every frame for what must always hold, as a player who watches closely would see it, and
/// notes the first few of each kind of fault with the unit and the battle's clock.
class FieldWatch {
public:
    // Must run exactly once after each frame: it adds Time::Delta() to the hold and flight timers
    // and counts frames at no HP, so a skipped or doubled call would falsify them.
    void Look() {
        const auto game = GameManager::Instance();
        const double clock = game->InGameTImer.Value();
        // Counts entries into End, not frames spent there. A battle that left End and came back
        // would make ends 2, which the test rejects.
        if (game->CurrentGameState() != lastState) {
            if (game->CurrentGameState() == Enums::GameState::End) ++ends;
            lastState = game->CurrentGameState();
        }
        const auto& mode = *GameModeManager::Instance()->CurrentModeController();
        if (lastState == Enums::GameState::End) {
            // The stored result is overwritten each frame, so a single flip is noted once and not
            // on every frame that follows.
            if (endedAs && *endedAs != mode.IsVictory()) Note("result", "the result changed after the end");
            endedAs = mode.IsVictory();
        }
        for (const auto& fortress : {mode.myFortress, mode.enemyFortress}) {
            if (!fortress) continue;
            const double hp = fortress->Hp.Value();
            if (!std::isfinite(hp) || hp > fortress->MaxHp + 1e-6) {
                Note("fortress hp", fmt::format("a fortress at {} of {} HP", hp, fortress->MaxHp));
            }
        }
        std::map<const BaseUnit*, Seen> now;
        const auto& roster = *UnitManager::Instance();
        for (const auto& list : {roster.unitList, roster.enemyList, roster.ninjaLogList}) {
            for (const auto& unit : list) LookAt(*unit, clock, now, true);
        }
        // Heroes may stay in their list while dead, so they are passed as not listed, and inactive
        // ones are skipped.
        for (const auto& hero : roster.myHeroList) {
            if (hero->GetNode().IsActiveSelf()) LookAt(*hero, clock, now, false);
        }
        // Swapped in only after every unit was looked at, because LookAt reads seen as the
        // previous frame. Units that left the field drop out here, and their addresses are only
        // compared, never followed.
        seen = std::move(now);
        LookAtMissiles();
        LookAtSkills(clock);
    }

    /// After the battle, back in the lobby: nothing of it is left on the field.
    void LookAfter() {
        // Units, projectiles and effects share the kind "left", so together they yield at most
        // three findings.
        const auto& roster = *UnitManager::Instance();
        for (const auto& list : {roster.unitList, roster.enemyList, roster.ninjaLogList}) {
            for (const auto& unit : list) Note("left", fmt::format("unit {} stays after the battle", unit->UnitId));
        }
        for (const auto& missile : MissileManager::Instance()->GetNode().GetAllInChildren<Missile>())
            Note("left", fmt::format("a projectile stays at ({:.1f}, {:.1f})", missile->GetNode().Position().x,
                                     missile->GetNode().Position().y));
        for (const auto& fx : FxManager::Instance()->GetNode().GetAllInChildren<SkeletonRenderer>())
            Note("left", fmt::format("an effect {} stays", fx->GetNode().name));
    }

    std::vector<std::string> findings;
    int ends = 0;

private:
    // What is remembered of one unit from one frame to the next. A new entry starts with every
    // counter at zero.
    struct Seen {
        Vec2 at;
        bool dead = false;
        /// Frames in a row at no HP.
        int zeroFrames = 0;
        /// Seconds in a row under each hold.
        float frozen = 0, stunned = 0, paralysed = 0;
    };

    // Reads the unit's last state from seen and writes the new one to now. Counters are built from
    // the last frame's entry, so a unit met in two lists would still advance by one frame only.
    void LookAt(const BaseUnit& unit, double clock, std::map<const BaseUnit*, Seen>& now, bool isListed) {
        // A lambda, so that the text is built only when there is a fault to report.
        const auto name = [&] {
            return fmt::format("{} {} {} at {:.1f}s", unit.IsEnemy ? "enemy" : "ally", unit.UnitId,
                               EnumName(unit.HeroType), clock);
        };
        const Vec2 at = unit.Position();
        const double hp = unit.stat->Hp.Value();
        Seen& mine = now[&unit];
        mine.at = at;
        mine.dead = unit.IsDead();
        const auto before = seen.find(&unit);
        const Seen* last = before == seen.end() ? nullptr : &before->second;
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) Note("position", fmt::format("{} stands at NaN", name()));
        if (!std::isfinite(hp) || !std::isfinite(unit.stat->MaxHp)) Note("hp", fmt::format("{} has NaN HP", name()));
        // The slack is relative plus a small absolute part, so rounding passes at any size: with a
        // MaxHp of 1,000,000 about 1 HP too many is allowed, with 100 about 0.0001.
        if (hp > unit.stat->MaxHp * (1 + 1e-6) + 1e-6) {
            Note("hp", fmt::format("{} has {} of {} HP", name(), hp, unit.stat->MaxHp));
        }
        if (unit.IsDead()) {
            if (isListed) Note("dead listed", fmt::format("{} is dead and still on the field", name()));
            // Compares only two dead frames in a row, since a unit may still have moved in the
            // frame in which it died.
            if (last && last->dead && last->at != at) Note("dead moves", fmt::format("{} moves while dead", name()));
            // Leaves the counters of a dead unit at zero, so one that is revived starts afresh.
            return;
        }
        if (hp <= 0) {
            // A unit without HP falls at the end of the frame that took it.
            mine.zeroFrames = (last ? last->zeroFrames : 0) + 1;
            // Equality notes each stretch once: the first frame at 0 HP counts 1 and passes, the
            // second is noted, the third counts 3 and is silent. Any frame above 0 HP starts the
            // count again.
            if (mine.zeroFrames == 2) Note("alive at 0", fmt::format("{} fights on at {} HP", name(), hp));
        }
        const float halfWidth = field::kFieldHalfWidth + 0.5f;
        const float halfHeight = field::kLaneHalfHeight + 0.5f;
        if (std::abs(at.x) > halfWidth || std::abs(at.y - field::kLaneCenter.y) > halfHeight) {
            Note("off the field", fmt::format("{} stands at ({:.2f}, {:.2f})", name(), at.x, at.y));
        }
        const float dt = Time::Delta();
        // Each hold has its own timer, which falls to zero once its flag clears. Seven seconds
        // frozen and then seven stunned therefore stay below the limit of 12.
        mine.frozen = unit.IsFreeze ? (last ? last->frozen : 0) + dt : 0;
        mine.stunned = unit.IsStun ? (last ? last->stunned : 0) + dt : 0;
        mine.paralysed = unit.IsParalysis ? (last ? last->paralysed : 0) + dt : 0;
        constexpr float kLongestHold = 12;
        if (std::max({mine.frozen, mine.stunned, mine.paralysed}) > kLongestHold) {
            Note("held", fmt::format("{} is held for {:.1f}s (freeze {} stun {} paralysis {})", name(),
                                     std::max({mine.frozen, mine.stunned, mine.paralysed}), unit.IsFreeze, unit.IsStun,
                                     unit.IsParalysis));
        }
    }

    /// No projectile flies on for ever, after its target has gone.
    void LookAtMissiles() {
        const float dt = Time::Delta();
        std::map<const Missile*, float> now;
        for (const auto& missile : MissileManager::Instance()->GetNode().GetAllInChildren<Missile>()) {
            const Vec2 at = missile->GetNode().Position();
            if (!std::isfinite(at.x) || !std::isfinite(at.y)) Note("missile", "a projectile flies at NaN");
            const auto before = missileAges.find(missile.Get());
            const float age = (before == missileAges.end() ? 0 : before->second) + dt;
            now[missile.Get()] = age;
            constexpr float kLongestFlight = 10;
            // True only in the frame that crosses the limit: with a dt of 0.02, an age of 10.01
            // was 9.99 before and is noted, while 10.03 was already past it.
            if (age > kLongestFlight && age - dt <= kLongestFlight) {
                Note("missile",
                     fmt::format("a projectile has flown {:.0f}s, at ({:.1f}, {:.1f})", kLongestFlight, at.x, at.y));
            }
        }
        missileAges = std::move(now);
    }

    /// A skill is ready again when its cooldown, in the battle's time, has run since it was cast.
    void LookAtSkills(double clock) {
        for (const auto skill : GameManager::Instance()->UnlockedSkills) {
            const auto button = MainBattleUIController::Instance()->GetSkillButton(skill);
            if (!button) continue;
            const float cooldown = SkillDataArchive::Instance()->GetSkillCooltime(skill);
            const bool isCounting = button->skillState() == SkillButton::SkillState::Cooltime;
            auto& cast = casts[skill];
            // The cast is dated by the first frame in which the button is seen counting.
            if (isCounting && !cast) cast = clock;
            if (!isCounting && cast) {
                const double counted = clock - *cast;
                // A skill seen counting at 12.00s and ready at 20.02s took 8.02s, which passes for
                // a cooldown of 8s; ready at 20.30s it would be noted. The cooldown compared is
                // the one read in the frame the skill becomes ready.
                if (std::abs(counted - cooldown) > 0.1) {
                    Note("skill", fmt::format("{} was ready after {:.2f}s of a cooldown of {:.2f}s", EnumName(skill),
                                              counted, cooldown));
                }
                cast.reset();
            }
        }
    }

    void Note(const std::string& kind, std::string what) {
        // Caps each kind at three findings, so a fault that recurs every frame can't bury the
        // others.
        if (++counts[kind] <= 3) findings.push_back(kind + ": " + std::move(what));
    }

    std::map<const BaseUnit*, Seen> seen;
    std::map<const Missile*, float> missileAges;
    std::map<std::string, int> counts;
    // The battle clock at which each skill began its cooldown, empty while it is ready.
    std::map<Enums::Skill, std::optional<double>> casts;
    Enums::GameState lastState = Enums::GameState::Main;
    std::optional<bool> endedAs;
};

class BattleWatch : public BattleTest {
protected:
    /// Plays the running battle as the driver's player does, glancing four times a second, with the watch after every
    /// frame, and watches the fortress fall and the result come.
    void PlayWatched(FieldWatch& watch) {
        // At 60 frames a second this is a glance every quarter second, at most 15 minutes of play
        // and 8 seconds afterwards. Reaching the limit raises no failure here; a battle that
        // hasn't ended shows as ends being 0.
        constexpr int kFramesPerGlance = 15, kMostFrames = 60 * 900, kFramesAfter = 60 * 8;
        for (int frame = 0; GameManager::IsPlaying() && frame < kMostFrames; ++frame) {
            // Choices come first: powers are used only if no choice was answered and no choice
            // popup is open.
            if (frame % kFramesPerGlance == 0 && !AnswerChoice() && !GameManager::IsChoicePopupOpen()) UsePowers();
            Frames(1);
            watch.Look();
        }
        for (int frame = 0; frame < kFramesAfter; ++frame) {
            Frames(1);
            watch.Look();
        }
    }

    void Enter(Enums::Dungeon dungeon) {
        if (dungeon == Enums::Dungeon::Raid) {
            TapWhenReady("MainMenuUIController/raid");
            TapWhenReady("PVE_DungeonEnterPopupUIController/ticket");
        } else {
            DungeonDataArchive::Of(dungeon).AddFreeTicket(1, "test");
            TapWhenReady("BottomTabUIController/dungeon");
            TapWhenReady(fmt::format("DungeonTabUIController/enter#{}", ToInt(dungeon) + 1));
            TapWhenReady("DungeonEnterUIController/enter");
        }
        TapWhenReady("DeployUIController/battle");
        // A fatal assertion returns from this method only, so the caller has to check for it.
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    }

    // Takes the first match in the dictionary's order and may return a later chapter than asked
    // for; it throws if there is none from that chapter on.
    static Stage FirstOfItsKind(StageType kind, int fromChapter) {
        for (const auto& [index, battle] : BattleConfig::StageIndexDict) {
            const Stage stage = battle.ToStage();
            if (battle.stage_type == kind && stage.chapter_id >= fromChapter &&
                stage.difficulty == Enums::StageDifficulty::Normal)
                return stage;
        }
        throw std::runtime_error("no stage is of this kind");
    }
};

TEST_F(BattleWatch, EveryKindOfBattleHoldsTogetherFrameByFrame) {
    constexpr int kChapters = 4;
    constexpr StageType kKinds[] = {StageType::Common, StageType::CannonFortress, StageType::HeroAppearance,
                                    StageType::RescueInjured, StageType::ChaseThief};
    constexpr Enums::Dungeon kDungeons[] = {Enums::Dungeon::GoldRush, Enums::Dungeon::Conqueror, Enums::Dungeon::Boss,
                                            Enums::Dungeon::Raid};
    StartAt({1, 1});
    // The first stage of each kind in each chapter, then each dungeon and the raid, at both speeds by turns.
    std::vector<std::variant<Stage, Enums::Dungeon>> battles;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (const StageType kind : kKinds) {
            const Stage stage = FirstOfItsKind(kind, chapter);
            // A kind missing from chapter 2 would return its chapter 3 stage, which is dropped
            // here and added when the loop reaches chapter 3.
            if (stage.chapter_id == chapter) battles.emplace_back(stage);
        }
    }
    battles.insert(battles.end(), std::begin(kDungeons), std::end(kDungeons));
    bool isSpedUp = true;
    for (const auto& battle : battles) {
        const auto* stage = std::get_if<Stage>(&battle);
        SCOPED_TRACE(stage ? fmt::format("{}-{}", stage->chapter_id, stage->stage_id)
                           : std::string(EnumName(std::get<Enums::Dungeon>(battle))));
        StartAt(stage ? Progress{.chapter = stage->chapter_id, .stage = stage->stage_id, .likeTheBot = true}
                      : Progress{.chapter = kChapters, .stage = 15, .likeTheBot = true});
        SetChoicePolicy("random");
        // Flips before use, so the first battle runs at normal speed, the second sped up, and so
        // on.
        PlayerDataArchive::Instance()->SetOnOffSpeedUp(isSpedUp = !isSpedUp);
        if (stage) {
            StartBattle(*stage);
        } else {
            // Ends the whole test if the dungeon can't be entered, as there would be no battle to
            // watch.
            ASSERT_NO_FATAL_FAILURE(Enter(std::get<Enums::Dungeon>(battle)));
        }
        FieldWatch watch;
        PlayWatched(watch);
        EXPECT_EQ(watch.ends, 1);
        LeaveResult();
        Wait(3);
        watch.LookAfter();
        // Comes last to include what LookAfter found. Being non-fatal, it lets the remaining
        // battles run.
        EXPECT_THAT(watch.findings, testing::IsEmpty());
    }
}

}  // namespace
}  // namespace bf
