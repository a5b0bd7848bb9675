#pragma once

#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {

class Button;

/// The target of a step: where the hand goes, and the real control that a touch of the hand presses.
struct TutorialInfo {
    Ref<Node> focusAnchor;
    Ref<Button> button;

    Vec2 ButtonSize() const;
    float ButtonSizeMax() const;
};

/// The base of a scripted tutorial, which is a numbered sequence of phases. A phase is a routine that sets the overlay
/// up for one step; the player's touch does the step's work and plays the next phase.
class TutorialController : public Component {
public:
    TutorialManager::TutorialType TutorialType{};
    /// The phase that started last.
    int Phase = 0;

    virtual void StartTutorial() {}
    virtual void StartTutorial(Enums::Dungeon /*dungeonType*/) {}

    /// Ends the running phase, closes the overlay, stores `Phase` and starts that phase's routine.
    void PlayTutorialPhase(int phase);
    void CancelTutorial() { coroutinePlayPhase.Stop(); }
    void SetTutorialType(TutorialManager::TutorialType type) { TutorialType = type; }

protected:
    virtual Routine CoroutineTutorialPhase(int phase);

    /// Whether a step's target exists. If not, the tutorial has ended and the phase should return.
    bool Require(bool targetExists);

private:
    RoutineHandle coroutinePlayPhase;
};

}  // namespace bf
