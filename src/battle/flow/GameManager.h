#pragma once

#include <deque>
#include <vector>

#include "core/DataWithObserver.h"
#include "core/Enums.h"
#include "core/Singleton.h"
#include "core/Stage.h"

namespace bf {

class SkeletonRenderer;

/// The state machine of the game scene: lobby (Main), battle (Play) and result (End). During a battle it also keeps the
/// clock, opens the choice popups one at a time, runs the timer boost and casts the player's skills.
class GameManager : public MySingletonOnScene<GameManager> {
public:
    /// Whether a battle is running, which is when battle logic steps.
    static bool IsPlaying() {
        const auto game = Instance();
        return game && game->currentGameState == Enums::GameState::Play;
    }

    // ---- State ----

    Event<Enums::GameState> OnChangeGameState;
    /// For the clean-up of whatever enters a battle: raised on entering End, emptied on entering Main.
    Event<> OnGameEnd;
    /// What this battle's choices have unlocked so far, in that order.
    std::vector<int> UnlockedUnits;
    std::vector<Enums::Skill> UnlockedSkills;

    Enums::GameState CurrentGameState() const { return currentGameState; }
    /// The stage that the coming or running battle plays.
    const Stage& CurrentStage() const { return currentStage; }
    bool isRetry() const { return retry; }
    bool fromDeathTip() const { return cameFromDeathTip; }

    /// `isSkipped` leaves out the screen work of Main and End, for a caller that moves on to another state at once.
    void SetGameState(Enums::GameState state, bool isSkipped = false);
    /// Gives up the running battle.
    void Surrend();
    void SetRetry() { retry = true; }
    void SetFromDeathTip(bool onOff) { cameFromDeathTip = onOff; }
    void SetCurrentStage(const Stage& stage) { currentStage = stage; }
    void SetCurrentStage(Enums::StageDifficulty difficulty, int chapter, int stage) {
        currentStage = {difficulty, chapter, stage};
    }

    // ---- During a battle ----

    /// Seconds of game time.
    DataWithObserver<float> InGameTImer;
    bool DisplayAreaAttack = false;
    Event<> OnChangeTimerBoostActive;
    Event<float> OnChangeTimerBoostRemainTime;
    Ref<SkeletonRenderer> snowFx;
    Ref<SkeletonRenderer> forthekingFx;

    bool timerBoostActive() const { return boostActive; }
    float timerBoostRemainTime() const { return boostRemainTime; }
    /// The boosts taken in this battle.
    int timerBoostAdsCount() const { return boostCount; }
    /// How fast summon and skill cooldowns run just now: 1, or more under the timer boost.
    float CooldownSpeed() const;
    /// The choice popups that are due and have not opened yet.
    int openCount() const { return static_cast<int>(OnSelectChoice.size()); }

    static bool IsChoicePopupOpen();
    /// A choice or any other popup stands over the battlefield.
    static bool IsPopupOverBattle();
    /// Keeps the next choice popup back for a moment, so that the player sees a cast land or a hero arrive.
    void HoldChoicePopups();
    /// How many kinds of unit a battle can unlock.
    static int OpenUnitSlotCount();

    /// Counts a boost and starts it.
    void GrantTimerBoost();
    void SetTimerBoost(bool isOn);
    void AddTimerBoostAdsCount() { ++boostCount; }
    void UseSkill(Enums::Skill skill, Vec2 position);
    void SetOnOffSnowFx(bool isOn);
    void SetOnOffForTheKingFx(bool isOn);
    void SetDisplayAreaAttack(bool display) { DisplayAreaAttack = display; }

    // ---- Start-up, remote switches and offers ----

    std::vector<int> RaidBanUnitIdList;
    bool IsGetAllAds = false;
    bool IsRerollAds = false;
    bool IsBonusChoiceAds = false;
    bool IsBoostAds = false;
    bool IsDoubleStageRewardAds = false;
    Enums::ProductType AutoPopupUpgradePackage = Enums::ProductType::None;

    /// Once per game scene: enters the lobby or, for a new player, the intro and the first stage.
    void Initialized();
    void SetPollenRemoteControl();
    void SetAutoPopupUpgradePackage(Enums::ProductType productType);
    void PopupAutoUpgradePackage();
    void ResetAutoUpgradePackage() { AutoPopupUpgradePackage = Enums::ProductType::None; }

private:
    void OnFrame() override;

    void EnterMain(bool isSkipped);
    void EnterDeploy();
    void EnterPlay();
    void EnterEnd(bool isSkipped);
    void ShowLobby();
    void PrepareField();
    void OfferOpeningChoices();
    void HideSkillEffects();

    void InstallBattleServices();
    void AddGetChoiceEvent();
    void QueueChoicePopup(int level, int bonus_choice, bool isTraitChoice, bool isBossChoice);
    Routine OpenChoicePopups();
    bool IsChoicePopupHeld() const;
    Routine CountDownTimerBoost();

    void PrepareFirstStage();
    void StartFirstStage();
    void ShowContentChangeNotices();
    Routine PlayIntro(bool thenFirstStage);

    Enums::GameState currentGameState = Enums::GameState::Main;
    Stage currentStage{Enums::StageDifficulty::Normal, 1, 1};
    bool retry = false;
    bool cameFromDeathTip = false;

    std::deque<Action> OnSelectChoice;
    RoutineHandle coroutineSelector;
    /// On the battle clock.
    float choicePopupsHeldUntil = 0;

    bool boostActive = false;
    float boostRemainTime = 0;
    int boostCount = 0;
    RoutineHandle timerBoostCoroutine;
};

}  // namespace bf
