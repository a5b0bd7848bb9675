#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "core/rewards/RewardItem.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class ScrollView;
class ValueMark;

/// The token that each roulette gives away once.
class FreeTokenItem : public Component {
public:
    static FreeTokenItem& Build(Node& parent);

    void RefreshUI();

private:
    void OnCreate() override;
    void Take();

    Ref<RewardItem> rewardItem;
    Ref<Node> soldOutObject, notiObject;
    Ref<Button> button;
};

/// One package of tokens, sold through the store.
class TokenPackageUI : public ProductView<> {
public:
    /// Packages are numbered from 1; the number decides the title and the picture.
    static TokenPackageUI& Build(Node& parent, int number);

    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;

private:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

    Ref<Button> buyButton;
    Ref<RewardRow> contents;
    Ref<ValueMark> valueTag;
};

/// Where the unit roulette's tokens come from: the free one and seven packages. Each package is offered as its sale
/// until that is bought out.
class TokenUIController : public SinglePanel<TokenUIController> {
public:
    static TokenUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    static constexpr int kPackages = 7;

    Ref<Button> closeButton;
    Ref<ScrollView> list;
    Ref<FreeTokenItem> freeToken;
    std::vector<Ref<TokenPackageUI>> packages;
};

}  // namespace bf
