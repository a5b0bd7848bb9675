/*
 * Builds one looping sequence at creation; enabling and disabling only play and pause it, so it
 * goes on from where it stopped.
 */
#include "ui/effects/emphasis/ValuePercentageAnimator.h"

#include "support/log/Log.h"

namespace bf {

void ValuePercentageAnimator::OnCreate() {
    if (!percentText || !valueText) log::Error("Please assign both percentText and valueText in the inspector!");
    const Vec2 originalScale = GetNode().Scale();
    animationSequence =
        Sequence(this).Append(tween::Scale(GetNode(), originalScale * entireObjectMaxScale, scaleDuration));
    AppendPulse(percentText, percentTextMaxScale);
    AppendPulse(valueText, valueTextMaxScale);
    // Left paused for OnEnable to play. With the defaults and both texts a cycle takes 0.5 + 0.5 +
    // 0.5 + 0.5 + 1 = 3 seconds.
    animationSequence.Append(tween::Scale(GetNode(), originalScale, scaleDuration))
        .AppendInterval(cycleDelay)
        .SetLoops(Tween::kForever)
        .Pause();
}

void ValuePercentageAnimator::AppendPulse(Ref<Node> text, float factor) {
    // A missing text simply adds no step, which shortens the cycle by one scaleDuration.
    if (!text) return;
    animationSequence.Append(tween::Scale(text, text->Scale() * factor, scaleDuration / 2))
        .Append(tween::Scale(text, text->Scale(), scaleDuration / 2));
}

}  // namespace bf
