#include "core/popups/ExitUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

ExitUIController& ExitUIController::Build(Node& parent) {
    auto& self = kit::Panel<ExitUIController>(parent);
    auto popup = kit::Popup(self, "exit_pu_title");
    auto message = popup.Column().OnInset().Pad(36);
    message.Icon("popups/white_flag", 220);
    message.Text("exit_pu_body", kit::kBody);

    auto buttons = popup.Row();
    self.exitButton = buttons.Button("exit", "exit_pu_exit_bt", kit::Hue::Red);
    self.closeButton = buttons.Button("close", "exit_pu_stay_bt");
    return self;
}

}  // namespace bf
