#pragma once

#include "engine/render/Sprite.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class Label;
class LocalizedTMP;

/// The currency guide's gift of gold or diamonds. It sells the free product while that lasts, then the one for an ad,
/// and then counts down to midnight.
class CurrencyGuideOffer : public ProductView<> {
public:
    struct Terms {
        Enums::ProductType free, forAd;
        purchase::AdPlacement placement;
    };

    static CurrencyGuideOffer& Build(Node& parent, Sprite picture, const Terms& terms);

    void RefreshUI() override;

protected:
    void OnCreate() override;
    bool CanBuy() const override;

private:
    void RefreshFreeCurrencyRemainingTime(TimeSpan remainTime);

    Terms terms{};
    Ref<Label> amountText;
    Ref<Button> freeButton;
    Ref<Button> adsButton;
    Ref<LocalizedTMP> adsRemainCountTMP;
    Ref<Node> remainingTimeButton;
    Ref<LocalizedTMP> remainingTimeTMP;
};

}  // namespace bf
