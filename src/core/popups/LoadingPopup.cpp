#include "core/popups/LoadingPopup.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"

namespace bf {

void LoadingPopup::OnStart() { StartRoutine(AnimateText()); }

void LoadingPopup::SetOnUI() {
    ++openCount;
    if (!IsOpen()) SetOnPanel(localCanvas->sortingOrder);
}

void LoadingPopup::SetOnUI_CustomSortingOrder() {
    ++openCount;
    if (!IsOpen()) PanelController::SetOnUI_CustomSortingOrder();
}

void LoadingPopup::CloseUI() {
    if (openCount > 0) --openCount;
    if (openCount == 0) PanelController::CloseUI();
}

Routine LoadingPopup::AnimateText() {
    static constexpr std::array kSteps{"Loading.", "Loading..", "Loading...", "Loading"};
    for (size_t dotIndex = 0;; dotIndex = (dotIndex + 1) % kSteps.size()) {
        co_await BFR::Constants::OneSecond;
        loadingText->SetText(kSteps[dotIndex]);
    }
}

}  // namespace bf
