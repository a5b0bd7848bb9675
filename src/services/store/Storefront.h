#pragma once

#include <string>

#include "support/event/Event.h"

namespace bf {

/// Sells the paid products through the platform's store. Whoever sells a product listens to
/// `OnPurchaseSuccess` and grants it there.
class Storefront {
public:
    /// Raised once per completed purchase, with the product's store id and a completion action,
    /// which may be empty.
    static inline Event<const std::string&, Action> OnPurchaseSuccess;

    /// Puts the paid products of the configuration on sale.
    static void Open();
    static bool IsReady();
    static std::string PriceText(const std::string& productId);
    /// A buy button's label: the price, or the text of "text_buy" while the store has none.
    static std::string BuyLabel(const std::string& productId);

    /// Opens the store's sheet. Whatever the outcome, it first closes the loading popup once.
    static void Purchase(const std::string& productId);
    /// The same, and then calls `onAbandoned` after a cancel or a failure.
    static void Purchase(Owner owner, const std::string& productId, Action onAbandoned);
};

}  // namespace bf
