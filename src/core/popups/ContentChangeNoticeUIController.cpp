/*
 * Finds the notice for a change, opens it and runs the collected actions when it closes.
 */
#include "core/popups/ContentChangeNoticeUIController.h"

#include "core/panel/Controls.h"

namespace bf {

Ref<ContentChangeNoticeUIController> ContentChangeNoticeUIController::Of(Change change) {
    for (const auto& notice : scene::Root().GetAllInChildren<ContentChangeNoticeUIController>()) {
        // The result is empty when the scene has no such notice.
        if (notice->change == change) return notice;
    }
    return {};
}

void ContentChangeNoticeUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ContentChangeNoticeUIController::CloseUI);
}

void ContentChangeNoticeUIController::SetOnUI(Action onClose) {
    PanelController::SetOnUI();
    OnClose.Add(this, std::move(onClose));
}

void ContentChangeNoticeUIController::CloseUI() {
    PanelController::CloseUI();
    // Emptied before the actions run, so one added meanwhile waits for the next close.
    std::exchange(OnClose, {})();
}

}  // namespace bf
