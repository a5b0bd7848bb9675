#include "core/popups/NetworkErrorUIController.h"

#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "data/startup/ConfigAndDataManager.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "services/analytics/PollenEventController.h"

namespace bf {
namespace {

/// A read that the database or the server answered with a failure, rather than one that found no network.
constexpr int kReadFailed = 202;

struct Message {
    const char* title;
    const char* body;
};

/// A save, and a read that was answered, fail on the device's storage as well as on the way to the server.
Message MessageFor(int errorCode, NetworkErrorUIController::Told told) {
    if (told == NetworkErrorUIController::Told::NoNewPlayerForNow)
        return {"network_error_pu_new_player_title", "network_error_pu_new_player_body"};
    if (errorCode / 100 == 3) return {"network_error_pu_save_title", "network_error_pu_save_body"};
    if (errorCode == kReadFailed) return {"network_error_pu_load_title", "network_error_pu_load_body"};
    return {"network_error_pu_title", "network_error_pu_body"};
}

}  // namespace

void NetworkErrorUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(retryButton, this, &NetworkErrorUIController::Retry);
    OnTap(quitButton, this, &QuenUtility::QuitGame);
}

void NetworkErrorUIController::ProcessNetworkError(int errorCode, const std::string& e, Action retry, Told told) {
    const auto popup = Instance();
    if (errorCode != 0) {
        // No retry reaches a game server that speaks a later version of the protocol than this game.
        if (platform::Platform::Current().OlderThanServer())
            ConfigAndDataManager::ShowUpdatePopup();
        else if (popup)
            popup->ShowFailure(errorCode, told, std::move(retry));
        PollenEventController::SendEventNetworkError(errorCode, e);
    } else if (popup) {
        popup->isRetry = false;
        popup->HoldRetryBack(0);
    }
}

void NetworkErrorUIController::ShowFailure(int errorCode, Told told, Action retry) {
    const Message message = MessageFor(errorCode, told);
    titleText->ChangeKey(message.title);
    bodyText->ChangeKey(message.body);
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
