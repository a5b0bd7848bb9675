#pragma once

#include <string>

#include "config/rewards/ItemConfig.h"
#include "support/event/Event.h"

namespace bf {

/// Sells the paid products through the platform's store, whose sheet shows the price and what is bought, and asks. A
/// purchase is delivered to whoever asked for it, and then announced to everyone else.
class Storefront {
public:
    /// What the store's sheet names as bought: the product as the screen that sells it names it, where its items alone
    /// would not say what it is, and its items.
    struct Bought {
        std::string name;
        RewardList items;
    };

    /// Raised once per completed purchase, after its delivery, with the product's store id and a completion action,
    /// which may be empty.
    static inline Event<const std::string&, Action> OnPurchaseSuccess;

    /// Puts the paid products of the configuration on sale.
    static void Open();
    static bool IsReady();
    static std::string PriceText(const std::string& productId);
    /// A buy button's label: the price, or the text of "text_buy" while the store has none.
    static std::string BuyLabel(const std::string& productId);

    /// Opens the store's sheet, which names the product's items. Whatever the outcome, it first closes the loading
    /// popup once.
    static void Purchase(const std::string& productId);
    /// The same for a sheet that names `bought`, what the buyer's view shows, and then calls `onPurchased` once the
    /// player has confirmed and paid, or `onAbandoned` after a cancel or a failure.
    static void Purchase(Owner owner, const std::string& productId, Bought bought, Action onPurchased,
                         Action onAbandoned);
    /// What the store's sheet names as bought: what was given with the purchase under way, or else the product's own
    /// items and no name; nothing for a store id that no product has.
    static Bought Shown(const std::string& productId);
    /// True only while `onPurchased` runs for this product: a paid product is granted then and at no other time.
    static bool IsDelivering(const std::string& productId);
};

}  // namespace bf
