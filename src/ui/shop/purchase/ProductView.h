#pragma once

#include "engine/scene/Node.h"
#include "ui/shop/purchase/IPackageItem.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

class Button;

/// The buy paths and the purchase-success sequence of one product. A view derives from `ProductView`, binds its button
/// to a path and overrides only the steps in which it differs. A paid product is sold only through the store, whose
/// sheet shows its price, name and items and asks; nothing else grants it.
class ProductSale : public IPackageItem {
public:
    Enums::ProductType ProductType = Enums::ProductType::None;
    /// Runs last after each completed purchase.
    Action OnPurchaseSuccess;

    void Initialized(Enums::ProductType product) override;

    // The buy paths. Each ignores a press while a purchase is under way or the product cannot be bought.

    /// A paid product through the store's sheet, granted once the player has confirmed; any other at once.
    void Buy();
    void BuyWithAd(purchase::AdPlacement placement, Ref<Button> button);

protected:
    ~ProductSale() = default;

    /// Grants and saves the view's product if this is its id: `Grant`, save, `onSuccess`, `ShowPurchase`,
    /// `OnPurchaseSuccess`; nothing unless `CanBuy`, and for a paid product nothing but the store's delivery.
    virtual void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess);
    /// Whether a purchase is left; asked at the press and again before the grant.
    virtual bool CanBuy() const;
    /// What is saved: the purchase and its items.
    virtual void Grant();
    /// The items that the store's sheet names, as the view shows them: by default the product's contents.
    virtual RewardList ItemsBought() const;
    /// The product's name on the store's sheet, as the view shows it, for a pass or a privilege, which its items alone
    /// do not name: by default none. Every view of the same product names it alike.
    virtual std::string NameBought() const { return {}; }
    /// After the save: the reward popup, then the shop's refresh.
    virtual void ShowPurchase(const RewardList& items);

    /// Hears of the purchases made through other views too, to react as `ProcessPurchaseSuccess` does; calling it
    /// again changes nothing.
    void ListenToStore();
    void RemovePurchaseEvent();
    /// Whether a press would start a purchase.
    bool AcceptsPress() const;
    /// Names on the buy button of a product paid in money the price that the store's sheet will ask, in every
    /// language; a product paid otherwise, or one that the store has no price for yet, keeps the button's own words.
    void ShowPrice(const Ref<Button>& button) const;
    const PurchaseConfig::Purchase& Product() const { return purchase::Row(ProductType); }

private:
    virtual Owner Seller() const = 0;
    void BuyFromStore();

    Subscription storeSubscription = Subscription::None;
};

/// A component that sells a product: `ProductView<>` for a cell, `ProductView<SinglePanel<Offer>>` for a popup.
template <class Base = Component>
class ProductView : public Base, public ProductSale {
protected:
    void OnDestroy() override { RemovePurchaseEvent(); }

private:
    Owner Seller() const final { return this; }
};

}  // namespace bf
