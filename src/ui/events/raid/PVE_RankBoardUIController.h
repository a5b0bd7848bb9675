#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "support/time/DateTime.h"

namespace bf {

class PVE_RankBoardItem;
class ScrollView;

/// The raid's leaderboard: the first ranks of the player's channel, and the player's own. It also decides when the
/// board is loaded again, which is every ten minutes, when the week turns and when the standing of the week that ended
/// is final, but never while nobody looks.
class PVE_RankBoardUIController : public SinglePanel<PVE_RankBoardUIController> {
public:
    static constexpr int rankingDisplayCount = 20;
    static constexpr double refreshDelayMinutes = 10;

    static PVE_RankBoardUIController& Build(Node& parent);

    /// The board of a new week has been loaded while the raid's screens were open.
    Event<> OnWeekChange;

    void SetOnUI() override;
    void CloseUI() override;
    /// Loads the board.
    void Initialize(Action onSuccess);
    /// Loads the board again after the player's score has changed it.
    void ShowNewScore();
    /// Draws what has been loaded.
    void Refresh();

protected:
    void OnCreate() override;

private:
    Routine RefreshUICoroutine();
    void AddRefreshTime();
    void ShowCalculating();
    void Renew();
    void TurnWeek();
    void RefreshMyRank();

    DateTime RefreshTime;
    DateTime newWeekStartTime;
    /// When the standing of the week that ended is final, and the board loads again to pay it.
    DateTime endedWeekFinalTime = DateTime::Max();
    /// A reload came due while the board was closed.
    bool isRenewalDue = false;

    Ref<Button> closeButton;
    Ref<LocalizedTMP> serverText, myRewardText;
    Ref<Node> calculatedObject, myRewardObject;
    Ref<ScrollView> list;
    QuenPool<PVE_RankBoardItem> rankingItemPool;
    std::vector<Ref<PVE_RankBoardItem>> rankingItemList;
    Ref<PVE_RankBoardItem> myRow;
};

}  // namespace bf
