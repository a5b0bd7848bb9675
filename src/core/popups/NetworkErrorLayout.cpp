/*
 * Builds the error popup with a picture, a message and a row of buttons. Title and body start with
 * the general network texts, and the controller swaps their keys for each failure.
 */
#include "core/panel/SortingOrder.h"
#include "core/popups/NetworkErrorUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

NetworkErrorUIController& NetworkErrorUIController::Build(Node& parent) {
    auto& self = kit::Panel<NetworkErrorUIController>(parent, SortingOrder::kNetworkError);
    self.backButtonType = BackButtonType::Ignore;

    auto popup = kit::Popup(self, "network_error_pu_title");
    auto message = popup.Column().OnInset().Pad(36);
    message.Icon("popups/offline", 220);
    self.titleText = popup.title;
    self.bodyText = message.Text("network_error_pu_body", kit::kBody);

    auto buttons = popup.Row();
    self.quitButton = buttons.Button("quit", "network_error_pu_quit_bt", kit::Hue::Red);
    self.retryButton = buttons.Button("retry", "network_error_pu_retry_bt");
    // Stands in for Retry while that is held back: HoldRetryBack shows one and hides the other. It
    // displays the seconds left and can't be tapped.
    auto countdown = buttons.Button("countdown", {}, kit::Hue::Grey).Hidden();
    Ref<Button>(countdown)->interactable = false;
    self.disabledButton = countdown;
    self.disabledText = countdown.label;
    return self;
}

}  // namespace bf
