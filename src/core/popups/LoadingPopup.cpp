/*
 * Counts openings against closings, so that overlapping waits share one popup, and animates the
 * dots behind its text.
 */
#include "core/popups/LoadingPopup.h"

#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"

namespace bf {

void LoadingPopup::OnStart() { StartRoutine(AnimateText()); }

void LoadingPopup::SetOnUI() {
    ++openCount;
    // A later opening just adds to the count; the panel stays as the first one set it up.
    if (!IsOpen()) SetOnPanel(localCanvas->sortingOrder);
}

void LoadingPopup::SetOnUI_CustomSortingOrder() {
    ++openCount;
    if (!IsOpen()) PanelController::SetOnUI_CustomSortingOrder();
}

void LoadingPopup::CloseUI() {
    // A surplus close stops at 0, so the next opening still counts as 1.
    if (openCount > 0) --openCount;
    if (openCount == 0) PanelController::CloseUI();
}

Routine LoadingPopup::AnimateText() {
    static constexpr std::array kDots{".", "..", "...", ""};
    // The first dot comes after a second; the blank entry ends the round before it restarts.
    for (size_t dotIndex = 0;; dotIndex = (dotIndex + 1) % kDots.size()) {
        co_await BFR::Constants::OneSecond;
        loadingText->SetText(LocalizationManager::Instance()->GetText(kTextKey) + kDots[dotIndex]);
    }
}

}  // namespace bf
