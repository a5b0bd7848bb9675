#pragma once

#include "core/panel/PanelController.h"
#include "ui/progression/widgets/StatRow.h"

namespace bf {

class CostButton;
class HeroInfoUI_AbilityTab;
class HeroInfoUI_PreviewTab;
class SkeletonGraphic;
class UpgradeGaugeController;

/// The screen of one hero: its figure and stats above its abilities or a demonstration. Here the player levels the hero
/// with pieces and gold, and is led on when either is missing.
class HeroInfoUIController_New : public SinglePanel<HeroInfoUIController_New> {
public:
    BF_NESTED_ENUM(Tab, Effect = 0, Preview = 1);

    static HeroInfoUIController_New& Build(Node& parent);

    Ref<LocalizedTMP> heroLevelTMP;
    Ref<HeroInfoUI_AbilityTab> abilityTab;
    Ref<HeroInfoUI_PreviewTab> previewTab;
    /// Where the one action button stands, whichever it is.
    Ref<Node> buttonAnchor;
    Ref<Button> closeButton;

    using PanelController::SetOnUI;
    /// Opens on the Effect tab.
    void SetOnUI(Enums::HeroType heroType);
    void CloseUI() override;
    void ClickTab(Tab tab);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void SetHerolInformation();
    void SetStat();
    void SetButton();
    void SetGauge();

    void LevelUp();
    void CelebrateLevelUp(int previousLevel);
    void LeadToPieces();

    Ref<LocalizedTMP> heroNameTMP;
    Ref<LocalizedTMP> heroScriptTMP;
    Ref<SkeletonGraphic> heroSkeleton;
    Ref<UpgradeGaugeController> gaugeController;
    Ref<Node> upgradeFxObject;
    FighterStats stats;

    Ref<Button> abilityTabButton;
    Ref<Node> abilityTabActiveObject;
    Ref<Button> previewTabButton;
    Ref<Node> previewTabActiveObject;

    Ref<CostButton> upgradeGoldButton;
    /// Shown while pieces are short.
    Ref<CostButton> upgradeButton;
    /// Shown for a hero that is not owned.
    Ref<CostButton> pieceButton;
    Ref<Node> maxLevelButton;

    Enums::HeroType heroType = Enums::HeroType::None;
    Tab currentTab = Tab::Effect;
};

}  // namespace bf
