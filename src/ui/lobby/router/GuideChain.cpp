// What the lobby tells the player once the automatic popups are done.

#include "battle/flow/GameManager.h"
#include "data/account/AccountDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"

namespace bf {
namespace {

void AnnounceLevelUp() {
    const auto account = AccountDataArchive::Instance();
    // The level before is taken as one less than the current one, so a player at level 5 is shown
    // the step from 4 to 5.
    const int level = account->Account.player_level;
    if (account->IsGetNoti()) AccountLevelUpUIController::Instance()->SetOnUI(level - 1, level);
}

void MarkLevelSeen() {
    const auto account = AccountDataArchive::Instance();
    if (!account->IsGetNoti()) return;
    account->GetLevelNoti();
    BFNetworkManager::Instance()->SaveData();
}

}  // namespace

bool MainUIController::PlayGuideOnMain() {
    // Leaves before the notice is marked as seen, so it is not used up by this visit.
    if (GameManager::Instance()->fromDeathTip()) return false;
    // The popup comes first: both functions ask IsGetNoti, and the second one acknowledges the
    // notice and saves.
    AnnounceLevelUp();
    MarkLevelSeen();
    return false;
}

}  // namespace bf
