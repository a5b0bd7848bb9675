#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class DeviceSwitches;

/// Holds the battle still, names what is being played and offers the sound switches and the way out.
class PauseUIController : public SinglePanel<PauseUIController> {
public:
    static PauseUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    void ShowStage();

    Ref<LocalizedTMP> stageTitleText;
    Ref<Label> stageText;
    Ref<DeviceSwitches> switches;
    Ref<Button> resumeButton, exitButton;
    /// Whether the game was paused before this popup paused it.
    bool isGamePause = false;
};

/// A row that shows what one unit has gained in the running battle.
class PauseUnitItem : public Component {
public:
    static PauseUnitItem& Build(Node& parent);

    void SetUnitInfo(int unit_id);

private:
    Ref<Image> unitIcon;
    Ref<Label> atkBuffText, hpBuffText;
};

}  // namespace bf
