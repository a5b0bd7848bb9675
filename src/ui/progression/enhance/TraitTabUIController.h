#pragma once

#include "core/panel/PanelController.h"
#include "support/collections/OrderedMap.h"
#include "ui/shop/window/TabUIController.h"

namespace bf {

class CurrencyButtonItem;
class MultiCurrencyButtonItem;
class ScrollView;
class SpriteChangeController;
class TraitItem;

/// The old trait tree. The player selects a node and buys its levels in the panel below, with trait points and, for the
/// high traits, high trait points as well.
class TraitTabUIController : public TabUIController {
public:
    static TraitTabUIController& Build(Node& parent);

    Ref<CurrencyButtonItem> upgradeCurrencyButton;

    /// Builds the tree, once.
    void Initialized();
    void SetOnUI() override;
    void SetSelectedTrait(int traitId);
    void RefreshTraitGraph();
    Ref<TraitItem> GetTraitItem(int traitId) const { return traitDict.at(traitId); }

private:
    static constexpr float NodeSizeY = 264;
    static constexpr float NodeSizeX = 240;
    static constexpr float NodeSizeX_over5 = 200;
    /// Of the root, above the content's bottom edge.
    static constexpr float kRootHeight = 170;

    void LayOutNodes();
    void RefreshUI();
    void ShowPrice(bool isForSale);
    void ShowStats(int level, bool isForSale);
    void Buy(Ref<Button> button);
    void MaxOutForTesting();

    Ref<ScrollView> scrollView;
    Ref<Node> lineParent;
    Ref<Node> upgradeFx;
    Ref<SpriteChangeController> selectedTraitFrame;
    Ref<Image> selectedTraitImage;
    Ref<LocalizedTMP> selectedTraitLevelLocalizedTMP;
    Ref<MultiCurrencyButtonItem> multiUpgradeCurrencyButton;
    Ref<Node> upgradeNoti, multiUpgradeNoti;
    Ref<Node> maxLevelButton, lockButton;
    Ref<Node> statDoubleLine;
    Ref<LocalizedTMP> singleLine_statLocalizedTMP, doubleLine_beforeLocalizedTMP, doubleLine_afterLocalizedTMP;
    Ref<Button> traitResetButton;
    Ref<Button> traitMaxButton;

    OrderedMap<int, Ref<TraitItem>> traitDict;
    int selected_trait_id = 1;
};

/// Asks whether to pay gold to get back every point spent on the old trait tree.
class TraitResetUIController : public SinglePanel<TraitResetUIController> {
public:
    static TraitResetUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    void Reset();

    Ref<Button> closeButton;
    Ref<CurrencyButtonItem> resetButton;
};

}  // namespace bf
