#pragma once

#include <optional>

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "support/time/TimeSpan.h"

namespace bf {

class BubbleAnimationController;
class ColorChangeController;
class RewardRow;
class SkeletonGraphic;

/// One trait of the week's boss, which explains itself at a tap.
class PVE_BossTraitItem : public Component {
public:
    static PVE_BossTraitItem& Build(Node& parent);

    void SetData(int traitIndex, Action onClick);

private:
    Ref<Image> traitImage;
    Ref<Button> button;
};

/// The raid's hub: the boss of the week, the player's standing, the time left and the one way in that is open, by
/// ticket, ad or gold. The raid closes an hour before its ranking week ends.
class PVE_DungeonEnterPopupUIController : public SinglePanel<PVE_DungeonEnterPopupUIController> {
public:
    BF_NESTED_ENUM(EnterCostType, Ticket = 0, Gold = 1);

    static PVE_DungeonEnterPopupUIController& Build(Node& parent);

    /// Whether the raid's battle that a deck picked since may start: not once the raid has closed, when the player is
    /// told so and brought back here, the way in unspent.
    bool AdmitsBattle();

    /// The raid stage of this week.
    int stageIndex = 1;
    /// How the next battle is paid, when it starts.
    EnterCostType enterCostType = EnterCostType::Ticket;
    /// Set when the week has turned unseen; the next opening runs it, with what to do afterwards.
    std::function<void(Action)> OnWeekRenewal;
    /// The countdown's text, and whether it still runs.
    Event<const std::string&, bool> OnRemainingTimeChange;

    /// The first opening of a session or of a week loads the leaderboard before it shows anything.
    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    struct SeasonReward {
        int previousRanking = 0;
        RewardList rewards;
        int weeksAgo = 0;
    };

    void Show();
    void StartNewWeek();

    void RefreshBoss();
    void ClickTraitItem(int listIndex, int traitIndex);
    void RefreshRank();
    void RefreshButton();

    bool CanEnter() const;
    void Enter(EnterCostType costType);
    void WatchAdForTicket();

    void StartTimerCoroutine();
    Routine RemainingTimeForNextWeek();
    void ShowRemainingTime(TimeSpan remaining);

    void SetSeasonReward(int previousRanking, int previousUserCount, const std::optional<RewardList>& rewards);
    void ShowSeasonReward();

    bool PVE_Dungeon_Open = true;
    bool isFirstOpen = true;
    bool isAdsTicketAdOffer = true;
    std::optional<SeasonReward> previousSeasonReward;
    RoutineHandle TimerCoroutine;

    Ref<Label> remainingTimeText;
    Ref<Component> clockAnimation;
    Ref<SkeletonGraphic> bossSkeleton;
    Ref<LocalizedTMP> bossTitleText, bossScriptText, bossNameText, bossTraitText;
    QuenPool<PVE_BossTraitItem> bossTraitItemPool;
    std::vector<Ref<PVE_BossTraitItem>> bossTraitItemList;
    Ref<BubbleAnimationController> bossTraitBubbleController;
    Ref<RewardRow> topRewardRow;
    Ref<Node> myRankObject, myRankIsNullObject;
    Ref<Label> bestScoreText;
    Ref<LocalizedTMP> rankingNumberText;

    Ref<Button> closeButton, rewardPopupButton, rankboardPopupButton;
    Ref<Button> ticket_enterButton, ads_enterButton, gold_enterButton, disabled_enterButton;
    Ref<Label> ticketCountText, adsCountText, goldCostText;
    Ref<ColorChangeController> goldCostText_ColorController;
};

}  // namespace bf
