/*
 * One routine walks the list and gives each object a turn: grow, stay, step aside, shrink away.
 * The next object already begins to grow during the last part, and its own turn then carries that
 * growth on to the full size. Disabling stops the routine and the tweens together, and enabling
 * resets every object before the loop starts anew.
 */
#include "ui/effects/reveals/SequentialUIAnimator.h"

#include "engine/ui/UiTweens.h"

namespace bf {

void SequentialUIAnimator::OnEnable() {
    for (const auto& object : uiObjects) {
        if (object) Reset(*object);
    }
    if (!uiObjects.empty()) StartRoutine(Loop());
}

void SequentialUIAnimator::OnDisable() {
    StopAllRoutines();
    tween::Kill(this);
}

void SequentialUIAnimator::OnDestroy() {
    for (const auto& object : uiObjects) {
        if (object) object->Destroy();
    }
}

void SequentialUIAnimator::Reset(Node& object) {
    object.SetActive(false);
    object.SetAnchoredPosition({});
    object.SetScale(0);
    effects::GroupOf(object).alpha = 0;
}

Tween SequentialUIAnimator::Grow(Ref<Node> object, float to, float seconds) {
    object->SetActive(true);
    tween::Fade(Ref(&effects::GroupOf(*object)), to, seconds).SetEase(animationEase).AlsoOwnedBy(this);
    return tween::Scale(object, to, seconds).SetEase(animationEase).AlsoOwnedBy(this);
}

Routine SequentialUIAnimator::Loop() {
    while (true) {
        for (size_t i = 0; i < uiObjects.size(); ++i) {
            if (!uiObjects[i]) continue;
            // Of three objects the last hands over to the first only when looping. A single object
            // has no successor, since it would be reset while still leaving.
            const bool hasNext = (i + 1 < uiObjects.size() || loopAnimation) && uiObjects.size() > 1;
            // This may be an empty slot, in which case the current object leaves alone.
            const Ref<Node> next = hasNext ? uiObjects[(i + 1) % uiObjects.size()] : Ref<Node>{};
            co_await ShowAndHandOver(uiObjects[i], next);
            co_await WaitSeconds(delayBetweenObjects);
        }
        if (!loopAnimation) co_return;
        co_await WaitSeconds(delayBetweenLoops);
    }
}

Routine SequentialUIAnimator::ShowAndHandOver(Ref<Node> current, Ref<Node> next) {
    Tween step = Grow(current, 1, showDuration);
    co_await step;
    co_await WaitSeconds(delayBetweenObjects);

    if (next) {
        // Shown from here on, though still too small and faint to see, on top of the one that leaves.
        Reset(*next);
        next->SetActive(true);
        next->SetAsLastSibling();
    }
    step = Slide(current, moveDistance, 0.4f * hideDuration);
    co_await step;

    if (next) Grow(next, 1, showDuration);
    // Shrinking and sliding back take equally long, 0.3 seconds by default, so waiting for the
    // slide covers both before the object is hidden.
    Grow(current, 0, 0.6f * hideDuration);
    step = Slide(current, 0, 0.6f * hideDuration);
    co_await step;
    current->SetActive(false);
}

}  // namespace bf
