#pragma once

#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class SkeletonGraphic;
class UnitRarityTextPreset;
class ValueMark;

/// Sells one of the Destroyer's packages. The unit shown is the one that the product's first item names.
class UnitDestroyerPackageUIController : public ProductView<OfferPopup<UnitDestroyerPackageUIController>> {
public:
    static UnitDestroyerPackageUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(ProductType, 0); }
    void SetOnUI(Enums::ProductType productType, int open_type);
    void RefreshUI() override;

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    void ShowUnit();

    Ref<SkeletonGraphic> skeleton;
    Ref<LocalizedTMP> titleText, nameText;
    Ref<UnitRarityTextPreset> rarityPreset;
    Ref<RewardRow> rewardRow;
    Ref<ValueMark> valueMarkObj;
    Ref<Button> buyButton, previewButton;
};

}  // namespace bf
