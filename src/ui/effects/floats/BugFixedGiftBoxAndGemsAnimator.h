#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Every few seconds a gift box swells and settles, and then the gems around it hop one after another. If its node is a
/// button, a press restarts the pause or ends a run.
class BugFixedGiftBoxAndGemsAnimator : public Component {
public:
    /// Leaves everything where it is.
    void PauseAnimation() { tween::Kill(this); }
    /// Begins with a full pause.
    void ResumeAnimation();

    Ref<Node> giftBox;
    effects::Nodes gems;
    float animationInterval = 5;
    float boxScaleDuration = 0.5f;
    float gemJumpDuration = 0.5f;
    float gemJumpHeight = 0.5f;
    Ease boxScaleEase = Ease::InOutQuad;
    Ease gemJumpEase = Ease::InOutQuad;

private:
    void OnCreate() override;
    void OnStart() override { ResumeAnimation(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick();
    void InitializeOriginalPositions();
    void Run();
    void ResetPositions();

    bool isInitialized = false;
    Vec2 originalBoxScale;
    std::vector<effects::Pose> gemRests;
    Sequence run;
};

}  // namespace bf
