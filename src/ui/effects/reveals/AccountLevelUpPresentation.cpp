/*
 * Hides all the objects, waits a frame and brings them back in list order, each by a tween from
 * zero to its own scale. A new start first ends the running routine and its tweens, since both
 * work on the same objects.
 */
#include "ui/effects/reveals/AccountLevelUpPresentation.h"

namespace bf {

void AccountLevelUpPresentation::PlayPresentation() {
    StopAllRoutines();
    tween::Kill(this, true);
    StartRoutine(Stamp());
}

Routine AccountLevelUpPresentation::Stamp() {
    for (const auto& object : levelUpObjects) effects::Show(object, false);
    co_await WaitFrame();
    for (size_t i = 0; i < levelUpObjects.size(); ++i) {
        const auto object = levelUpObjects[i];
        if (!object) continue;
        if (i < delayBeforeEachStep.size() && delayBeforeEachStep[i] > 0) co_await Pause(delayBeforeEachStep[i]);
        // The target is the scale the object has now, so it must be read before the scale is set
        // to zero below.
        tween::Scale(object, object->Scale(), stampDuration)
            .SetEase(stampEase)
            .RealTime(useUnscaledTime)
            .AlsoOwnedBy(this);
        object->SetScale(0);
        object->SetActive(true);
        if (intervalBetweenStamps > 0) co_await Pause(intervalBetweenStamps);
    }
}

}  // namespace bf
