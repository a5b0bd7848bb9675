/*
 * Gives offer popups their shared opening and closing. SetOnUI remembers the top bar's state and
 * the game's state before hiding the bar, and CloseUI uses both to decide whether to restore it.
 * WithholdClose and AllowClose switch the close button and the back key together, with closeDelay
 * owning the wait and the fade.
 */
#include "ui/shop/offers/shared/OfferPanel.h"
#include "battle/flow/GameManager.h"
#include "core/panel/Controls.h"
#include "engine/ui/Canvas.h"

namespace bf {

void OfferPanel::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, [this] { CloseUI(); });
}

void OfferPanel::SetOnUI() {
    // A second call on an open panel must not save again, or AllOff would become the state to
    // return to.
    if (hidesTopBar && !IsOpen()) {
        const auto bar = TopUIController::Instance();
        topStateBefore = bar->CurrentState();
        gameStateBefore = GameManager::Instance()->CurrentGameState();
        bar->SetTopUI(TopUIController::TopState::AllOff);
    }
    PanelController::SetOnUI();
}

void OfferPanel::CloseUI() {
    // A change of the game's state has set the bar for itself.
    if (hidesTopBar && IsOpen() && gameStateBefore == GameManager::Instance()->CurrentGameState())
        TopUIController::Instance()->SetTopUI(topStateBefore);
    // Comes last because the IsOpen() test above must still find the panel open. A repeated
    // CloseUI therefore leaves the bar alone.
    PanelController::CloseUI();
}

void OfferPanel::WithholdClose(float seconds, float fadeSeconds) {
    // A new call replaces a wait or fade still under way, so the time starts afresh.
    tween::Kill(closeDelay);
    backButtonType = BackButtonType::Ignore;
    closeButton->SetActive(false);
    tween::Delay(closeDelay, seconds, [this, fadeSeconds] { AllowClose(fadeSeconds); }).RealTime();
}

void OfferPanel::AllowClose(float fadeSeconds) {
    tween::Kill(closeDelay);
    backButtonType = BackButtonType::Close;
    closeButton->SetActive(true);

    const Ref<CanvasGroup> group = closeButton->GetNode().GetOrAdd<CanvasGroup>();
    group->alpha = fadeSeconds > 0 ? 0 : 1;
    // Tied to closeDelay as well, so that the Kill in WithholdClose also stops a half-finished
    // fade.
    if (fadeSeconds > 0) tween::Fade(group, 1, fadeSeconds).RealTime().AlsoOwnedBy(closeDelay);
}

}  // namespace bf
