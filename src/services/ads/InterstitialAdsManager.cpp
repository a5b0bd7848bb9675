/*
 * Offers an interstitial to players who own no product against it and have cleared the configured
 * stage, and counts the view when the ad closes.
 */
#include "services/ads/InterstitialAdsManager.h"

#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "services/ads/AdMgr.h"
#include "services/publisher/Tessaline.h"

namespace bf {

void InterstitialAdsManager::ShowInterstitialAds() {
    if (PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Permanent_NoAds) ||
        AdMgr::OwnsInterstitialNoAds())
        return;
    const Stage gate{Enums::StageDifficulty::Normal, 1, Tessaline::gameConfig().interstitial_ads_time};
    if (!StageDataArchive::Instance()->IsStageClear(gate)) return;
    // Reported before it is known whether an ad appears, so offers can outnumber views.
    PollenEventController::InterstitialOffer();
    AdMgr::Instance()->ShowInterstitial(this, [] { PlayerDataArchive::Instance()->AddInterstitialAdsViewCount(); });
}

}  // namespace bf
