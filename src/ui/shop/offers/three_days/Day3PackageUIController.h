#pragma once

#include <array>
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class SkeletonGraphic;
class SpriteChangeController;
class ValueMark;

/// One day of a three-day package. Its reward is a free product that can be claimed from so many days after the
/// purchase.
class Day3Item : public ProductView<> {
public:
    /// Days count from 1.
    static Day3Item& Build(Node& parent, int day);

    using ProductView::Initialized;
    void Initialized(Enums::ProductType package, Enums::ProductType product);
    void RefreshUI() override;
    /// Claims the reward if its time has come, and answers whether it did.
    bool AutoGetReward();

protected:
    void OnCreate() override;
    bool CanBuy() const override;
    void ShowPurchase(const RewardList& items) override;

private:
    Enums::ProductType PackageType = Enums::ProductType::None;
    Ref<Button> getButton;
    Ref<SpriteChangeController> frameSpriteCont;
    Ref<RewardRow> rewardRow;
    Ref<Node> soldOutObj, lockObj, noti;
    Ref<LocalizedTMP> lockRemainTimeText;
};

/// A package that is bought once and pays out on three days. It is known by its first day's product.
class Day3PackageItem : public ProductView<> {
public:
    static Day3PackageItem& Build(Node& parent);

    void Initialized(Enums::ProductType product) override;
    /// The first refresh after `Initialized` also claims one day that is due.
    void RefreshUI() override;

    /// The unit whose pieces the package holds, or 0.
    static int UnitOf(Enums::ProductType package);

protected:
    void OnCreate() override;
    void OnDisable() override { isOpen = false; }
    void ShowPurchase(const RewardList& items) override;

private:
    void ShowArtwork();

    Ref<Day3Item> day_1, day_2, day_3;
    Ref<Button> buyButton;
    Ref<Node> activeObj, completeObj;
    Ref<ValueMark> valueMarkObj;
    Ref<SpriteChangeController> backdrop;
    Ref<SkeletonGraphic> figure;
    std::vector<Ref<Image>> cardImages;
    Ref<LocalizedTMP> titleText;
    bool isOpen = false;
};

/// The tab of one tier, with a dot while a day can be claimed.
class Day3PackageTab : public Component {
public:
    static Day3PackageTab& Build(Node& parent, std::string name, const std::string& key);

    Enums::ProductType PackageType = Enums::ProductType::None;

    void Initialized(Enums::ProductType package);
    void RefreshUI();

private:
    void OnCreate() override;

    Ref<Button> selectButton;
    Ref<Node> activeObj, completeObj, notiObj;
};

/// The three tiers of three-day packages. A tier shows its older package only to a player who is still collecting it.
class Day3PackageUIController : public OfferPopup<Day3PackageUIController> {
public:
    static Day3PackageUIController& Build(Node& parent);

    Enums::ProductType PackageType = Enums::ProductType::None;

    void SetOnUI() override;
    void SetPackage(Enums::ProductType package);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    Ref<Day3PackageItem> day3PackageItem;
    /// Normal, rare and epic.
    std::array<Ref<Day3PackageTab>, 3> tabs;
};

}  // namespace bf
