#pragma once

#include "ui/shop/offers/no_ads/PrivilegeCard.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardNoAds5DPackageItem;

/// The offer that ends the ads between battles, in the shop or in a card. It always sells the current price variant.
class InterstitialNoAdsItem : public ProductView<> {
public:
    static InterstitialNoAdsItem& Build(Node& parent, PrivilegeCard::Place place);

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;
    void ShowFullPrice(bool isShown) const { card.originPriceText->SetActive(isShown); }

protected:
    void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) override;
    void OnCreate() override;
    bool CanBuy() const override;
    std::string NameBought() const override { return card.Name(); }
    void ShowPurchase(const RewardList& items) override;

private:
    PrivilegeCard card;
};

/// The card that offers either the interstitial no-ads product or the five days of skipped ads. It closes itself once
/// that is owned.
class AdRemovalCardUIController : public OfferPopup<AdRemovalCardUIController> {
public:
    static AdRemovalCardUIController& Build(Node& parent);

    using OfferPanel::SetOnUI;
    /// Hands the deepest discount over to its own card.
    void SetOnUI(bool isAuto, Enums::ProductType productType);
    void RefreshUI();
    /// For when the price variant has changed.
    void RefreshData();

protected:
    void OnCreate() override;

private:
    Ref<LocalizedTMP> titleTMP;
    Ref<InterstitialNoAdsItem> interstitialNoAdsItem;
    Ref<RewardNoAds5DPackageItem> rewardNoAds5DItem;
    Enums::ProductType currentProductType = Enums::ProductType::None;
};

/// The card of the discounted interstitial no-ads offer, which its item sells.
class AB_AdRemovalCardUIController : public OfferPopup<AB_AdRemovalCardUIController>, public IPackageItem {
public:
    static AB_AdRemovalCardUIController& Build(Node& parent);

    void SetOnUI() override;

    void Initialized(Enums::ProductType product) override { item->Initialized(product); }
    void RefreshUI() override;

protected:
    void OnCreate() override;

private:
    Ref<InterstitialNoAdsItem> item;
};

}  // namespace bf
