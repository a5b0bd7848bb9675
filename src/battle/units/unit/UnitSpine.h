#pragma once

#include "core/skeleton/SpineSwitcher.h"

namespace bf {

/// Switches a figure in the world between the skeletons of a list; each starts out idling.
class UnitSpine : public SpineSwitcher {
public:
    UnitSpine() : SpineSwitcher("idle") {}

    /// Found on this node when not set.
    Ref<SkeletonRenderer> skeletonAnim;

private:
    SkeletonRenderer& View() override {
        if (!skeletonAnim) skeletonAnim = GetNode().Get<SkeletonRenderer>();
        return *skeletonAnim;
    }
};

}  // namespace bf
