#pragma once

#include "ui/kit/Theme.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class LocalizedTMP;
class RewardRow;
class ValueMark;

/// The card of a paid package: its contents, purchase limit, value mark and the time until it can be bought again.
class PackageItem : public ProductView<> {
public:
    static PackageItem& Build(Node& parent, const std::string& titleKey, Sprite picture, kit::Hue hue) {
        return BuildAs<PackageItem>(parent, titleKey, picture, hue);
    }
    /// The same card for a derived view.
    template <std::derived_from<PackageItem> View>
    static View& BuildAs(Node& parent, const std::string& titleKey, Sprite picture, kit::Hue hue) {
        const auto addView = [](Node& card) -> PackageItem& { return card.Add<View>(); };
        return static_cast<View&>(BuildCard(parent, titleKey, picture, hue, addView));
    }

    Ref<RewardRow> rewardRow;
    Ref<Button> buyButton;
    Ref<LocalizedTMP> priceText;
    Ref<LocalizedTMP> freeText;
    Ref<Node> soldOutObj;
    // Optional
    Ref<Node> limitObj;
    Ref<LocalizedTMP> limitText;
    Ref<Node> remainTimeObj;
    Ref<LocalizedTMP> remainTimeText;
    Ref<ValueMark> valueMarkObj;
    Ref<Button> infoButton;

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;

protected:
    void OnCreate() override;
    /// A resettable product has no limit here.
    bool CanBuy() const override;

private:
    static PackageItem& BuildCard(Node& parent, const std::string& titleKey, Sprite picture, kit::Hue hue,
                                  PackageItem& (*addView)(Node&));

    void FollowCountdown();
};

}  // namespace bf
