/*
 * Runs the album screen: the shelf of books, the season's rewards and gauge, and the countdown.
 * SetOnUI builds the shelf once per season, redraws it, and then checks for a finished album and
 * for a new season to announce. Later changes come through RefreshUI, which reads the archive
 * again, and through the archive's events for the countdown and the season's end. TurnSeason
 * clears isSetting, the flag that makes the next SetOnUI build the shelf anew.
 */
#include "ui/gacha/album/AlbumUIController.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "ui/gacha/album/AlbumInfoUIController.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace {

// Width of a gauge's fill at a count of 0; both the books and the season's total start from it.
constexpr float kEmptyGaugeWidth = 19;

void RefreshLobbyIcon() { MainMenuUIController::Instance()->RefreshCollectionIcon(); }

}  // namespace

void AlbumItem::OnCreate() {
    // BookId is read at the time of the tap, so a pooled cell opens the book that it shows now.
    OnTap(itemButton, this, [this] { AlbumInfoUIController::Instance()->SetOnUI(BookId); });
}

void AlbumItem::Initialized(int book_id) {
    BookId = book_id;
    titleText->LocalizeByKey(BFR::Constants::GetAlbumBookName(BookId));
    albumSprite->sprite = ItemSpriteContainer::Instance()->GetBookIcon(BookId);
    RefreshUI();
}

void AlbumItem::RefreshUI() {
    const album::Book* book = album::State().book.Find(BookId);
    // The cell may still hold a book that the archive no longer has, as after a change of season;
    // it then keeps its last look.
    if (!book) return;
    gaugeText->SetText(fmt::format("{}/{}", book->GetCardCount(), book->card.size()));
    album::FillGauge(*gaugeRectTrans, book->GetCardCount(), Count(book->card), kEmptyGaugeWidth, kGaugeWidth);
    gaugeSpriteCont->SetSprite(book->IsReceivable());
    completeObj->SetActive(book->IsComplete());
    // The dot covers two cases: the book itself is receivable, or one of its unlocked cards has a
    // reward that was not yet received.
    noti->SetActive(book->IsReceivable() || IsNoti(BookId));
}

bool AlbumItem::IsNoti(int book_id) {
    const album::Book* book = album::State().book.Find(book_id);
    return book && album::HasCardReward(*book);
}

void AlbumUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &AlbumUIController::CloseUI);
    OnTap(collectionButton, this, [] { BoostPackEpicMissionUIController::Instance()->SetOnUI(); });
    OnTap(infoButton, this, [this] { CollectionInfoUI->SetOnUI(); });

    const auto archive = CollectionDataArchive::Instance();
    // Both events are tied to this controller and arrive whether or not the panel is open, which
    // is why TurnSeason checks IsOpen() itself.
    archive->OnSeaseonEnd.Add(this, &AlbumUIController::TurnSeason);
    archive->OnSeasonResetTime.Add(this, &AlbumUIController::RefreshSeasonResetTime);
    BoostPackEpicMissionUIController::Instance()->SetNoti(this, [this] { SetCollectionNoti(); });
}

void AlbumUIController::SetOnUI() {
    // Checked before the base call opens the panel, so calling SetOnUI on an open album does not
    // set the top bar's state a second time.
    if (!IsOpen()) TopUIController::Instance()->SetTopUI(TopUIController::TopState::Collection);
    PanelController::SetOnUI();
    if (!isSetting) AlbumSetting();
    RefreshUI();
    CompleteIfDue();
    if (album::State().is_new_season) AnnounceNewSeason();
}

void AlbumUIController::CloseUI() {
    // Also asked before the base call, since afterwards the panel no longer counts as open and the
    // top bar would keep the album's state.
    if (IsOpen()) TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
    RefreshLobbyIcon();
}

void AlbumUIController::AlbumSetting() {
    isSetting = true;
    SeasonId = album::State().current_season;
    titleText->Localize("collection_season_title_1", SeasonId);
    // The old cells go back to the pool before the loop fills the list again.
    albumPool.ReleaseAll(albumList);
    for (const int bookId : album::State().book.Keys()) {
        const auto book = albumList.emplace_back(albumPool.Get());
        // A pooled cell can come back at any place among its siblings; moving each to the end
        // makes the grid follow the order of the book keys.
        book->GetNode().SetAsLastSibling();
        book->Initialized(bookId);
    }
}

void AlbumUIController::RefreshUI() {
    for (const auto& book : albumList) book->RefreshUI();

    const int unlocked = CollectionDataArchive::Instance()->GetTotalCollectionCardCount();
    const int total = CollectionDataArchive::Instance()->GetTotalCardCount();
    totalGaugeText->SetText(fmt::format("{}/{}", unlocked, total));
    album::FillGauge(*totalGaugeImage, unlocked, total, kEmptyGaugeWidth, kGaugeWidth);

    const auto* season = album::Season();
    CollectionRewardItem::FillFrom(rewardPool, collectionRewards,
                                   season ? album::RewardOfRound(*season) : RewardList{});
    // The stamp marks the last round as done, so it stays hidden after an earlier round is
    // completed.
    completeObj->SetActive(album::State().complete_count == CollectionConfig::RotateMaxCount);
    SetCollectionNoti();
}

void AlbumUIController::CompleteIfDue() {
    const auto archive = CollectionDataArchive::Instance();
    if (!archive->IsComplete()) return;
    // Opens before CompleteCollecting() runs, because the popup chooses its rewards and text by
    // the round that the archive holds at that moment.
    CollectionCompleteUIController::Instance()->SetOnUI();
    // The capture is evaluated here, so the collecting is completed at once and is part of the
    // save below. Only the reward window and the redraw wait for the save.
    const auto show = [this, rewards = archive->CompleteCollecting()] {
        InstantRewardUIController::Instance()->SetOnUI_CollectionReward(Enums::InstantRewardType::Reward, {}, rewards);
        RefreshUI();
        RefreshLobbyIcon();
    };
    BFNetworkManager::Instance()->SaveData(this, show, false);
}

void AlbumUIController::AnnounceNewSeason() {
    // Cleared before the save so that the stored state has the flag off and the season is not
    // announced again.
    CollectionDataArchive::Instance()->SetNewSeasonOff();
    NewSeasonUI->SetOnUI();
    BFNetworkManager::Instance()->SaveData(this, {}, false);
    RefreshLobbyIcon();
}

void AlbumUIController::SetCollectionNoti() {
    collectionNotiObj->SetActive(CollectionMissionTabUI::IsNoti() || BoostPackTabUI::IsNoti());
}

void AlbumUIController::RefreshSeasonResetTime(TimeSpan remaining) {
    // Shows the two largest useful units, or days alone: 2 days and 5 hours gives 2, 3 hours and
    // 20 minutes gives 3 and 20, and below an hour it is minutes and seconds.
    if (remaining.Days() >= 1) {
        seasonRemainTimeText->Localize("collection_season_remaining_day", remaining.Days());
    } else if (remaining.Hours() >= 1) {
        seasonRemainTimeText->Localize("collection_season_remaining_time", remaining.Hours(), remaining.Minutes());
    } else {
        seasonRemainTimeText->Localize("collection_season_remaining_min", remaining.Minutes(), remaining.Seconds());
    }
}

void AlbumUIController::TurnSeason() {
    // Cleared even if the album is closed, so that its next opening builds the new season's shelf.
    isSetting = false;
    ClosePopups();
    const auto reopen = [this] {
        RefreshLobbyIcon();
        if (!IsOpen()) return;
        // Closing first gives the top bar back, so that SetOnUI goes through a full opening and
        // takes it again.
        CloseUI();
        SetOnUI();
    };
    BFNetworkManager::Instance()->SaveData(this, reopen, false);
}

void AlbumUIController::ClosePopups() {
    const std::vector<Ref<PanelController>> popups{AlbumInfoUIController::Instance(),
                                                   CollectionCompleteUIController::Instance(),
                                                   CollectionInfoUI,
                                                   CardInfoUIController::Instance(),
                                                   NewSeasonUI,
                                                   BoostPackEpicMissionUIController::Instance(),
                                                   BoostPackResultUIController::Instance(),
                                                   CollectionDuplicatedUIController::Instance(),
                                                   CollectionProbabilityUIController::Instance()};
    for (const auto& popup : popups) {
        // Only open popups are closed, since CloseUI can do more than hide: the one for duplicates
        // goes on to show the replacement rewards.
        if (popup->IsOpen()) popup->CloseUI();
    }
}

}  // namespace bf
