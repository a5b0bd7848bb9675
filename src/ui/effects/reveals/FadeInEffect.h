#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

class SkeletonGraphic;

/// Whenever it is shown, reveals its active items one after another, and then has their figures switch between
/// animations drawn by weight.
class FadeInEffect : public Component {
public:
    struct FadeInItemData {
        Ref<Node> itemObject;
        float fadeInDuration = 1;
        float scaleInDuration = 1;
        /// After this item.
        float delay = 0;
    };

    struct AnimationProbability {
        std::string animationName;
        float probability = 0;
    };

    std::vector<FadeInItemData> itemsToFadeIn;
    Curve scaleCurve = Curve::EaseInOut(0, 0, 1, 1);
    float animationSwitchInterval = 2;
    std::vector<AnimationProbability> animationProbabilities{{"attack", 0.3f}, {"idle", 0.7f}};

private:
    void OnEnable() override { StartRoutine(RevealAll()); }
    void OnDisable() override { StopAllRoutines(); }
    Routine RevealAll();
    Routine Reveal(FadeInItemData item);
    Routine SwitchAnimations(Ref<SkeletonGraphic> figure);
    const std::string& PickAnimation() const;
};

}  // namespace bf
