/*
 * Runs one row of a step table at a time. `Begin` builds the table and asks for its first phase;
 * `CoroutineTutorialPhase` does the row's waits, resolves its target and hands over to `Show`,
 * which draws on the shared overlay. A tap, the last hand touch or, with neither to wait for,
 * `Show` itself leads to `Finish`, and `PlayStepAfter` asks for the following row. A row with an
 * `Ending` stops this chain, so the last row of a table needs one.
 */
#include "ui/lobby/tutorial_scripts/StepScript.h"

#include "battle/flow/BrackenfellManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

using namespace script;

TutorialUIController& Overlay() { return *TutorialUIController::Instance(); }

void Apply(Battle battle) {
    if (battle != Battle::AsItIs) BrackenfellManager::Instance()->IsGamePause(battle == Battle::Pause);
}

Vec2 HoleSize(const Focus& focus, const TutorialInfo& target) {
    switch (focus.fit) {
        // One length serves both axes, so a circular hole stays round over an oblong button.
        case Focus::Fit::Square: return Vec2{1, 1} * target.ButtonSizeMax() + focus.size;
        case Focus::Fit::Button: return target.ButtonSize() + focus.size;
        default: return focus.size;
    }
}

void ShowFocus(const Focus& focus, const TutorialInfo& target) {
    const Vec2 size = HoleSize(focus, target);
    if (focus.isOnField) {
        // A battlefield object is not on the canvas, so its position goes through the camera to
        // the screen and from there to the canvas. The hole gets that fixed point, not an anchor.
        const Vec2 point = Canvas::ScreenToWorld(Camera::Main()->WorldToScreen(target.focusAnchor->Position()));
        Overlay().PlayFocus(focus.isCircle, point, size, focus.seconds, focus.delay);
    } else {
        Overlay().PlayFocus(focus.isCircle, target.focusAnchor, size, focus.seconds, focus.delay);
    }
}

void ShowBubble(const Speech& speech) {
    if (speech.key.empty()) return;
    Overlay().SetSpeechBubble({0, speech.y}, speech.key, speech.value.empty() ? "" : "*", speech.value, speech.delay);
}

}  // namespace

void StepScript::Begin() {
    steps = Steps();
    TutorialManager::Instance()->SetIsTutorialPlaying(true);
    PlayTutorialPhase(steps.front().phase);
}

void StepScript::Report(const std::string& step) const {
    PollenEventController::TutorialStep(TutorialType, step, Enums::Dungeon::Count);
}

Routine StepScript::CoroutineTutorialPhase(int phase) {
    const Step* row = FindIf(steps, [phase](const Step& each) { return each.phase == phase; });
    if (!row) co_return;
    // Copied because the coroutine is suspended below, and `Begin` may replace `steps` in the
    // meantime.
    const Step step = *row;

    if (step.blocks) Overlay().SetTouchPanel(false, 0);
    Apply(step.beforeWait);
    if (step.gameWait > 0) co_await WaitSeconds(step.gameWait);
    if (step.realWait > 0) co_await WaitRealSeconds(step.realWait);
    if (step.until) co_await WaitUntil(step.until);

    if (!step.name.empty()) Report(step.name);
    Apply(step.battle);
    const TutorialInfo target = step.target ? step.target() : TutorialInfo{};
    if (step.target && !target.focusAnchor) {
        PlayTutorialPhase(steps.back().phase);
        TutorialManager::Instance()->SetIsTutorialPlaying(false);
    } else if (step.ending == Ending::None) {
        Show(step, target);
    } else if (step.ending != Ending::Hold) {
        TutorialManager::Instance()->SetIsTutorialPlaying(false);
        if (step.ending == Ending::Completed) PollenEventController::TutorialCompleted();
    }
}

void StepScript::Show(const Step& step, const TutorialInfo& target) {
    Overlay().SetOnOffNoAdsTicket(step.showsTicket);
    if (step.focus) ShowFocus(*step.focus, target);
    if (step.speech) ShowBubble(*step.speech);
    if (step.hand) {
        ShowHand(step, target);
    } else if (const auto& speech = step.speech) {
        // An empty key shows no bubble, but the step still waits here for its tap.
        Overlay().SetTouchPanel(speech->isOnBlack, speech->isTappableAtOnce ? 0 : speech->delay,
                                [this, step] { Finish(step); });
        if (speech->hasHint) Overlay().SetTouchToNext(speech->delay);
    } else {
        Finish(step);
    }
}

void StepScript::ShowHand(const Step& step, const TutorialInfo& target) {
    // The count is shared, so copies of this handler add to the same number. With `taps` at 3,
    // each touch presses the button and the third also finishes the step.
    const auto onTouch = [this, step, target, taps = std::make_shared<int>(0)] {
        target.button->OnClick();
        if (++*taps == step.hand->taps) Finish(step);
    };
    Overlay().SetHand(target.focusAnchor, step.hand->delay, onTouch, step.hand->speed).SetTouchPanel(false, 0);
}

void StepScript::Finish(const Step& step) {
    if (!step.work) return PlayStepAfter(step);
    Overlay().SetIsHandTouch(false);
    step.work(Owner(this).Bind(Action([this, step] {
        // `done` may come late, so it counts only if the tutorial still plays and is still at this
        // phase.
        if (Phase == step.phase && TutorialManager::Instance()->IsTutorialPlay()) PlayStepAfter(step);
    })));
}

void StepScript::PlayStepAfter(const Step& step) {
    // Goes by position in the table, not by phase number: after the first of three rows, a false
    // `needsNext` plays the third. That many rows must follow.
    const auto next =
        std::ranges::find(steps, step.phase, &Step::phase) + (step.needsNext && !step.needsNext() ? 2 : 1);
    PlayTutorialPhase(next->phase);
}

}  // namespace bf
