#include "ui/shop/purchase/ProductView.h"

#include "core/popups/LoadingPopup.h"
#include "services/store/Storefront.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

void ProductSale::Initialized(Enums::ProductType product) {
    ProductType = product;
    RefreshUI();
}

void ProductSale::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    if (!purchase::HasId(ProductType, product_id) || !CanBuy()) return;
    const RewardList items = purchase::Contents(ProductType);
    Grant();
    purchase::Commit(Seller(), [this, items, onSuccess] {
        Seller().Run(onSuccess);
        ShowPurchase(items);
        Seller().Run(Action(OnPurchaseSuccess));
    });
}

void ProductSale::RemovePurchaseEvent() {
    Storefront::OnPurchaseSuccess.Remove(std::exchange(storeSubscription, Subscription::None));
}

void ProductSale::Buy() {
    if (AcceptsPress()) ProcessPurchaseSuccess(Product().product_id, {});
}

void ProductSale::BuyWithAd(purchase::AdPlacement placement, Ref<Button> button) {
    if (!AcceptsPress()) return;
    purchase::WatchAd(Seller(), placement, button,
                      [this, id = Product().product_id] { ProcessPurchaseSuccess(id, {}); });
}

void ProductSale::BuyFromStore() {
    if (!AcceptsPress()) return;
    LoadingPopup::Instance()->SetOnUI();
    Storefront::Purchase(Product().product_id);
}

bool ProductSale::CanBuy() const { return !purchase::IsBoughtOut(ProductType); }

void ProductSale::Grant() { purchase::Record(ProductType).BuyPackage(); }

void ProductSale::ShowPurchase(const RewardList& items) {
    if (!items.empty()) purchase::ShowPurchased(items);
    ShopUIController::Instance()->RefreshUI();
}

void ProductSale::ListenToStore() {
    if (storeSubscription != Subscription::None) return;
    storeSubscription = Storefront::OnPurchaseSuccess.Add(Seller(), [this](const std::string& id, Action onSuccess) {
        ProcessPurchaseSuccess(id, std::move(onSuccess));
    });
}

bool ProductSale::AcceptsPress() const {
    return PurchaseConfig::ProductDict.Find(ProductType) && !purchase::IsUnderWay() && CanBuy();
}

}  // namespace bf
