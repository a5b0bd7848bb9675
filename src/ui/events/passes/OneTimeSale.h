#pragma once

#include "core/panel/Controls.h"
#include "services/store/Storefront.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

/// A view that sells, through the store's sheet, a product which is bought once. Several views may sell the same one:
/// whichever hears of the purchase first grants it.
template <class Base = Component>
class OneTimeSale : public ProductView<Base> {
protected:
    void OnCreate() override {
        Base::OnCreate();
        OnTap(buyButton, this, [this] { this->Buy(); });
    }

    /// Binds the view to the product and shows its price.
    void Sell(Enums::ProductType product) {
        this->ProductType = product;
        this->ListenToStore();
        if (product != Enums::ProductType::None)
            buyButtonText->SetText(Storefront::BuyLabel(this->Product().product_id));
    }

    bool CanBuy() const override { return !PurchaseDataArchive::Instance()->IsPurchased(this->ProductType); }
    bool Sells(const std::string& product_id) const { return purchase::HasId(this->ProductType, product_id); }

    Ref<Button> buyButton;
    Ref<Label> buyButtonText;
};

/// The popup of such a product. It closes as soon as the product is bought.
template <class Popup>
class OneTimeSalePopup : public OneTimeSale<SinglePanel<Popup>> {
protected:
    void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) override {
        if (this->Sells(product_id) && this->IsOpen()) this->CloseUI();
        ProductSale::ProcessPurchaseSuccess(product_id, std::move(onSuccess));
    }

    void OnCreate() override {
        OneTimeSale<SinglePanel<Popup>>::OnCreate();
        OnTap(closeButton, this, [this] { this->CloseUI(); });
    }

    Ref<Button> closeButton;
};

}  // namespace bf
