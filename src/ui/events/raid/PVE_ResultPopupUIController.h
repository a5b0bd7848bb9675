#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/panel/PanelController.h"

namespace bf {

class RewardRow;
class SkeletonGraphic;

/// The end of a raid battle: the score, how far the boss was brought, and the rewards already granted.
class PVE_ResultPopupUIController : public SinglePanel<PVE_ResultPopupUIController> {
public:
    static PVE_ResultPopupUIController& Build(Node& parent);

    /// What the week's board makes of the battle's score.
    enum class Standing { Scored, Best, WeekOver };

    using PanelController::SetOnUI;
    /// A battle that was paid with gold has no rewards. `onReceive` leads on.
    void SetOnUI(int stageIndex, int bossLevel, double maxHP, double currentHP, double damage, Standing standing,
                 const RewardList& rewards, Action onReceive);
    /// Tells anew what the board makes of the score, which its answer may change while the result shows.
    void ShowStanding(Standing standing);

protected:
    void OnCreate() override;

private:
    void ShowBoss(int stageIndex, int bossLevel, double maxHP, double currentHP);
    void Receive();
    void ShowScore();

    Action OnReceive;

    Ref<LocalizedTMP> scoreStateText, bossLvText, receiveButtonText;
    Ref<Label> scoreText;
    double score = 0;
    Ref<Node> fireEffect;
    Ref<SkeletonGraphic> bossSkeleton;
    Ref<Node> normalBossObject, finalBossObject, normalBossGaugeRect;
    Ref<RewardRow> rewardRow;
    Ref<Node> unavailableRewardObject;
    Ref<Button> receiveButton;
};

}  // namespace bf
