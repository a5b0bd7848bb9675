#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/units/roster/UnitManager.h"
#include "drive/Commands.h"
#include "support/collections/Lists.h"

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
    const bool hasEnded = arguments.IsEmpty() ? driver.PlayBattle() : driver.PlayBattle(arguments.Number());
    answer["ended"] = hasEnded;
    answer["seconds"] = static_cast<int>(GameManager::Instance()->InGameTImer.Value());
    const auto modes = GameModeManager::Instance();
    if (hasEnded) answer["victory"] = modes->CurrentModeController()->IsVictory();
    // A raid is not won or lost but scored by the bosses that fall before the time is up.
    if (modes->CurrentModeController()->Mode == Enums::GameMode::RaidMode)
        answer["bosses_beaten"] = modes->GetRaidModeController()->BossLevel() - 1;
}

double HpOf(Ref<Fortress> fortress) { return fortress ? std::max(0.0, fortress->Hp.Value()) : 0; }

}  // namespace

void DescribeBattle(Json& answer) {
    const auto game = GameManager::Instance();
    if (!game) return;
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    answer["state"] = EnumName(game->CurrentGameState());
    answer["mode"] = EnumName(mode->Mode);
    answer["stage"] = fmt::format("{}-{}", game->CurrentStage().chapter_id, game->CurrentStage().stage_id);
    answer["allies"] = Count(UnitManager::Instance()->GetTotalMyUnitList());
    answer["enemies"] = Count(UnitManager::Instance()->GetTotalEnemyList());
    answer["fortress_hp"] = {HpOf(mode->myFortress), HpOf(mode->enemyFortress)};
}

std::vector<Command> BattleCommands() {
    return {
        {"battle", "battle C-S [hard]", Battle},
        {"play", "play [S]", Play},
        {"win", "win", [](Driver& driver, Arguments&, Json&) { driver.EndBattle(true); }},
        {"lose", "lose", [](Driver& driver, Arguments&, Json&) { driver.EndBattle(false); }},
        {"result", "result", [](Driver& driver, Arguments&, Json&) { driver.LeaveResult(); }},
    };
}

}  // namespace bf
