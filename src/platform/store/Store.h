#pragma once

#include <functional>
#include <set>
#include <string>

namespace bf::platform {

enum class PurchaseOutcome { Purchased, Cancelled, Failed };

/// The app store's in-app purchases. Main thread only.
class Store {
public:
    /// Product ids.
    using Catalogue = std::set<std::string>;

    virtual ~Store() = default;

    /// Announces the products on sale.
    virtual void Open(Catalogue products) = 0;
    virtual bool IsReady() const = 0;
    /// Empty for a product that is not on sale.
    virtual std::string PriceText(const std::string& productId) const = 0;
    /// `done` runs exactly once.
    virtual void Purchase(const std::string& productId, std::function<void(PurchaseOutcome)> done) = 0;
};

}  // namespace bf::platform
