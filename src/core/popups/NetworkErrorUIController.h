#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Tells the player that a network step has failed, and offers to repeat it or to quit. When a step fails again with no
/// success in between, Retry is held back for ten seconds.
class NetworkErrorUIController : public SinglePanel<NetworkErrorUIController> {
public:
    static NetworkErrorUIController& Build(Node& parent);

    /// What the popup tells of a failure: what its code says, or that the server, which was reached, makes no more new
    /// players from this address for now.
    enum class Told { ByCode, NoNewPlayerForNow };

    /// Code 0 reports a success. Any other opens the popup, which tells a failed save (codes 300 to 399) and a read
    /// that was answered with a failure (202) from a step that found no way through; the code and `e` reach analytics.
    static void ProcessNetworkError(int errorCode, const std::string& e, Action retry, Told told = Told::ByCode);

protected:
    void OnCreate() override;

private:
    static constexpr float retryCoolTime = 10;

    void OnFrame() override;
    void ShowFailure(int errorCode, Told told, Action retry);
    void HoldRetryBack(float seconds);
    void Retry();

    Ref<LocalizedTMP> titleText;
    Ref<LocalizedTMP> bodyText;
    Ref<Button> retryButton;
    Ref<Node> disabledButton;
    Ref<LocalizedTMP> disabledText;
    Ref<Button> quitButton;

    Action retryAction;
    /// A failure has been shown since the last success.
    bool isRetry = false;
    /// Real seconds, because saves also fail while the game is paused.
    float retryDelay = 0;
};

}  // namespace bf
