#pragma once

#include "ui/shop/offers/no_ads/PrivilegeCard.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

/// Thirty days of faster battles, with or without ad removal. Owning either product sells out both.
class SpeedUpOffer : public ProductView<> {
public:
    /// The name on its card.
    std::string titleKey;
    Ref<Button> buyButton;
    Ref<Node> soldOutButton;

    void RefreshUI() override;

protected:
    explicit SpeedUpOffer(Enums::ProductType product) { ProductType = product; }

    void OnCreate() override;
    bool CanBuy() const override;
    std::string NameBought() const override;
    void Grant() override;
    void ShowPurchase(const RewardList& items) override;
};

class AdsRemovePackageItem : public SpeedUpOffer {
public:
    AdsRemovePackageItem() : SpeedUpOffer(Enums::ProductType::No_Ads) {}
};

class SpeedUpPackageItem : public SpeedUpOffer {
public:
    SpeedUpPackageItem() : SpeedUpOffer(Enums::ProductType::Speed) {}
};

/// The popup with the two products that switch the speed-up on.
class AdsRemovePackageUIController : public OfferPopup<AdsRemovePackageUIController> {
public:
    static AdsRemovePackageUIController& Build(Node& parent);

    void SetOnUI() override;
    void RefreshUI();

private:
    Ref<AdsRemovePackageItem> AdsRemoveItem;
    Ref<SpeedUpPackageItem> SpeedUpItem;
};

}  // namespace bf
