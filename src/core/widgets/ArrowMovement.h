#pragma once

#include "engine/tween/Tween.h"

namespace bf {

/// Makes its node bob up and swell, over and over, for as long as it is shown.
class ArrowMovement : public Component {
public:
    float moveDistance = 10;
    /// Seconds, up and down together.
    float moveDuration = 1;
    Ease moveEaseType = Ease::InOutQuad;
    Vec2 maxScaleMultiplier{1.2f, 1.2f};
    bool useUnscaledTime = false;

    void StartAnimation();
    /// Also puts the node back as it was.
    void StopAnimation();
    void ResetTransform();
    void ResetAndRestartAnimation() { StartAnimation(); }

protected:
    void OnCreate() override;
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    Vec2 startPosition;
    Vec2 startScale{1, 1};
    Sequence sequence;
};

}  // namespace bf
