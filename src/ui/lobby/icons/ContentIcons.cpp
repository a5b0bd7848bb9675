/*
 * Decides whether each feature icon shows, whether its mark is lit and what a tap on it opens. A
 * refresh reads the data archives afresh and measures the player's progress against an unlock
 * stage from the constants; the icons keep no copy of that data. The patrol and raid icons also
 * listen to data events from `OnCreate` on, so their marks can change between two refreshes. Tap
 * handlers look up the window they open at the moment of the tap.
 */
#include "ui/lobby/icons/ContentIcons.h"

#include <ranges>

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/widgets/NotiObject.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/gacha/album/AlbumUIController.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using AlbumBook = CollectionDataArchive::AlbumBook;

bool HasReached(const StageState& stage) { return StageDataArchive::Instance()->IsSameStageState(stage); }

// A book counts when its own reward can be received, or when at least one of its cards is unlocked
// and not yet received.
bool HasRewardWaiting(const AlbumBook& book) {
    return book.IsReceivable() || std::ranges::any_of(book.card, [](const auto& entry) {
               return entry.second.is_unlock && !entry.second.is_received;
           });
}

}  // namespace

void ChallengeIcon::OnCreate() {
    OnTap(challengeButton, this, [] { ChallengeUIController::Instance()->SetOnUI(); });
}

void ChallengeIcon::Initialize() { ChallengeUIController::Instance()->Initialize(); }

void ChallengeIcon::RefreshUI() {
    challengeButton->SetActive(HasReached(UnlockChallengeStage));
    // A hidden icon skips the reward queries, and its dot keeps its last state until a refresh
    // finds the icon shown.
    if (!challengeButton->IsActiveSelf()) return;
    challengeNotiObject->SetActive(DailyChallengeDataArchive::Instance()->ReceivableReward() ||
                                   WeeklyChallengeDataArchive::Instance()->ReceivableReward() ||
                                   ChallengeDataArchive::Instance()->HasReceivableChallengeReward());
}

void CollectionIcon::OnCreate() {
    OnTap(collectionButton, this, [] { AlbumUIController::Instance()->SetOnUI(); });
}

void CollectionIcon::RefreshUI() {
    collectionButton->SetActive(HasReached(UnlockCollectionStage));
    if (!collectionButton->IsActiveSelf()) return;
    const auto& album = CollectionDataArchive::Instance()->Collection;
    // The entries are key and value pairs, and this projection hands the predicates below just the
    // book. The return type is spelled out because a deduced one would copy the book for each
    // entry.
    const auto book = [](const auto& entry) -> const AlbumBook& { return entry.second; };
    collectionNotiObject->SetActive(album.is_new_season || std::ranges::any_of(album.book, HasRewardWaiting, book));
    completeObj->SetActive(std::ranges::all_of(album.book, &AlbumBook::IsComplete, book));
}

void PatrolIcon::OnCreate() {
    OnTap(patrolButton, this, [] { PatrolUIController::Instance()->SetOnUI(); });
    PlayerDataArchive::Instance()->OnChangeStackPatrolTime.Add(this, &PatrolIcon::ShowStackedTime);
}

void PatrolIcon::RefreshUI() {
    const auto player = PlayerDataArchive::Instance();
    // A player flagged as a new 1.13 user needs the patrol opened in the player data as well as
    // the stage; for the others the stage alone decides.
    const bool isAnnounced = !player->Is_1_13_NewOnBoardingUser() || player->Data_1_13.is_patrol_content_open;
    patrolButton->SetActive(isAnnounced && HasReached(UnlockPatrolStage));
    // The refresh does not know the stacked time, so the bubble goes away here and comes back with
    // the next time event that reports a full stack.
    fullBubble->SetActive(false);
    RefreshBadge();
}

void PatrolIcon::RefreshBadge() {
    const auto player = PlayerDataArchive::Instance();
    patrolNotiObject->SetActive(player->PatrolAutoSweepCount >= 1);
    patrolNotiObject->SetNoti(player->IsFirstPatrolFree);
}

// Handles each report of the stacked time; exactly `AutoOfflineMaxTime` already counts as full.
// Below that with the bubble hidden there is nothing to change, so ordinary reports end early. The
// first report below the limit after a full one still gets through, to hide the bubble and refresh
// the badge.
void PatrolIcon::ShowStackedTime(TimeSpan stacked) {
    const bool isFull = stacked >= AutoOfflineMaxTime;
    if (!isFull && !fullBubble->IsActiveSelf()) return;
    fullBubble->SetActive(isFull);
    RefreshBadge();
}

void PVEDungeonIcon::OnCreate() {
    OnTap(pveButton_active, this, [] { PVE_DungeonEnterPopupUIController::Instance()->SetOnUI(); });
    OnTap(pveButton_dim, this, [] {
        InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_raid_open_time", UnlockPVEStage.chapter,
                                                            UnlockPVEStage.stage);
    });
    DungeonDataArchive::Instance()->OnTicketChange.Add(this, &PVEDungeonIcon::RefreshDot);
}

void PVEDungeonIcon::RefreshUI() {
    // The main menu's `RaidButtonAnimation` scales this same node. Killing that tween can leave
    // the node between two sizes, so the scale is put back to 1.
    tween::Kill(GetNode());
    GetNode().SetScale(1);
    pveButton_active->SetActive(HasReached(UnlockPVEStage));
    pveButton_dim->SetActive(false);
    RefreshDot();
}

// Split from `RefreshUI` so that a change of tickets touches the dot alone.
void PVEDungeonIcon::RefreshDot() {
    pveNotiObj->SetActive(DungeonDataArchive::Instance()->AvailableDungeon(Enums::Dungeon::Raid));
}

void SevenDaysQuestIcon::RefreshUI() { sevenDaysQuestButton->SetActive(false); }

}  // namespace bf
