#pragma once

#include "ui/kit/Theme.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class PromotionArt;
class RewardRow;
class ScrollView;
class ValueMark;

/// One of the three paid promotion packages.
class PromotionPackage_Product : public ProductView<> {
public:
    /// `animation` is what its `PromotionArt` plays.
    static PromotionPackage_Product& Build(Node& parent, const std::string& titleKey, std::string animation,
                                           kit::Hue hue);

    void Initialize(Enums::ProductType productType, Action onPromotionPackageUIRefresh);
    void RefreshUI() override;
    void SkeletonAnimationStop();

protected:
    void ShowPurchase(const RewardList& items) override { purchase::ShowPurchased(items); }

private:
    std::string animation;
    Ref<PromotionArt> unitSkeleton;
    Ref<ValueMark> valueMark;
    Ref<RewardRow> rewardRow;
    Ref<Node> soldOutObject;
    Ref<Button> buyButton;
};

/// The free package for a player who has bought all three.
class PromotionPackage_Bonus : public ProductView<> {
public:
    static PromotionPackage_Bonus& Build(Node& parent);

    void Initialize(Action onPromotionPackageUIRefresh);
    void RefreshUI() override;

protected:
    bool CanBuy() const override;
    void ShowPurchase(const RewardList& items) override;

private:
    Ref<RewardRow> rewardRow;
    /// The progress pictures for none to three packages bought.
    std::vector<Ref<Node>> unlockObjects;
    Ref<Node> lockObject, getObject;
    Ref<Button> buyButton;
};

/// The week-long offer that begins when a card can first be promoted. Claiming its bonus ends it.
class PromotionPackageUIController : public OfferPopup<PromotionPackageUIController> {
public:
    static PromotionPackageUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(false); }
    void SetOnUI(bool isAuto);
    void RefreshUI();
    void RefreshRemainingTime(TimeSpan remaining_time);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Routine ScrollToWhatIsLeft();

    Ref<ScrollView> scrollRect;
    Ref<LocalizedTMP> remainingTimeTMP;
    Ref<PromotionPackage_Product> product_1, product_2, product_3;
    Ref<PromotionPackage_Bonus> product_bonus;
};

}  // namespace bf
