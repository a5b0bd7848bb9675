/*
 * Switches a label between its locked and unlocked looks and times the way back. A trigger
 * relights the glow, starts a sequence that fades it and holds, swaps the look and restarts the
 * particles. The end of that sequence, or ResetEffect, brings the locked look back.
 */
#include "ui/effects/emphasis/LabelUnlockEffect.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UiTweens.h"

namespace bf {

void LabelUnlockEffect::OnStart() {
    Relight();
    ShowLocked(true);
    if (unlockButton) unlockButton->OnClick.Add(this, &LabelUnlockEffect::TriggerUnlockEffect);
}

void LabelUnlockEffect::TriggerUnlockEffect() {
    // Drops an earlier run first; otherwise its completion would lock the label again during the
    // new hold.
    Relight();
    if (targetImage) {
        // A screen may keep the glow hidden at rest, as it would show at full strength there.
        targetImage->SetActive(true);
        currentGlowSequence = Sequence(this);
        currentGlowSequence.Append(tween::Fade(targetImage, 0, fadeOutDuration).SetEase(fadeOutEase))
            .AppendInterval(maintainDuration)
            .OnComplete([this] { ShowLocked(true); });
    }
    ShowLocked(false);
    if (!particleObject) return;
    // Switching the node off and on gives it a fresh activation even if it was already showing
    // from an earlier trigger.
    particleObject->SetActive(false);
    particleObject->SetActive(true);
    if (const auto particles = particleObject->Get<ParticleSystem>()) particles->Play();
}

void LabelUnlockEffect::ResetEffect() {
    Relight();
    ShowLocked(true);
    const auto particles = particleObject ? particleObject->Get<ParticleSystem>() : nullptr;
    // A particle system is stopped and its node left active; a node without one is hidden instead.
    particles ? particles->Stop() : effects::Show(particleObject, false);
}

void LabelUnlockEffect::Relight() {
    currentGlowSequence.Kill();
    if (targetImage) targetImage->SetAlpha(1);
}

void LabelUnlockEffect::ShowLocked(bool locked) {
    // A look without a sprite leaves the background as it is, but the lock icon still follows the
    // state.
    const Sprite background = locked ? beforeUnlockSprite : afterUnlockSprite;
    if (backgroundImage && background) backgroundImage->sprite = background;
    effects::Show(lockIconImage, locked);
}

}  // namespace bf
