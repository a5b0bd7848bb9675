#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Makes its node pop: it grows and rises a little, then settles back, once or again and again.
class SpeechBubbleEmphasis : public Component {
public:
    enum class EaseType { Linear, EaseInOut, EaseOutBack };

    void PlayEmphasis();
    void StopEmphasis();

    bool autoStart = false;
    /// Of each half.
    float animationDuration = 0.5f;
    float scaleMultiplier = 1.2f;
    float moveUpDistancePixels = 10;
    bool loop = false;
    float loopDelay = 1;
    EaseType easeType = EaseType::EaseOutBack;
    /// An effect that does not loop has come to its end by itself.
    Event<> OnEmphasisComplete;

private:
    void OnCreate() override { rest = effects::Pose::Of(GetNode()); }
    void OnEnable() override;
    void OnDisable() override { StopEmphasis(); }
    Routine Emphasise();
    float Eased(float time) const;
    void Raise(float share);

    effects::Pose rest;
};

}  // namespace bf
