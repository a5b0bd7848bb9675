#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace bf {

class SkeletonGraphic;

/// Turns one figure into another each time it is enabled. The first fades to a white silhouette while the second
/// appears and shrinks onto it; the second then strikes once and idles. All times are game seconds.
class SpineTransitionController : public Component {
public:
    Ref<SkeletonGraphic> firstSpineGraphic;
    Ref<SkeletonGraphic> secondSpineGraphic;
    /// The second figure's alpha, and how much of its shrinking is left. Each has a default while it has no keys.
    Curve fadeCurve;
    Curve scaleCurve;
    float startDelay = 1;
    float fadeInDuration = 2;
    float scaleDuration = 1.5f;
    /// After `startDelay`.
    float scaleStartDelay = 0.5f;
    float initialScale = 5;
    float targetScale = 1;
    float tintStartDelay = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    bool Initialize();
    void SetInitialState();
    Routine Tint();
    Routine Transition();
    Routine FadeIn();
    Routine Shrink();
    Routine Arrive();

    bool fadeCompleted = false;
    bool scaleCompleted = false;
};

}  // namespace bf
