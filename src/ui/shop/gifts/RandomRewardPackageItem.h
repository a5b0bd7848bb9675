#pragma once

#include "ui/shop/purchase/ProductView.h"

namespace bf {

class LocalizedTMP;

/// The lucky die. The player's very first roll is free and every later one costs an ad, within the product's limit.
class RandomRewardPackageItem : public ProductView<> {
public:
    static RandomRewardPackageItem& Build(Node& parent);

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;
    void SetRandomDiceAdOOffer() { isRandomDiceAdOffer = false; }

protected:
    void ShowPurchase(const RewardList& items) override;

private:
    void Roll();

    Ref<Node> soldOutObj;
    Ref<Node> limitObj;
    Ref<Node> adsImageObject;
    Ref<LocalizedTMP> freeRemainCountLocalizedTMP;
    Ref<Button> buyButton;
    Ref<LocalizedTMP> soldTimeText;
    Ref<Node> noti;

    bool isRandomDiceAdOffer = true;
};

}  // namespace bf
