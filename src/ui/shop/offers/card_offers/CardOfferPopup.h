#pragma once

#include "ui/kit/Theme.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class ValueMark;

/// A paid package for one unit's card: the unit's tier picks the product, whose items then go to that card. Without a
/// unit it shows and sells nothing.
class CardOfferPopup : public ProductView<OfferPanel> {
public:
    int unit_id = 0;

    void RefreshUnit(bool isAuto);
    void RefreshUI() override { RefreshUnit(false); }
    void RefreshRemainingTime(TimeSpan remaining);

protected:
    void OnCreate() override;
    void Grant() override;
    /// The product's items, each for this unit's card.
    RewardList ItemsBought() const override;
    void ShowPurchase(const RewardList& items) override;

    virtual Enums::ProductType ProductFor(Enums::Tier tier) const = 0;
    /// Returns the stage on which the unit stands.
    Node& LayOut(const std::string& titleKey, const std::string& scriptKey, kit::Hue hue);

    /// Optional.
    Ref<ValueMark> valueMark;

private:
    Ref<Image> unitImage;
    Ref<RewardRow> rewardRow;
    Ref<Node> remainTimeObject;
    Ref<LocalizedTMP> remainTimeText;
    Ref<Button> buyButton;
};

/// The unit of the day. A purchase made just after midnight does not use up the new day's offer.
class DailyUnitUIController : public WithInstance<DailyUnitUIController, CardOfferPopup> {
public:
    static DailyUnitUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(false); }
    void SetOnUI(bool isAuto);

protected:
    Enums::ProductType ProductFor(Enums::Tier tier) const override;
    void Grant() override;

private:
    DateTime SetOnUI_Time, Purchase_Time;
};

/// The offer for levelling one unit up.
class WinterLevelUpUnitUIController : public WithInstance<WinterLevelUpUnitUIController, CardOfferPopup> {
public:
    static WinterLevelUpUnitUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(false, {}); }
    void SetOnUI(bool isAuto, Action onClose);
    void CloseUI() override;

protected:
    Enums::ProductType ProductFor(Enums::Tier tier) const override;

private:
    Action OnClose;
};

}  // namespace bf
