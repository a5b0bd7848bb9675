#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

class SkeletonGraphic;

/// Shows objects one at a time in an endless cross-fade, on real time, beginning with the second. A figure among them
/// strikes or idles at random while it is shown.
class SequentialObjectFader : public Component {
public:
    effects::Nodes fadeObjects;
    float fadeDuration = 1;
    /// From the start of one cross-fade to the start of the next.
    float displayDuration = 3;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Routine Loop();
    Routine CrossFade(size_t leaving, size_t arriving);
    static Routine PlayRandomAnimations(Ref<SkeletonGraphic> figure);

    std::vector<effects::Pose> rests;
    size_t currentIndex = 0;
};

}  // namespace bf
