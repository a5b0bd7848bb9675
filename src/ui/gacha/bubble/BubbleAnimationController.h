#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace bf {

/// Pops its node up, lets it stay and shrinks it away, on game time. At rest the node has scale 0.
class BubbleAnimationController : public Component {
public:
    explicit BubbleAnimationController(float scaleTime = 1, float stayDuration = 2)
        : scaleTime(scaleTime), stayDuration(stayDuration) {}

    /// Seconds for the pop, and again for the shrink.
    float scaleTime;
    float stayDuration;
    Curve scaleCurve = Curve::EaseInOut(0, 0, 1, 1);

    /// False, with nothing changed, on a hidden node. `onStop` runs at `Stop`, not when the bubble ends by itself.
    bool Play(Action onStop = {});
    void Stop();
    bool IsPlaying() const { return animationRoutine.IsRunning(); }

private:
    void OnCreate() override { GetNode().SetScale(0); }
    void OnDisable() override { CleanupAnimation(); }

    void CleanupAnimation() { animationRoutine.Stop(); }
    Routine Animate();
    Routine Scale(float from, float to);

    Action OnStop;
    RoutineHandle animationRoutine;
};

}  // namespace bf
