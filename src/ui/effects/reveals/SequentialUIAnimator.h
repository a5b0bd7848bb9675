#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Shows objects one at a time in the same place: each grows in, stays, then steps aside and shrinks away as the next
/// grows in over it. It starts from the first whenever it is shown.
class SequentialUIAnimator : public Component {
public:
    /// Those outside this node are destroyed with it.
    effects::Nodes uiObjects;
    float showDuration = 0.5f;
    /// Two fifths of it step aside, and the rest slides back.
    float hideDuration = 0.5f;
    float delayBetweenObjects = 1;
    float moveDistance = 50;
    bool loopAnimation = true;
    float delayBetweenLoops = 1;
    Ease animationEase = Ease::InOutQuad;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine Loop();
    Routine ShowAndHandOver(Ref<Node> current, Ref<Node> next);
    /// Scales and fades to 0 or 1.
    Tween Grow(Ref<Node> object, float to, float seconds);
    Tween Slide(Ref<Node> object, float x, float seconds) {
        return tween::AnchorMoveX(object, x, seconds).SetEase(animationEase).AlsoOwnedBy(this);
    }
    static void Reset(Node& object);
};

}  // namespace bf
