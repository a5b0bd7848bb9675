/*
 * Stages a controlled battle inside the real game. Start signs in a player and hands over to
 * StartOver, which forces the game through its states into a fresh battle and then silences what
 * would act by itself. Dummy and TakeSpecialChoice need that battle running, as they work on its
 * unit and choice managers.
 */
#include "drive/Skirmish.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/fortress/TowerAttackModule.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "drive/Driver.h"

namespace bf::skirmish {
namespace {

constexpr Stage kStage{Enums::StageDifficulty::Normal, 1, 4};
constexpr double kFortressHp = 1e8;

// Both the maximum and the current HP are raised, so the fortress starts full at 100,000,000.
void Quieten(Fortress& fortress) {
    fortress.MaxHp = kFortressHp;
    fortress.Hp.SetValue(kFortressHp);
    for (const auto& tower : fortress.GetNode().GetAllInChildren<TowerAttackModule>(true)) tower->SetEnabled(false);
}

}  // namespace

void Start(Driver& driver) {
    driver.StartAt({.chapter = kStage.chapter_id, .stage = kStage.stage_id, .ownsEverything = true});
    StartOver();
}

void StartOver() {
    const auto game = GameManager::Instance();
    // A running battle is ended first, so that Main and Play are entered anew; from the lobby this
    // step is skipped.
    if (GameManager::IsPlaying()) game->SetGameState(Enums::GameState::End, true);
    // The last battle may still be on its way to its result screen.
    GameModeManager::Instance()->CurrentModeController()->StopAllRoutines();
    game->SetGameState(Enums::GameState::Main, true);
    game->SetCurrentStage(kStage);
    ChoiceManager_AB::Instance()->OnChoiceLevelUp.Clear();
    game->SetGameState(Enums::GameState::Play);
    // The opening choice is already on its way.
    game->StopAllRoutines();
    // Cleared a second time because entering Play runs game code that may have subscribed again.
    ChoiceManager_AB::Instance()->OnChoiceLevelUp.Clear();

    // Waves, paths and fortresses are set only now, on the battle that Play has begun.
    BrackenfellManager::Instance()->WaveMgr->StopWave();
    PathFindingManager::Instance()->PathSetting(0, 0);
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    Quieten(*mode->myFortress);
    Quieten(*mode->enemyFortress);
}

// Base, maximum and current HP all get the same value, so damage can be read as `hp` less what is
// left.
Ref<BaseUnit> Dummy(int unitId, Vec2 position, float hp) {
    const auto unit = UnitManager::Instance()->GetUnit(unitId, position);
    unit->targetFortress = {};
    unit->SetState(BaseUnit::State::Idle);
    unit->stat->BaseHp = unit->stat->MaxHp = hp;
    unit->stat->Hp.SetValue(hp);
    return unit;
}

const NewChoiceConfig_AB::ChoiceAll& TakeSpecialChoice(int unitId, int number) {
    // Counts on the special choices being consecutive in the enum: number 3 gives Special_Choice_1
    // + 2.
    const auto type = static_cast<Enums::NewChoiceType>(ToInt(Enums::NewChoiceType::Special_Choice_1) + number - 1);
    for (const auto& [id, row] : NewChoiceConfig_AB::ChoiceAllDict) {
        if (row.choice_type != type || row.require_unit_id != unitId) continue;
        ChoiceManager_AB::Instance()->GetChoice(id);
        // The reference points into the config table, not to a copy.
        return row;
    }
    throw std::invalid_argument(fmt::format("unit {} has no special choice {}", unitId, number));
}

}  // namespace bf::skirmish
