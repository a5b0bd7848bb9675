#pragma once

#include <functional>
#include <string>

namespace bf::platform {

/// The publisher's services: consent, remote configuration and ads. Main thread only.
class Publisher {
public:
    virtual ~Publisher() = default;

    virtual void Start(const std::string& appKey, bool showBannerAtOnce) = 0;
    virtual bool IsStarted() const = 0;

    /// Whether the player has been through the consent flow, whatever they chose.
    virtual bool HasConsentAnswer() const = 0;
    virtual void AskConsent() = 0;
    virtual bool IsAskingConsent() const = 0;

    /// The JSON text of the whole remote configuration.
    virtual const std::string& RemoteConfig() const = 0;

    /// `closed` is told whether the ad was watched to its reward; false also when none was shown.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> closed) = 0;
    /// Whether an ad is shown; `closed` runs only then.
    virtual bool ShowInterstitial(const std::string& placement, std::function<void()> closed) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    /// No banners or interstitials from now on.
    virtual void EnablePremium() = 0;
};

}  // namespace bf::platform
