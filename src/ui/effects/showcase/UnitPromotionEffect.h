#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Shows a unit's forms one at a time, each pushing the last one out to the left. While shown it advances by itself.
class UnitPromotionEffect : public Component {
public:
    /// Refused, with a warning, during a transition and after the last view of a series that does not loop.
    void StartTransition();
    void StartAutoTransition();
    void StopAutoTransition() { autoTransitionCoroutine.Stop(); }
    /// Back to the first view.
    void ResetTransition();
    int GetCurrentSpineIndex() const { return currentSpineIndex; }
    bool IsTransitionComplete() const { return IsAtEnd() && !transitionCoroutine; }

    /// Each fades with all that is below it.
    effects::Nodes spineGraphics;
    /// Shown as a view arrives; it must hide itself to appear again.
    Ref<Node> transitionEffect;
    float pushDuration = 0.5f;
    float pushStartOffsetX = 800;
    float pushEndOffsetX = -800;
    Curve pushPositionCurve = Curve::EaseInOut(0, 0, 1, 1);
    float fadeOutStartProgress = 0.3f;
    Curve fadeOutCurve = Curve::EaseInOut(0, 1, 1, 0);
    bool autoTransition = true;
    float autoTransitionInterval = 3;
    bool loopTransition = true;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowOnlyCurrent();
    bool IsAtEnd() const;
    Routine AutoTransitionLoop();
    Routine TransitionToNextSpine(int next);

    int currentSpineIndex = 0;
    std::vector<effects::Pose> rests;
    RoutineHandle transitionCoroutine, autoTransitionCoroutine;
};

}  // namespace bf
