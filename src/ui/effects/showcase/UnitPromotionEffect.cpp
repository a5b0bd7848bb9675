/*
 * Steps through a list of views, the next one pushing the current one out while it fades. A timer
 * loop asks for each push and skips its turn while one is still running. `currentSpineIndex` moves
 * on only once a push has finished. `ShowOnlyCurrent` then restores poses, opacity and visibility
 * from that index, as it also does on disabling and on reset.
 */
#include "ui/effects/showcase/UnitPromotionEffect.h"

#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {

void UnitPromotionEffect::OnCreate() {
    // Must be recorded before a push moves the views, since pushes and clean-up both measure from
    // these poses.
    rests = effects::PosesOf(spineGraphics);
    ShowOnlyCurrent();
}

void UnitPromotionEffect::OnEnable() {
    if (autoTransition) StartAutoTransition();
}

void UnitPromotionEffect::OnDisable() {
    StopAllRoutines();
    // A push cut short has not changed the index yet, so this brings the outgoing view back to its
    // place and hides the incoming one.
    ShowOnlyCurrent();
}

void UnitPromotionEffect::ShowOnlyCurrent() {
    for (int i = 0; i < Count(rests); ++i) {
        if (!spineGraphics[i]) continue;
        rests[i].ApplyTo(*spineGraphics[i]);
        effects::GroupOf(*spineGraphics[i]).alpha = 1;
        spineGraphics[i]->SetActive(i == currentSpineIndex);
    }
}

void UnitPromotionEffect::ResetTransition() {
    StopAllRoutines();
    currentSpineIndex = 0;
    ShowOnlyCurrent();
    if (autoTransition) StartAutoTransition();
}

bool UnitPromotionEffect::IsAtEnd() const { return !loopTransition && currentSpineIndex >= Count(spineGraphics) - 1; }

void UnitPromotionEffect::StartAutoTransition() {
    StopAutoTransition();
    autoTransitionCoroutine = StartRoutine(AutoTransitionLoop());
}

Routine UnitPromotionEffect::AutoTransitionLoop() {
    while (true) {
        co_await WaitSeconds(autoTransitionInterval);
        if (transitionCoroutine) continue;
        // Returning ends the timer; enabling the component again or calling `ResetTransition`
        // starts a new one.
        if (spineGraphics.empty() || IsAtEnd()) co_return;
        StartTransition();
    }
}

void UnitPromotionEffect::StartTransition() {
    if (!IsActiveInHierarchy()) return;
    const std::string& name = GetNode().name;
    if (spineGraphics.empty()) return log::Warn("[{}] There are no views.", name);
    if (transitionCoroutine) return log::Warn("[{}] 이미 전환이 진행 중입니다!", name);
    if (IsAtEnd()) return log::Warn("[{}] The last view is reached.", name);
    const int next = (currentSpineIndex + 1) % Count(spineGraphics);
    if (rests.size() != spineGraphics.size()) return log::Error("[{}] 원래 위치 배열이 초기화되지 않았습니다!", name);
    if (!spineGraphics[currentSpineIndex] || !spineGraphics[next])
        return log::Error("[{}] View {} or {} is missing.", name, currentSpineIndex, next);
    // A single looping view is its own successor, (0 + 1) % 1 = 0, and has nothing to push.
    if (next != currentSpineIndex) transitionCoroutine = StartRoutine(TransitionToNextSpine(next));
}

Routine UnitPromotionEffect::TransitionToNextSpine(int next) {
    constexpr float kArrivalDistance = 5;
    Node& outgoing = *spineGraphics[currentSpineIndex];
    Node& incoming = *spineGraphics[next];
    incoming.SetActive(true);
    bool arrived = false;
    auto push = [&](float progress) {
        const float moved = Clamp01(pushPositionCurve.Evaluate(progress));
        const float stillToGo = pushStartOffsetX * (1 - moved);
        incoming.SetAnchoredPosition(rests[next].position + Vec2{stillToGo, 0});
        outgoing.SetAnchoredPosition(rests[currentSpineIndex].position + Vec2{pushEndOffsetX * moved, 0});
        // The fade has its own span: starting at 0.3, a progress of 0.65 is halfway through it.
        effects::GroupOf(outgoing).alpha = fadeOutCurve.Evaluate(InverseLerp(fadeOutStartProgress, 1, progress));
        // `arrived` flips only within the distance, so the effect is shown once per push. With an
        // offset of 800 that is after more than 99% of the way.
        if (std::abs(stillToGo) <= kArrivalDistance && !std::exchange(arrived, true))
            effects::Show(transitionEffect, true);
    };
    co_await effects::Animate(pushDuration, push);
    // The index has to change first, or the clean-up would hide the view that has just arrived.
    currentSpineIndex = next;
    ShowOnlyCurrent();
}

}  // namespace bf
