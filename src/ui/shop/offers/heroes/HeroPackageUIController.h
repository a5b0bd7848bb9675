#pragma once

#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class ColorChangeController;
class DisplaySquadSetup;
class RewardRow;
class SkeletonGraphic;
class ValueMark;

/// The portrait by which one hero's package is chosen.
class HeroPackageUI_Tab : public Component {
public:
    static HeroPackageUI_Tab& Build(Node& parent, Enums::HeroType hero);

    Enums::HeroType heroType = Enums::HeroType::None;

    void Initialize(Enums::HeroType hero, std::function<void(Enums::HeroType)> onClick);
    void RefreshUI(Enums::HeroType selected, bool isPurchased);

private:
    Ref<Button> tabButton;
    /// Each has the colour of a hero on sale at 0, and of an owned one at 1.
    Ref<ColorChangeController> activeObject, dimObject;
    Ref<Node> ownedMark;
};

/// The bundle of every hero package that is on sale.
class HeroPackageSpecialOfferUIController : public ProductView<OfferPopup<HeroPackageSpecialOfferUIController>> {
public:
    static HeroPackageSpecialOfferUIController& Build(Node& parent);

    /// Gathers the contents, unless it holds this product already.
    void Initialize(Enums::ProductType productType, Action onRefresh);
    void RefreshUI() override;

protected:
    void OnCreate() override;
    void Grant() override;
    /// The contents with the heroes first, as the row shows them.
    RewardList ItemsBought() const override;
    void ShowPurchase(const RewardList& items) override;

private:
    RewardList totalRewardList;
    /// Of all the heroes that it unlocks, the one who is announced.
    Enums::HeroType announcedHero = Enums::HeroType::None;
    Action onHeroPackageUIRefresh;
    Ref<RewardRow> rewardRow;
    Ref<Button> buyButton;
    Ref<ValueMark> specialOfferDiscount;
};

/// Sells a package for each hero who is still locked, and the bundle to a player who has none of them.
class HeroPackageUIController : public ProductView<OfferPopup<HeroPackageUIController>> {
public:
    static HeroPackageUIController& Build(Node& parent);

    using OfferPanel::SetOnUI;
    /// Opens on the first hero on sale.
    void SetOnUI(bool isAuto, Action onClosed);
    void ClickTab(Enums::HeroType heroType);
    /// Closes it once every hero is owned.
    void RefreshUI() override;
    void CloseUI() override;

protected:
    void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) override;
    void OnCreate() override;
    bool CanBuy() const override;
    void ShowPurchase(const RewardList& items) override;

private:
    void Select(Enums::HeroType heroType);
    void RefreshBundleButton();
    void RefreshProduct();
    Routine PlayHeroAnimation();

    Enums::HeroType currentSelectedHeroType = Enums::HeroType::None;
    Action OnClosed;
    RoutineHandle heroAnimation;

    /// In the order of the default selection.
    std::vector<Ref<HeroPackageUI_Tab>> tabs;
    Ref<LocalizedTMP> heroNameTMP, heroDescriptionTMP;
    Ref<SkeletonGraphic> heroSkeleton;
    Ref<ValueMark> packageValue, specialOfferDiscount;
    Ref<RewardRow> rewardRow;
    Ref<Node> soldOutObject;
    Ref<Button> previewButton, buyButton, specialOfferButton;
    /// Its loop ends whenever the package is closed, so each visit starts it again.
    Ref<DisplaySquadSetup> bundleSquad;
};

}  // namespace bf
