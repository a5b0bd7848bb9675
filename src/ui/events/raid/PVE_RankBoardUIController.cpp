/*
 * Loads and draws the leaderboard, and times its reloads with a coroutine that looks at the clock
 * once a second. A load begins with ShowCalculating, which shows calculatedObject and sets the
 * timer anew, and ends in Refresh, which hides it again. When the week turns, TurnWeek loads at
 * once and fires OnWeekChange if one of the two raid screens is open; otherwise it leaves the load
 * in the entry popup's OnWeekRenewal.
 */
#include "ui/events/raid/PVE_RankBoardUIController.h"

#include "core/panel/Controls.h"
#include "core/popups/LoadingPopup.h"
#include "data/time/Calendar.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/events/raid/PVE_RankBoardItem.h"
#include "ui/events/raid/RaidRewards.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {
namespace {

using Board = PVE_RankBoardUIController;

PVE_DungeonEnterPopupUIController& EntryPopup() { return *PVE_DungeonEnterPopupUIController::Instance(); }

void ShowMenuAndGold(bool isOn) {
    TopUIController::Instance()->SetOnOffMenu(isOn);
    TopUIController::Instance()->SetOnOffCoin(isOn);
}

}  // namespace

void Board::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &Board::CloseUI);
    AddRefreshTime();
    newWeekStartTime = RankingDataArchive::GetNextWeek();
    // Without a pending payout the time stays at DateTime::Max, which the coroutine's clock does
    // not reach.
    if (calendar::Now() < RankingDataArchive::GetEndedWeekFinal())
        endedWeekFinalTime = RankingDataArchive::GetEndedWeekFinal();
    StartRoutine(RefreshUICoroutine());
}

void Board::SetOnUI() {
    PanelController::SetOnUI();
    ShowMenuAndGold(false);
    if (isRenewalDue) return Renew();
    Refresh();
}

void Board::CloseUI() {
    if (IsOpen()) ShowMenuAndGold(true);
    PanelController::CloseUI();
}

// Loading

Routine Board::RefreshUICoroutine() {
    while (true) {
        co_await WaitRealSeconds(1);
        if (calendar::Now() > newWeekStartTime) {
            // Worked out before TurnWeek moves newWeekStartTime on. If this time has passed as
            // well, as after a long pause, the one load serves for both.
            const DateTime final = newWeekStartTime + RankingDataArchive::kLateEntries;
            endedWeekFinalTime = calendar::Now() < final ? final : DateTime::Max();
            TurnWeek();
        } else if (calendar::Now() >= endedWeekFinalTime) {
            // The week that ended pays now, by its final standing.
            endedWeekFinalTime = DateTime::Max();
            TurnWeek();
        } else if (calendar::Now() >= RefreshTime) {
            // While the board is closed this comes round every second and merely sets the flag;
            // SetOnUI then does the reload.
            isRenewalDue = true;
            if (IsOpen()) Renew();
        }
    }
}

void Board::AddRefreshTime() { RefreshTime = calendar::Now().AddMinutes(refreshDelayMinutes); }

void Board::ShowCalculating() {
    // Flag and timer are reset before the request goes out, so that the ticks during a load don't
    // start another for the same due time.
    isRenewalDue = false;
    AddRefreshTime();
    calculatedObject->SetActive(true);
}

void Board::Initialize(Action onSuccess) {
    ShowCalculating();
    RankingDataArchive::Instance()->RetrieveRankingServerData(this, [this, onSuccess] {
        Refresh();
        onSuccess();
    });
}

void Board::Renew() {
    Initialize([] { EntryPopup().RefreshUI(); });
}

void Board::ShowNewScore() {
    ShowCalculating();
    RankingDataArchive::Instance()->RetrieveRanking(this, [this] {
        Refresh();
        EntryPopup().RefreshUI();
    });
}

void Board::TurnWeek() {
    // Without this step the next tick would turn the same week again.
    newWeekStartTime = RankingDataArchive::GetNextWeek();
    if (IsOpen()) {
        Initialize([this] { OnWeekChange(); });
    } else if (EntryPopup().IsOpen()) {
        LoadingPopup::Instance()->SetOnUI();
        Initialize([this] {
            OnWeekChange();
            LoadingPopup::Instance()->CloseUI();
        });
    } else {
        // Assigned, not added: several turns with both screens closed leave a single load.
        EntryPopup().OnWeekRenewal = [this](Action onLoaded) { Initialize(std::move(onLoaded)); };
    }
}

// Drawing

void Board::Refresh() {
    calculatedObject->SetActive(false);
    if (!IsOpen()) return;

    const auto ranking = RankingDataArchive::Instance();
    while (Count(rankingItemList) < rankingDisplayCount) rankingItemList.push_back(rankingItemPool.Get());
    for (int index = 0; index < rankingDisplayCount; ++index) {
        // With 7 entries, rows 0 to 6 are filled and 7 to 19 get null. The player's entry is
        // recognised by its pointer.
        const auto* entry = index < Count(ranking->RankingList) ? &ranking->RankingList[index] : nullptr;
        rankingItemList[index]->SetUI(entry == ranking->MyRank(), index, entry);
    }
    serverText->Localize("raid_ranking_board_channel", ranking->rankingServerData.channel_index);
    RefreshMyRank();
    list->StopMovement();
    list->content->SetAnchoredPosition({});
}

void Board::RefreshMyRank() {
    const auto ranking = RankingDataArchive::Instance();
    const auto* standing = ranking->MyRank();
    // Rank 1 becomes index 0. Without a standing the index is -2, but the null entry that goes
    // with it leaves the row empty.
    const int rank = standing ? standing->rank : -1;
    myRow->SetUI(true, rank - 1, standing);

    const auto* band = ranking->GetRankingReward(rank, Count(ranking->RankingList));
    myRewardObject->SetActive(band != nullptr);
    if (band) {
        ShowRankBand(*myRewardText, *band, "raid_ranking_board_my_reward_area_text",
                     "raid_ranking_board_my_reward_percent_text");
    }
}

}  // namespace bf
