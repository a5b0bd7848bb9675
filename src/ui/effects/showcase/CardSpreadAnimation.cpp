/*
 * Plays one sequence in which all cards move out together, hold and return. Both moves are worked
 * out from the poses taken at the start, so repeated runs do not drift. Until those poses exist a
 * request to play does nothing, which covers an enabling that comes before the start.
 */
#include "ui/effects/showcase/CardSpreadAnimation.h"

#include "support/collections/Lists.h"

namespace bf {

void CardSpreadAnimation::OnStart() {
    effects::FillEmptySlots(childObjects, GetNode());
    rests = effects::PosesOf(childObjects);
    if (playOnStart) PlayCardSpreadAnimation();
}

void CardSpreadAnimation::PlayCardSpreadAnimation() {
    if (rests.empty() || !IsActiveInHierarchy() || animationSequence.IsActive()) return;
    animationSequence = Sequence(this);
    for (int i = 0; i < Count(rests); ++i) {
        const Vec2 fanned = rests[i].position + Vec2{spreadDistance * effects::FromMiddle(i, Count(rests)), 0};
        if (childObjects[i])
            effects::JoinPose(animationSequence, childObjects[i], fanned, rests[i].scale * spreadScale,
                              animationDuration, spreadEase);
    }
    // The return is joined to this interval and begins with it. With the defaults the whole run
    // takes 1.5 seconds, not 2.
    animationSequence.AppendInterval(holdDuration);
    for (int i = 0; i < Count(rests); ++i) {
        if (childObjects[i])
            effects::JoinPose(animationSequence, childObjects[i], rests[i].position, rests[i].scale, animationDuration,
                              returnEase);
    }
    animationSequence.OnComplete([this] {
        if (loopAnimation) PlayCardSpreadAnimation();
    });
}

void CardSpreadAnimation::StopAnimation() {
    animationSequence.Kill();
    for (int i = 0; i < Count(rests); ++i) {
        if (childObjects[i]) rests[i].ApplyTo(*childObjects[i]);
    }
}

}  // namespace bf
