/*
 * A press shows both glows and both particle nodes, fades the front glow, holds, and hides
 * everything again.
 */
#include "ui/effects/emphasis/GlowParticleEffectController.h"

namespace bf {

void GlowParticleEffectController::OnStart() {
    ShowAll(false);
    if (triggerButton) triggerButton->OnClick.Add(this, &GlowParticleEffectController::OnPressed);
}

void GlowParticleEffectController::OnPressed() {
    // The handle is the guard: while it is set, a press is ignored and does not restart the burst.
    if (!effectCoroutine) effectCoroutine = StartRoutine(PlayEffect());
}

Routine GlowParticleEffectController::PlayEffect() {
    ShowAll(true);
    co_await effects::Animate(glowFadeDuration, [this](float time) {
        if (frontGlowImage) frontGlowImage->SetAlpha(1 - time);
    });
    // The hold begins after the fade, so the back glow and the particles stay for 1 + 3 = 4
    // seconds by default.
    co_await WaitSeconds(effectMaintainDuration);
    ShowAll(false);
    // Ready for the next press, and for anything else that shows the glow meanwhile.
    if (frontGlowImage) frontGlowImage->SetAlpha(1);
}

void GlowParticleEffectController::ShowAll(bool shown) {
    for (const auto& glow : {backGlowImage, frontGlowImage}) effects::Show(glow, shown);
    for (const auto& particles : {backParticleEffect, frontParticleEffect}) effects::Show(particles, shown);
}

}  // namespace bf
