// What the game manager does during a battle: the clock, the queue of choice popups, the timer boost and skill casts.

#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/shop/AdsControllerConfig.h"
#include "core/Constants.h"
#include "core/panel/PanelController.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

constexpr float kSecondsBeforeChoice = 1;
constexpr float kSnowSeconds = 3;
constexpr float kForTheKingSeconds = 2.5f;

void ShowExperience() {
    const auto choices = ChoiceManager_AB::Instance();
    MainBattleUIController::Instance()->SetExp(choices->EXP.Value(), choices->GetNextExp());
}

/// The gold rush and the raid count down, on timers of their own.
void ShowClock(float seconds) {
    const auto mode = GameModeManager::Instance()->CurrentGameMode();
    if (mode == Enums::GameMode::GoldRushMode || mode == Enums::GameMode::RaidMode) return;
    MainBattleUIController::Instance()->SetTimer(seconds);
}

void Resume() { BrackenfellManager::Instance()->IsGamePause(false); }

}  // namespace

void GameManager::InstallBattleServices() {
    const auto choices = ChoiceManager_AB::Instance();
    choices->EXP.OnChange.Add(this, &ShowExperience);
    choices->ChoiceLevel.OnChange.Add(this, &ShowExperience);
    choices->OnChoiceLevelUp.Set(this, &GameManager::QueueChoicePopup);
    InGameTImer.OnChangeValue.Add(this, &ShowClock);
}

void GameManager::OnFrame() {
    if (IsPlaying()) InGameTImer.SetValue(InGameTImer.Value() + Time::Delta());
}

void GameManager::AddGetChoiceEvent() {
    ChoiceManager_AB::Instance()->OnGetChoice.Add(
        this, [](int choiceId) { GameModeManager::Instance()->CurrentModeController()->GetChoice_AB(choiceId); });
}

bool GameManager::IsChoicePopupOpen() {
    return ChoiceUIController_AB::Instance()->IsOpen() || ChoiceUIController_AB_Boss::Instance()->IsOpen();
}

bool GameManager::IsPopupOverBattle() {
    return IsChoicePopupOpen() || !PanelController::layerControllPanelList.empty();
}

int GameManager::OpenUnitSlotCount() {
    const bool isLastOpen = StageDataArchive::Instance()->IsStageClear(BFR::Constants::UnlockSixUnitStage);
    return BFR::Constants::MaxSelectedUnitCount - (isLastOpen ? 0 : 1);
}

void GameManager::QueueChoicePopup(int level, int bonus_choice, bool isTraitChoice, bool isBossChoice) {
    // A blow that lands after the battle's end must not leave a popup for the next one.
    if (!IsPlaying()) return;

    ShowExperience();
    if (isBossChoice) {
        OnSelectChoice.push_back([=] { ChoiceUIController_AB_Boss::Instance()->SetOnUI(level, Resume); });
    } else {
        OnSelectChoice.push_back(
            [=] { ChoiceUIController_AB::Instance()->SetOnUI(level, Resume, isTraitChoice, bonus_choice); });
    }
    if (!coroutineSelector) coroutineSelector = StartRoutine(OpenChoicePopups());
}

Routine GameManager::OpenChoicePopups() {
    co_await WaitSeconds(kSecondsBeforeChoice);
    while (!OnSelectChoice.empty() && IsPlaying()) {
        co_await WaitWhile([this] { return IsChoicePopupHeld(); });
        const Action open = std::move(OnSelectChoice.front());
        OnSelectChoice.pop_front();
        BrackenfellManager::Instance()->IsGamePause(true);
        open();
    }
}

/// A popup that opened under the finger would pause the game before the release: the aimed skill would not be cast and
/// the tapped button would not act. One that opened over a screen that has paused the battle, as the one that such a
/// release opens, would resume the battle behind that screen once picked. One that opened while the tutorial's hand
/// shows a drag would come between the player and the drag that they are reaching for. One that opened at once after a
/// cast or a summon would hide it.
bool GameManager::IsChoicePopupHeld() const {
    return IsChoicePopupOpen() || BrackenfellManager::Instance()->isGamePause() || Input::IsPointerHeld() ||
           TutorialUIController::Instance()->IsDragAwaited() || InGameTImer.Value() < choicePopupsHeldUntil;
}

void GameManager::HoldChoicePopups() { choicePopupsHeldUntil = InGameTImer.Value() + kSecondsBeforeChoice; }

float GameManager::CooldownSpeed() const { return boostActive ? AdsControllerConfig::TimerBoost().factor_1 : 1; }

void GameManager::GrantTimerBoost() {
    AddTimerBoostAdsCount();
    SetTimerBoost(true);
}

void GameManager::SetTimerBoost(bool isOn) {
    boostActive = isOn;
    boostRemainTime = 0;
    timerBoostCoroutine.Stop();
    OnChangeTimerBoostActive();
    if (!isOn) return;

    boostRemainTime = AdsControllerConfig::TimerBoost().factor_2;
    timerBoostCoroutine = StartRoutine(CountDownTimerBoost());
}

Routine GameManager::CountDownTimerBoost() {
    while (boostRemainTime > 0) {
        boostRemainTime -= Time::Delta();
        OnChangeTimerBoostRemainTime(boostRemainTime);
        co_await WaitFrame();
    }
    SetTimerBoost(false);
}

void GameManager::UseSkill(Enums::Skill skill, Vec2 position) {
    GameModeManager::Instance()->CurrentModeController()->SetStageAction(fmt::format("used_skill_{}", EnumName(skill)));
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::UseSkill, 1);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::UseSkill, 1);
    SkillManager::Instance()->GetSkill(skill, position);
    HoldChoicePopups();
}

void GameManager::SetOnOffSnowFx(bool isOn) {
    snowFx->SetActive(isOn);
    if (!isOn) return;
    snowFx->Play("skill_idx_2_C");
    tween::Delay(this, kSnowSeconds, [this] { SetOnOffSnowFx(false); }).RealTime();
}

void GameManager::SetOnOffForTheKingFx(bool isOn) {
    forthekingFx->SetActive(isOn);
    if (!isOn) return;
    forthekingFx->Play("skill_idx_3_C2");
    forthekingFx->Queue("skill_idx_3_C1", true);
    tween::Delay(this, kForTheKingSeconds, [this] { SetOnOffForTheKingFx(false); }).RealTime();
}

void GameManager::HideSkillEffects() {
    SetOnOffSnowFx(false);
    SetOnOffForTheKingFx(false);
}

}  // namespace bf
