#pragma once

#include <chrono>
#include <optional>

#include "platform/publisher/Publisher.h"

namespace bf::platform {

class Platform;
enum class AdKind;

/// The embedded publisher. Its ads are the game's own cards, the consent answer is a preference,
/// and its remote configuration is the packaged one with `remote_config.json` of the data folder
/// laid over it.
class HousePublisher : public Publisher {
public:
    /// The game asks after every level-up choice; an ad each time would make battles unplayable.
    static constexpr std::chrono::minutes kInterstitialSpacing{5};

    explicit HousePublisher(Platform& platform) : platform(platform) {}

    void Start(const std::string& appKey, bool showBannerAtOnce) override;
    bool IsStarted() const override { return started; }

    bool HasConsentAnswer() const override;
    void AskConsent() override;
    bool IsAskingConsent() const override { return askingConsent; }

    const std::string& RemoteConfig() const override { return remoteConfig; }

    void ShowRewarded(const std::string& placement, std::function<void(bool)> closed) override;
    bool ShowInterstitial(const std::string& placement, std::function<void()> closed) override;
    void SetBannerVisible(bool visible) override;
    void EnablePremium() override;

private:
    void LoadRemoteConfig();
    void ApplyConsent();
    void ShowAd(AdKind kind, std::function<void(bool)> closed);

    Platform& platform;
    std::string remoteConfig = "{}";
    bool started = false;
    bool askingConsent = false;
    bool showingAd = false;
    bool premium = false;
    std::optional<std::chrono::system_clock::time_point> lastInterstitial;
};

}  // namespace bf::platform
