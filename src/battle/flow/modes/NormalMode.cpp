/*
 * Carries a stage battle from its config row to the state that follows the result. PreparePlay
 * fixes the row that the field, the special stage and the enemy fortress are then set up from, and
 * PlayMode ties the fall of either fortress to EndMode. EndMode records the outcome at once and
 * leaves rewards, saving and screens to one of two routines. Each routine works on its own copy of
 * the stage, because the current stage can move on while it waits. The screens share isPopupOpen,
 * so one has to close before another opens.
 */
#include "battle/flow/modes/NormalMode.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/SpecialStageManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "core/Constants.h"
#include "core/localization/LocalizedTMP.h"
#include "core/popups/ScreenCoverUIController.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/sound/SfxController.h"
#include "data/account/AccountDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/tween/Tween.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/lobby/stage/StagePlayRewardUIController.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Enums::GameState;

// Game seconds
constexpr float kPauseBeforeVictory = 1;
constexpr float kPauseBeforeDefeat = 1.5f;
constexpr float kCoverFadeSeconds = 1.5f;

constexpr char kOnboardingTutorial[] = "010_unit_unlock_and_battle";

StageDataArchive::StageData& ProgressOn(const Stage& stage) {
    return *StageDataArchive::Instance()->GetStageData(stage);
}

// Takes the ids of a chapter to run from 1 up to its number of stages: with 10 stages, stage 9 has
// a next one and stage 10 has none.
bool HasNextStageInChapter(const Stage& stage) {
    return stage.stage_id < Count(BattleConfig::StageDict.at(stage.difficulty).at(stage.chapter_id));
}

/// The first hero joins as soon as the stage that brings champions has been fought, won or not.
void UnlockFirstHero(const Stage& stage) {
    const auto& threshold = Constants::UnlockIngameChampionStage;
    // The first test covers the battle just fought on the threshold stage itself, the second asks
    // the archive about that stage when another one was fought.
    if (StageDataArchive::IsSameStage(stage, threshold) || StageDataArchive::Instance()->IsSameStageState(threshold)) {
        HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight).Unlock();
    }
}

}  // namespace

void NormalMode::Initialized() {
    GameMode::Initialized();
    tween::Kill(this);
}

void NormalMode::OnDisable() {
    GameMode::OnDisable();
    // The reference can be empty when the mode is switched off, hence the check.
    if (specialStageManager) specialStageManager->Clear();
}

void NormalMode::PreparePlay() {
    // Has to run before GetField and PlayMode, which both dereference this pointer without a
    // check. It points at the config's own row and owns nothing.
    CurrentBattleConfig = &BattleConfig::GetStage(GameManager::Instance()->CurrentStage());
}

GameMode::Field NormalMode::GetField() const {
    return {CurrentBattleConfig->field_map_idx, CurrentBattleConfig->field_type};
}

int NormalMode::GetLandscape() const { return LandscapeOfChapter(GameManager::Instance()->CurrentStage().chapter_id); }

void NormalMode::ShowTitle(LocalizedTMP& title) const {
    const Stage& stage = GameManager::Instance()->CurrentStage();
    const bool isHard = stage.difficulty == Enums::StageDifficulty::Hard;
    title.Localize(isHard ? "battle_title_hard_stage" : "battle_title_stage", stage.chapter_id, stage.stage_id);
}

void NormalMode::PlayMode() {
    GameMode::PlayMode();
    const Stage stage = GameManager::Instance()->CurrentStage();
    BrackenfellManager::Instance()->WaveMgr->PlayWave(stage);

    RaiseOwnFortress([this] { EndMode(false); });
    // The manager must get the row before it is asked for the fortress, because it picks the
    // fortress by the row's stage type. The explosion listener can only be set once that choice is
    // made.
    specialStageManager->Initialized(*CurrentBattleConfig);
    enemyFortress = specialStageManager->GetEnemyFortress();
    enemyFortress->OnExplosionFortress.Set(this, [this] { EndMode(true); });
    PollenEventController::LevelStarted(stage);
}

void NormalMode::EndMode(bool isVictory) {
    // Missiles still in the air can fell the other fortress too; the first end decides.
    if (!GameManager::IsPlaying()) return;

    GameMode::EndMode(isVictory);
    GuideManager::Instance()->CancelGuide();
    tween::Kill(this);
    // A copy, since PlayVictory later changes the manager's current stage.
    const Stage stage = GameManager::Instance()->CurrentStage();
    ProgressOn(stage).PlayedStage();
    UnlockFirstHero(stage);
    if (isVictory) {
        // Must come before PlayVictory, which marks the stage as cleared: RecordVictory still
        // needs to see whether this is the first clear.
        RecordVictory(stage);
        StartRoutine(PlayVictory(stage));
    } else {
        RecordDefeat(stage);
        StartRoutine(PlayDefeat(stage));
    }
}

void NormalMode::RecordVictory(const Stage& stage) const {
    StageDataArchive::Instance()->SetBestStageIndex(stage);
    AccountDataArchive::Instance()->GetXp(Enums::AccountXpType::Stage_Clear);
    PollenEventController::LevelCompleted(stage, false, json_playData);
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::Victory, 1);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::Victory, 1);
    CountGamePlayed();
    // What follows counts first clears only. A repeated win has already earned its experience and
    // challenge progress above, but leaves the level counts alone.
    if (StageDataArchive::Instance()->IsStageClear(stage)) return;

    if (stage.difficulty == Enums::StageDifficulty::Normal) {
        PlayerDataArchive::Instance()->AddLevelCount(Mode);
    } else {
        PlayerDataArchive::Instance()->AddHardLevelCount();
    }
}

void NormalMode::RecordDefeat(const Stage& stage) const {
    // Counts defeats on the first two stages of chapter 1 only.
    if (stage.chapter_id == 1 && stage.stage_id <= 2) PlayerDataArchive::Instance()->AddDefeatCountBefore2Stage();
    AccountDataArchive::Instance()->GetXp(Enums::AccountXpType::Stage_Failed);
    CountGamePlayed();
    PollenEventController::LevelFailed(stage, json_playData);
}

// Only pays the items. Saving is left to the caller, and the list stays filled because the popup
// shows it afterwards.
void NormalMode::GrantRepeatReward() const {
    for (const auto& item : defaultRewardList) ItemConfig::ReceiveReward(item, "stage_play_reward");
}

// Grants and saves everything before the first wait, so the later steps only show what the player
// already owns.
Routine NormalMode::PlayVictory(Stage stage) {
    UnitManager::Instance()->ClearUnits(true);
    // With no stage left to clear, winning the last one again has to pay something.
    const bool paysRepeatReward =
        stage == BattleConfig::NormalMaxStage && StageDataArchive::Instance()->IsStageClear(stage);
    // The condition is settled before ClearStage below; asked afterwards, the first win on the
    // last stage would count as a repeat too.
    if (paysRepeatReward) GrantRepeatReward();
    ProgressOn(stage).ClearStage();
    // Paid in the clear's own save, so that a game ended while the fortress falls or on the result's screen keeps it.
    const RewardList clearReward = ProgressOn(stage).ReceiveOneTimeReward();
    Save([] { WalletDataArchive::Of(Enums::ItemIndex::Energy).Refresh(); });
    GameManager::Instance()->SetGameState(GameState::End);

    co_await WaitSeconds(kFortressFallSeconds);
    // No reward is shown until the save has finished.
    co_await WaitForSave();
    if (paysRepeatReward && !defaultRewardList.empty()) co_await ShowRewardPopup();
    co_await WaitSeconds(kPauseBeforeVictory);

    // Moves the lobby on to the next stage of the same chapter. After winning stage 3 of 10 the
    // current stage becomes 4; after stage 10 it stays, as chapters are not crossed here.
    if (HasNextStageInChapter(stage)) {
        GameManager::Instance()->SetCurrentStage(stage.difficulty, stage.chapter_id, stage.stage_id + 1);
    }
    PlaySfx(&SfxController::Sfx_Battle_Win);
    // Without a one-time reward the result screen is skipped and the lobby follows directly.
    if (!clearReward.empty()) {
        const bool isOnboarding =
            stage == Constants::FirstStage && PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser();
        if (isOnboarding) PollenEventController::TutorialStep(kOnboardingTutorial, "120_stage_result_clear_open");
        co_await ShowStageResult(true, clearReward);
        if (isOnboarding) PollenEventController::TutorialStep(kOnboardingTutorial, "130_stage_result_clear_close");
    }
    GameManager::Instance()->SetGameState(GameState::Main);
}

// Unlike a victory, each defeat pays the repeat reward, whatever the stage. It is granted only
// after the fortress has fallen, so the save comes later here than in PlayVictory.
Routine NormalMode::PlayDefeat(Stage stage) {
    UnitManager::Instance()->ClearUnits(false);
    GameManager::Instance()->SetGameState(GameState::End);

    co_await WaitSeconds(kFortressFallSeconds);
    // Saved before it shows, so that a game ended on the reward's screen keeps it.
    GrantRepeatReward();
    Save();
    if (!defaultRewardList.empty()) {
        // The first stage gets the full result screen, the others the short popup. With an empty
        // list neither opens, and the routine goes on to the save and the pause.
        if (stage == Constants::FirstStage) {
            co_await ShowStageResult(false, defaultRewardList);
        } else {
            co_await ShowRewardPopup();
        }
    }
    co_await WaitForSave();
    co_await WaitSeconds(kPauseBeforeDefeat);
    PlaySfx(&SfxController::Sfx_Battle_Lose);
    LeaveDefeat(stage);
}

void NormalMode::LeaveDefeat(const Stage& stage) {
    const auto cover = ScreenCoverUIController::Instance();
    // A defeat on the first stage leads straight into another battle: once the cover has faded,
    // the mode returns to the lobby and sets the state to Play at once.
    if (stage == Constants::FirstStage) {
        cover->CoverFadeOut(kCoverFadeSeconds, [] {
            ReturnToLobby(true);
            GameManager::Instance()->SetGameState(GameState::Play);
        });
    } else if (!DeathTipUIcontroller::Instance()->SetOnUI(ReturnToLobby)) {
        cover->CoverFadeOut(kCoverFadeSeconds, [] { ReturnToLobby(false); });
    }
}

Routine NormalMode::ShowRewardPopup() {
    // Set before the popup opens; set afterwards, it would overwrite a callback that had already
    // run, and the wait below would never end.
    isPopupOpen = true;
    InstantRewardUIController::Instance()->SetOnUI_NormalMode(
        Enums::InstantRewardType::Reward, [this] { isPopupOpen = false; }, defaultRewardList);
    co_await WaitWhile([this] { return isPopupOpen; });
}

// Takes the rewards by value, because the routine is suspended while the screen is open and a
// reference could outlive its list.
Routine NormalMode::ShowStageResult(bool isVictory, RewardList rewards) {
    isPopupOpen = true;
    StagePlayRewardUIController::Instance()->SetOnUI(isVictory, rewards, [this] { isPopupOpen = false; });
    co_await WaitWhile([this] { return isPopupOpen; });
}

void NormalMode::SetStageAction(const std::string& action) {
    PollenEventController::SendStageAction(GameManager::Instance()->CurrentStage(), action, realTimer());
}

}  // namespace bf
