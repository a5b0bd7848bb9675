/*
 * Carries a sale from the press to the reward. Free products, watched ads and store payments all
 * end in ProcessPurchaseSuccess, which checks the product again, grants it and shows the result
 * once Commit calls back. Views that listen to the store get its deliveries through the same
 * method. CanBuy, Grant, ItemsBought and ShowPurchase are the steps that a derived view can
 * change.
 */
#include "ui/shop/purchase/ProductView.h"

#include <utility>

#include "core/localization/LocalizedTMP.h"
#include "core/popups/LoadingPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/store/Storefront.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

void ProductSale::Initialized(Enums::ProductType product) {
    ProductType = product;
    RefreshUI();
}

void ProductSale::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    // A listening view also hears of products that are not its own, and the product may have been
    // bought out since the press.
    if (!purchase::HasId(ProductType, product_id) || !CanBuy()) return;
    // A paid product is granted only while the store is delivering that very id; free ones skip
    // this test.
    if (Product().pay_type == Enums::PayType::Paid && !Storefront::IsDelivering(product_id)) return;
    // Copied before Grant changes the record, so the callback shows what this purchase contained.
    const RewardList items = purchase::Contents(ProductType);
    Grant();
    // Order in the callback: the caller's action, then the rewards, then this view's own event.
    purchase::Commit(Seller(), [this, items, onSuccess] {
        Seller().Run(onSuccess);
        ShowPurchase(items);
        Seller().Run(Action(OnPurchaseSuccess));
    });
}

void ProductSale::Buy() {
    if (!AcceptsPress() || !purchase::HasRoomFor(ItemsBought())) return;
    if (Product().pay_type == Enums::PayType::Paid) return BuyFromStore();
    ProcessPurchaseSuccess(Product().product_id, {});
}

void ProductSale::BuyWithAd(purchase::AdPlacement placement, Ref<Button> button) {
    if (!AcceptsPress() || !purchase::HasRoomFor(ItemsBought())) return;
    purchase::WatchAd(Seller(), placement, button,
                      [this, id = Product().product_id] { ProcessPurchaseSuccess(id, {}); });
}

void ProductSale::BuyFromStore() {
    LoadingPopup::Instance()->SetOnUI();
    const Enums::ProductType pressed = ProductType;
    const std::string& id = Product().product_id;
    // The view may have turned to another product while the sheet asked, as a page whose offer ran out meanwhile
    // gives way to the next: what the player confirmed is what is granted, and the view goes on showing its page.
    Storefront::Purchase(Seller(), id, {NameBought(), ItemsBought()},
                         [this, pressed, id] {
                             // Pressed on A and turned to B: ProductType becomes A for the grant
                             // while B is kept in `shown`.
                             const Enums::ProductType shown = std::exchange(ProductType, pressed);
                             ProcessPurchaseSuccess(id, {});
                             // Goes back to B, unless the purchase itself bound the view to
                             // something else, which then stays.
                             if (ProductType == pressed) ProductType = shown;
                         },
                         {});
}

bool ProductSale::CanBuy() const { return !purchase::IsBoughtOut(ProductType); }

void ProductSale::Grant() { purchase::Record(ProductType).BuyPackage(); }

RewardList ProductSale::ItemsBought() const { return purchase::Contents(ProductType); }

void ProductSale::ShowPurchase(const RewardList& items) {
    if (!items.empty()) purchase::ShowPurchased(items);
    ShopUIController::Instance()->RefreshUI();
}

void ProductSale::ListenToStore() {
    // A second subscription would handle each delivery twice.
    if (storeSubscription != Subscription::None) return;
    storeSubscription = Storefront::OnPurchaseSuccess.Add(Seller(), [this](const std::string& id, Action onSuccess) {
        ProcessPurchaseSuccess(id, std::move(onSuccess));
    });
}

void ProductSale::RemovePurchaseEvent() {
    // Resetting the handle lets ListenToStore subscribe again later.
    Storefront::OnPurchaseSuccess.Remove(std::exchange(storeSubscription, Subscription::None));
}

bool ProductSale::AcceptsPress() const {
    // The lookup comes first, so a view without a listed product stops here before CanBuy is
    // asked.
    return PurchaseConfig::ProductDict.Find(ProductType) && !purchase::IsUnderWay() && CanBuy();
}

void ProductSale::ShowPrice(const Ref<Button>& button) const {
    if (!button || !PurchaseConfig::ProductDict.Find(ProductType) || Product().pay_type != Enums::PayType::Paid) return;
    const std::string price = Storefront::PriceText(Product().product_id);
    // With no price from the store, the button keeps its present text.
    if (price.empty()) return;
    for (const Ref<Label>& label : button->GetNode().GetAllInChildren<Label>(true)) {
        // Only the first label with this name takes the price; others in the button, such as a
        // package's free text, are left alone.
        if (label->GetNode().name != "label") continue;
        if (const auto localized = label->GetNode().Get<LocalizedTMP>())
            localized->ShowAsIs(price);
        else
            label->SetText(price);
        return;
    }
}

}  // namespace bf
