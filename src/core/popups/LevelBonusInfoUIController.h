#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Explains the bonus that the total level of all units, heroes or skills gives.
class LevelBonusInfoUIController : public SinglePanel<LevelBonusInfoUIController> {
public:
    BF_NESTED_ENUM(InfoType, Unit = 0, Hero = 1, Skill = 2);

    static LevelBonusInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(InfoType infoType);

protected:
    void OnCreate() override;

private:
    Ref<LocalizedTMP> titleText;
    Ref<Label> totalLevelText;
    Ref<LocalizedTMP> scriptText;
    Ref<Node> unitInfo;
    Ref<Node> heroInfo;
    Ref<Node> skillInfo;
    Ref<Button> closeButton;
};

}  // namespace bf
