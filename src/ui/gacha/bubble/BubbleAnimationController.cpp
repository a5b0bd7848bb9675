/*
 * Plays the bubble as one routine, Animate, which waits on Scale for the pop and the shrink; Play
 * restarts it and Stop cuts it short.
 */
#include "ui/gacha/bubble/BubbleAnimationController.h"

#include "engine/time/Time.h"
#include "support/log/Log.h"

namespace bf {

bool BubbleAnimationController::Play(Action onStop) {
    if (!IsActiveInHierarchy()) return false;
    // Replaces an earlier callback without running it, so a caller that wants it run calls Stop
    // first.
    OnStop = std::move(onStop);
    CleanupAnimation();
    animationRoutine = StartRoutine(Animate());
    return true;
}

void BubbleAnimationController::Stop() {
    CleanupAnimation();
    GetNode().SetScale(0);
    // Emptied before the call, so a callback that calls Stop again is not run twice.
    if (const Action onStop = std::exchange(OnStop, {})) onStop();
}

Routine BubbleAnimationController::Animate() {
    if (scaleCurve.keys.empty()) {
        log::Warn("[BubbleAnimationController] Scale curve is not assigned!");
        co_return;
    }
    co_await Scale(0, 1);
    co_await WaitSeconds(stayDuration);
    co_await Scale(1, 0);
    for (const auto& inner : GetNode().GetAllInChildren<BubbleAnimationController>()) {
        if (inner != this) inner->Stop();
    }
}

Routine BubbleAnimationController::Scale(float from, float to) {
    for (float elapsed = 0; elapsed < scaleTime;) {
        elapsed += Time::Delta();
        // The shrink reads the curve backwards, from 1 to 0.
        GetNode().SetScale(scaleCurve.Evaluate(Lerp(from, to, Clamp01(elapsed / scaleTime))));
        co_await WaitFrame();
    }
    GetNode().SetScale(to);
}

}  // namespace bf
