/*
 * Drives the node's scale and height from one share, 0 at rest and 1 at the full pop. Emphasise
 * runs the share up and down again, and stopping sets it to 0. Each pose is computed from the
 * stored rest, so nothing adds up over repeated pops.
 */
#include "ui/effects/emphasis/SpeechBubbleEmphasis.h"

namespace bf {

void SpeechBubbleEmphasis::OnEnable() {
    if (autoStart) PlayEmphasis();
}

void SpeechBubbleEmphasis::PlayEmphasis() {
    StopAllRoutines();
    StartRoutine(Emphasise());
}

void SpeechBubbleEmphasis::StopEmphasis() {
    StopAllRoutines();
    // Before creation no rest pose has been captured, and raising would apply an empty one.
    if (IsCreated()) Raise(0);
}

Routine SpeechBubbleEmphasis::Emphasise() {
    while (true) {
        co_await effects::Animate(animationDuration, [this](float time) { Raise(Eased(time)); });
        co_await effects::Animate(animationDuration, [this](float time) { Raise(1 - Eased(time)); });
        // Read after each pop, so clearing the flag lets the current pop finish and then report
        // completion.
        if (!loop) break;
        co_await WaitSeconds(loopDelay);
    }
    OnEmphasisComplete();
}

/// An overshoot is cut off, so that the pose is reached early and held.
float SpeechBubbleEmphasis::Eased(float time) const {
    // Indexed by the value of EaseType, so the order must match that enum.
    constexpr Ease kEases[] = {Ease::Linear, Ease::InOutQuad, Ease::OutBack};
    return Clamp01(Evaluate(kEases[ToInt(easeType)], time));
}

void SpeechBubbleEmphasis::Raise(float share) {
    GetNode().SetScale(rest.scale * Lerp(1.f, scaleMultiplier, share));
    GetNode().SetAnchoredPosition(rest.position + Vec2{0, moveUpDistancePixels * share});
}

}  // namespace bf
