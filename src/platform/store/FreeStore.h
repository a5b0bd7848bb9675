#pragma once

#include "platform/store/Store.h"

namespace bf::platform {

class Platform;

/// The embedded store. It asks the player to confirm and takes no payment; one purchase runs at a
/// time.
class FreeStore : public Store {
public:
    explicit FreeStore(Platform& platform) : platform(platform) {}

    void Open(Catalogue products) override { catalogue = std::move(products); }
    bool IsReady() const override { return !catalogue.empty(); }
    std::string PriceText(const std::string& productId) const override;
    void Purchase(const std::string& productId, std::function<void(PurchaseOutcome)> done) override;

private:
    /// Tells the player why nothing was bought, then answers.
    void Refuse(const std::function<void(PurchaseOutcome)>& done);

    Platform& platform;
    Catalogue catalogue;
    bool purchasing = false;
};

}  // namespace bf::platform
