#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "ui/events/patrol/PatrolRewards.h"

namespace bf {

class NotiObject;
class RewardRow;

/// What the patrol earns of one item in an hour.
class PatrolInfo : public Component {
public:
    static PatrolInfo& Build(Node& parent);

    void SetInfo(const BattleConfig::AutoRewardItem& rate);

private:
    Ref<Image> rewardIcon;
    Ref<Label> rewardText;
};

/// The patrol screen: the hourly rates, the pile that has grown since the last collection, and the ways to the claim
/// and to the sweeps. The pile is never stored; it follows from the time of the last collection.
class PatrolUIController : public SinglePanel<PatrolUIController> {
public:
    /// Of `rawImage`, in canvas units.
    static constexpr Vec2 kPictureSize{884, 485};

    static PatrolUIController& Build(Node& parent);

    /// Shows the preview stage.
    Ref<Image> rawImage;

    void SetOnUI() override;
    void CloseUI() override;
    /// Redraws the pile, now and every few minutes.
    void StackReward();
    RewardList FullReward() const;
    void RefreshStackTime();
    void RefreshSweepButtonNoti();

protected:
    void OnCreate() override;

private:
    void ShowRates();

    QuenPool<PatrolInfo> infoPool;
    std::vector<Ref<PatrolInfo>> infoList;
    Ref<RewardRow> stackRewards;
    Ref<Node> emptyObject;
    Ref<Label> stackTimeText;
    Ref<Image> stackGauge;
    Ref<Button> sweepButton, receiveButton, closeButton;
    Ref<NotiObject> sweepNotiObject;

    patrol::Rates baseRewardList;
    RewardList stackRewardList;
};

/// Shows the pile once more, and collects it.
class PatrolClaimUIController : public SinglePanel<PatrolClaimUIController> {
public:
    static PatrolClaimUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const RewardList& pile);

protected:
    void OnCreate() override;

private:
    void Claim();

    Ref<RewardRow> rewardRow;
    Ref<Button> claimButton, closeButton;
    RewardList rewards;
};

/// Pays some hours of patrol at once and leaves the pile alone. A player's first sweep is free; the others take an ad
/// and are limited each day.
class PatrolSweepUIController : public SinglePanel<PatrolSweepUIController> {
public:
    static PatrolSweepUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const RewardList& amount);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void SweepForFree();
    void SweepForAd();
    void Sweep(const std::string& source);

    Ref<RewardRow> rewardRow;
    Ref<LocalizedTMP> remainCountText, adsSweepText;
    Ref<Button> adsSweepButton, freeSweepButton, closeButton;
    RewardList rewards;
    /// The sweeps left as last drawn.
    int shownSweeps = 0;
};

}  // namespace bf
