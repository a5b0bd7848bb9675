/*
 * Implements the commands that start, play and end battles, and describes a battle for the
 * answers. Each command reads its words from `Arguments` in order and throws when one does not
 * fit; `RunCommand` turns that into an error answer. What a command has to report goes into
 * `answer`, and the table at the end ties names to functions.
 */
#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/roster/UnitManager.h"
#include "config/units/UnitConfig.h"
#include "drive/Commands.h"
#include "drive/Skirmish.h"
#include "support/collections/Lists.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

void Battle(Driver& driver, Arguments& arguments, Json&) {
    Stage stage = arguments.StageName();
    if (!arguments.IsEmpty()) {
        if (arguments.Word() != "hard") throw std::runtime_error("only 'hard' may follow the stage");
        stage.difficulty = Enums::StageDifficulty::Hard;
    }
    driver.StartBattle(stage);
}

void Play(Driver& driver, Arguments& arguments, Json& answer) {
    // Both arguments are optional, but the number must come first: in "play 30 choices=NAME" the
    // 30 is taken here and the rest is left for the policy.
    const std::optional<double> seconds = arguments.NextIsNumber() ? std::optional(arguments.Number()) : std::nullopt;
    // Declared out here so that the policy lasts through `PlayBattle`. Its destructor puts the old
    // one back when the command ends, also by an exception.
    std::optional<ChoicePolicyScope> policy;
    if (!arguments.IsEmpty()) policy.emplace(driver, arguments.Word());
    if (!arguments.IsEmpty()) throw std::runtime_error("play takes seconds and choices=NAME, no more");
    const bool hasEnded = seconds ? driver.PlayBattle(*seconds) : driver.PlayBattle();
    answer["ended"] = hasEnded;
    answer["seconds"] = static_cast<int>(GameManager::Instance()->InGameTImer.Value());
    answer["fortresses"] = DescribeFortresses(driver.Fortresses());
    const auto modes = GameModeManager::Instance();
    // Left out of the answer while the battle is still running, so a missing "victory" differs
    // from a lost one.
    if (hasEnded) answer["victory"] = modes->CurrentModeController()->IsVictory();
    // A raid is not won or lost but scored by the bosses that fall before the time is up.
    if (modes->CurrentModeController()->Mode == Enums::GameMode::RaidMode)
        answer["bosses_beaten"] = modes->GetRaidModeController()->BossLevel() - 1;
}

/// A bare battle with the given fighters: unit ids, each with "/N" for its special choices up to N, or hero names.
/// Allies stand at the left, enemies at the right, facing each other.
void Skirmish(Driver& driver, Arguments& arguments, Json&) {
    // Distances from the lane's center: the sides stand 4.4 apart, and neighbours on one side 0.6.
    constexpr float kApart = 2.2f, kAcross = 0.6f;
    skirmish::Start(driver);
    // Counts the fighters on each side, allies and heroes at 0, enemies at 1. The count is also
    // the next free place, so the third ally stands 2 * 0.6 = 1.2 across.
    int placed[2] = {};
    while (!arguments.IsEmpty()) {
        const std::string word = arguments.Word();
        const auto slash = word.find('/');
        // Without a slash, `find` gives `npos` and `substr` takes the whole word. "11/3" gives 11
        // here and 3 below.
        const auto unitId = ParseNumber<int>(word.substr(0, slash));
        if (!unitId) {
            const auto hero = ParseEnum<Enums::HeroType>(word);
            if (!hero) throw std::runtime_error(fmt::format("'{}' is neither a unit id nor a hero", word));
            UnitManager::Instance()->GetHero(*hero, field::kLaneCenter + Vec2{-kApart, kAcross * placed[0]++});
            continue;
        }
        if (!UnitConfig::UnitDict.contains(*unitId))
            throw std::runtime_error(fmt::format("no unit has id {}", *unitId));
        // A malformed number becomes -1, so "11/x" fails the range check below just as "11/4"
        // does.
        const int choices = slash == word.npos ? 0 : ParseNumber<int>(word.substr(slash + 1)).value_or(-1);
        if (choices < 0 || choices > 3) throw std::runtime_error("a unit takes special choices 1 to 3, as 11/3");
        // Choices are taken one after another up to the number, so 11/3 takes 1, 2 and 3. They are
        // given by unit id, before the fighter is made.
        for (int number = 1; number <= choices; ++number) skirmish::TakeSpecialChoice(*unitId, number);
        const bool isEnemy = *unitId > BaseUnit::kLastAllyId;
        const Vec2 at{isEnemy ? kApart : -kApart, kAcross * placed[isEnemy]++};
        UnitManager::Instance()->GetUnit(*unitId, field::kLaneCenter + at);
    }
}

// A missing fortress counts as 0, and a blow beyond the last point does not show as negative HP.
double HpOf(Ref<Fortress> fortress) { return fortress ? std::max(0.0, fortress->Hp.Value()) : 0; }

}  // namespace

void DescribeBattle(Json& answer) {
    const auto game = GameManager::Instance();
    // Outside a battle scene the answer stays as it was, without any of the keys below.
    if (!game) return;
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    answer["state"] = EnumName(game->CurrentGameState());
    answer["mode"] = EnumName(mode->Mode);
    answer["stage"] = fmt::format("{}-{}", game->CurrentStage().chapter_id, game->CurrentStage().stage_id);
    answer["allies"] = Count(UnitManager::Instance()->GetTotalMyUnitList());
    answer["enemies"] = Count(UnitManager::Instance()->GetTotalEnemyList());
    // An array with the player's fortress first.
    answer["fortress_hp"] = {HpOf(mode->myFortress), HpOf(mode->enemyFortress)};
}

Json DescribeFortresses(const FortressWatch& fortresses) {
    // A moment that has not come becomes null, which keeps it apart from one at 0 seconds. Others
    // are rounded to tenths: 12.34 gives 12.3.
    const auto moment = [](const std::optional<double>& clock) {
        return clock ? Json(std::round(*clock * 10) / 10) : Json();
    };
    // Shares keep three decimals, so two thirds reads 0.667.
    return {{"mine", std::round(fortresses.mine * 1000) / 1000},
            {"enemy", std::round(fortresses.enemy * 1000) / 1000},
            {"first_hit", moment(fortresses.firstHit)},
            {"first_blow", moment(fortresses.firstBlow)},
            {"boss", moment(fortresses.boss)},
            {"lowest", moment(fortresses.lowest)}};
}

std::vector<Command> BattleCommands() {
    // `run` is a plain function pointer, so a lambda in this table must not capture anything.
    return {
        {"battle", "battle C-S [hard]", Battle},
        {"play", "play [S] [choices=NAME]", Play},
        {"win", "win", [](Driver& driver, Arguments&, Json&) { driver.EndBattle(true); }},
        {"lose", "lose", [](Driver& driver, Arguments&, Json&) { driver.EndBattle(false); }},
        {"result", "result", [](Driver& driver, Arguments&, Json&) { driver.LeaveResult(); }},
        {"skirmish", "skirmish UNIT[/CHOICES] ... HERO ...", Skirmish},
    };
}

}  // namespace bf
