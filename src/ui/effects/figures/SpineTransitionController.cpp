/*
 * Hands over from one skeleton figure to another by means of parallel routines. Enabling checks
 * the references, restores the starting look and starts Tint and Transition side by side.
 * Transition starts FadeIn and Shrink, waits until both have set their flags, and then lets Arrive
 * play the closing animations. Disabling stops all of them, and the next enabling begins from the
 * start.
 */
#include "ui/effects/figures/SpineTransitionController.h"

#include "core/Constants.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "support/log/Log.h"

namespace bf {
namespace {

constexpr float kTintSeconds = 1;

const Curve kDefaultFade{{{0, 0, 0, 0}, {0.7f, 0.2f, 0.5f, 0.5f}, {0.9f, 1, 3, 3}}};
const Curve kDefaultScale{
    {{0, 1, 0, 0}, {0.7f, 0.8f, -0.5f, -0.5f}, {0.85f, 0.1f, -3, -3}, {0.95f, -0.1f, 0, 0}, {1, 0, 2, 2}}};

void PlayIdle(SkeletonGraphic& figure, bool loop = true) {
    // The animation's name is looked up from the skeleton data, so a figure without data plays
    // nothing.
    if (figure.Data()) figure.Play(BFR::Constants::GetIdleUIAnimName(figure.Data()), loop);
}

}  // namespace

void SpineTransitionController::OnEnable() {
    // Switches itself off when a figure is missing, as the routines use both without a further
    // check.
    if (!Initialize()) return SetEnabled(false);
    SetInitialState();
    StartRoutine(Tint());
    StartRoutine(Transition());
}

bool SpineTransitionController::Initialize() {
    if (!firstSpineGraphic || !secondSpineGraphic) {
        log::Error("[{}] the {} figure is not assigned", GetNode().name, firstSpineGraphic ? "second" : "first");
        return false;
    }
    if (fadeCurve.keys.empty()) fadeCurve = kDefaultFade;
    if (scaleCurve.keys.empty()) scaleCurve = kDefaultScale;
    return true;
}

void SpineTransitionController::SetInitialState() {
    secondSpineGraphic->GetNode().SetScale(initialScale);
    secondSpineGraphic->SetAlpha(0);
    // Undoes an earlier run, in which Shrink hid the first figure and Tint whitened its dark
    // colour.
    firstSpineGraphic->SetActive(true);
    firstSpineGraphic->black = Color::Black();
    PlayIdle(*firstSpineGraphic);
}

Routine SpineTransitionController::Tint() {
    co_await WaitSeconds(tintStartDelay);
    for (float elapsed = 0; elapsed < kTintSeconds;) {
        // Advanced before it is used, so the last pass reaches a share of 1 and full white without
        // an assignment after the loop.
        elapsed += Time::Delta();
        firstSpineGraphic->black = Lerp(Color::Black(), Color::White(), std::min(elapsed / kTintSeconds, 1.f));
        co_await WaitFrame();
    }
}

Routine SpineTransitionController::Transition() {
    // Cleared before the two routines start; flags left from an earlier run would let the wait
    // below pass at once.
    fadeCompleted = false;
    scaleCompleted = false;
    co_await WaitSeconds(startDelay);
    StartRoutine(FadeIn());
    StartRoutine(Shrink());
    // Either may finish first. With the defaults both end about 3 s after enabling: the fade at 1
    // + 2, the shrinking at 1 + 0.5 + 1.5.
    co_await WaitUntil([this] { return fadeCompleted && scaleCompleted; });
    co_await Arrive();
}

Routine SpineTransitionController::FadeIn() {
    for (float elapsed = 0; elapsed < fadeInDuration; elapsed += Time::Delta()) {
        secondSpineGraphic->SetAlpha(fadeCurve.Evaluate(elapsed / fadeInDuration));
        co_await WaitFrame();
    }
    // The loop ends before it evaluates the full time, so the end value is set here. A duration of
    // 0 skips the loop, and with it the division, and comes straight to this line.
    secondSpineGraphic->SetAlpha(1);
    fadeCompleted = true;
}

Routine SpineTransitionController::Shrink() {
    co_await WaitSeconds(scaleStartDelay);
    for (float elapsed = 0; elapsed < scaleDuration; elapsed += Time::Delta()) {
        // The curve gives what is left of the shrinking, so it is inverted. A value of 0.8 gives a
        // progress of 0.2 and, from 5 to 1, a scale of 4.2; a value of -0.1 would give 1.1 and is
        // clamped to 1.
        const float progress = std::clamp(1 - scaleCurve.Evaluate(elapsed / scaleDuration), 0.f, 1.f);
        secondSpineGraphic->GetNode().SetScale(Lerp(initialScale, targetScale, progress));
        co_await WaitFrame();
    }
    secondSpineGraphic->GetNode().SetScale(targetScale);
    // Hidden only now that the second figure has reached its final size.
    firstSpineGraphic->SetActive(false);
    scaleCompleted = true;
}

Routine SpineTransitionController::Arrive() {
    const Ref<SkeletonGraphic> figure = secondSpineGraphic;
    if (!figure->Data()) co_return;
    // If the attack cannot be played, the idle animation stands in for it, without looping so that
    // the wait below can end.
    if (!figure->Play(BFR::Constants::GetAttackUIAnimName(figure->Data()))) PlayIdle(*figure, false);
    co_await WaitUntil([figure] { return figure->IsFinished(); });
    PlayIdle(*figure);
}

}  // namespace bf
