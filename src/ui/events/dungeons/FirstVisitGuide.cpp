/*
 * Tests the player's flag through one member pointer and raises it through another before the
 * guide is committed, so one function serves different buttons and flags.
 */
#include "ui/events/dungeons/FirstVisitGuide.h"

#include "data/player/PlayerDataArchive.h"
#include "engine/ui/Button.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

void GuideFirstVisit(Ref<Button> button, bool PlayerData_1_13::*seen, void (PlayerData_1_13::*markSeen)()) {
    constexpr float kDelay = 0.2f;
    const auto player = PlayerDataArchive::Instance();
    // Players outside this onboarding leave with their flag still down.
    if (!player->Is_1_13_NewOnBoardingUser() || player->Data_1_13.*seen) return;
    (player->Data_1_13.*markSeen)();
    purchase::Commit(button, [button] { GuideManager::Instance()->PlayGuideSimple(button->GetNode(), true, kDelay); });
}

}  // namespace bf
