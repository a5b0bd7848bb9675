#pragma once

#include "battle/flow/modes/GameMode.h"
#include "config/battle/BattleConfig.h"

namespace bf {

class SpecialStageManager;

/// The battles of the chapter stages. It starts the waves and both fortresses, ends the battle when one of them falls,
/// records the progress, grants the rewards and leads through the result screens.
class NormalMode : public GameMode {
public:
    NormalMode() : GameMode(Enums::GameMode::NormalMode) {}

    Ref<SpecialStageManager> specialStageManager;
    /// The current stage's row, from the first battle on.
    const BattleConfig::Battle* CurrentBattleConfig = nullptr;

    /// Fixes the repeat reward of the coming battle.
    void SetDefaultReward(RewardList rewards) { defaultRewardList = std::move(rewards); }

    void Initialized() override;
    void PreparePlay() override;
    Field GetField() const override;
    int GetLandscape() const override;
    void ShowTitle(LocalizedTMP& title) const override;
    void PlayMode() override;
    void EndMode(bool isVictory) override;
    void SetStageAction(const std::string& action) override;

private:
    void OnDisable() override;
    void RecordVictory(const Stage& stage) const;
    void RecordDefeat(const Stage& stage) const;
    void GrantRepeatReward() const;
    Routine PlayVictory(Stage stage);
    Routine PlayDefeat(Stage stage);
    Routine ShowRewardPopup();
    Routine ShowStageResult(bool isVictory, RewardList rewards);
    void LeaveDefeat(const Stage& stage);

    RewardList defaultRewardList;
    bool isPopupOpen = false;
};

}  // namespace bf
