#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Asks whether to give up the running battle, which stands still meanwhile.
class ExitUIController : public SinglePanel<ExitUIController> {
public:
    static ExitUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    void GiveUp();

    Ref<Button> closeButton;
    Ref<Button> exitButton;

    /// Whether the game was paused before this popup paused it.
    bool isPause = false;
};

}  // namespace bf
