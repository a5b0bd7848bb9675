// The changes of state. GameManagerBattle.cpp has what runs during a battle, GameManagerStartUp.cpp the start-up.

#include "battle/flow/GameManager.h"

#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/NormalMode.h"
#include "battle/flow/scenery/BackgroundController.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "core/sound/SfxController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "engine/tween/Tween.h"
#include "services/ads/AdMgr.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

using Enums::GameState;
using TopState = TopUIController::TopState;

constexpr float kSecondsUntilDusk = 1;
constexpr int kLastStageWithoutZoom = 3;

GameMode& CurrentMode() { return *GameModeManager::Instance()->CurrentModeController(); }
bool IsMode(Enums::GameMode mode) { return GameModeManager::Instance()->CurrentGameMode() == mode; }
BackgroundController& Background() { return *BrackenfellManager::Instance()->BgCont; }
void ShowTopBar(TopState layout) { TopUIController::Instance()->SetTopUI(layout); }
void RouteScreens() { MainUIController::Instance()->SetGameState(); }

// Normal stages 1 to 3 of chapter 1 count; stage 4, or stage 1 at another difficulty, does not.
bool IsOpeningStage(const Stage& stage) {
    return stage.difficulty == Enums::StageDifficulty::Normal && stage.chapter_id == 1 &&
           stage.stage_id <= kLastStageWithoutZoom;
}

// Takes, all at once, the unlocked choices that belong to a unit in the player's raid deck.
void UnlockRaidDeck() {
    const auto& deck = PlayerDataArchive::Instance()->Data_1_13.GetDeck(Enums::GameMode::RaidMode);
    for (const auto& [id, choice] : NewChoiceConfig_AB::ChoiceAllDict) {
        if (choice.IsUnlock() && choice.IsForUnit() && Contains(deck, choice.require_unit_id)) {
            ChoiceManager_AB::Instance()->GetChoice(id);
        }
    }
}

// A day that is still changing is set to day at once, and a settled night turns back to day after
// a victory. A settled night without a victory stays until EnterPlay sets the day.
void SettleBackground() {
    auto& background = Background();
    if (background.IsDay() && background.IsChanging()) {
        background.ChangeDayImmediately(true);
    } else if (!background.IsDay() && !background.IsChanging() && CurrentMode().IsVictory()) {
        background.ChangeNightToDay(false);
    }
}

}  // namespace

// Stores the state before raising the event, so that a listener which reads it finds the new one.
// The listeners run before the Enter method, so what that method sets up is not ready for them
// yet.
void GameManager::SetGameState(GameState state, bool isSkipped) {
    currentGameState = state;
    OnChangeGameState(state);
    switch (state) {
        case GameState::Main: return EnterMain(isSkipped);
        case GameState::Deploy: return EnterDeploy();
        case GameState::Play: return EnterPlay();
        case GameState::End: return EnterEnd(isSkipped);
    }
}

void GameManager::Surrend() { CurrentMode().Surrend(); }

// Wipes what the last game left in the choices, mode, units, waves, timer and boost, whether or
// not the lobby is shown. A skipped entry leaves out only ShowLobby.
void GameManager::EnterMain(bool isSkipped) {
    AdMgr::Instance()->HideBanner();
    currentStage = StageDataArchive::Instance()->GetBestStage(Enums::StageDifficulty::Normal);
    ChoiceManager_AB::Instance()->ClearChoice();
    CurrentMode().Initialized();
    UnitManager::Instance()->Initialized();
    BrackenfellManager::Instance()->WaveMgr->Initialized();
    // EnterEnd raises this event; clearing it here keeps a past game's listeners from being called
    // at the end of the next.
    OnGameEnd.Clear();
    InGameTImer.SetValue(0);
    choicePopupsHeldUntil = 0;
    HideSkillEffects();
    if (auto skillArea = SkillAreaSpriteManager::Instance()) skillArea->ReleaseAreaSprite();
    if (!isSkipped) ShowLobby();

    UnlockedUnits.clear();
    UnlockedSkills.clear();
    boostCount = 0;
    OnChangeTimerBoostActive.Clear();
    OnChangeTimerBoostRemainTime.Clear();
    // Comes after its two events are cleared, so that listeners of the past game do not hear of
    // it.
    SetTimerBoost(false);
}

void GameManager::ShowLobby() {
    RouteScreens();
    SfxController::Instance()->PlayBGM(SfxController::BGM::Normal, false);
    if (MainUIController::Instance()->PopupAndTutorialIsDone) ShowTopBar(TopState::Main);
    MainMenuUIController::Instance()->RefreshUI();
    BottomTabUIController::Instance()->EnhanceTabNotiShowable();
}

void GameManager::EnterDeploy() {
    ShowTopBar(TopState::Deploy);
    RouteScreens();
}

void GameManager::EnterPlay() {
    AdMgr::Instance()->ShowBanner();
    ChoiceManager_AB::Instance()->InitializedChoice();
    CurrentMode().PreparePlay();
    PrepareField();
    ShowTopBar(TopState::Ingame);
    PlaySfx(&SfxController::Sfx_Battle_Start);
    // A battle that was not won can leave the night standing, as SettleBackground shows, so each
    // one starts by setting the day.
    Background().ChangeDayImmediately(true);
    // Belongs to this object, so that the Kill in EnterEnd cancels it if the battle ends within
    // the second; otherwise dusk would still fall after the end.
    tween::Delay(this, kSecondsUntilDusk, [] { Background().ChangeDayToNight(true); });
    AddGetChoiceEvent();
    CurrentMode().PlayMode();
    RouteScreens();
    // EnterMain fills currentStage with a Normal stage whatever the mode, so the mode has to be
    // tested as well.
    CameraController::Instance()->ZoomInAction(IsMode(Enums::GameMode::NormalMode) && IsOpeningStage(currentStage));
    OfferOpeningChoices();
}

void GameManager::PrepareField() {
    const bool isRaid = IsMode(Enums::GameMode::RaidMode);
    SfxController::Instance()->PlayBGM(isRaid ? SfxController::BGM::Raid : SfxController::BGM::Normal, !isRaid);
    const GameMode::Field field = CurrentMode().GetField();
    PathFindingManager::Instance()->PathSetting(field.index, field.type);
}

void GameManager::OfferOpeningChoices() {
    const auto choices = ChoiceManager_AB::Instance();
    // Comes on top of the usual first choice or the raid deck, not in place of it.
    if (NewTraitDataArchive::Instance()->Special_GetIsChoiceImmediately()) choices->GetChoiceImmediately();
    if (IsMode(Enums::GameMode::RaidMode)) {
        UnlockRaidDeck();
    } else {
        choices->GetNextChoice();
    }
}

void GameManager::EnterEnd(bool isSkipped) {
    // Stage 1 of chapter 1, at any difficulty, ends without the switch to the result bar.
    if (currentStage.chapter_id != 1 || currentStage.stage_id != 1) ShowTopBar(TopState::StageResult);
    TutorialManager::Instance()->Abort();
    // Raised before the waves, skills and routines are stopped, so listeners run ahead of that
    // clean-up.
    OnGameEnd();
    BrackenfellManager::Instance()->WaveMgr->StopWave();
    retry = false;
    OnSelectChoice.clear();
    SkillManager::Instance()->AllSkillReset();
    StopAllRoutines();
    tween::Kill(this);
    // Hidden directly, since any routine or delay of this object that would have done it later has
    // just been stopped.
    HideSkillEffects();
    PlayerDataArchive::Instance()->AddStagePlayCount_InterstitialNoAdsRecommendPopup();
    // A skipped end still does the clean-up and raises the play count; only the screens and the
    // background are left as they are.
    if (isSkipped) return;

    RouteScreens();
    SettleBackground();
}

}  // namespace bf
