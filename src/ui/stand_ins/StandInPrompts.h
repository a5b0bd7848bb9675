#pragma once

#include "platform/Prompts.h"
#include "support/object/Ref.h"

namespace bf {

class Node;

/// The screens of the embedded services: consent, house ads, the account picker and the store's sheet.
class StandInPrompts : public platform::Prompts {
public:
    /// The strip along the bottom of the screen that the banner covers.
    static constexpr float kBannerHeight = 76;

    void AskConsent(YesNo answer) override;
    void ShowAd(platform::AdKind kind, YesNo answer) override;
    void SetBannerVisible(bool visible) override;
    void PickAccount(const std::string& providerId, Choice answer) override;
    void AskAccountSecret(const std::string& providerId, const std::string& account, Choice answer) override;
    void ConfirmPurchase(const std::string& productId, const std::string& price, YesNo answer) override;
    void ShowStoreError(platform::StoreError error) override;
    void ShowMissingPage() override;

private:
    /// The sheet in place of the picker on a shared server, where the player types the account's name.
    static void NameAccount(const std::string& provider, Choice answer);

    Ref<Node> banner;
    size_t adsShown = 0;
};

}  // namespace bf
