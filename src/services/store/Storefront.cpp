#include "services/store/Storefront.h"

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

void Storefront::Purchase(const std::string& productId) { Purchase(Owner::Process(), productId, nullptr, nullptr); }

void Storefront::Purchase(Owner owner, const std::string& productId, Action onPurchased, Action onAbandoned) {
    Store().Purchase(productId, [=](platform::PurchaseOutcome outcome) {
        if (const auto loading = LoadingPopup::Instance()) loading->CloseUI();
        if (outcome != platform::PurchaseOutcome::Purchased) return owner.Run(onAbandoned);
        delivering = productId;
        owner.Run(onPurchased);
        delivering.clear();
        OnPurchaseSuccess(productId, nullptr);
    });
}

bool Storefront::IsDelivering(const std::string& productId) { return !productId.empty() && delivering == productId; }

}  // namespace bf
