#pragma once

#include <array>
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class ValueMark;

/// One of the three starter packages, which are bought in order.
class StarterPackageItem : public ProductView<> {
public:
    static constexpr int kCount = 3;

    /// Filling a popup, or as one of three narrow cards.
    static StarterPackageItem& Build(Node& parent, bool isCard);

    /// Places count from 0.
    static Enums::ProductType ProductAt(int place);
    /// How many have been bought, counted from the first.
    static int BoughtCount();

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;
    void SetBuy() { ShowState(false, false); }
    void SetLockObj() { ShowState(false, true); }
    void SetSoldOut() { ShowState(true, false); }

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    void ShowState(bool isSoldOut, bool isLocked);
    int Place() const;

    // One of each for every package.
    std::vector<Ref<Node>> promotionUnitObjects, purchaseObjects;
    Ref<LocalizedTMP> titleTMP;
    Ref<Node> package_starter, package_only_currency;
    Ref<RewardRow> rewardRow;
    Ref<Button> buyButton, infoButton;
    Ref<ValueMark> valueMarkObj;
    Ref<Node> soldOutObj, lockObj;
};

/// Offers the next starter package.
class StarterSinglePackageUIController : public OfferPopup<StarterSinglePackageUIController> {
public:
    static StarterSinglePackageUIController& Build(Node& parent);

    /// Closes at once when all are bought.
    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    Ref<StarterPackageItem> starterPackageItem;
    Ref<Button> previewButton;
};

/// The three starter packages side by side: the bought ones, the next one, and the locked ones after it.
class StarterChainPackageUIController : public OfferPopup<StarterChainPackageUIController> {
public:
    static StarterChainPackageUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(false); }
    void SetOnUI(bool isDeathTip);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    std::array<Ref<StarterPackageItem>, StarterPackageItem::kCount> starterPackageItems;
    Ref<Button> infoButton, previewButton;
};

}  // namespace bf
