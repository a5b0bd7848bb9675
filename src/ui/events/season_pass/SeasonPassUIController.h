#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "engine/time/Routine.h"
#include "support/time/TimeSpan.h"

namespace bf {

class ScrollView;
class SeasonPassLine;
class SeasonPassTrackOffer;
class TouchBlockPanel;

/// The season pass and the gold pass, a tab each: the ladder of steps with their three tracks, the products that open
/// the bought tracks, and the price of skipping to the next step.
class SeasonPassUIController : public SinglePanel<SeasonPassUIController> {
public:
    BF_NESTED_ENUM(TabState, None = 0, SeasonPass = 1, GoldPass = 2);

    static SeasonPassUIController& Build(Node& parent);

    /// Does nothing while no pass runs.
    void SetOnUI() override;
    void SetTab(TabState tab);
    void RefreshUI();
    void RefreshRemainTime(TimeSpan seasonPassRemainTime, TimeSpan goldPassRemainTime);
    /// Redraws the open screen and the lobby's icon once a track has been bought.
    void ShowPurchase();
    /// After the end of a cycle: an open screen opens afresh, with whatever was left unclaimed.
    void Reopen();

protected:
    void OnCreate() override;

private:
    static constexpr float kGaugeLength = 480;

    /// What each of the two passes has of its own.
    struct Slot {
        TabState tab;
        std::string titleKey, infoKey;
        Ref<Button> button = {};
        Ref<Node> activeObject = {}, redDot = {}, background = {}, offers = {};
        Ref<SeasonPassTrackOffer> epicOffer = {}, legendaryOffer = {};

        Enums::SeasonPassType Pass() const;
    };

    /// Null while no pass runs.
    const Slot* FirstRunningSlot() const;
    void ShowAfresh();
    void ShowUnclaimedOrOffer();
    void RefreshSeasonPassLine();
    void RefreshProgress();
    void RefreshButton();
    void RefreshCutLine();
    Routine FixScrollPosition();
    void ShowInfo();
    std::optional<ItemCount> NextStepPrice() const;
    void AskToUnlockStep();
    void UnlockStep();

    std::array<Slot, 2> slots{{{TabState::SeasonPass, "pass_season_title", "pass_season_info"},
                               {TabState::GoldPass, "pass_gold_title", "pass_gold_info"}}};
    Ref<LocalizedTMP> titleText, infoText, pointText, remainTimeText;
    Ref<Label> nextStepText, unlockText;
    Ref<Node> infoBubble, progressGauge, remainTimeObject, contentRect, cutLine;
    Ref<Button> infoButton, unlockButton, closeButton;
    Ref<Image> unlockIcon;
    Ref<ScrollView> scrollRect;
    Ref<TouchBlockPanel> touchBlock;
    QuenPool<SeasonPassLine> linePool;
    std::vector<Ref<SeasonPassLine>> seasonPassLineList;

    Enums::SeasonPassType currentSeasonPassType = Enums::SeasonPassType::None;
    TabState currentTabState = TabState::None;
    /// Counts openings towards the epic track's offer, which the first one already brings.
    int enterCount = 2;
    RoutineHandle scrollCoroutine;
};

}  // namespace bf
