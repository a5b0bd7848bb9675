/*
 * Shows ads and the consent question through the platform's prompts, and builds the configuration
 * by laying one JSON text over another. Start loads the configuration and applies the stored
 * consent before it reports itself started. Rewarded ads and interstitials share one flag, so a
 * second ad is refused until the prompt has answered for the first.
 */
#include "platform/publisher/HousePublisher.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/publisher/Analytics.h"
#include "support/content/ContentFile.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

/// 1 when the player allowed usage statistics, 0 when they declined.
const std::string kConsentKey = "AnalyticsConsent";

}  // namespace

void HousePublisher::Start(const std::string&, bool showBannerAtOnce) {
    LoadRemoteConfig();
    ApplyConsent();
    started = true;
    if (showBannerAtOnce) SetBannerVisible(true);
}

void HousePublisher::LoadRemoteConfig() {
    nlohmann::json config;
    try {
        config = nlohmann::json::parse(platform.options.packagedRemoteConfig);
    } catch (const std::exception& error) {
        // Only the installed game's own file has the fields that the game cannot do without.
        throw DamagedContent("remote_config.json", error.what());
    }
    const std::filesystem::path file = platform.DataFile("remote_config.json");
    try {
        const auto changes = nlohmann::json::parse(ReadFileIfPresent(file).value_or("{}"));
        // As a merge patch, anything but an object would replace the whole configuration.
        if (!changes.is_object()) throw std::runtime_error("not a JSON object");
        // Fields merge by name and a null removes one: {"a":1,"b":2} patched with {"b":null,"c":3}
        // becomes {"a":1,"c":3}.
        config.merge_patch(changes);
    } catch (const std::exception& error) {
        log::Warn("{} is ignored: {}", file.string(), error.what());
    }
    remoteConfig = config.dump();
}

bool HousePublisher::HasConsentAnswer() const { return Preferences::HasKey(kConsentKey); }

void HousePublisher::AskConsent() {
    if (std::exchange(askingConsent, true)) return;
    platform.prompts->AskConsent([this](bool allowed) {
        // Stored first, because ApplyConsent reads the answer back from the preferences.
        Preferences::SetInt(kConsentKey, allowed ? 1 : 0);
        ApplyConsent();
        askingConsent = false;
    });
}

void HousePublisher::ApplyConsent() { platform.analytics->SetAllowed(Preferences::GetInt(kConsentKey) == 1); }

void HousePublisher::ShowRewarded(const std::string&, std::function<void(bool)> closed) {
    // A refusal answers within this call. Premium and the interstitial spacing play no part, since
    // the player asks for the reward.
    if (showingAd || !platform.reachable)
        closed(false);
    else
        ShowAd(AdKind::Rewarded, std::move(closed));
}

bool HousePublisher::ShowInterstitial(const std::string&, std::function<void()> closed) {
    const auto now = Device::WallClock();
    // After an interstitial at 12:00, one at 12:04:59 is refused and one at 12:05 may show.
    // Refused attempts leave the time alone, so asking often does not extend the wait.
    const bool tooSoon = lastInterstitial && now - *lastInterstitial < kInterstitialSpacing;
    if (premium || showingAd || tooSoon || !platform.reachable) return false;
    lastInterstitial = now;
    ShowAd(AdKind::Interstitial, [closed = std::move(closed)](bool) { closed(); });
    return true;
}

void HousePublisher::ShowAd(AdKind kind, std::function<void(bool)> closed) {
    showingAd = true;
    platform.prompts->ShowAd(kind, [this, closed = std::move(closed)](bool watched) {
        // Cleared before the callback runs, so that `closed` can ask for another ad at once.
        showingAd = false;
        closed(watched);
    });
}

void HousePublisher::SetBannerVisible(bool visible) { platform.prompts->SetBannerVisible(visible && !premium); }

void HousePublisher::EnablePremium() {
    premium = true;
    SetBannerVisible(false);
}

}  // namespace bf::platform
