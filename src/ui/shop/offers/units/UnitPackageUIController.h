#pragma once

#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class ColorChangeController;
class PageControl;
class RewardRow;
class SnapScroll;
class ValueMark;

/// The tab of one unit offer.
class UnitPackageStateItem : public Component {
public:
    static UnitPackageStateItem& Build(Node& parent, std::string name);

    Enums::UnitType unitType = Enums::UnitType::None;

    void SetUnitType(Enums::UnitType type, std::function<void(Enums::UnitType)> onClickButton);
    void OnOff(bool isOn, Enums::UnitType shownUnit);

private:
    Ref<Button> button;
    Ref<Node> activeObject;
    Ref<LocalizedTMP> unitNameTMP;
};

/// Sells the Destroyer, the Samurai and the Dragon, a page for each that is on sale. It closes itself when none is.
class UnitPackageUIController : public ProductView<OfferPopup<UnitPackageUIController>> {
public:
    static constexpr std::array kPages{Enums::UnitType::Destroyer, Enums::UnitType::Samurai, Enums::UnitType::Dragon};

    static UnitPackageUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI(SetBestUnitPackage()); }
    void SetOnUI(Enums::UnitType unitType);
    void SetTab(Enums::UnitType unitType);
    void RefreshUI() override;
    void CloseUI() override;

    /// The first offer on sale, or None.
    static Enums::UnitType SetBestUnitPackage();
    static bool IsSaleablePackage(Enums::UnitType unitType);
    void SnapScrollLeft() { Turn(+1); }
    void SnapScrollRight() { Turn(-1); }

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    static std::vector<Enums::UnitType> PagesOnSale();
    void Turn(int pages);
    void RefreshPackageList();
    void SetProductInfo();

    Enums::UnitType currentUnitType = Enums::UnitType::None;
    // In the order of the pages.
    std::vector<Ref<UnitPackageStateItem>> packageStateItemList;
    std::vector<Ref<Node>> artworkList;

    Ref<LocalizedTMP> titleTMP, descriptionTMP, tierTMP;
    Ref<ColorChangeController> tierColorController;
    Ref<ValueMark> valueMark;
    Ref<RewardRow> rewardRow;
    Ref<PageControl> dots;
    Ref<Button> buyButton, previewButton;
    Ref<SnapScroll> snapScroll;
};

/// The same offer for one unit, as a card of the shop.
class UnitPackageItem : public ProductView<> {
public:
    BF_NESTED_ENUM(UnitPackageType, Samurai = 0, Destroyer = 1, Dragon = 2);

    static UnitPackageItem& Build(Node& parent, UnitPackageType unitPackageType);

    /// Shows the card exactly while its unit is on sale.
    void RefreshUI() override;

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    Enums::UnitType currentUnitType = Enums::UnitType::None;
    Ref<ValueMark> valueMark;
    Ref<RewardRow> rewardRow;
    Ref<Button> previewButton, buyButton;
};

}  // namespace bf
