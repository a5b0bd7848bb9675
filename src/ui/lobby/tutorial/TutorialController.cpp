#include "ui/lobby/tutorial/TutorialController.h"

#include "engine/ui/Button.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {

// A target that is no button, such as a list, is measured by itself.
Vec2 TutorialInfo::ButtonSize() const { return (button ? button->GetNode() : *focusAnchor).Size(); }

float TutorialInfo::ButtonSizeMax() const { return std::max(ButtonSize().x, ButtonSize().y); }

void TutorialController::PlayTutorialPhase(int phase) {
    CancelTutorial();
    TutorialUIController::Instance()->CloseUI();
    Phase = phase;
    const RoutineHandle started = StartRoutine(CoroutineTutorialPhase(phase));
    // A phase may have played the next one already, whose routine is the one to keep.
    if (Phase == phase) coroutinePlayPhase = started;
}

Routine TutorialController::CoroutineTutorialPhase(int /*phase*/) { co_return; }

bool TutorialController::Require(bool targetExists) {
    if (!targetExists) {
        TutorialManager::Instance()->Abort();
        TutorialManager::Instance()->SetIsTutorialPlaying(false);
    }
    return targetExists;
}

}  // namespace bf
