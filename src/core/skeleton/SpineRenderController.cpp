/*
 * Colours a figure through its renderer's black. The lasting state is kept in currentColorState, a
 * flash paints over it, and the flash timer's end paints the state again through ShowState.
 */
#include "core/skeleton/SpineRenderController.h"

#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {

void SpineRenderController::OnAttach() {
    constexpr float kFlashSeconds = 0.1f;
    const auto endFlash = [this] {
        isFlick = false;
        ShowState();
    };
    // Both timers are made once and paused; Flash restarts the one it is given.
    flickTween = tween::Delay(this, kFlashSeconds, endFlash).Reusable().Pause();
    flickTween_preview = tween::Delay(this, kFlashSeconds, endFlash).RealTime().Reusable().Pause();
}

void SpineRenderController::Initialized() {
    meshRenderer->black = NormalColor;
    meshRenderer->color = Color::White();
    isFlick = false;
    flickTween.Pause();
    flickTween_preview.Pause();
}

void SpineRenderController::SetSkinColor(ColorState colorState) {
    // Setting the same state again does nothing and so can't cut a flash short, while a change
    // shows at once, even during one.
    if (std::exchange(currentColorState, colorState) != colorState) ShowState();
}

void SpineRenderController::PlayHitColorFx() {
    // A frozen figure does flash, and turns back to the freeze colour afterwards.
    const bool isMarked = currentColorState == ColorState::Red || currentColorState == ColorState::Green;
    if (!isMarked && !isFlick) Flash(flickTween);
}

void SpineRenderController::PlayHitColorFx_Preview() { Flash(flickTween_preview); }

void SpineRenderController::Flash(const Tween& timer) {
    isFlick = true;
    meshRenderer->black = HitColor;
    timer.Restart();
}

void SpineRenderController::ShowState() {
    if (!meshRenderer) return;
    switch (currentColorState) {
        case ColorState::Normal: meshRenderer->black = NormalColor; break;
        case ColorState::Freeze: meshRenderer->black = FreezeColor; break;
        case ColorState::Red: meshRenderer->black = RedColor; break;
        case ColorState::Green: meshRenderer->black = GreenColor; break;
    }
}

}  // namespace bf
