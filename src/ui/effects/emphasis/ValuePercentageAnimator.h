#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// The endless pulse of a "so many per cent value" badge: it grows, each of its two texts pulses, it shrinks and rests.
class ValuePercentageAnimator : public Component {
public:
    float scaleDuration = 0.5f;
    float cycleDelay = 1;
    float entireObjectMaxScale = 1.2f;
    float percentTextMaxScale = 1.2f;
    float valueTextMaxScale = 1.1f;
    Ref<Node> percentText, valueText;

private:
    void OnCreate() override;
    void OnEnable() override { animationSequence.Play(); }
    void OnDisable() override { animationSequence.Pause(); }
    void AppendPulse(Ref<Node> text, float factor);

    Sequence animationSequence;
};

}  // namespace bf
