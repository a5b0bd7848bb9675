/*
 * Wires the caller's two actions into the ad manager's callbacks, with closing and failing sharing
 * one path.
 */
#include "battle/flow/RewardedAd.h"

#include "core/popups/InstantMsgUIController.h"
#include "core/popups/LoadingPopup.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/ads/AdMgr.h"

namespace bf {

void PlayRewardedAd(Owner owner, PollenEventController::AdPlacement placement, Action onSuccess, Action onOver) {
    const Action onClosed = [onOver] {
        LoadingPopup::Instance()->CloseUI();
        if (onOver) onOver();
    };
    const Action onFailed = [onClosed] {
        // Runs first, so that the loading popup is closed before the message appears.
        onClosed();
        InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_ads_empty");
    };
    // onSuccess is called unchecked and must not be empty, whereas onOver may be.
    AdMgr::Instance()->ShowRewardedAd(
        owner, placement, [onSuccess](bool) { onSuccess(); }, onFailed, onClosed);
}

void ShowNoAdsTickets() { WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh(); }

}  // namespace bf
