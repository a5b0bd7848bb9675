#pragma once

#include "ui/shop/purchase/ProductView.h"

namespace bf {

class LocalizedTMP;

/// The premium tab's daily gift of gold. Once taken, its button counts down to midnight.
class PremiumFreeGoldItem : public ProductView<> {
public:
    static PremiumFreeGoldItem& Build(Node& parent);

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;

private:
    Ref<LocalizedTMP> priceText;
    Ref<LocalizedTMP> remainingTimeText;
    Ref<Button> buyButton;
    Ref<Node> notiObject;
};

}  // namespace bf
