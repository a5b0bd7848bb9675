#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/publisher/TessalineGameConfig.h"

namespace bf {

struct TessalineConfig {
    std::string appKey;
    /// A banner then shows only on request.
    bool disableAutoBanner = false;
    /// Above every panel of the game.
    int canvasSortingOrder = 10000;
};

enum class TLEventLimit { Disabled, Enabled };

/// The publisher's client SDK as the game sees it: consent, remote configuration, ads, and the
/// publisher's pages. No operation reports an error. Tracking is on `TLManager`.
class Tessaline {
public:
    static void init(const TessalineConfig& config);
    static bool isInitialized();
    /// The current remote switches; empty texts and zeros when there are none.
    static const TessalineGameConfig& gameConfig();

    /// Whether the player has answered the consent popup.
    static bool GetGdprStatus();
    /// Opens the consent popup.
    static void revokeGdprConsent();
    static std::optional<bool> isGdprApplicable() { return true; }
    /// For `platform::Device::OpenUrl`.
    static std::string GetPrivacyPolicyLink();

    /// Opens the support page with the text as its "extra" parameter, and gives the address.
    static std::string OpenSupportPage(const std::string& extra);
    static std::string BuildVersion();

    static void showBanner();
    static void hideBanner();
    static bool showInterstitial(const std::string& placement, std::function<void()> onClosed);
    static void showRewarded(const std::string& placement, std::function<void(bool watched)> onClosed);
    static void enablePremium();

    /// Reports a rating of 1 to 5 stars, or 0 when the player declines.
    static bool showCustomRateAppPopup(int stars);
    static void trackRewardedOffer(const std::string& placement, const std::string& extra, TLEventLimit limit);
};

/// The SDK's own screens.
class TessalineUI {
public:
    /// Whether the consent popup is open.
    static bool IsPopupShowed();
};

/// Starts the SDK with the game's settings, before the first scene loads.
class TessalineApp {
public:
    static void init();
};

/// The packaged version record.
struct VersionInfo {
    int versionCode = 0;

    static VersionInfo Load();
    /// "v1.2.3 (45)", as the splash and the settings show it.
    static std::string Line();
};

}  // namespace bf
