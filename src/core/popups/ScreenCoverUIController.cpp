/*
 * Shows the black cover and fades it in.
 */
#include "core/popups/ScreenCoverUIController.h"

#include "core/panel/Controls.h"

namespace bf {

void ScreenCoverUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Otherwise a fade still running from before would close the newly opened cover when it
    // completes.
    tween::Kill(coverImage);
}

void ScreenCoverUIController::CoverFadeOut(float duration, Action onComplete) {
    SetOnUI();
    coverImage->color = Color::Clear();
    tween::Fade(coverImage, 1, duration).OnComplete([this, onComplete = std::move(onComplete)] {
        // Runs while the screen is still black, so its changes stay unseen.
        Owner(this).Run(onComplete);
        CloseUI();
    });
}

}  // namespace bf
