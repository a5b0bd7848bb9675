#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Fans four stacked children out sideways and brings them back. It plays whenever it is shown again, and may loop.
class CardSpreadAnimation : public Component {
public:
    /// Ignored while hidden or spreading.
    void PlayCardSpreadAnimation();
    void StopAnimation();
    void ResetToOriginalPositions() { StopAnimation(); }

    float spreadDistance = 200;
    float spreadScale = 1.1f;
    float animationDuration = 0.5f;
    /// Counted from the end of the spread, so that it overlaps the return.
    float holdDuration = 1;
    Ease spreadEase = Ease::OutBack;
    Ease returnEase = Ease::InBack;
    /// Left empty: the first four children.
    effects::Nodes childObjects;
    bool playOnStart = false;
    bool loopAnimation = false;

private:
    void OnStart() override;
    void OnEnable() override { PlayCardSpreadAnimation(); }

    std::vector<effects::Pose> rests;
    Sequence animationSequence;
};

}  // namespace bf
