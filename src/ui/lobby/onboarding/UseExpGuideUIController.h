#pragma once

#include "core/panel/Controls.h"

namespace bf {

/// Explains that a unit's cards and some gold raise its level. It has only an OK button.
class UseExpGuideUIController : public SinglePanel<UseExpGuideUIController> {
public:
    static UseExpGuideUIController& Build(Node& parent);

protected:
    void OnCreate() override {
        PanelController::OnCreate();
        OnTap(okButton, this, &UseExpGuideUIController::CloseUI);
    }

private:
    Ref<Button> okButton;
};

}  // namespace bf
