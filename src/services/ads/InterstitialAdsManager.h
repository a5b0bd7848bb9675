#pragma once

#include "core/Singleton.h"

namespace bf {

/// Shows an interstitial when an in-battle choice screen closes, once the player is far enough and
/// unless they own a product that removes it. It belongs to the game scene.
class InterstitialAdsManager : public MySingletonOnScene<InterstitialAdsManager> {
public:
    void ShowInterstitialAds();
};

}  // namespace bf
