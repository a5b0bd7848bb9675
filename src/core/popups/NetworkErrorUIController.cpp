#include "core/popups/NetworkErrorUIController.h"

#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "engine/time/Time.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

void NetworkErrorUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(retryButton, this, &NetworkErrorUIController::Retry);
    OnTap(quitButton, this, &QuenUtility::QuitGame);
}

void NetworkErrorUIController::ProcessNetworkError(int errorCode, const std::string& e, Action retry) {
    const auto popup = Instance();
    if (errorCode != 0) {
        if (popup) popup->ShowFailure(std::move(retry));
        PollenEventController::SendEventNetworkError(errorCode, e);
    } else if (popup) {
        popup->isRetry = false;
        popup->HoldRetryBack(0);
    }
}

void NetworkErrorUIController::ShowFailure(Action retry) {
    retryAction = std::move(retry);
    HoldRetryBack(isRetry ? retryCoolTime : 0);
    SetOnUI_CustomSortingOrder();
    isRetry = true;
}

void NetworkErrorUIController::OnFrame() {
    if (retryDelay > 0) HoldRetryBack(retryDelay - Time::RealDelta());
}

void NetworkErrorUIController::HoldRetryBack(float seconds) {
    retryDelay = seconds;
    const bool isHeld = seconds > 0;
    retryButton->SetActive(!isHeld);
    disabledButton->SetActive(isHeld);
    if (isHeld) disabledText->Localize("network_error_pu_retry_time_bt", static_cast<int>(std::ceil(seconds)));
}

void NetworkErrorUIController::Retry() {
    if (retryDelay > 0) return;
    CloseUI();
    if (const Action retry = retryAction) retry();
}

}  // namespace bf
