#pragma once

#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class ColorChangeController;
class PageControl;
class PromotionArt;
class RewardRow;
class SnapScroll;
class SpriteChangeController;
class ValueMark;

/// Sells the time-limited level-up and promotion offers of single units, a page for each that is live.
class UnitUpgradePackageUIController : public ProductView<OfferPopup<UnitUpgradePackageUIController>> {
public:
    static UnitUpgradePackageUIController& Build(Node& parent);

    /// The offers that are neither expired nor bought, the one that ends first at the front.
    static std::vector<Enums::ProductType> LiveOffers();
    static TimeSpan TimeLeft(Enums::ProductType offer);

    /// On the page last shown, if that offer is still live.
    void SetOnUI() override { SetOnUI(ProductType); }
    void SetOnUI(Enums::ProductType productType);
    /// Builds the pages, or closes the popup when there are none.
    void TotalPackageSetting();
    void Initialized(Enums::ProductType productType) override;
    void RefreshUI() override;
    void RefreshPromotionRemainTime(Enums::ProductType productType, TimeSpan remainTime);
    /// Also saves which offers have been looked at.
    void CloseUI() override;

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    void Turn(int pages);
    void ShowUnit();
    void ShowOfferTexts();

    std::vector<Enums::ProductType> packageList;
    int currentIndex = 0;

    Ref<Button> buyButton, leftButton, rightButton;
    Ref<SnapScroll> snapScroll;
    Ref<LocalizedTMP> titleText, descriptionText, scriptText, prevLevelText, nextLevelText;
    Ref<LocalizedTMP> unitNameText, unitTierText, remainTimeText;
    Ref<ValueMark> valueTag;
    // Each has the look of a rare unit at 0, and of a higher tier at 1.
    Ref<ColorChangeController> unitTierColorCont;
    Ref<SpriteChangeController> unitTierFrameCont, frameSpriteCont;
    Ref<PromotionArt> skeleton;
    Ref<RewardRow> rewardRow;
    Ref<PageControl> pageControl;
};

}  // namespace bf
