#pragma once

#include <functional>
#include <optional>
#include <string>

namespace bf::platform {

enum class AdKind { Rewarded, Interstitial };

/// Why the store could not sell a product.
enum class StoreError { Unreachable, NotOnSale };

/// The screens that the embedded services put in front of the player where a phone would show a
/// system sheet. Main thread only; each answer is given once. This base has no screen: it
/// declines everything at once.
class Prompts {
public:
    using YesNo = std::function<void(bool)>;
    using Choice = std::function<void(std::optional<std::string>)>;

    virtual ~Prompts() = default;

    /// Answers whether usage statistics may be recorded.
    virtual void AskConsent(YesNo answer) { answer(false); }
    /// Answers, when the ad closes, whether it was watched to its end.
    virtual void ShowAd(AdKind, YesNo answer) { answer(false); }
    virtual void SetBannerVisible(bool) {}
    /// Answers with the name of the chosen account, or nothing when the player backs out.
    virtual void PickAccount(const std::string& /*providerId*/, Choice answer) { answer({}); }
    /// Answers with the secret the player types for the account, or nothing when they back out.
    virtual void AskAccountSecret(const std::string& /*providerId*/, const std::string& /*account*/, Choice answer) {
        answer({});
    }
    virtual void ConfirmPurchase(const std::string& /*productId*/, const std::string& /*price*/, YesNo answer) {
        answer(false);
    }
    /// Tells the player that the store took nothing and why, as a phone's store says so on a sheet of its own.
    virtual void ShowStoreError(StoreError) {}
    /// Tells the player that the web page they asked for has no address in the settings.
    virtual void ShowMissingPage() {}
};

}  // namespace bf::platform
