#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Stamps objects onto the screen one after another, each popping from nothing to its own size.
class AccountLevelUpPresentation : public Component {
public:
    /// From the beginning, whatever it was doing.
    void PlayPresentation();

    effects::Nodes levelUpObjects;
    /// By slot; a missing entry means no wait.
    std::vector<float> delayBeforeEachStep;
    float intervalBetweenStamps = 0.15f;
    bool useUnscaledTime = true;
    float stampDuration = 0.35f;
    Ease stampEase = Ease::OutBack;

private:
    void OnDestroy() override { tween::Kill(this, true); }
    Routine Stamp();
    Wait Pause(float seconds) const { return useUnscaledTime ? WaitRealSeconds(seconds) : WaitSeconds(seconds); }
};

}  // namespace bf
