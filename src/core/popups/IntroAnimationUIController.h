#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SkeletonGraphic;

/// The opening cinematic, which a new player sees once and may skip after four seconds. At its end it is recorded as
/// shown, and it closes when that has been saved.
class IntroAnimationUIController : public SinglePanel<IntroAnimationUIController> {
public:
    static IntroAnimationUIController& Build(Node& parent);

    /// Starts the cinematic.
    void SetOnUI_CustomSortingOrder() override;

protected:
    void OnCreate() override;

private:
    void OfferSkipLater();
    void Skip();
    Routine PlayToEnd();

    Ref<SkeletonGraphic> introSkeleton;
    Ref<Button> skipButton;
    Ref<Label> skipText;

    // Real seconds that the player saw
    float timer = 0;
    float animationDuration = 0;
};

}  // namespace bf
