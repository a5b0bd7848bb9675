#pragma once

#include "engine/render/Sprite.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class Label;
class ValueMark;

/// A paid bundle of tickets, each of which skips one rewarded ad.
class NoAdsTicketPackageItem : public ProductView<> {
public:
    static NoAdsTicketPackageItem& Build(Node& parent, Sprite picture);

    void RefreshUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Label> countText;
    Ref<Button> buyButton;
    Ref<ValueMark> valueMarkObj;
    Ref<Button> infoButton;
};

}  // namespace bf
