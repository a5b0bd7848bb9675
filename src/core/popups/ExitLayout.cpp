/*
 * Lays out the question about giving up and creates the stage's panel with it.
 */
#include "core/popups/ExitUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

GiveUpPopup::Wording GiveUpPopup::BuildPopup() {
    auto popup = kit::Popup(*this, "exit_pu_title");
    auto message = popup.Column().OnInset().Pad(36);
    message.Icon("popups/white_flag", 220);
    auto body = message.Text("exit_pu_body", kit::kBody);

    auto buttons = popup.Row();
    exitButton = buttons.Button("exit", "exit_pu_exit_bt", kit::Hue::Red);
    closeButton = buttons.Button("close", "exit_pu_stay_bt");
    // Handed back so that another kind of GiveUpPopup can reword them; the stage keeps the wording
    // as built.
    return {popup.title, body};
}

ExitUIController& ExitUIController::Build(Node& parent) {
    auto& self = kit::Panel<ExitUIController>(parent);
    self.BuildPopup();
    return self;
}

}  // namespace bf
