/*
 * Runs purchases through the platform's store around two pieces of shared state: what each
 * purchase under way shows as bought, and the one product being delivered. Purchase records the
 * first before it opens the sheet, and Shown reads it. The outcome callback drops it, sets the
 * second around the buyer's action for IsDelivering, and then raises OnPurchaseSuccess.
 */
#include "services/store/Storefront.h"

#include <map>

#include "config/shop/PurchaseConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/LoadingPopup.h"
#include "platform/Platform.h"
#include "platform/store/Store.h"

namespace bf {
namespace {

platform::Store& Store() { return *platform::Platform::Current().store; }

/// The store id of the purchase being delivered, or empty.
std::string delivering;

/// What the buyers show of the purchases under way, by store id, until each has its outcome.
std::map<std::string, Storefront::Bought> asked;

Storefront::Bought AsStored(const std::string& productId) {
    const auto* product = PurchaseConfig::GetProduct(productId);
    return {.items = product ? product->items : RewardList{}};
}

}  // namespace

void Storefront::Open() {
    platform::Store::Catalogue catalogue;
    for (const auto& [type, product] : PurchaseConfig::ProductDict) {
        if (product.pay_type == Enums::PayType::Paid) catalogue.insert(product.product_id);
    }
    Store().Open(std::move(catalogue));
}

bool Storefront::IsReady() { return Store().IsReady(); }

std::string Storefront::PriceText(const std::string& productId) { return Store().PriceText(productId); }

std::string Storefront::BuyLabel(const std::string& productId) {
    const std::string price = PriceText(productId);
    return price.empty() ? LocalizationManager::Instance()->GetText("text_buy") : price;
}

void Storefront::Purchase(const std::string& productId) {
    Purchase(Owner::Process(), productId, AsStored(productId), nullptr, nullptr);
}

void Storefront::Purchase(Owner owner, const std::string& productId, Bought bought, Action onPurchased,
                          Action onAbandoned) {
    // Stored before the sheet opens, so Shown can answer for it. Asking again for the same product
    // replaces the entry.
    asked.insert_or_assign(productId, std::move(bought));
    // Captures by copy, because the outcome may come after this call has returned and its
    // reference parameters are gone.
    Store().Purchase(productId, [=](platform::PurchaseOutcome outcome) {
        asked.erase(productId);
        if (const auto loading = LoadingPopup::Instance()) loading->CloseUI();
        // Any outcome but Purchased ends here, with no delivery and no event.
        if (outcome != platform::PurchaseOutcome::Purchased) return owner.Run(onAbandoned);
        delivering = productId;
        owner.Run(onPurchased);
        // Cleared before the event, so IsDelivering is false for its listeners.
        delivering.clear();
        OnPurchaseSuccess(productId, nullptr);
    });
}

Storefront::Bought Storefront::Shown(const std::string& productId) {
    const auto shown = asked.find(productId);
    return shown != asked.end() ? shown->second : AsStored(productId);
}

// An empty `delivering` means that nothing is being delivered, so an empty id must not match it.
bool Storefront::IsDelivering(const std::string& productId) { return !productId.empty() && delivering == productId; }

}  // namespace bf
