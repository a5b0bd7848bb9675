#pragma once

#include "ui/shop/purchase/ProductView.h"

namespace bf {

class Label;
class LocalizedTMP;
class NotiObject;

/// The energy that is given a few times a day, for nothing or for an ad.
class EnergyPackageItem : public ProductView<> {
public:
    static EnergyPackageItem& Build(Node& parent, bool isForAd);

    void RefreshUI() override;
    void SetGetEnergyAdOffer() { isGetEnergyAdOffer = false; }

protected:
    void OnCreate() override;
    void Grant() override;
    void ShowPurchase(const RewardList& items) override { purchase::ShowPurchased(items); }

private:
    bool IsForAd() const { return ProductType == Enums::ProductType::Energy_Ads; }
    void Press();

    Ref<Label> countText;
    Ref<LocalizedTMP> remainText;
    Ref<Button> buyButton;
    Ref<NotiObject> noti;

    bool isGetEnergyAdOffer = true;
};

}  // namespace bf
