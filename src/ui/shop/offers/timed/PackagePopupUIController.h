#pragma once

#include "core/QuenPool.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/packages/PackageItem.h"

namespace bf {

class SkeletonGraphic;
class SpriteChangeController;
class UIGrayscaleManager;

/// One step of a time-limited package, locked until the step before it is bought.
class SequencePackageItem : public PackageItem {
public:
    /// A wide strip, or an upright tile.
    static SequencePackageItem& Build(Node& parent, bool isWide);

    void RefreshUI() override;
    void SetNeedPrevProduct(Enums::ProductType product);
    void SetNextArrow(Ref<Node> arrow) { nextArrow = arrow; }
    void SetOnOffNextArrow(bool isOn) { nextArrow->SetActive(isOn); }

protected:
    void OnCreate() override;
    bool CanBuy() const override;

private:
    Ref<Node> bg_dim, bg_active, lockObj, nextArrow;
    Ref<Button> freeButton;
    /// Draws the eye to the step that is open.
    Ref<Component> anim;
    Ref<UIGrayscaleManager> grayscaleMgr;
    Enums::ProductType PrevProduct = Enums::ProductType::None;
};

/// Chooses the package to show.
class TimePackageButtonItem : public Component {
public:
    static TimePackageButtonItem& Build(Node& parent, Enums::PackageType packageType);

    Enums::PackageType PackageType = Enums::PackageType::None;

    void Initialized(Enums::PackageType packageType);
    void SetSelectedButton(bool isSelected);

private:
    Ref<Button> packageButton;
    Ref<SpriteChangeController> packageButtonSpriteCont;
};

/// Shows one time-limited package at a time: a chain of paid steps, each followed by a free one. When the package ends
/// or is bought out it moves on to the next, or closes.
class PackagePopupUIController : public OfferPopup<PackagePopupUIController> {
public:
    static PackagePopupUIController& Build(Node& parent);

    /// Who stands for a package in its art.
    static Enums::HeroType HeroOf(Enums::PackageType packageType);

    void SetOnUI() override { SetOnUI(Enums::PackageType::None, false); }
    /// None is the first active package.
    void SetOnUI(Enums::PackageType packageType, bool isAuto);
    void SetPackage(Enums::PackageType packageType, bool isAuto);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    /// One of the two ways to lay the steps out.
    struct StepLayout {
        void Clear();
        void Show(const std::vector<Enums::ProductType>& products);

        Ref<Node> obj;
        QuenPool<SequencePackageItem> itemPool;
        QuenPool<Image> arrowPool;
        std::vector<Ref<SequencePackageItem>> packageItemList;
        std::vector<Ref<Image>> arrowList;
    };

    void OnPackageTime(TimePackageButtonItem& button, TimeSpan left);
    void SetPackageExpired(const std::vector<Enums::PackageType>& active);
    TimeSpan TimeLeft() const;

    Enums::PackageType PackageType = Enums::PackageType::Shard_1;
    Enums::PackageType FirstActivePackage = Enums::PackageType::Shard_1;

    StepLayout caseA, caseB;
    Ref<SkeletonGraphic> packageAnim;
    Ref<ValueMark> valueMark;
    Ref<LocalizedTMP> packageRemainTimeText;
    std::vector<Ref<TimePackageButtonItem>> buttonItemList;
};

}  // namespace bf
