/*
 * Passes the game's SDK requests on to the platform: consent, ads and remote settings to its
 * publisher, the support page and version to its device, and two reports straight to its
 * analytics. TessalineApp::init starts the publisher through Tessaline::init. Only the decoded
 * remote settings are kept here, and they are reused until their text changes.
 */
#include "services/publisher/Tessaline.h"

#include <fmt/format.h>

#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Publisher.h"
#include "support/log/Log.h"
#include "support/record/Record.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using platform::Platform;

platform::Publisher& Sdk() { return *Platform::Current().publisher; }

struct RemoteConfig {
    TessalineGameConfig game_settings;
    BF_FIELDS(game_settings)
};

// Replaces the settings as a whole, not field by field, when the remote text cannot be read. The
// packaged text must itself be readable, because an error in it is not caught here.
TessalineGameConfig ReadGameSettings(const std::string& remoteConfig) {
    try {
        return FromJsonText<RemoteConfig>(remoteConfig).game_settings;
    } catch (const RecordError& error) {
        log::Warn("The packaged game_settings stand in for unreadable remote ones: {}", error.what());
        return FromJsonText<RemoteConfig>(Platform::Current().options.packagedRemoteConfig).game_settings;
    }
}

}  // namespace

// The config says what to switch off and Start what to switch on, hence the negation.
void Tessaline::init(const TessalineConfig& config) { Sdk().Start(config.appKey, !config.disableAutoBanner); }

bool Tessaline::isInitialized() { return Sdk().IsStarted(); }

const TessalineGameConfig& Tessaline::gameConfig() {
    static std::string decodedText;
    static TessalineGameConfig decoded;
    // Decodes only when the text differs from the last one decoded. An empty text on the first
    // call equals the empty decodedText, so the default record is returned without decoding.
    if (const std::string& text = Sdk().RemoteConfig(); text != decodedText) {
        decoded = ReadGameSettings(text);
        // Set after the decoding, so a decode that throws is tried again on the next call.
        decodedText = text;
    }
    return decoded;
}

bool Tessaline::GetGdprStatus() { return Sdk().HasConsentAnswer(); }

void Tessaline::revokeGdprConsent() { Sdk().AskConsent(); }

std::string Tessaline::GetPrivacyPolicyLink() { return Platform::Current().settings.privacyPage; }

std::string Tessaline::OpenSupportPage(const std::string& extra) {
    std::string url = Platform::Current().settings.supportPage;
    // The text joins an existing query with '&' or starts one with '?': with "ab", "help" becomes
    // "help?extra=ab" and "help?id=1" becomes "help?id=1&extra=ab".
    if (!url.empty() && !extra.empty())
        url += fmt::format("{}extra={}", url.find('?') == url.npos ? '?' : '&', PercentEncode(extra));
    platform::Device::OpenUrl(url);
    return url;
}

std::string Tessaline::BuildVersion() { return platform::Device::AppVersion(); }

void Tessaline::showBanner() { Sdk().SetBannerVisible(true); }

void Tessaline::hideBanner() { Sdk().SetBannerVisible(false); }

bool Tessaline::showInterstitial(const std::string& placement, std::function<void()> onClosed) {
    return Sdk().ShowInterstitial(placement, std::move(onClosed));
}

void Tessaline::showRewarded(const std::string& placement, std::function<void(bool)> onClosed) {
    Sdk().ShowRewarded(placement, std::move(onClosed));
}

void Tessaline::enablePremium() { Sdk().EnablePremium(); }

bool Tessaline::showCustomRateAppPopup(int stars) {
    // Only reports the stars; the answer is true for every value.
    Platform::Current().analytics->Record({"showCustomRateAppPopup", {{"stars", stars}}});
    return true;
}

void Tessaline::trackRewardedOffer(const std::string& placement, const std::string& extra, TLEventLimit limit) {
    const std::string limitName = limit == TLEventLimit::Enabled ? "Enabled" : "Disabled";
    Platform::Current().analytics->Record(
        {"trackRewardedOffer", {{"placement", placement}, {"extra", extra}, {"limit", limitName}}});
}

bool TessalineUI::IsPopupShowed() { return Sdk().IsAskingConsent(); }

void TessalineApp::init() {
    Tessaline::init({.appKey = Platform::Current().settings.appKey, .disableAutoBanner = true});
}

VersionInfo VersionInfo::Load() { return {platform::Device::VersionCode()}; }

std::string VersionInfo::Line() { return fmt::format("v{} ({})", Tessaline::BuildVersion(), Load().versionCode); }

}  // namespace bf
