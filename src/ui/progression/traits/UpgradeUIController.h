#pragma once

#include "core/panel/PanelController.h"
#include "engine/tween/Tween.h"

namespace bf {

class ScrollView;
class UpgradeSimpleInfoUI;
class UpgradeTechTree;
class UpgradeTraitInfo;
class UpgradeTraitItem;

/// The Enhance tab: the account traits as a tree that grows upwards, one row per grade. It keeps only a screenful of
/// rows and lays them out again as the player scrolls.
class UpgradeUIController : public SinglePanel<UpgradeUIController> {
public:
    // In the scrolled content, whose y grows upwards from its bottom edge
    static constexpr float bottom_posY = 350;  ///< The middle of the first row.
    static constexpr float item_posY = 324;    ///< From one row to the next.
    static constexpr float first_item_posY = 512;
    static constexpr float info_posY = 269;
    static constexpr float normal_posX = -207;
    static constexpr float special_posX = 207;

    static UpgradeUIController& Build(Node& parent);

    bool isTraitInfoOn = false;
    int SelectedTraitId = -1;

    void SetOnUI() override { SetOnUI_CustomSortingOrder(); }
    void SetOnUI_CustomSortingOrder() override;
    void CloseUI() override { ClosePanelImmediate(); }
    void RefreshUI();

    /// Opens the detail panel beside the item, or closes it.
    void SetOnOffTraitInfo(bool isOn, Ref<UpgradeTraitItem> item);
    /// Celebrates the trait just taken and moves the tree on to it.
    void UpgradeTrait(bool normalTrait);
    /// The row that shows this grade; empty while it is scrolled far out of view.
    Ref<UpgradeTechTree> GetTraitInfo(int grade) const;
    /// The detail panel of the tapped trait, hidden while none is.
    Ref<UpgradeTraitInfo> Details() const { return TraitInfo; }
    /// Gives the tree to the player's finger by ending any automatic scroll.
    void TouchScroll();

protected:
    void OnCreate() override;

private:
    static constexpr float contentHeight = item_posY;
    static constexpr int extraSize = 4;

    void OnFrame() override;
    void Initialized();
    void GenerateAchieveItem();
    void RequestRefreshTrait_Immediately();
    void RefreshVerticalGauge();
    void ShowAutoSettingNotice();
    Routine FixScrollPosition();
    Tween ScrollToRow(int rowsBelow, float seconds);
    void FadeSummaryWhileScrolling();

    Ref<Node> gauge_column, gauge_column_full;
    Ref<Node> gauge_column_special, gauge_column_special_full;
    Ref<Node> rowParent;
    Ref<Node> levelLimitLine;
    Ref<Node> levelLimit_bgRectTransform;
    Ref<ScrollView> scrollRect;
    Ref<Node> contentRectTransform;
    Ref<Node> active_bgRectTransform;
    Ref<UpgradeTraitInfo> TraitInfo;
    Ref<UpgradeSimpleInfoUI> SimpleInfoUI;

    std::vector<Ref<UpgradeTechTree>> treehList;
    Ref<UpgradeTraitItem> currentSelectedTraitItem;
    float currentScrollValue = 0;
    int currentStartIndex = -1;
    int contentMaxCount = 0;
    int visibleContentCount = 0;
    int totalContentCount = 0;
    bool initialized = false;
    float prevVelocityY = 0;
};

}  // namespace bf
