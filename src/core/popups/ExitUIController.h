#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Asks whether to give up the running battle, which stands still meanwhile.
class GiveUpPopup : public PanelController {
public:
    void SetOnUI() override;
    void CloseUI() override;

protected:
    struct Wording {
        Ref<LocalizedTMP> title, body;
    };

    /// Lays the popup out, worded for a stage.
    Wording BuildPopup();
    void OnCreate() override;

private:
    void GiveUp();

    Ref<Button> closeButton;
    Ref<Button> exitButton;
};

/// The question before giving up a stage.
class ExitUIController : public WithInstance<ExitUIController, GiveUpPopup> {
public:
    static ExitUIController& Build(Node& parent);
};

}  // namespace bf
