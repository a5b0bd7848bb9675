#pragma once

#include <functional>

#include "core/Singleton.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

/// The front for all ads. It decides whether one is shown at all, and lets entitlements and no-ads
/// tickets stand in for a rewarded ad. Callbacks may be empty; none runs after its owner is destroyed.
class AdMgr : public MySingletonOnSceneDontDestroy<AdMgr> {
public:
    /// The publisher's SDK starts itself, so nothing ever sets this.
    bool IsInitialized = false;
    Action OnInitialized;

    void InitializeAdMgr(Action onInitialized);

    /// Grant the reward in `onSuccess`. A watched ad calls onSuccess(true), then onClosed; a skipped
    /// one calls onClosed, then onSuccess(false); one closed early calls onClosed, then onFailed.
    void ShowRewardedAd(Owner owner, PollenEventController::AdPlacement place, std::function<void(bool)> onSuccess,
                        Action onFailed, Action onClosed);
    /// Whether an ad is shown; `onClosed` runs only then.
    bool ShowInterstitial(Owner owner, Action onClosed);
    void ShowBanner();
    void HideBanner();

    /// Whether the player owns any variant of the product that removes banners and interstitials.
    static bool OwnsInterstitialNoAds();
};

}  // namespace bf
