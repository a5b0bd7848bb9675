#include "core/popups/ExitUIController.h"

#include "core/panel/Controls.h"

namespace bf {

void ExitUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ExitUIController::CloseUI);
    OnTap(exitButton, this, &ExitUIController::GiveUp);
}

void ExitUIController::GiveUp() { CloseUI(); }

}  // namespace bf
