#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CostButton;
class SkillInfoUI_EffectTab;
class SkillInfoUI_PreviewTab;
class SpriteChangeController;
class StatRow;
class UpgradeGaugeController;

/// The screen of one skill: its picture and stats above its effects or a demonstration. Here the player levels the
/// skill with experience and gold, and is led on when something for that is missing.
class SkillInfoUIController : public SinglePanel<SkillInfoUIController> {
public:
    BF_NESTED_ENUM(Tab, Effect = 0, Preview = 1);
    BF_NESTED_ENUM(UpgradeButtonState, UpgradeEnabled = 0, UpgradeDisabled = 1, MaxLevel = 2);

    static SkillInfoUIController& Build(Node& parent);

    Ref<SkillInfoUI_PreviewTab> previewTab;

    using PanelController::SetOnUI;
    /// Opens on the Effect tab.
    void SetOnUI(Enums::Skill skillType);
    void CloseUI() override;
    void ClickTab(Tab tab);
    void RefreshUI();
    void PlayUpgradeFx(int currentLevel);

protected:
    void OnCreate() override;

private:
    void SetSkillInformation();
    void SetStat();
    void SetGauge();
    void SetButton();

    void LeavePreview();
    void LevelUp();
    void CelebrateLevelUp();
    void ShowDescription();
    void HideDescription();

    Ref<LocalizedTMP> skillNameTMP;
    Ref<LocalizedTMP> skillScriptTMP;
    Ref<SpriteChangeController> skillIconSpriteController;
    Ref<LocalizedTMP> skillLevelTMP;
    Ref<UpgradeGaugeController> gauge;
    Ref<Node> upgradeFxObject;

    /// One for each skill, in the order of their numbers.
    std::vector<Ref<StatRow>> effectStats;
    Ref<StatRow> areaStat;
    Ref<StatRow> cooltimeStat;

    Ref<Button> skillDescriptionButton;
    Ref<LocalizedTMP> skillDescriptionTMP;
    Ref<Node> descriptionBubbleRect;

    Ref<SkillInfoUI_EffectTab> effectTab;
    Ref<Button> effectTabButton;
    Ref<Node> effectTabActiveObject;
    Ref<Button> previewTabButton;
    Ref<Node> previewTabActiveObject;

    Ref<CostButton> upgradeButton;
    Ref<CostButton> notEnoughExpButton;
    Ref<CostButton> pieceButton;
    Ref<Node> maxLevelButton;
    Ref<Button> closeButton;

    Enums::Skill skillType = Enums::Skill::None;
    Tab currentTab = Tab::Effect;
    UpgradeButtonState currentUpgradeButtonState = UpgradeButtonState::UpgradeDisabled;
    int upgradeCost = 0;
};

}  // namespace bf
